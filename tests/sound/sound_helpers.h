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
#include "ormund/sigslot.h"
#include "sound/sample.h"
#include "util/console.h"

namespace soundtest {

// The bytes of values in a mixer format (little-endian for 16 bits).
inline std::vector<uint8_t> encode(uint16_t format, const std::vector<int>& values)
{
    std::vector<uint8_t> out;
    for (int v : values) {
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
                out.push_back(static_cast<int8_t>(bytes[i]));
            }
            break;
        case AUDIO_U16LSB:
            for (size_t i = 0; i + 1 < length; i += 2) {
                out.push_back(bytes[i] | (bytes[i + 1] << 8));
            }
            break;
        default:
            for (size_t i = 0; i + 1 < length; i += 2) {
                out.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
            }
            break;
    }
    return out;
}

inline std::unique_ptr<SfxSampleData> makeSample(uint16_t format, const std::vector<int>& values)
{
    std::vector<uint8_t> bytes = encode(format, values);
    return std::make_unique<SfxSampleData>(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

// A read-only stream over bytes in memory.
class MemoryStream : public Stream {
   public:
    MemoryStream(const std::string& name, std::vector<uint8_t> bytes)
        : m_name(name), m_bytes(std::move(bytes))
    {
    }

    std::size_t read(void* buffer, std::size_t n) override
    {
        n = std::min(n, m_bytes.size() - m_pos);
        if (n > 0) {
            std::memcpy(buffer, m_bytes.data() + m_pos, n);
        }
        m_pos += n;
        return n;
    }
    std::size_t write(const void*, std::size_t) override { return 0; }
    int getCapabilities() override { return cap_Read | cap_Seek; }
    bool setPos(int32_t pos) override
    {
        if (pos < 0 || static_cast<std::size_t>(pos) > m_bytes.size()) {
            return false;
        }
        m_pos = static_cast<std::size_t>(pos);
        return true;
    }
    int32_t getPos() override { return static_cast<int32_t>(m_pos); }
    int32_t getSize() override { return static_cast<int32_t>(m_bytes.size()); }
    simple_string getName() override { return simple_string(m_name.c_str()); }

   private:
    std::string m_name;
    std::vector<uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

inline Ptr<Stream> memoryStream(const std::string& name, std::vector<uint8_t> bytes)
{
    return Ptr<Stream>(new MemoryStream(name, std::move(bytes)));
}

// Collects the console lines written while it lives.
class ConsoleCapture {
   public:
    struct Line {
        int level;
        std::string text;
    };

    ConsoleCapture() { m_connection = console().sig_message.add(this, &ConsoleCapture::onMessage); }

    const std::vector<Line>& lines() const { return m_lines; }

    // True when a line of the level starts with the text.
    bool has(int level, const std::string& prefix) const
    {
        for (const Line& l : m_lines) {
            if (l.level == level && l.text.compare(0, prefix.size(), prefix) == 0) {
                return true;
            }
        }
        return false;
    }

    std::string all() const
    {
        std::string result;
        for (const Line& l : m_lines) {
            result += std::to_string(l.level) + " " + l.text + "\n";
        }
        return result;
    }

   private:
    void onMessage(const Console& c, int)
    {
        const Console::Message& m = c.getMessage(0);
        m_lines.push_back(Line{m.level, m.text.c_str()});
    }

    std::vector<Line> m_lines;
    SignalConnection m_connection;
};

}  // namespace soundtest
