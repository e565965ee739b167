// The byte output of the file writers.
#include "tools/writers/writerbytes.h"

#include "arch/posix/filestream.h"
#include "io/exceptions.h"

namespace writerbytes {

// Turns numbers into little-endian bytes and passes finished buffers to a stream or a newly
// created file, where a short write becomes a false result or an exception.
void putU16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void putU32(std::vector<uint8_t>& out, uint32_t v)
{
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}

bool writeAll(Stream& out, const std::vector<uint8_t>& bytes)
{
    return out.write(bytes.data(), bytes.size()) == bytes.size();
}

void saveFile(const simple_string& fileName, const std::vector<uint8_t>& bytes)
{
    Ptr<Stream> out = openFileStreamChecked(fileName, open_Create);
    // A short write becomes an exception here, because callers of saveFile get no result to check.
    if (!writeAll(*out, bytes)) {
        throw FileIOException(fileName + ": write failed");
    }
}

}  // namespace writerbytes
