// Writer of PCM WAV files.
#include "tools/writers/wavwriter.h"

#include <algorithm>
#include <stdexcept>

#include "tools/writers/writerbytes.h"

namespace {

// Writes into a buffer sized beforehand (growing it piecewise upsets GCC 12's overflow check).
struct HeaderCursor {
    // Next byte to write. Nothing here checks the end of the buffer, so the caller must provide
    // room for every field.
    uint8_t* p;
    void u16(uint32_t v)
    {
        *p++ = static_cast<uint8_t>(v);
        *p++ = static_cast<uint8_t>(v >> 8);
    }
    void u32(uint32_t v)
    {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void tag(const char* t)
    {
        for (int i = 0; i < 4; ++i) {
            *p++ = static_cast<uint8_t>(t[i]);
        }
    }
};

// The RIFF header takes 12 bytes, the "fmt " chunk 24 and the head of the "data" chunk 8.
constexpr size_t headerSize = 44;

}  // namespace

// Other sample sizes are refused because add and the frame arithmetic handle just one or two bytes
// per value.
WavWriter::WavWriter(uint32_t frequency, uint16_t channels, uint16_t bits)
    : m_frequency(frequency), m_channels(channels), m_bits(bits)
{
    if ((bits != 8 && bits != 16) || channels < 1 || channels > 8) {
        throw std::invalid_argument("WavWriter: 8 or 16 bits, 1 to 8 channels");
    }
}

WavWriter& WavWriter::add(int value)
{
    if (m_bits == 8) {
        m_data.push_back(static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value));
    } else {
        // Clipping comes before the split into bytes, since cutting off high bits would wrap a
        // loud value round to the other sign: 40000 is stored as 32767, bytes FF 7F.
        const int v = value < -32768 ? -32768 : value > 32767 ? 32767 : value;
        m_data.push_back(static_cast<uint8_t>(v & 0xFF));
        m_data.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
    return *this;
}

WavWriter& WavWriter::add(std::initializer_list<int> values)
{
    for (int v : values) {
        add(v);
    }
    return *this;
}

uint32_t WavWriter::getNumFrames() const
{
    // The division drops an unfinished frame: five 16-bit stereo values are 10 bytes, or 2 frames
    // of 4 bytes.
    return static_cast<uint32_t>(m_data.size() / (m_channels * (m_bits / 8u)));
}

std::vector<uint8_t> WavWriter::getBytes() const
{
    const uint32_t blockAlign = m_channels * (m_bits / 8u);
    const uint32_t dataSize = static_cast<uint32_t>(m_data.size());
    const uint32_t pad = dataSize & 1;  // chunks are padded to an even size
    // The buffer is zero-filled, so the pad byte needs no write of its own.
    std::vector<uint8_t> out(headerSize + dataSize + pad, 0);
    HeaderCursor c{out.data()};
    c.tag("RIFF");
    // The RIFF size leaves out its own 8-byte head but counts the padding. Three 8-bit mono values
    // give 40 here, in a file of 48 bytes.
    c.u32(4 + (8 + 16) + (8 + dataSize + pad));
    c.tag("WAVE");
    c.tag("fmt ");
    c.u32(16);
    c.u16(1);  // PCM
    c.u16(m_channels);
    c.u32(m_frequency);
    c.u32(m_frequency * blockAlign);
    c.u16(blockAlign);
    c.u16(m_bits);
    c.tag("data");
    // The data size leaves out the pad byte, so a reader does not take it for a sample.
    c.u32(dataSize);
    std::copy(m_data.begin(), m_data.end(), out.begin() + headerSize);
    return out;
}

bool WavWriter::write(Stream& out) const
{
    return writerbytes::writeAll(out, getBytes());
}

void WavWriter::save(const simple_string& fileName) const
{
    writerbytes::saveFile(fileName, getBytes());
}
