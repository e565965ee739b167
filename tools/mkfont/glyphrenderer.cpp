// FreeType rendering of the display character set.
#include "tools/mkfont/glyphrenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

namespace {

// Coverage (0..255) from which an edge pixel is drawn at half opacity, and from which it is ink.
const int HALF_COVERAGE = 64;
const int FULL_COVERAGE = 192;

// Windows-1252 in 0x80..0x9F; 0 where that set has no character.
const uint32_t CP1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, '^',    0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, '~',    0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The bytes whose glyph a font must have; renderFont refuses a font without them, but tolerates
// other gaps.
bool isSymbol(int byte)
{
    return byte == 0x10 || byte == 0x11 || byte == 0x12 || byte == 0x1D || byte == 0x1E || byte == 0x1F;
}

class FreeTypeFace {
   public:
    explicit FreeTypeFace(const std::string& file) : m_file(file)
    {
        if (FT_Init_FreeType(&m_library) != 0) {
            throw std::runtime_error("cannot start FreeType");
        }
        if (FT_New_Face(m_library, file.c_str(), 0, &m_face) != 0) {
            // The destructor doesn't run when the constructor throws, so the library is released
            // here.
            FT_Done_FreeType(m_library);
            throw std::runtime_error(file + ": FreeType cannot read this font");
        }
    }
    ~FreeTypeFace()
    {
        // The face belongs to the library and has to go first.
        FT_Done_Face(m_face);
        FT_Done_FreeType(m_library);
    }
    // The object owns both handles; a copy would release them a second time.
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    FT_Face face() const { return m_face; }
    const std::string& file() const { return m_file; }

    // Line height in whole pixels at the size: ascender plus descender, each rounded up.
    int lineHeight(int ppem, int& baseline)
    {
        // A width of 0 tells FreeType to use the same value as for the height.
        if (FT_Set_Pixel_Sizes(m_face, 0, FT_UInt(ppem)) != 0) {
            throw std::runtime_error(m_file + ": FreeType cannot scale this font");
        }
        const FT_Size_Metrics& m = m_face->size->metrics;
        // FreeType's metrics count 64ths of a pixel, and adding 63 before the shift rounds up: 833
        // (13.02 pixels) becomes 896 >> 6 = 14.
        baseline = int((m.ascender + 63) >> 6);
        // The descender is negative below the baseline, hence the sign change: -200 gives 263 >> 6
        // = 4.
        const int below = int((-m.descender + 63) >> 6);
        return baseline + below;
    }

   private:
    std::string m_file;
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

RenderedGlyph renderGlyph(FreeTypeFace& ft, uint32_t character, int height, int baseline)
{
    RenderedGlyph g;
    FT_Face face = ft.face();
    const FT_UInt index = FT_Get_Char_Index(face, character);
    // Index 0 is the font's "missing glyph" shape, which must not be drawn as if it were the
    // character. The empty result has width 0, which callers take as no glyph.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return g;
    }
    const FT_GlyphSlot slot = face->glyph;
    // Adding 32 rounds to the nearest pixel: 540 gives 8, 544 gives 9.
    const int width = int((slot->advance.x + 32) >> 6);
    if (width <= 0) {
        return g;
    }
    g.width = width;
    const int stride = (width + 7) / 8;
    // Allocated even if nothing gets inked, so a blank such as the space still has its full set of
    // rows.
    g.bits.assign(std::size_t(stride * height), 0);

    const FT_Bitmap& bm = slot->bitmap;
    const int left = slot->bitmap_left;
    // bitmap_top counts upwards from the baseline, while rows count downwards from the top of the
    // line: baseline 15 and bitmap_top 11 put the first row at y = 4.
    const int top = baseline - slot->bitmap_top;
    // A stroke thinner than a pixel (the line symbol in the small fonts) would otherwise be all
    // soft edge: its strongest pixels are ink.
    int strongest = 0;
    for (int row = 0; row < int(bm.rows); ++row) {
        for (int col = 0; col < int(bm.width); ++col) {
            strongest = std::max<int>(strongest, bm.buffer[row * bm.pitch + col]);
        }
    }
    // The ink threshold follows the strongest pixel but stays within 64 to 192. A strongest value
    // of 120 makes 120 ink and 64 to 119 soft; 230 gives the usual 192; with 40 nothing is drawn.
    const int inkCoverage = std::min(FULL_COVERAGE, std::max(HALF_COVERAGE, strongest));
    for (int row = 0; row < int(bm.rows); ++row) {
        const int y = top + row;
        // Parts above or below the line are cut off, since bits has no rows for them.
        if (y < 0 || y >= height) {
            continue;
        }
        const unsigned char* src = bm.buffer + row * bm.pitch;
        for (int col = 0; col < int(bm.width); ++col) {
            const int x = left + col;
            const int coverage = src[col];
            // Strokes may reach beyond the advance width on either side; without this test they
            // would land in a neighbouring byte or row.
            if (x < 0 || x >= width || coverage < HALF_COVERAGE) {
                continue;
            }
            if (coverage >= inkCoverage) {
                // For x = 10 this is the second byte of the row and the mask 0x80 >> 2 = 0x20.
                g.bits[std::size_t(y * stride + x / 8)] |= uint8_t(0x80 >> (x & 7));
            } else {
                g.extras.push_back({int16_t(x), int16_t(y)});
            }
        }
    }
    return g;
}

}  // namespace

uint32_t displayCharacter(int byte)
{
    switch (byte) {
        case 0x10:
            return 0x25BA;  // ►
        case 0x11:
            return 0x25C4;  // ◄
        case 0x12:
            return 0x2502;  // │
        case 0x1D:
        case 0x1F:
            return 0x25BC;  // ▼
        case 0x1E:
            return 0x25B2;  // ▲
    }
    if (byte >= 0x20 && byte <= 0x7E) {
        return uint32_t(byte);
    }
    if (byte >= 0x80 && byte <= 0x9F) {
        // The table's zero entries pass straight through as "no glyph".
        return CP1252[byte - 0x80];
    }
    if (byte >= 0xA0 && byte <= 0xFF) {
        // Latin-1 codes equal their Unicode code points.
        return uint32_t(byte);
    }
    return 0;
}

RenderedFont renderFont(const std::string& fontFile, int height)
{
    FreeTypeFace ft(fontFile);
    int ppem = height;
    int baseline = 0;
    // Each call also sets the face's size and the baseline, so when the loop stops at a size that
    // fits, both are ready for renderGlyph.
    while (ppem > 1 && ft.lineHeight(ppem, baseline) > height) {
        --ppem;
    }
    RenderedFont font;
    font.height = height;
    for (int byte = 0; byte < 256; ++byte) {
        const uint32_t ch = displayCharacter(byte);
        if (ch == 0) {
            continue;
        }
        font.glyphs[byte] = renderGlyph(ft, ch, height, baseline);
        // Other characters the font lacks just keep width 0, and mkfont leaves them out of the
        // file.
        if (isSymbol(byte) && font.glyphs[byte].width == 0) {
            throw std::runtime_error(fontFile + ": the font has no glyph for a symbol the screens use");
        }
    }
    return font;
}
