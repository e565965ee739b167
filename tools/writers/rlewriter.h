// Writer of run-length compressed data, as the decompressing stream reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "io/stream.h"
#include "ormund/sstring.h"

// Collects bytes and writes them compressed: uint32 decoded size, then blocks {uint16 output
// count, escape byte, encoded bytes} and an end block of count 0. Inside a block the escape byte
// is followed by a count and a value for a run; each block takes the byte it uses least as its
// escape.
class RleWriter {
   public:
    // Blocks produce at most maxBlock bytes each (1 to 65535).
    explicit RleWriter(uint32_t maxBlock = 65535);

    // Appends bytes to the data to compress.
    RleWriter& add(const void* data, std::size_t size);
    RleWriter& add(const std::vector<uint8_t>& data);

    // The compressed data.
    std::vector<uint8_t> getBytes() const;

    // Writes the compressed data to the stream; false when the stream took less.
    bool write(Stream& out) const;

    // Writes the compressed data under the name, replacing it; throws FileOpenException or
    // FileIOException.
    void save(const simple_string& fileName) const;

   private:
    uint32_t m_maxBlock;
    std::vector<uint8_t> m_data;
};
