// A standard text stream on top of any Stream.
#include "io/stdstream.h"

#include <cstdint>

#include "ormund/assert.h"

/*
 *  StandardStreambuf
 */

StandardStreambuf::StandardStreambuf() : m_stream() {}

StandardStreambuf::StandardStreambuf(const Ptr<Stream>& stream) : m_stream(stream) {}

StandardStreambuf::~StandardStreambuf()
{
    flushOutput();
}

void StandardStreambuf::attach(const Ptr<Stream>& stream)
{
    flushOutput();
    dropReadArea();
    setp(nullptr, nullptr);
    m_stream = stream;
}

bool StandardStreambuf::flushOutput()
{
    const std::size_t n = std::size_t(pptr() - pbase());
    if (pbase() == nullptr || n == 0) {
        return true;
    }
    const bool ok = m_stream.ptr() != nullptr && m_stream->write(pbase(), n) == n;
    // The whole buffer is free again, one byte kept for the character that overflows.
    setp(m_buffer, m_buffer + BUFFER_SIZE - 1);
    return ok;
}

void StandardStreambuf::dropReadArea()
{
    if (gptr() != nullptr && gptr() < egptr() && m_stream.ptr() != nullptr &&
        m_stream->hasCapabilities(Stream::cap_Seek)) {
        // The stream is ahead of the reader by the unread bytes; output must go where the
        // reader stopped.
        m_stream->setPos(m_stream->getPos() - int32_t(egptr() - gptr()));
    }
    setg(nullptr, nullptr, nullptr);
}

StandardStreambuf::int_type StandardStreambuf::underflow()
{
    ORMUND_ASSERT(!gptr() || gptr() >= egptr(), "io/iostr");
    if (!flushOutput()) {
        return traits_type::eof();
    }
    setp(nullptr, nullptr);
    if (m_stream.ptr() == nullptr || !m_stream->hasCapabilities(Stream::cap_Read)) {
        return traits_type::eof();
    }
    const std::size_t n = m_stream->read(m_buffer, BUFFER_SIZE);
    if (n == 0) {
        setg(nullptr, nullptr, nullptr);
        return traits_type::eof();
    }
    setg(m_buffer, m_buffer, m_buffer + n);
    return traits_type::to_int_type(m_buffer[0]);
}

StandardStreambuf::int_type StandardStreambuf::overflow(int_type c)
{
    if (m_stream.ptr() == nullptr || !m_stream->hasCapabilities(Stream::cap_Write)) {
        return traits_type::eof();
    }
    dropReadArea();
    const bool fresh = pbase() == nullptr;
    if (fresh) {
        setp(m_buffer, m_buffer + BUFFER_SIZE - 1);
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        // The put area ends one byte before the buffer, so there is always room here.
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    // A fresh buffer just takes the character; a full one is written out with it.
    if (!fresh && !flushOutput()) {
        return traits_type::eof();
    }
    return traits_type::not_eof(c);
}

int StandardStreambuf::sync()
{
    return flushOutput() ? 0 : -1;
}

StandardStreambuf::pos_type StandardStreambuf::seekoff(off_type off, std::ios_base::seekdir dir,
                                                       std::ios_base::openmode)
{
    const pos_type invalid = pos_type(off_type(-1));
    if (m_stream.ptr() == nullptr || !m_stream->hasCapabilities(Stream::cap_Seek)) {
        return invalid;
    }
    int64_t target;
    if (dir == std::ios_base::beg) {
        if (!flushOutput()) {
            return invalid;
        }
        target = off;
    } else if (dir == std::ios_base::cur) {
        if (gptr() != nullptr) {
            target = int64_t(m_stream->getPos()) - (egptr() - gptr()) + off;
        } else {
            if (!flushOutput()) {
                return invalid;
            }
            target = int64_t(m_stream->getPos()) + off;
        }
        if (off == 0) {
            // Only asking where we are (tellg/tellp): nothing needs to move.
            return target < 0 ? invalid : pos_type(off_type(target));
        }
    } else {
        if (!flushOutput()) {
            return invalid;
        }
        target = int64_t(m_stream->getSize()) + off;
    }
    setg(nullptr, nullptr, nullptr);
    if (target < 0 || target > INT32_MAX || !m_stream->setPos(int32_t(target))) {
        return invalid;
    }
    const int32_t pos = m_stream->getPos();
    return pos < 0 ? invalid : pos_type(off_type(pos));
}

StandardStreambuf::pos_type StandardStreambuf::seekpos(pos_type pos, std::ios_base::openmode which)
{
    return seekoff(off_type(pos), std::ios_base::beg, which);
}

/*
 *  StandardStream
 */

StandardStream::StandardStream(const Ptr<Stream>& stream) : std::iostream(nullptr), m_buf(stream)
{
    std::iostream::rdbuf(&m_buf);
}

StandardStream::~StandardStream()
{
    flush();
}
