// A read-only stream over bytes in memory, for tests that hand a file's contents to a reader.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "io/stream.h"

namespace testsupport {

// A read-only stream over bytes. `reportedSize` lets a test claim more bytes than there are.
class MemoryStream : public Stream {
   public:
    MemoryStream(const std::string& name, const std::string& bytes, int32_t reportedSize = -2)
        : m_name(name),
          m_bytes(bytes),
          m_pos(0),
          m_size(reportedSize == -2 ? static_cast<int32_t>(bytes.size()) : reportedSize)
    {
    }

    std::size_t read(void* buffer, std::size_t n) override
    {
        std::size_t left = m_bytes.size() - m_pos;
        n = std::min(n, left);
        std::memcpy(buffer, m_bytes.data() + m_pos, n);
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
    int32_t getSize() override { return m_size; }
    simple_string getName() override { return simple_string(m_name.c_str()); }

   private:
    std::string m_name;
    std::string m_bytes;
    std::size_t m_pos;
    int32_t m_size;
};

}  // namespace testsupport
