// Bitmap fonts and the text output functions.
#include "gfx/font.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "gfx/rect.h"
#include "io/buffer.h"
#include "io/exceptions.h"
#include "io/translate.h"
#include "ormund/assert.h"

namespace {

// File: "FN", uint16 number of fonts, then per font {uint32 header offset, 4 bytes unused}.
const uint32_t FILE_HEADER_SIZE = 4;
const uint32_t DIRECTORY_ENTRY_SIZE = 8;
// Font header: uint8 type, 1 byte unused, uint16 height, 2 bytes unused, 256 glyph entries
// {uint32 bitmap offset, 2 bytes unused, uint16 width}.
const uint32_t FONT_TYPE_OFFSET = 0;
const uint32_t FONT_HEIGHT_OFFSET = 2;
const uint32_t FONT_GLYPHS_OFFSET = 6;
const uint32_t GLYPH_ENTRY_SIZE = 8;
const uint32_t GLYPH_WIDTH_OFFSET = 6;
const int NUM_GLYPHS = 256;
// This is 6 + 256 * 8 = 2054 bytes, so one range check on the header covers all glyph entries.
const uint32_t FONT_HEADER_SIZE = FONT_GLYPHS_OFFSET + NUM_GLYPHS * GLYPH_ENTRY_SIZE;
// Type of the fonts whose glyph bitmaps are followed by {int16 count, count x {int16 dx, dy}}.
const uint8_t TYPE_EXTRA_PIXELS = 3;
const uint32_t EXTRA_PIXEL_SIZE = 4;

// Beyond this position nothing a glyph draws can reach a surface; text output stops there.
const int64_t TEXT_LIMIT = int64_t(INT_MAX) - 65536;

uint16_t getU16(const char* p)
{
    // Reading through uint8_t avoids sign extension where char is signed. The low byte comes
    // first: 0x34, 0x12 gives 0x1234.
    const uint8_t* q = reinterpret_cast<const uint8_t*>(p);
    return uint16_t(q[0] | (q[1] << 8));
}

int16_t getI16(const char* p)
{
    return int16_t(getU16(p));
}

uint32_t getU32(const char* p)
{
    const uint8_t* q = reinterpret_cast<const uint8_t*>(p);
    // Each byte is widened before shifting, as a promoted int could not hold a high byte of 0x80
    // or more shifted by 24.
    return uint32_t(q[0]) | (uint32_t(q[1]) << 8) | (uint32_t(q[2]) << 16) | (uint32_t(q[3]) << 24);
}

[[noreturn]] void invalidFile()
{
    throw FileFormatException(translate("Invalid font file"));
}

int clampToInt(int64_t v)
{
    return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

}  // namespace

GfxFont::~GfxFont() {}

// Copies the whole stream into memory, then checks from the outside in: file header, directory,
// font header, glyphs. The accessors and outText read without range checks and depend on this
// having succeeded. A null stream counts as an empty file and is rejected with
// FileFormatException.
GfxStdFont::GfxStdFont(Ptr<Stream> stream, int fontNumber)
    : m_data(), m_size(0), m_header(0), m_extraPixels(false)
{
    Buffer<char> buffer;
    if (stream.ptr() != nullptr) {
        readWholeStream(*stream, buffer);
    }
    // Offsets and m_size are 32-bit, so a larger file could not be addressed.
    if (buffer.size() > UINT32_MAX) {
        invalidFile();
    }
    m_size = uint32_t(buffer.size());
    m_data = ArrayPtr<char>(new char[std::max<std::size_t>(m_size, 1)]);
    if (m_size != 0) {
        std::memcpy(m_data.ptr(), buffer.data(), m_size);
    }
    const char* d = m_data.ptr();

    if (m_size < FILE_HEADER_SIZE || d[0] != 'F' || d[1] != 'N') {
        invalidFile();
    }
    const uint32_t numFonts = getU16(d + 2);
    if (uint64_t(FILE_HEADER_SIZE) + uint64_t(DIRECTORY_ENTRY_SIZE) * numFonts > m_size) {
        invalidFile();
    }
    if (fontNumber < 0 || uint32_t(fontNumber) >= numFonts) {
        throw FileFormatException(translate("Invalid font number"));
    }
    // Directory entries follow the 4-byte file header, so font 1 has its header offset at byte 12.
    m_header = getU32(d + FILE_HEADER_SIZE + DIRECTORY_ENTRY_SIZE * uint32_t(fontNumber));
    // The sum is 64-bit because an offset near UINT32_MAX would wrap to a small number and pass.
    if (uint64_t(m_header) + FONT_HEADER_SIZE > m_size) {
        invalidFile();
    }
    m_extraPixels = uint8_t(d[m_header + FONT_TYPE_OFFSET]) == TYPE_EXTRA_PIXELS;
    // Must come after m_header and m_extraPixels are set, as the glyph check reads both.
    checkGlyphs();

    if (m_extraPixels) {
        // An extra pixel inside the glyph box is drawn only once, translucently. Clearing bits of
        // a damaged file may change what other glyphs' entries say, so every glyph is checked
        // again right before it is used and all of them once more at the end.
        char* w = m_data.ptr();
        for (int c = 0; c < NUM_GLYPHS; ++c) {
            if (!checkGlyph(uint8_t(c))) {
                invalidFile();
            }
            // Taken once: the values just checked stay valid for this glyph's writes.
            const int height = fontHeight();
            const int width = glyphWidth(uint8_t(c));
            if (width == 0) {
                continue;
            }
            const uint32_t bytesPerLine = (uint32_t(width) + 7) / 8;
            const uint32_t bitmap = glyphBitmap(uint8_t(c));
            const uint32_t list = bitmap + bytesPerLine * uint32_t(height);
            const int count = getI16(w + list);
            for (int i = 0; i < count; ++i) {
                const int dx = getI16(w + list + 2 + EXTRA_PIXEL_SIZE * uint32_t(i));
                const int dy = getI16(w + list + 4 + EXTRA_PIXEL_SIZE * uint32_t(i));
                if (dx >= 0 && dx < width && dy >= 0 && dy < height) {
                    // Clears the pixel from the bitmap so that only the extra-pixel pass of
                    // outText draws it. For width 12, dx 10 and dy 1, a row has 2 bytes, the byte
                    // is bitmap + 3 and the mask is 0x80 >> 2 = 0x20.
                    w[bitmap + uint32_t(dy) * bytesPerLine + uint32_t(dx) / 8] &= char(~(0x80 >> (dx & 7)));
                }
            }
        }
        checkGlyphs();
    }
}

GfxStdFont::~GfxStdFont() {}

// Tells whether everything drawn for a glyph, its bitmap and any extra-pixel list, ends within the
// file.
bool GfxStdFont::checkGlyph(uint8_t c) const
{
    const int width = glyphWidth(c);
    if (width == 0) {
        // Never drawn; its bitmap offset is not used.
        return true;
    }
    const uint64_t height = getU16(m_data.ptr() + m_header + FONT_HEIGHT_OFFSET);
    // Rows are padded to whole bytes: width 9 and height 16 take 2 * 16 = 32 bytes. The 64-bit sum
    // keeps a large offset from wrapping.
    const uint64_t end = uint64_t(glyphBitmap(c)) + (uint64_t(width) + 7) / 8 * height;
    if (end > m_size) {
        return false;
    }
    if (m_extraPixels) {
        if (end + 2 > m_size) {
            return false;
        }
        const int count = getI16(m_data.ptr() + end);
        // A negative count is refused first, since the conversion to uint64_t would turn it into a
        // huge number.
        if (count < 0 || end + 2 + uint64_t(count) * EXTRA_PIXEL_SIZE > m_size) {
            return false;
        }
    }
    return true;
}

void GfxStdFont::checkGlyphs() const
{
    for (int c = 0; c < NUM_GLYPHS; ++c) {
        if (!checkGlyph(uint8_t(c))) {
            invalidFile();
        }
    }
}

uint32_t GfxStdFont::glyphEntry(uint8_t c) const
{
    // The largest c gives 6 + 8 * 255 = 2046, whose 8 bytes end exactly at FONT_HEADER_SIZE.
    return m_header + FONT_GLYPHS_OFFSET + GLYPH_ENTRY_SIZE * c;
}

int GfxStdFont::glyphWidth(uint8_t c) const
{
    return getU16(m_data.ptr() + glyphEntry(c) + GLYPH_WIDTH_OFFSET);
}

uint32_t GfxStdFont::glyphBitmap(uint8_t c) const
{
    return getU32(m_data.ptr() + glyphEntry(c));
}

int GfxStdFont::fontHeight() const
{
    return getU16(m_data.ptr() + m_header + FONT_HEIGHT_OFFSET);
}

// Draws from the top left corner given, without looking at the pen's alignment; the free outText
// and outTextF work that out beforehand.
void GfxStdFont::outText(GfxCanvas& can, const GfxContext& ctx, int x, int y, const simple_string& text)
{
    const char* d = m_data.ptr();
    const int height = fontHeight();
    // Rounds up, so 255 gives 128 and an alpha of 1 stays 1 instead of vanishing.
    const uint8_t extraAlpha = uint8_t((ctx.alpha + 1) / 2);
    int64_t pos = x;
    for (simple_string::size_type i = 0; i < text.length() && pos < TEXT_LIMIT; ++i) {
        const uint8_t c = uint8_t(text[i]);
        const int width = glyphWidth(c);
        if (width == 0) {
            // Such a glyph neither draws nor advances, and its bitmap offset was never checked, so
            // it must not be read.
            continue;
        }
        // The loop limit keeps pos at least 65536 below INT_MAX, so the conversion loses nothing.
        const int gx = int(pos);
        const uint32_t bytesPerLine = (uint32_t(width) + 7) / 8;
        const uint32_t bitmap = glyphBitmap(c);
        can.drawBitmap(clampedRect(gx, y, int64_t(gx) + width, int64_t(y) + height), gx, y, int(bytesPerLine),
                       reinterpret_cast<const uint8_t*>(d + bitmap), uint32_t(ctx.color), ctx.bgColor,
                       ctx.alpha);
        if (m_extraPixels) {
            const uint32_t list = bitmap + bytesPerLine * uint32_t(height);
            const int count = getI16(d + list);
            for (int k = 0; k < count; ++k) {
                const int64_t px = int64_t(gx) + getI16(d + list + 2 + EXTRA_PIXEL_SIZE * uint32_t(k));
                const int64_t py = int64_t(y) + getI16(d + list + 4 + EXTRA_PIXEL_SIZE * uint32_t(k));
                // y may lie anywhere in the int range, so adding dy can leave it; those pixels are
                // dropped instead of wrapping round.
                if (py >= INT_MIN && py <= INT_MAX) {
                    can.drawPixel(int(px), int(py), uint32_t(ctx.color), extraAlpha);
                }
            }
        }
        pos += width;
    }
}

int GfxStdFont::getTextWidth(const simple_string& text)
{
    int64_t sum = 0;
    for (simple_string::size_type i = 0; i < text.length(); ++i) {
        sum += glyphWidth(uint8_t(text[i]));
    }
    return clampToInt(sum);
}

int GfxStdFont::getTextHeight(const simple_string&)
{
    return fontHeight();
}

void outText(GfxCanvas& can, const GfxContext& ctx, int x, int y, const simple_string& text)
{
    if (ctx.font == nullptr) {
        return;
    }
    // Alignment 0, 1 or 2 subtracts nothing, half or all of the width: text 40 wide at x 100
    // starts at 100, 80 or 60.
    const int64_t ax = int64_t(x) - int64_t(ctx.font->getTextWidth(text)) * ctx.textAlignX / 2;
    const int64_t ay = int64_t(y) - int64_t(ctx.font->getTextHeight(text)) * ctx.textAlignY / 2;
    ctx.font->outText(can, ctx, clampToInt(ax), clampToInt(ay), text);
}

// Draws text in a field maxWidth wide, cutting off glyphs that do not fit and filling the rest
// with the background colour. It changes the pen by storing the cursor position, which is why ctx
// is not const. Without a font nothing happens and the cursor stays.
void outTextF(GfxCanvas& can, GfxContext& ctx, int x, int y, int maxWidth, const simple_string& text)
{
    GfxFont* font = ctx.font;
    if (font == nullptr) {
        return;
    }

    // Cut from the end until it fits; glyph widths add up, so the width shrinks by the dropped
    // glyph's.
    simple_string::size_type len = text.length();
    int64_t w = font->getTextWidth(text);
    // The length test ends the loop when even empty text is too wide, as with a negative maxWidth.
    while (w > maxWidth && len > 0) {
        --len;
        w -= font->getTextWidth(simple_string(1, text[len]));
    }
    const simple_string fitted(text.c_str(), len);
    w = font->getTextWidth(fitted);
    const int64_t h = font->getTextHeight(fitted);

    // The cursor keeps the y passed in, not the aligned top edge computed next.
    ctx.cursorY = y;
    const int64_t ty = int64_t(y) - int64_t(ctx.textAlignY) * h / 2;

    // The field outside the glyph boxes, which the text itself fills.
    auto background = [&](int64_t from, int64_t to) {
        // The bars stop at the text's edges because glyphs are given the same background colour;
        // with a translucent pen an overlap would be blended twice.
        if (ctx.bgColor != GFX_NO_BACKGROUND) {
            can.drawBar(clampedRect(from, ty, to, ty + h), uint32_t(ctx.bgColor), GFX_NO_BACKGROUND,
                        FILL_SOLID, ctx.alpha);
        }
    };

    int64_t textX;
    switch (ctx.textAlignX) {
        case 0:
            textX = x;
            if (w < maxWidth) {
                // With x 100, w 30 and maxWidth 50 the bar covers 130 to 150, and the cursor ends
                // at 130, just after the text.
                background(int64_t(x) + w, int64_t(x) + maxWidth);
            }
            ctx.cursorX = clampToInt(int64_t(x) + w);
            break;
        case 1: {
            const int64_t left = int64_t(x) - maxWidth / 2;
            // Derived from left so that an odd width keeps its last column: x 100 and maxWidth 51
            // give 75 to 126. Text 30 wide then covers 85 to 115, leaving bars of 10 and 11
            // pixels.
            const int64_t right = left + maxWidth;
            textX = int64_t(x) - w / 2;
            if (left != textX) {
                background(left, textX);
            }
            if (textX + w != right) {
                background(textX + w, right);
            }
            ctx.cursorX = x;
            break;
        }
        case 2:
            textX = int64_t(x) - w;
            if (w < maxWidth) {
                // Here x is the exclusive right edge: with x 100, w 30 and maxWidth 50 the bar
                // covers 50 to 70, and the cursor goes to 70, the text's left edge.
                background(int64_t(x) - maxWidth, int64_t(x) - w);
            }
            ctx.cursorX = clampToInt(int64_t(x) - w);
            break;
        default:
            // Other alignment values give textX no value, so they are reported as a failed
            // assertion.
            assertionFailed("0", "gfx/font", __LINE__);
    }
    // Calls the font directly because alignment is already applied; the free outText would apply
    // it a second time.
    font->outText(can, ctx, clampToInt(textX), clampToInt(ty), fitted);
}
