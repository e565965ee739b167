// Builds little-endian binary fixtures from plain values. Deliberately independent of the
// production record codec, so that a layout mistake in either one shows up in the tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class ByteWriter {
   public:
    ByteWriter& u8(unsigned v)
    {
        // insert rather than push_back: GCC 12 misreads the inlined push_back as an overflow.
        m_bytes.insert(m_bytes.end(), static_cast<uint8_t>(v));
        return *this;
    }
    ByteWriter& i8(int v) { return u8(static_cast<uint8_t>(v)); }
    ByteWriter& u16(unsigned v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    ByteWriter& i16(int v) { return u16(static_cast<uint16_t>(v)); }
    ByteWriter& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    ByteWriter& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
    ByteWriter& f64(double v)
    {
        uint64_t bits;
        static_assert(sizeof bits == sizeof v);
        __builtin_memcpy(&bits, &v, sizeof bits);
        return u32(static_cast<uint32_t>(bits)).u32(static_cast<uint32_t>(bits >> 32));
    }
    // Raw bytes, no terminator.
    ByteWriter& bytes(std::string_view s)
    {
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return *this;
    }
    // A fixed-width game text: cut to width, padded with `pad` (space in game files).
    ByteWriter& text(std::string_view s, size_t width, char pad = ' ')
    {
        for (size_t i = 0; i < width; ++i) {
            u8(static_cast<uint8_t>(i < s.size() ? s[i] : pad));
        }
        return *this;
    }
    ByteWriter& fill(size_t n, uint8_t value = 0)
    {
        m_bytes.insert(m_bytes.end(), n, value);
        return *this;
    }
    ByteWriter& append(const ByteWriter& other)
    {
        m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end());
        return *this;
    }
    // Overwrites a 16- or 32-bit value already written (for sizes and offsets known late).
    void patchU16(size_t at, unsigned v)
    {
        m_bytes.at(at) = v & 0xFF;
        m_bytes.at(at + 1) = (v >> 8) & 0xFF;
    }
    void patchU32(size_t at, uint32_t v)
    {
        patchU16(at, v & 0xFFFF);
        patchU16(at + 2, v >> 16);
    }

    size_t size() const { return m_bytes.size(); }
    const std::vector<uint8_t>& data() const { return m_bytes; }
    std::string str() const { return std::string(m_bytes.begin(), m_bytes.end()); }

    void writeFile(const std::string& path) const
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) {
            throw std::runtime_error("cannot create " + path);
        }
        bool ok = m_bytes.empty() || std::fwrite(m_bytes.data(), 1, m_bytes.size(), f) == m_bytes.size();
        ok = (std::fclose(f) == 0) && ok;
        if (!ok) {
            throw std::runtime_error("cannot write " + path);
        }
    }

   private:
    std::vector<uint8_t> m_bytes;
};

}  // namespace testsupport
