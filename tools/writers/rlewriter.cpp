// Writer of run-length compressed data, as the decompressing stream reads it.
#include "tools/writers/rlewriter.h"

#include <algorithm>
#include <array>

#include "tools/writers/writerbytes.h"

namespace {

// A run of this length or more is cheaper as escape, count, value.
const std::size_t MIN_RUN = 4;
// The count is stored in one byte, so a longer run is split: 600 equal bytes become runs of 255,
// 255 and 90.
const std::size_t MAX_RUN = 255;

using writerbytes::putU16;

}  // namespace

// A block size of 0 would keep getBytes from advancing, and one above 65535 would not fit the
// 16-bit block count, so the value is clamped.
RleWriter::RleWriter(uint32_t maxBlock) : m_maxBlock(std::clamp<uint32_t>(maxBlock, 1, 65535)), m_data() {}

RleWriter& RleWriter::add(const void* data, std::size_t size)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    m_data.insert(m_data.end(), p, p + size);
    return *this;
}

RleWriter& RleWriter::add(const std::vector<uint8_t>& data)
{
    return add(data.data(), data.size());
}

std::vector<uint8_t> RleWriter::getBytes() const
{
    std::vector<uint8_t> out;
    const uint32_t size = uint32_t(m_data.size());
    putU16(out, size & 0xFFFF);
    putU16(out, size >> 16);

    std::size_t pos = 0;
    while (pos < m_data.size()) {
        const std::size_t blockEnd = std::min(m_data.size(), pos + m_maxBlock);
        std::array<std::size_t, 256> counts{};
        for (std::size_t i = pos; i < blockEnd; ++i) {
            ++counts[m_data[i]];
        }
        // On a tie the lowest byte value wins. A byte that does not occur in the block costs
        // nothing as escape. For example, 5 5 5 5 5 7 takes escape 0 and is written as 6 0
        // (count), 0 (escape), 0 5 5 (run), 7 (literal).
        const uint8_t escape = uint8_t(std::min_element(counts.begin(), counts.end()) - counts.begin());

        putU16(out, uint32_t(blockEnd - pos));
        out.push_back(escape);
        while (pos < blockEnd) {
            const uint8_t b = m_data[pos];
            std::size_t run = 1;
            // The run stops at the block end because the count and the escape just written hold
            // for this block alone.
            while (pos + run < blockEnd && run < MAX_RUN && m_data[pos + run] == b) {
                ++run;
            }
            if (run >= MIN_RUN || b == escape) {
                // The escape byte itself can only be written as a run.
                if (run < MIN_RUN) {
                    run = 1;
                }
                out.push_back(escape);
                out.push_back(uint8_t(run));
                out.push_back(b);
                pos += run;
            } else {
                out.push_back(b);
                ++pos;
            }
        }
    }
    // The end block is written for empty data too, which gives seven zero bytes in all.
    putU16(out, 0);
    out.push_back(0);
    return out;
}

bool RleWriter::write(Stream& out) const
{
    return writerbytes::writeAll(out, getBytes());
}

void RleWriter::save(const simple_string& fileName) const
{
    writerbytes::saveFile(fileName, getBytes());
}
