// A Stream over bytes in memory for the stream tests, with capabilities chosen by the test.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "io/stream.h"

// Reads and writes share one position, which stays between 0 and the size of the data. Operations
// that the chosen capabilities exclude fail quietly, by returning 0 or false.
class TestMemoryStream : public Stream {
   public:
    explicit TestMemoryStream(std::string data = std::string(), int caps = cap_Read | cap_Write | cap_Seek,
                              const char* name = "mem")
        : m_data(std::move(data)), m_pos(0), m_caps(caps), m_name(name), m_knownSize(true)
    {
    }

    std::size_t read(void* buffer, std::size_t n) override
    {
        // A missing read capability and the end of the data look the same to the caller: 0 bytes.
        if ((m_caps & cap_Read) == 0 || m_pos >= m_data.size()) {
            return 0;
        }
        // Gives what is left if more is asked for: 10 bytes wanted with 5 left returns 5.
        std::size_t k = std::min(n, m_data.size() - m_pos);
        std::memcpy(buffer, m_data.data() + m_pos, k);
        m_pos += k;
        return k;
    }
    std::size_t write(const void* buffer, std::size_t n) override
    {
        if ((m_caps & cap_Write) == 0) {
            return 0;
        }
        // Writing past the end enlarges the data; writing inside replaces bytes and keeps the
        // rest. No gap can arise, as the position never exceeds the size.
        if (m_data.size() < m_pos + n) {
            m_data.resize(m_pos + n);
        }
        std::memcpy(m_data.data() + m_pos, buffer, n);
        m_pos += n;
        return n;
    }
    int getCapabilities() override { return m_caps; }
    bool setPos(int32_t pos) override
    {
        // The end itself is a valid position: with 5 bytes, 5 is accepted and 6 is refused. A
        // failed call leaves the position as it was.
        if ((m_caps & cap_Seek) == 0 || pos < 0 || std::size_t(pos) > m_data.size()) {
            return false;
        }
        m_pos = std::size_t(pos);
        return true;
    }
    int32_t getPos() override { return int32_t(m_pos); }
    // -1 stands for an unknown size; setSizeKnown(false) selects it without touching the data.
    int32_t getSize() override { return m_knownSize ? int32_t(m_data.size()) : -1; }
    simple_string getName() override { return m_name.c_str(); }

    const std::string& data() const { return m_data; }
    void setSizeKnown(bool known) { m_knownSize = known; }

   private:
    std::string m_data;
    std::size_t m_pos;
    int m_caps;
    std::string m_name;
    bool m_knownSize;
};

// count bytes whose value is their index modulo 251, so that any offset can be checked.
inline std::string patternBytes(std::size_t count)
{
    std::string s(count, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        // 251 doesn't divide a power of two, so data displaced by a whole buffer shows up: offset
        // 256 holds 5, not 0.
        s[i] = char(i % 251);
    }
    return s;
}
