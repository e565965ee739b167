// The writers of pictures, run-length data and fonts: their bytes against hand-built files, what
// the readers make of them, and what they refuse.
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "gfx/palette.h"
#include "gfx/pixmap.h"
#include "io/rlestream.h"
#include "tests/io/memstream.h"
#include "tests/support/bytewriter.h"
#include "tools/writers/fontwriter.h"
#include "tools/writers/picturewriter.h"
#include "tools/writers/rlewriter.h"

namespace {

using testsupport::ByteWriter;

// Unpacks a whole run-length stream, so the tests can compare the result with what went into
// RleWriter. It goes through a std::string built from iterators, which keeps zero bytes. The loop
// ends when read returns 0, so a stream without content gives an empty vector.
std::vector<uint8_t> decode(const std::vector<uint8_t>& packed)
{
    Ptr<Stream> src(
        new TestMemoryStream(std::string(packed.begin(), packed.end()), Stream::cap_Read, "x.rle"));
    RleReaderStream rle(src);
    std::vector<uint8_t> out;
    uint8_t buf[1000];
    // A read delivers at most 1000 bytes, so longer data needs several passes, and only the n
    // bytes just read are appended.
    while (std::size_t n = rle.read(buf, sizeof buf)) {
        out.insert(out.end(), buf, buf + n);
    }
    return out;
}

TEST(RleWriter, EverythingDecodesToWhatWasAdded)
{
    std::vector<uint8_t> allValues;
    // Each value occurs three times and no two neighbours are equal, since 255 is followed by 0.
    // No byte value is left free to serve as the escape.
    for (int i = 0; i < 256 * 3; ++i) {
        allValues.push_back(uint8_t(i));
    }
    std::vector<uint8_t> noisy;
    // The fixed seed and wrapping unsigned arithmetic give the same data on each run, so a failure
    // can be repeated.
    uint32_t seed = 1;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Runs of varying length, some longer than one run can hold.
        const int len = (seed >> 28) == 0 ? 300 : 1 + int((seed >> 24) & 7);
        // Length and value come from different bits of seed: the top eight decide the length, 300
        // or 1 to 8, and the next eight the value.
        noisy.insert(noisy.end(), std::size_t(len), uint8_t(seed >> 16));
    }
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one byte", {7}},
        {"long run", std::vector<uint8_t>(1000, 'a')},
        {"every value, so the escape byte is data", allValues},
        {"runs of every length", noisy},
    };
    for (const Case& c : cases) {
        // Blocks of 1 leave no room for a run, blocks of 7 cut the long ones, and 65535 is the
        // largest size 16 bits can hold.
        for (uint32_t block : {1u, 7u, 65535u}) {
            const std::vector<uint8_t> packed = RleWriter(block).add(c.data).getBytes();
            EXPECT_EQ(decode(packed), c.data) << c.name << ", blocks of " << block;
        }
    }
    // Runs are packed.
    EXPECT_LT(RleWriter().add(std::vector<uint8_t>(1000, 'a')).getBytes().size(), 30u);
}

TEST(RleWriter, BytesFollowTheLayout)
{
    // "aaaaab": escape is the least used byte (0), the run of five a's is escape, count, value.
    ByteWriter expected;
    // Six bytes were added, hence the leading 6. Many values are unused here, and 0 is the lowest
    // of them. The single b is stored as it is, without escape and count.
    expected.u32(6).u16(6).u8(0).u8(0).u8(5).u8('a').u8('b').u16(0).u8(0);
    EXPECT_EQ(RleWriter().add("aaaaab", 6).getBytes(), expected.data());
}

