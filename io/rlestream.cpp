// A read-only stream that decodes run-length compressed data.
#include "io/rlestream.h"

#include "io/exceptions.h"
#include "io/translate.h"

namespace {

// Declared decoded size (uint32).
const std::size_t HEADER_SIZE = 4;
// Block header: uint16 output count, escape byte.
const std::size_t BLOCK_HEADER_SIZE = 3;

}  // namespace

// The source is needed only during construction; afterwards decoding works on m_data. m_offset
// starts behind the declared size, at the first block header. A null source leaves the buffer
// empty and so fails like one that is too short.
RleReaderStream::RleReaderStream(const Ptr<Stream>& source)
    : m_data(),
      m_declaredSize(0),
      m_produced(0),
      m_runCount(0),
      m_runByte(0),
      m_escape(0),
      m_blockRemaining(0),
      m_offset(HEADER_SIZE),
      m_end(false),
      m_name()
{
    if (source.ptr() != nullptr) {
        m_name = source->getName();
        readWholeStream(*source, m_data);
    }
    if (m_data.size() < HEADER_SIZE) {
        fail();
    }
    const uint8_t* p = reinterpret_cast<const uint8_t*>(m_data.data());
    m_declaredSize = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

RleReaderStream::~RleReaderStream() {}

void RleReaderStream::fail()
{
    throw FileIOException(translate("Damaged compression"));
}

// A pending run is served first, then a new block header is read if the block is finished, then
// one encoded item. With count 5 and escape FF, the bytes 41 FF 03 42 43 decode to 41 42 42 42 43.
bool RleReaderStream::nextByte(uint8_t& out)
{
    if (m_runCount > 0) {
        --m_runCount;
        // Copies from a run count towards the block as they are delivered. Because a run was
        // checked against m_blockRemaining when it was read, this cannot drop below zero.
        --m_blockRemaining;
        out = m_runByte;
        return true;
    }

    const uint8_t* p = reinterpret_cast<const uint8_t*>(m_data.data());
    const std::size_t size = m_data.size();
    if (m_blockRemaining == 0) {
        // Too few bytes for a header also end the data, and read() then decides by the declared
        // size whether that is acceptable. m_offset never passes size, so the subtraction cannot
        // wrap.
        if (size - m_offset < BLOCK_HEADER_SIZE) {
            m_end = true;
            return false;
        }
        const uint32_t count = uint32_t(p[m_offset]) | uint32_t(p[m_offset + 1]) << 8;
        if (count == 0) {
            m_end = true;
            return false;
        }
        m_blockRemaining = count;
        m_escape = p[m_offset + 2];
        m_offset += BLOCK_HEADER_SIZE;
    }

    if (m_offset >= size) {
        fail();
    }
    const uint8_t b = p[m_offset++];
    // The escape value itself can only appear in the output through a run, if need be with a count
    // of 1.
    if (b != m_escape) {
        --m_blockRemaining;
        out = b;
        return true;
    }

    // Escape: count and value follow; the run must fit into what the block still owes.
    if (size - m_offset < 2) {
        fail();
    }
    const uint32_t n = p[m_offset];
    const uint8_t value = p[m_offset + 1];
    m_offset += 2;
    if (n < 1 || n > m_blockRemaining) {
        fail();
    }
    // One copy is returned by this call, so n - 1 remain pending.
    m_runCount = n - 1;
    m_runByte = value;
    --m_blockRemaining;
    out = value;
    return true;
}

std::size_t RleReaderStream::read(void* buffer, std::size_t n)
{
    if (m_end) {
        return 0;
    }
    uint8_t* out = static_cast<uint8_t*>(buffer);
    std::size_t done = 0;
    // The size check runs only when a read asks for a byte beyond the last one. A reader that
    // requests exactly the decoded length does not reach the end marker.
    while (done < n) {
        uint8_t b;
        if (!nextByte(b)) {
            // The end marker is not data; what came before it must be the declared size.
            if (m_produced != m_declaredSize) {
                fail();
            }
            break;
        }
        out[done++] = b;
        ++m_produced;
    }
    return done;
}

std::size_t RleReaderStream::write(const void*, std::size_t)
{
    return 0;
}

int RleReaderStream::getCapabilities()
{
    return cap_Read;
}

// Decoding runs forward only, so each request is refused, even one for the current position.
bool RleReaderStream::setPos(int32_t)
{
    return false;
}

int32_t RleReaderStream::getPos()
{
    // m_produced has 64 bits and may outgrow the return type; the position then stays at
    // INT32_MAX.
    return m_produced > uint64_t(INT32_MAX) ? INT32_MAX : int32_t(m_produced);
}

int32_t RleReaderStream::getSize()
{
    // A declared size beyond the 32-bit position range is reported as unknown.
    return m_declaredSize > uint32_t(INT32_MAX) ? -1 : int32_t(m_declaredSize);
}

simple_string RleReaderStream::getName()
{
    return m_name;
}
