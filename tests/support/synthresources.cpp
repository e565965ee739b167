// The synthetic resource set.
#include "tests/support/synthresources.h"

#include <vector>

#include "gfx/draw.h"
#include "gfx/pixmap.h"
#include "tools/writers/fontwriter.h"
#include "tools/writers/picturewriter.h"

namespace uitest {

namespace {

// A box with a bar whose height depends on the character, so different texts look different.
std::vector<uint8_t> glyphBits(int c, int width, int height)
{
    // One bit per pixel, each row rounded up to whole bytes: a width of 8 takes one byte, 9 would
    // take two.
    const int bytesPerRow = (width + 7) / 8;
    std::vector<uint8_t> bits(size_t(bytesPerRow) * height, 0);
    // The leftmost pixel is the highest bit of its byte: x = 0 sets 0x80, x = 7 sets 0x01.
    auto set = [&](int x, int y) { bits[size_t(y) * bytesPerRow + x / 8] |= uint8_t(0x80 >> (x & 7)); };
    // A space stays blank, as does a glyph too small to hold the box.
    if (c == ' ' || width < 4 || height < 6) {
        return bits;
    }
    const int left = 1, right = width - 2, top = 2, bottom = height - 3;
    for (int x = left; x <= right; ++x) {
        set(x, top);
        set(x, bottom);
    }
    for (int y = top; y <= bottom; ++y) {
        set(left, y);
        set(right, y);
    }
    // The bar falls on a row inside the box, picked by the character code. At 8 x 16 the box spans
    // rows 2 to 13, leaving 10 inner rows: 'A' (65) gets 3 + 65 % 10 = 8 and 'B' gets 9, while 'K'
    // (75) shares row 8 with 'A'. At height 6 there is no inner row, and the fallback of 1 avoids
    // a modulo by zero.
    int bar = top + 1 + c % (bottom - top - 1 > 0 ? bottom - top - 1 : 1);
    for (int x = left; x <= right; ++x) {
        set(x, bar);
    }
    return bits;
}

// Colours are palette indices. The background fills the whole picture first, then the ink shape is
// drawn inset so that a border remains; the circle is sized from the width alone, width / 2 - 2,
// which is 9 for a width of 22.
void writePicture(const std::string& path, int width, int height, int background, int ink, bool round)
{
    GfxPixmap pix(width, height, 8, 0, 0, 0, 0);
    drawSolidBar(pix, GfxRect(0, 0, width, height), uint32_t(background));
    if (round) {
        GfxContext ctx;
        ctx.color = ink;
        drawFilledCircle(pix, ctx, width / 2, height / 2, width / 2 - 2);
    } else {
        drawSolidBar(pix, GfxRect(3, 3, width - 6, height - 6), uint32_t(ink));
    }
    PictureWriter(PictureWriter::fmt_Raw8).save(path.c_str(), pix);
}

}  // namespace

void writeSyntheticFont(const std::string& path, int width, int height)
{
    FontWriter writer;
    int font = writer.addFont(FontWriter::type_Plain, height);
    // The counter is an int because a uint8_t would wrap to 0 after 255 and never end the loop.
    for (int c = 1; c < 256; ++c) {
        writer.setGlyph(font, uint8_t(c), width, glyphBits(c, width, height));
    }
    writer.save(path.c_str());
}

void writeSyntheticResources(const std::string& folder, int numFonts)
{
    // The second limit keeps n - 1 inside the size table, so asking for 7 fonts writes 5. With 0
    // no font is written, but the pictures below still are.
    for (int n = 1; n <= numFonts && n <= SYNTHETIC_FONTS; ++n) {
        writeSyntheticFont(folder + "/font" + std::to_string(n) + ".fnt", synthetic_font_sizes[n - 1].width,
                           synthetic_font_sizes[n - 1].height);
    }
    // A blue tile with a lighter diagonal, so tiling and its row shift show.
    GfxPixmap tile(32, 32, 8, 0, 0, 0, 0);
    drawSolidBar(tile, GfxRect(0, 0, 32, 32), 97);
    for (int i = 0; i < 32; ++i) {
        tile.drawPixel(i, i, 98, 255);
    }
    PictureWriter(PictureWriter::fmt_Raw8).save((folder + "/winblue.gfx").c_str(), tile);
    // Within each pair only the ink differs (15 or 4), and between the pairs only the shape, so a
    // screenshot tells both the kind of button and its picture number.
    writePicture(folder + "/cb1.gfx", 22, 22, 255, 15, false);
    writePicture(folder + "/cb2.gfx", 22, 22, 255, 4, false);
    writePicture(folder + "/radio1.gfx", 22, 22, 255, 15, true);
    writePicture(folder + "/radio2.gfx", 22, 22, 255, 4, true);
}

}  // namespace uitest
