// Fuzz target of the run-length decompressing stream: any input decodes or is rejected with
// FileIOException, in pieces of varying size.
#include "io/rlestream.h"

#include <cstdint>
#include <cstring>

#include "io/exceptions.h"
#include "io/stream.h"

namespace {

// The input as a read-only stream.
class InputStream : public Stream {
   public:
    InputStream(const uint8_t* data, size_t size) : m_data(data), m_size(size), m_pos(0) {}
    size_t read(void* buffer, size_t n) override
    {
        size_t k = n < m_size - m_pos ? n : m_size - m_pos;
        if (k != 0) {
            std::memcpy(buffer, m_data + m_pos, k);
        }
        m_pos += k;
        return k;
    }
    size_t write(const void*, size_t) override { return 0; }
    int getCapabilities() override { return cap_Read; }
    bool setPos(int32_t) override { return false; }
    int32_t getPos() override { return static_cast<int32_t>(m_pos); }
    int32_t getSize() override { return static_cast<int32_t>(m_size); }
    simple_string getName() override { return "fuzz.rle"; }

   private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        RleReaderStream stream(Ptr<Stream>(new InputStream(data, size)));
        stream.getSize();
        uint8_t buffer[300];
        // Piece sizes from the input, so that the end falls inside and between reads.
        size_t piece = size > 0 ? 1 + data[size - 1] : 1;
        for (int i = 0; i < 100000 && stream.read(buffer, piece) != 0; ++i) {
            piece = piece % 7 == 0 ? 256 : piece + 1;
        }
    } catch (FileIOException&) {
    }
    return 0;
}
