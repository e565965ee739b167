// Stream base with its SDL handle callbacks, child streams, and reading a whole stream.
#include "io/stream.h"

#include <cstdint>
#include <exception>

#include "ormund/assert.h"

namespace {

// SDL calls these through the handle; no C++ exception may leave them.

int SDLCALL rwSeek(SDL_RWops* context, int offset, int whence)
{
    static const char SEEK_ERROR[] = "Seek error";
    try {
        Stream* s = Stream::fromRWops(context);
        if (!s->hasCapabilities(Stream::cap_Seek)) {
            SDL_SetError(SEEK_ERROR);
            return -1;
        }
        // The sum is formed in 64 bits, so a position near INT32_MAX plus an offset cannot wrap
        // before the range check below.
        int64_t target;
        switch (whence) {
            case 0:
                target = offset;
                break;
            case 1:
                target = int64_t(s->getPos()) + offset;
                break;
            case 2:
                target = int64_t(s->getSize()) + offset;
                break;
            default:
                SDL_SetError(SEEK_ERROR);
                return -1;
        }
        // A negative target inside the 32-bit range is passed on, and setPos decides whether to
        // refuse it.
        if (target < INT32_MIN || target > INT32_MAX || !s->setPos(int32_t(target))) {
            SDL_SetError(SEEK_ERROR);
            return -1;
        }
        return s->getPos();
    } catch (std::exception& e) {
        SDL_SetError("%s", e.what());
    } catch (...) {
        SDL_SetError(SEEK_ERROR);
    }
    return -1;
}

// SDL counts objects while the stream counts bytes, so 10 bytes read with a size of 4 are reported
// as 2. Bytes of an incomplete last object are consumed but not counted.
int SDLCALL rwRead(SDL_RWops* context, void* ptr, int size, int maxnum)
{
    static const char READ_ERROR[] = "Read error (end of file)";
    try {
        std::size_t got = 0;
        if (size > 0 && maxnum > 0) {
            got = Stream::fromRWops(context)->read(ptr, std::size_t(size) * std::size_t(maxnum));
        }
        // A size of zero or less also ends here, which keeps the division below from dividing by
        // zero.
        if (got == 0) {
            SDL_SetError(READ_ERROR);
            return 0;
        }
        return int(got / std::size_t(size));
    } catch (std::exception& e) {
        SDL_SetError("%s", e.what());
    } catch (...) {
        SDL_SetError(READ_ERROR);
    }
    return 0;
}

int SDLCALL rwWrite(SDL_RWops* context, const void* ptr, int size, int num)
{
    static const char WRITE_ERROR[] = "Write error (disk full)";
    try {
        std::size_t put = 0;
        if (size > 0 && num > 0) {
            put = Stream::fromRWops(context)->write(ptr, std::size_t(size) * std::size_t(num));
        }
        // As in rwRead, a size of zero or less returns before the division.
        if (put == 0) {
            SDL_SetError(WRITE_ERROR);
            return 0;
        }
        return int(put / std::size_t(size));
    } catch (std::exception& e) {
        SDL_SetError("%s", e.what());
    } catch (...) {
        SDL_SetError(WRITE_ERROR);
    }
    return 0;
}

// The owner's Ptr deletes the stream, never SDL.
int SDLCALL rwClose(SDL_RWops*)
{
    return 0;
}

}  // namespace

/*
 *  Stream
 */

Stream::Stream() : m_firstChild(nullptr), m_activeChild(nullptr)
{
    SDL_RWops::seek = rwSeek;
    SDL_RWops::read = rwRead;
    SDL_RWops::write = rwWrite;
    SDL_RWops::close = rwClose;
    SDL_RWops::type = 0;
}

Stream::~Stream()
{
    // Children stay alive (their owners hold them); they only lose the parent. No virtual
    // call on this stream is possible here, and detach makes none.
    while (m_firstChild != nullptr) {
        // detach writes the child's successor into m_firstChild, so each pass shortens the list by
        // one.
        m_firstChild->detach();
    }
    // detach clears m_activeChild when the active child leaves, so an empty list must leave it
    // null.
    ChildStream* active_child = m_activeChild;
    ORMUND_ASSERT(active_child == 0, "io/streams");
}

Ptr<Stream> Stream::createChild()
{
    // The child keeps a plain pointer and does not keep this stream alive.
    return Ptr<Stream>(new ChildStream(this));
}

int64_t Stream::getSize64()
{
    return getSize();
}

int64_t Stream::getPos64()
{
    return getPos();
}

bool Stream::hasCapabilities(int mask)
{
    return (getCapabilities() & mask) == mask;
}

