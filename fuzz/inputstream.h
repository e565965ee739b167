// A read-only, seekable stream over a fuzz input, named as the file the reader expects.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "io/stream.h"

// Serves a caller's byte buffer as a stream, with one position shared by reading and seeking. The
// buffer and the name are not copied and must outlive the stream. The position never exceeds the
// size.
class FuzzInputStream : public Stream {
   public:
    FuzzInputStream(const char* name, const uint8_t* data, size_t size)
        : m_name(name), m_data(data), m_size(size), m_pos(0)
    {
    }

    std::size_t read(void* buffer, std::size_t n) override
    {
        // Cannot wrap, as m_pos is at most m_size. With 10 bytes and position 8, a request for 5
        // yields 2, and the next one 0.
        n = std::min(n, m_size - m_pos);
        if (n > 0) {
            std::memcpy(buffer, m_data + m_pos, n);
        }
        m_pos += n;
        return n;
    }
    std::size_t write(const void*, std::size_t) override { return 0; }
    int getCapabilities() override { return cap_Read | cap_Seek; }
    bool setPos(int32_t pos) override
    {
        // The position just past the last byte is allowed; a refused seek changes nothing.
        if (pos < 0 || static_cast<size_t>(pos) > m_size) {
            return false;
        }
        m_pos = static_cast<size_t>(pos);
        return true;
    }
    int32_t getPos() override { return static_cast<int32_t>(m_pos); }
    int32_t getSize() override { return m_size > INT32_MAX ? -1 : static_cast<int32_t>(m_size); }
    simple_string getName() override { return m_name; }

   private:
    const char* m_name;
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos;
};
