// Shared helpers of the sound tests: samples from values, streams from bytes, console capture
// and a mixer output of known format.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "io/stream.h"
#include "sound/sample.h"
#include "tests/support/consolecapture.h"
#include "tests/support/memorystream.h"

namespace soundtest {

// The bytes of values in a mixer format (little-endian for 16 bits).
inline std::vector<uint8_t> encode(uint16_t format, const std::vector<int>& values)
{
    std::vector<uint8_t> out;
    for (int v : values) {
        // Both 8-bit formats keep just the low byte, so out-of-range values wrap instead of
        // clamping: -1 is stored as 0xFF and 300 as 44.
        if (format == AUDIO_U8 || format == AUDIO_S8) {
            out.push_back(static_cast<uint8_t>(v));
        } else {
            out.push_back(static_cast<uint8_t>(v & 0xFF));
            out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
        }
    }
    return out;
}

// The values of a mixed buffer.
inline std::vector<int> decode(uint16_t format, const uint8_t* bytes, size_t length)
{
    std::vector<int> out;
    switch (format) {
        case AUDIO_U8:
            for (size_t i = 0; i < length; ++i) {
                out.push_back(bytes[i]);
            }
            break;
        case AUDIO_S8:
            for (size_t i = 0; i < length; ++i) {
                // The cast brings the sign back: byte 0xFF becomes -1 here but 255 under AUDIO_U8.
                out.push_back(static_cast<int8_t>(bytes[i]));
            }
            break;
        case AUDIO_U16LSB:
            // Testing i + 1 drops a lone last byte, so 5 bytes give two values, and a length of 0
            // gives none.
            for (size_t i = 0; i + 1 < length; i += 2) {
                out.push_back(bytes[i] | (bytes[i + 1] << 8));
            }
            break;
        // A format not named above is read as signed 16-bit, low byte first. The bytes FE FF form
        // 65534, which the cast turns into -2.
        default:
            for (size_t i = 0; i + 1 < length; i += 2) {
                out.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
            }
            break;
    }
    return out;
}

// The format only steers encode() and is not handed to the sample, so the caller must mix with the
// matching format. The size passed is in bytes: three 16-bit values give 6.
inline std::unique_ptr<SfxSampleData> makeSample(uint16_t format, const std::vector<int>& values)
{
    std::vector<uint8_t> bytes = encode(format, values);
    return std::make_unique<SfxSampleData>(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

inline Ptr<Stream> memoryStream(const std::string& name, const std::vector<uint8_t>& bytes)
{
    // Building the string from a range keeps zero bytes, which a C string would cut off.
    return Ptr<Stream>(new testsupport::MemoryStream(name, std::string(bytes.begin(), bytes.end())));
}

using testsupport::ConsoleCapture;

}  // namespace soundtest