/*
 *  ChildStream
 */

ChildStream::ChildStream(Stream* parent)
    : m_parent(parent), m_next(nullptr), m_prevLink(nullptr), m_savedPos(0)
{
    if (m_parent != nullptr) {
        m_savedPos = m_parent->getPos();
        m_next = m_parent->m_firstChild;
        if (m_next != nullptr) {
            // The old head was reached through m_firstChild and is now reached through this
            // child's m_next. m_prevLink names the pointer that leads to a node, so detach can
            // unlink without walking the list.
            m_next->m_prevLink = &m_next;
        }
        m_parent->m_firstChild = this;
        m_prevLink = &m_parent->m_firstChild;
    }
}

ChildStream::~ChildStream()
{
    // A child whose parent died is already unlinked, and detach would fail its assertion on the
    // null m_prevLink.
    if (m_parent != nullptr) {
        detach();
    }
}

void ChildStream::detach()
{
    ChildStream** prev_child = m_prevLink;
    ORMUND_ASSERT(prev_child, "io/streams");
    ORMUND_ASSERT(*prev_child == this, "io/streams");
    *prev_child = m_next;
    if (m_next != nullptr) {
        m_next->m_prevLink = prev_child;
    }
    // The parent's position is not fetched here, because the parent may be in its destructor. From
    // now on getPos reports the last m_savedPos.
    if (m_parent->m_activeChild == this) {
        m_parent->m_activeChild = nullptr;
    }
    m_parent = nullptr;
    m_next = nullptr;
    m_prevLink = nullptr;
}

void ChildStream::deactivate()
{
    // Must run before the next child moves the parent, or this child's place is lost.
    m_savedPos = m_parent->getPos();
    m_parent->m_activeChild = nullptr;
}

bool ChildStream::activate()
{
    if (m_parent == nullptr) {
        return false;
    }
    // Suppose A has read up to 100 and B, saved at 20, is used: A stores 100, B becomes active and
    // the parent moves to 20. Further calls on B skip all this and need no extra seek.
    if (m_parent->m_activeChild != this) {
        if (m_parent->m_activeChild != nullptr) {
            m_parent->m_activeChild->deactivate();
        }
        m_parent->m_activeChild = this;
        m_parent->setPos(m_savedPos);
    }
    return true;
}

std::size_t ChildStream::read(void* buffer, std::size_t n)
{
    // A parentless child returns 0, which a reader sees as the end of the data.
    return activate() ? m_parent->read(buffer, n) : 0;
}

std::size_t ChildStream::write(const void* buffer, std::size_t n)
{
    return activate() ? m_parent->write(buffer, n) : 0;
}

int ChildStream::getCapabilities()
{
    return m_parent != nullptr ? m_parent->getCapabilities() : 0;
}

bool ChildStream::setPos(int32_t pos)
{
    // Activating first saves the position of the previously active sibling before the parent
    // moves.
    return activate() && m_parent->setPos(pos);
}

int32_t ChildStream::getPos()
{
    // While the child is active m_savedPos is stale and the parent holds the true position. Asking
    // does not activate the child.
    if (m_parent != nullptr && m_parent->m_activeChild == this) {
        return m_parent->getPos();
    }
    return m_savedPos;
}

int32_t ChildStream::getSize()
{
    return activate() ? m_parent->getSize() : -1;
}

int64_t ChildStream::getSize64()
{
    return activate() ? m_parent->getSize64() : -1;
}

int64_t ChildStream::getPos64()
{
    if (m_parent != nullptr && m_parent->m_activeChild == this) {
        return m_parent->getPos64();
    }
    return m_savedPos;
}

simple_string ChildStream::getName()
{
    return activate() ? m_parent->getName() : simple_string("?");
}

Ptr<Stream> ChildStream::createChild()
{
    // The sibling starts where the parent stands now, which is this child's place only while this
    // child is active.
    return Ptr<Stream>(new ChildStream(m_parent));
}

/*
 *  Whole streams
 */

int64_t getRemainingBytes(Stream& stream)
{
    const int64_t size = stream.getSize64();
    const int64_t pos = stream.getPos64();
    // A size of 100 at position 40 gives 60; a position beyond the end counts as unknown.
    if (size < 0 || pos < 0 || pos > size) {
        return -1;
    }
    return size - pos;
}

void readWholeStream(Stream& stream, Buffer<char>& buffer)
{
    char chunk[4096];
    // A short read does not end the loop, so the stream may deliver its data in small pieces and
    // need not know its size.
    while (std::size_t n = stream.read(chunk, sizeof chunk)) {
        buffer.append(chunk, n);
    }
}
