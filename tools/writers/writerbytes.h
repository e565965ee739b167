// The byte output shared by the file writers: little-endian numbers and whole files.
#pragma once

#include <cstdint>
#include <vector>

#include "io/stream.h"
#include "ormund/sstring.h"

namespace writerbytes {

// Appends the low 16 bits or all 32 bits of v, least significant byte first.
void putU16(std::vector<uint8_t>& out, uint32_t v);
void putU32(std::vector<uint8_t>& out, uint32_t v);

// Writes all bytes to the stream; false when it took fewer.
bool writeAll(Stream& out, const std::vector<uint8_t>& bytes);

// Creates or replaces the file with the bytes; FileIOException when it cannot be opened or
// written in full.
void saveFile(const simple_string& fileName, const std::vector<uint8_t>& bytes);

}  // namespace writerbytes
