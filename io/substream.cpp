// Windows onto a part of another stream.
#include "io/substream.h"

#include <algorithm>

SubStreamBase::SubStreamBase(const Ptr<Stream>& parent, int disabledCapabilities)
    : m_start(-1), m_limit(-1), m_pos(0), m_parent(parent), m_disabled(disabledCapabilities)
{
}

SubStreamBase::~SubStreamBase() {}

bool SubStreamBase::setRange(int32_t start, int32_t length)
{
    // The range must be stored first, since setPos checks against it. With a start of -1 setPos
    // returns false, yet the limit already applies to reads from wherever the parent stands.
    m_start = start;
    m_limit = length;
    m_pos = 0;
    return setPos(0);
}

std::size_t SubStreamBase::clip(std::size_t n) const
{
    // The position never grows past the 32-bit range, with or without a limit.
    const int32_t end = m_limit >= 0 ? m_limit : INT32_MAX;
    // With a limit of 100 at position 90, a request for 20 is cut to 10.
    if (m_pos >= end) {
        return 0;
    }
    return std::min(n, std::size_t(end - m_pos));
}

std::size_t SubStreamBase::read(void* buffer, std::size_t n)
{
    if ((m_disabled & cap_Read) != 0 || m_parent.ptr() == nullptr) {
        return 0;
    }
    std::size_t got = m_parent->read(buffer, clip(n));
    m_pos += int32_t(got);
    return got;
}

std::size_t SubStreamBase::write(const void* buffer, std::size_t n)
{
    if ((m_disabled & cap_Write) != 0 || m_parent.ptr() == nullptr) {
        return 0;
    }
    std::size_t put = m_parent->write(buffer, clip(n));
    m_pos += int32_t(put);
    return put;
}

int SubStreamBase::getCapabilities()
{
    if (m_parent.ptr() == nullptr) {
        return 0;
    }
    int caps = m_parent->getCapabilities() & ~m_disabled;
    // Without a start, a window position cannot be turned into a parent position.
    if (m_start < 0) {
        caps &= ~cap_Seek;
    }
    return caps;
}

bool SubStreamBase::setPos(int32_t pos)
{
    // A position equal to the limit is accepted; it is the end of the window, where clip gives 0.
    if ((m_disabled & cap_Seek) != 0 || m_start < 0 || pos < 0 || (m_limit >= 0 && pos > m_limit) ||
        m_parent.ptr() == nullptr) {
        return false;
    }
    const int64_t target = int64_t(m_start) + pos;
    if (target > INT32_MAX || !m_parent->setPos(int32_t(target))) {
        return false;
    }
    // The position changes only after the parent has moved, so a failed seek leaves the window's
    // count as it was.
    m_pos = pos;
    return true;
}

int32_t SubStreamBase::getPos()
{
    return m_pos;
}

int32_t SubStreamBase::getSize()
{
    if (m_parent.ptr() == nullptr) {
        return -1;
    }
    // For a parent of 100 bytes and a start of 30, a limit of 50 gives 50 and a limit of 90 gives
    // 70. When the parent's size is unknown, the limit itself is reported.
    const int32_t parentSize = m_parent->getSize();
    if (parentSize < 0) {
        return m_limit;
    }
    if (m_start < 0 || parentSize < m_start) {
        return -1;
    }
    // A window without a limit (-1) reports -1, unknown.
    return std::min(parentSize - m_start, m_limit);
}

simple_string SubStreamBase::getName()
{
    return m_parent.ptr() != nullptr ? m_parent->getName() : simple_string("?");
}