TEST(PictureWriter, BytesFollowTheLayout)
{
    Ptr<GfxPixmap> pix(new GfxPixmap(3, 1, 8, 0, 0, 0, 0));
    // SDL_SetPalette takes a non-const pointer, hence the cast.
    SDL_SetPalette(pix->getSurface(), SDL_LOGPAL | SDL_PHYSPAL, const_cast<SDL_Color*>(standard_palette), 0,
                   256);
    SDL_Color c = {255, 129, 4, 0};
    // The same colour goes to entries 10 and 161 because QX and QY store different parts of the
    // palette; each expected file contains it once.
    SDL_SetPalette(pix->getSurface(), SDL_LOGPAL | SDL_PHYSPAL, &c, 10, 1);
    SDL_SetPalette(pix->getSurface(), SDL_LOGPAL | SDL_PHYSPAL, &c, 161, 1);
    pix->drawPixel(0, 0, 1, 255);
    pix->drawPixel(1, 0, 10, 255);
    pix->drawPixel(2, 0, 15, 255);

    ByteWriter qx;
    // Entry 10 as set; 11 and 12 of the standard palette (818181, B2B289) as the components that
    // scale back to them; 13 and 14 black.
    qx.bytes("QX").u16(3).u16(1).u8(63).u8(32).u8(1);
    // Components are stored in the range 0 to 63: 0x81 (129) becomes 32, 0xB2 (178) becomes 44 and
    // 0x89 (137) becomes 34.
    qx.u8(32).u8(32).u8(32).u8(44).u8(44).u8(34).fill(6, 0);
    // Two pixels share a byte, the left one in the low half: 1 and 10 give 0xA1. The odd third
    // pixel, 15, leaves the high half 0.
    qx.u8(0xA1).u8(0x0F);
    ByteWriter qy;
    // The 64 stored entries are 160 to 223: one black, then 161 as set, then 62 black.
    qy.bytes("QY").u16(3).u16(1).fill(3, 0).u8(63).u8(32).u8(1).fill(62 * 3, 0).u8(1).u8(10).u8(15);
    ByteWriter raw;
    raw.u8(0).u8(8).u16(3).u16(1).u8(1).u8(10).u8(15);

    EXPECT_EQ(PictureWriter(PictureWriter::fmt_QX).getBytes(*pix), qx.data());
    EXPECT_EQ(PictureWriter(PictureWriter::fmt_QY).getBytes(*pix), qy.data());
    EXPECT_EQ(PictureWriter(PictureWriter::fmt_Raw8).getBytes(*pix), raw.data());
    EXPECT_EQ(PictureWriter(PictureWriter::fmt_Raw8, true).getBytes(*pix),
              RleWriter().add(raw.data()).getBytes());

    // QY: pixels 16 and up are stored 32 higher.
    pix->drawPixel(0, 0, 16, 255);
    pix->drawPixel(1, 0, 223, 255);
    const std::vector<uint8_t> high = PictureWriter(PictureWriter::fmt_QY).getBytes(*pix);
    // The pixels start at 198: 6 bytes of header and 64 * 3 of palette. 16 + 32 is 48, and 223 +
    // 32 is 255, the last value that fits a byte.
    EXPECT_EQ(high[198], 48);
    EXPECT_EQ(high[199], 255);
}

TEST(PictureWriter, PicturesThatDoNotFitAreRefused)
{
    // The pixel is drawn for the picture of width 0 too, so drawPixel must accept a point outside
    // the picture.
    auto picture = [](int w, int h, int bpp, uint32_t pixel) {
        Ptr<GfxPixmap> p(new GfxPixmap(w, h, bpp, 0, 0, 0, 0));
        p->drawPixel(0, 0, pixel, 255);
        return p;
    };
    struct Case {
        const char* name;
        Ptr<GfxPixmap> pix;
        PictureWriter::Format format;
    };
    // Each case breaks one rule. Pixel 16 needs more than the four bits QX has, and 224 + 32 would
    // be 256 in QY.
    const Case cases[] = {
        {"QX pixel 16", picture(2, 2, 8, 16), PictureWriter::fmt_QX},
        {"QY pixel 224", picture(2, 2, 8, 224), PictureWriter::fmt_QY},
        {"width 1001", picture(1001, 1, 8, 0), PictureWriter::fmt_Raw8},
        {"height 1001", picture(1, 1001, 8, 0), PictureWriter::fmt_QY},
        {"empty", picture(0, 1, 8, 0), PictureWriter::fmt_QX},
        {"16 bits per pixel", picture(2, 2, 16, 0), PictureWriter::fmt_Raw8},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(PictureWriter(c.format).getBytes(*c.pix), std::invalid_argument) << c.name;
    }
    // The limit of 1000 is inclusive in both directions, and Raw8 takes pixel values up to 255.
    EXPECT_NO_THROW(PictureWriter(PictureWriter::fmt_Raw8).getBytes(*picture(1000, 1000, 8, 255)));
}

