// Writer of "FN" font files holding several bitmap fonts.
#include "tools/writers/fontwriter.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "tools/writers/writerbytes.h"

namespace {

// Collects bitmap fonts in memory and turns them into one file image. Fonts are added first, and
// the number returned selects the font whose glyphs are then set; input is checked at that point,
// and misfits throw std::invalid_argument. The image is a header, a directory with one entry per
// font, and then for each font a short header, a table of 256 glyph entries and the glyph data.
// Positions are written as zeros first and patched once known, counted from the start of the file.
const uint32_t FILE_HEADER_SIZE = 4;
const uint32_t DIRECTORY_ENTRY_SIZE = 8;
const uint32_t GLYPH_ENTRY_SIZE = 8;
// The font count is stored in 16 bits.
const int MAX_FONTS = 65535;

using writerbytes::putU16;
using writerbytes::putU32;
using writerbytes::saveFile;
using writerbytes::writeAll;

// Overwrites four bytes already in the buffer, lowest byte first: 0x1234 becomes 34 12 00 00. The
// caller must have reserved them.
void patchU32(std::vector<uint8_t>& out, std::size_t at, uint32_t v)
{
    out[at] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
    out[at + 2] = uint8_t(v >> 16);
    out[at + 3] = uint8_t(v >> 24);
}

[[noreturn]] void unfit(const char* what)
{
    throw std::invalid_argument(std::string("font does not fit the format: ") + what);
}

bool fitsI16(int v)
{
    return v >= -32768 && v <= 32767;
}

}  // namespace

FontWriter::FontWriter() : m_fonts() {}

int FontWriter::addFont(int type, int height)
{
    if (type != type_Plain && type != type_ExtraPixels) {
        unfit("type");
    }
    if (height < 0 || height > 65535) {
        unfit("height");
    }
    if (int(m_fonts.size()) >= MAX_FONTS) {
        unfit("too many fonts");
    }
    Font f;
    f.type = type;
    f.height = height;
    // A full 256 glyphs, so that any uint8_t is a valid index in setGlyph.
    f.glyphs.resize(256);
    m_fonts.push_back(f);
    return int(m_fonts.size()) - 1;
}

// The reference points into m_fonts and can dangle after the next addFont, so don't keep it.
FontWriter::Font& FontWriter::getFont(int font)
{
    if (font < 0 || font >= int(m_fonts.size())) {
        unfit("no such font");
    }
    return m_fonts[std::size_t(font)];
}

// All checks come before the first assignment, so a rejected call leaves the previous glyph as it
// was. Setting a glyph again replaces it.
void FontWriter::setGlyph(int font, uint8_t c, int width, const std::vector<uint8_t>& bits,
                          const std::vector<ExtraPixel>& extra)
{
    Font& f = getFont(font);
    if (width < 0 || width > 65535) {
        unfit("width");
    }
    // Rows are padded to whole bytes: width 9 and height 12 need 2 * 12 = 24 bytes, and width 0
    // needs an empty vector.
    if (bits.size() != std::size_t((width + 7) / 8) * std::size_t(f.height)) {
        unfit("bitmap size");
    }
    if (!extra.empty() && f.type != type_ExtraPixels) {
        unfit("extra pixels in a plain font");
    }
    if (extra.size() > 32767) {
        unfit("too many extra pixels");
    }
    for (const ExtraPixel& e : extra) {
        if (!fitsI16(e.dx) || !fitsI16(e.dy)) {
            unfit("extra pixel position");
        }
    }
    Glyph& g = f.glyphs[c];
    g.width = width;
    g.bits = bits;
    g.extra = extra;
}

void FontWriter::setGlyph(int font, uint8_t c, std::initializer_list<const char*> rows,
                          const std::vector<ExtraPixel>& extra)
{
    const Font& f = getFont(font);
    if (int(rows.size()) != f.height) {
        unfit("number of rows");
    }
    // The first row sets the width for all; a font of height 0 has no first row to look at.
    const int width = rows.size() == 0 ? 0 : int(std::strlen(*rows.begin()));
    const std::size_t bytesPerLine = std::size_t(width + 7) / 8;
    std::vector<uint8_t> bits;
    for (const char* row : rows) {
        if (int(std::strlen(row)) != width) {
            unfit("rows of different widths");
        }
        std::vector<uint8_t> line(bytesPerLine, 0);
        for (int x = 0; x < width; ++x) {
            if (row[x] == '#') {
                // The leftmost pixel is the top bit: x = 10 sets 0x20 in byte 1. Padding bits stay
                // 0.
                line[std::size_t(x) / 8] |= uint8_t(0x80 >> (x & 7));
            }
        }
        bits.insert(bits.end(), line.begin(), line.end());
    }
    setGlyph(font, c, width, bits, extra);
}

std::vector<uint8_t> FontWriter::getBytes() const
{
    std::vector<uint8_t> out;
    out.push_back('F');
    out.push_back('N');
    putU16(out, unsigned(m_fonts.size()));
    // Reserves the directory; the first half of each entry is patched below, the second stays 0.
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        putU32(out, 0);
        putU32(out, 0);
    }

    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        const Font& f = m_fonts[i];
        const std::size_t header = out.size();
        patchU32(out, FILE_HEADER_SIZE + DIRECTORY_ENTRY_SIZE * i, uint32_t(header));
        out.push_back(uint8_t(f.type));
        out.push_back(0);
        putU16(out, unsigned(f.height));
        putU16(out, 0);
        for (const Glyph& g : f.glyphs) {
            putU32(out, 0);
            putU16(out, 0);
            putU16(out, unsigned(g.width));
        }
        // Every glyph gets a record, also those of width 0, so that every offset is valid.
        for (std::size_t c = 0; c < f.glyphs.size(); ++c) {
            const Glyph& g = f.glyphs[c];
            // Skips the font's 6 header bytes to reach the entry of glyph c. In a file with one
            // font the header is at 12, the table at 18 and the first bitmap at 18 + 2048 = 2066.
            patchU32(out, header + 6 + GLYPH_ENTRY_SIZE * c, uint32_t(out.size()));
            out.insert(out.end(), g.bits.begin(), g.bits.end());
            if (f.type == type_ExtraPixels) {
                // The count is written even when it is 0, so each record of such a font has one.
                putU16(out, unsigned(g.extra.size()));
                for (const ExtraPixel& e : g.extra) {
                    putU16(out, uint16_t(int16_t(e.dx)));
                    putU16(out, uint16_t(int16_t(e.dy)));
                }
            }
        }
        // Offsets above may have been cut to 32 bits by now, but the throw keeps such an image
        // from being returned.
        if (out.size() > UINT32_MAX) {
            unfit("file too large");
        }
    }
    return out;
}

bool FontWriter::write(Stream& out) const
{
    return writeAll(out, getBytes());
}

void FontWriter::save(const simple_string& fileName) const
{
    // The bytes are complete before the file is touched, so an exception from getBytes leaves an
    // existing file alone.
    saveFile(fileName, getBytes());
}
