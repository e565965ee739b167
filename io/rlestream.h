// A read-only stream that decodes run-length compressed data.
#pragma once

#include <cstddef>
#include <cstdint>

#include "io/buffer.h"
#include "io/stream.h"
#include "ormund/ptr.h"
#include "ormund/sstring.h"

// Presents the decoded contents of a run-length compressed source. The source is read whole
// when the stream is built and decoded as the reader asks for data. Damaged data raises
// FileIOException "Damaged compression".
//
// Format: uint32 declared decoded size, then blocks {uint16 output count (0 ends the data),
// escape byte, encoded bytes}. Inside a block, the escape byte is followed by a count n
// (1 .. bytes still owed by the block) and a value, giving n copies of the value; any other
// byte is itself.
class RleReaderStream : public Stream {
   public:
    explicit RleReaderStream(const Ptr<Stream>& source);
    ~RleReaderStream() override;

    std::size_t read(void* buffer, std::size_t n) override;
    std::size_t write(const void* buffer, std::size_t n) override;
    int getCapabilities() override;
    bool setPos(int32_t pos) override;
    int32_t getPos() override;
    int32_t getSize() override;
    simple_string getName() override;

   private:
    // Decodes the next byte into out; false at the end marker.
    bool nextByte(uint8_t& out);
    [[noreturn]] void fail();

    Buffer<char> m_data;
    uint32_t m_declaredSize;
    uint64_t m_produced;
    uint32_t m_runCount;
    uint8_t m_runByte;
    uint8_t m_escape;
    uint32_t m_blockRemaining;
    std::size_t m_offset;
    bool m_end;
    simple_string m_name;
};