TEST(FontWriter, BytesFollowTheLayout)
{
    FontWriter w;
    w.setGlyph(w.addFont(FontWriter::type_Plain, 2), 'A', {"#.#", ".#."});
    w.setGlyph(w.addFont(FontWriter::type_ExtraPixels, 1), 1, {"##########"}, {{-2, 300}});

    ByteWriter expected;
    // Offsets count from the start of the file: a 4-byte head and two 8-byte directory entries put
    // the first font at 20. Its 6-byte header, 256 glyph entries of 8 bytes and the 2 bitmap bytes
    // of 'A' put the second at 2076.
    const uint32_t first = 4 + 2 * 8;
    const uint32_t second = first + 6 + 256 * 8 + 2;
    expected.bytes("FN").u16(2).u32(first).u32(0).u32(second).u32(0);
    expected.u8(0).u8(0).u16(2).u16(0);
    for (int c = 0; c < 256; ++c) {
        // Glyphs without a bitmap still get an offset, the place their data would have: up to 'A'
        // the start of the data, after it 2 bytes further.
        expected.u32(first + 6 + 256 * 8 + (c > 'A' ? 2 : 0)).u16(0).u16(c == 'A' ? 3 : 0);
    }
    // Rows are filled from the top bit and padded to a byte: "#.#" is 0xA0 and ".#." is 0x40.
    expected.u8(0xA0).u8(0x40);
    expected.u8(3).u8(0).u16(1).u16(0);
    const uint32_t data = second + 6 + 256 * 8;
    // Every glyph has a list, empty ones a count of 0; glyph 1 has 2 bitmap bytes and one pixel.
    for (int c = 0; c < 256; ++c) {
        // Glyph 1 follows the 2-byte count of glyph 0. It takes 2 + 2 + 4 = 8 bytes, so glyph 2 is
        // at data + 10, and each later one 2 bytes further.
        const uint32_t at = c <= 1 ? data + 2 * c : data + 2 + 2 + 4 + 2 * (c - 1);
        expected.u32(at).u16(0).u16(c == 1 ? 10 : 0);
    }
    expected.u16(0);
    expected.u8(0xFF).u8(0xC0).u16(1).i16(-2).i16(300);
    for (int c = 2; c < 256; ++c) {
        expected.u16(0);
    }
    EXPECT_EQ(w.getBytes(), expected.data());
}

TEST(FontWriter, ArgumentsThatDoNotFitAreRefused)
{
    FontWriter w;
    EXPECT_THROW(w.addFont(1, 5), std::invalid_argument);
    // The height is stored in 16 bits, so 70000 cannot be written.
    EXPECT_THROW(w.addFont(0, 70000), std::invalid_argument);
    const int plain = w.addFont(FontWriter::type_Plain, 2);
    const int soft = w.addFont(FontWriter::type_ExtraPixels, 2);
    // The font is 2 high, so one row is too few; the next two calls fail for rows of unequal width
    // and for extra pixels in a plain font.
    EXPECT_THROW(w.setGlyph(plain, 'a', {"#"}), std::invalid_argument);
    EXPECT_THROW(w.setGlyph(plain, 'a', {"#", "##"}), std::invalid_argument);
    EXPECT_THROW(w.setGlyph(plain, 'a', {"#", "#"}, {{0, 0}}), std::invalid_argument);
    EXPECT_THROW(w.setGlyph(soft, 'a', {"#", "#"}, {{40000, 0}}), std::invalid_argument);
    // A row of 9 pixels takes 2 bytes, so a height of 2 needs 4 bytes; 3 are refused here and 4
    // accepted below.
    EXPECT_THROW(w.setGlyph(soft, 'a', 9, std::vector<uint8_t>(3)), std::invalid_argument);
    // Only two fonts were added, so 2 names none; the refused addFont calls must not have used up
    // a number.
    EXPECT_THROW(w.setGlyph(2, 'a', {"#", "#"}), std::invalid_argument);
    EXPECT_NO_THROW(w.setGlyph(soft, 'a', 9, std::vector<uint8_t>(4), {{-32768, 32767}}));
}

}  // namespace
