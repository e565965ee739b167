// Writer of PCM WAV files: the sounds of the test fixtures and of velmor's resource set.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "io/stream.h"
#include "ormund/sstring.h"

// Collects interleaved PCM values and writes them as a RIFF WAV file with one "fmt " chunk
// (PCM) and one "data" chunk.
class WavWriter {
   public:
    // bits 8 (unsigned values 0 to 255, 128 silent) or 16 (signed values -32768 to 32767);
    // channels 1 to 8.
    WavWriter(uint32_t frequency, uint16_t channels, uint16_t bits);

    // Appends one value; a frame is `channels` values in a row. Values are clipped to the range.
    WavWriter& add(int value);
    // Appends the values in order.
    WavWriter& add(std::initializer_list<int> values);

    // Complete frames so far.
    uint32_t getNumFrames() const;

    // The whole file.
    std::vector<uint8_t> getBytes() const;

    // Writes the whole file to the stream; false when the stream took less.
    bool write(Stream& out) const;

    // Writes the whole file under the name, replacing it; throws FileOpenException or
    // FileIOException.
    void save(const simple_string& fileName) const;

   private:
    uint32_t m_frequency;
    uint16_t m_channels;
    uint16_t m_bits;
    std::vector<uint8_t> m_data;
};
