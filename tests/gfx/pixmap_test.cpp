// Pictures: the own formats read back pixel for pixel, their byte rules on hand-built files, the
// fallback to compressed data and SDL_image, and the picture operations.
#include "gfx/pixmap.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "io/exceptions.h"
#include "tests/gfx/memsurface.h"
#include "tests/io/memstream.h"
#include "tests/support/bytewriter.h"
#include "tools/writers/picturewriter.h"
#include "tools/writers/rlewriter.h"

namespace {

using testsupport::ByteWriter;

std::string toString(const std::vector<uint8_t>& v)
{
    return std::string(v.begin(), v.end());
}

Ptr<Stream> memStream(const std::string& data, int caps = Stream::cap_Read | Stream::cap_Seek)
{
    return Ptr<Stream>(new TestMemoryStream(data, caps, "pic.dat"));
}

Ptr<GfxPixmap> load(const std::string& data)
{
    return loadPixmap(memStream(data));
}

Ptr<GfxPixmap> load(const ByteWriter& w)
{
    return load(w.str());
}

// An 8-bit picture in the standard palette whose pixel (x, y) is f(x, y).
template <class F>
Ptr<GfxPixmap> makePicture(int w, int h, F f)
{
    Ptr<GfxPixmap> pix(new GfxPixmap(w, h, 8, 0, 0, 0, 0));
    SDL_SetPalette(pix->getSurface(), SDL_LOGPAL | SDL_PHYSPAL, const_cast<SDL_Color*>(standard_palette), 0,
                   256);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            pix->drawPixel(x, y, uint32_t(f(x, y)), 255);
        }
    }
    return pix;
}

std::string pixelsOf(GfxPixmap& pix)
{
    std::string s;
    for (int y = 0; y < pix.getHeight(); ++y) {
        for (int x = 0; x < pix.getWidth(); ++x) {
            s += std::to_string(pix.getPixel(x, y)) + ",";
        }
        s += "|";
    }
    return s;
}

SDL_Color paletteEntry(GfxPixmap& pix, int i)
{
    return pix.getSurface()->format->palette->colors[i];
}

std::string colorText(SDL_Color c)
{
    return std::to_string(c.r) + "/" + std::to_string(c.g) + "/" + std::to_string(c.b);
}

// A colour as the readers produce it from stored components 0 to 63.
SDL_Color scaled(int r, int g, int b)
{
    return SDL_Color{uint8_t(r * 255 / 63), uint8_t(g * 255 / 63), uint8_t(b * 255 / 63), 0};
}

void setEntry(GfxPixmap& pix, int i, SDL_Color c)
{
    SDL_SetPalette(pix.getSurface(), SDL_LOGPAL | SDL_PHYSPAL, &c, i, 1);
}

// Each own format written by the writers and read back: same size, pixels and colours, plain and
// packed; the packed file is only readable through the decompression.
TEST(GfxPixmapFormats, WrittenPicturesReadBackPixelForPixel)
{
    struct Case {
        const char* name;
        PictureWriter::Format format;
        int maxPixel;
        int firstColor, numColors;
    };
    const Case cases[] = {
        {"QX", PictureWriter::fmt_QX, 15, 10, 5},
        {"QY", PictureWriter::fmt_QY, 223, 160, 64},
        {"raw", PictureWriter::fmt_Raw8, 254, 0, 0},
    };
    for (const Case& c : cases) {
        for (bool packed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (packed ? " packed" : " plain"));
            // Odd width so the 4-bit format has a half-used byte per row.
            Ptr<GfxPixmap> src =
                makePicture(7, 5, [&](int x, int y) { return (x * 37 + y * 11) % (c.maxPixel + 1); });
            for (int i = 0; i < c.numColors; ++i) {
                setEntry(*src, c.firstColor + i, scaled(i % 64, (i * 7) % 64, 63 - i % 64));
            }
            const std::string file = toString(PictureWriter(c.format, packed).getBytes(*src));
            ASSERT_EQ(loadPixmapFormat(*memStream(file), true).ptr() == nullptr, packed);

            Ptr<GfxPixmap> back = load(file);
            ASSERT_NE(back.ptr(), nullptr);
            EXPECT_EQ(back->getSurface()->format->BitsPerPixel, 8);
            EXPECT_EQ(back->getWidth(), 7);
            EXPECT_EQ(back->getHeight(), 5);
            EXPECT_EQ(pixelsOf(*back), pixelsOf(*src));
            EXPECT_EQ(back->getColorKey(), GFX_NO_BACKGROUND);
            for (int i = 0; i <= c.maxPixel; ++i) {
                EXPECT_EQ(colorText(paletteEntry(*back, i)), colorText(paletteEntry(*src, i)))
                    << "entry " << i;
            }
        }
    }
}

// Hand-built files, so that a layout mistake shared by writer and reader shows.
TEST(GfxPixmapFormats, FourBitRowsHoldTwoPixelsPerByte)
{
    // 3 wide: rows of 2 bytes, low nibble first; the second byte's high nibble is not a pixel.
    ByteWriter w;
    w.bytes("QX").u16(3).u16(2).fill(15, 0);
    w.u8(0x21).u8(0xF3);
    w.u8(0x54).u8(0x06);
    Ptr<GfxPixmap> pix = load(w);
    ASSERT_NE(pix.ptr(), nullptr);
    EXPECT_EQ(pixelsOf(*pix), "1,2,3,|4,5,6,|");
}

TEST(GfxPixmapFormats, EightBitBytesMapToPaletteEntries)
{
    struct Case {
        uint8_t stored;
        uint32_t pixel;
    };
    const Case cases[] = {{0x00, 0},  {0x0F, 15}, {0x10, 0},  {0x1F, 15}, {0x25, 5},
                          {0x2F, 15}, {0x30, 16}, {0x80, 96}, {0xFF, 223}};
    ByteWriter w;
    w.bytes("QY").u16(std::size(cases)).u16(1).fill(192, 0);
    for (const Case& c : cases) {
        w.u8(c.stored);
    }
    Ptr<GfxPixmap> pix = load(w);
    ASSERT_NE(pix.ptr(), nullptr);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        EXPECT_EQ(pix->getPixel(i, 0), cases[i].pixel) << "stored byte " << int(cases[i].stored);
    }
}

TEST(GfxPixmapFormats, ColourComponentsAreScaledFrom63)
{
    // 63 -> 255, 32 -> 129, 1 -> 4, 0 -> 0, and a stored 64 wraps: 259 mod 256 = 3.
    ByteWriter qx;
    qx.bytes("QX").u16(1).u16(1);
    qx.u8(63).u8(32).u8(1);  // entry 10
    qx.u8(0).u8(64).u8(62);  // entry 11
    qx.fill(9, 0).u8(0);
    ByteWriter qy;
    qy.bytes("QY").u16(1).u16(1);
    qy.u8(63).u8(32).u8(1);  // entry 160
    qy.u8(0).u8(64).u8(62);  // entry 161
    qy.fill(186, 0).u8(0);

    Ptr<GfxPixmap> a = load(qx);
    Ptr<GfxPixmap> b = load(qy);
    ASSERT_NE(a.ptr(), nullptr);
    ASSERT_NE(b.ptr(), nullptr);
    EXPECT_EQ(colorText(paletteEntry(*a, 10)), "255/129/4");
    EXPECT_EQ(colorText(paletteEntry(*a, 11)), "0/3/250");
    EXPECT_EQ(colorText(paletteEntry(*b, 160)), "255/129/4");
    EXPECT_EQ(colorText(paletteEntry(*b, 161)), "0/3/250");
    // The rest comes from the standard palette.
    for (int i : {0, 9, 15}) {
        EXPECT_EQ(colorText(paletteEntry(*a, i)), colorText(standard_palette[i])) << i;
    }
    for (int i : {0, 15, 31, 151, 159}) {
        EXPECT_EQ(colorText(paletteEntry(*b, i)), colorText(standard_palette[i])) << i;
    }
}

TEST(GfxPixmapFormats, RawPicturesAreTransparentOnlyWithIndex255)
{
    ByteWriter without;
    without.u8(0).u8(8).u16(2).u16(2).u8(0).u8(254).u8(15).u8(1);
    ByteWriter with;
    with.u8(0).u8(8).u16(2).u16(2).u8(0).u8(254).u8(255).u8(1);

    Ptr<GfxPixmap> a = load(without);
    Ptr<GfxPixmap> b = load(with);
    ASSERT_NE(a.ptr(), nullptr);
    ASSERT_NE(b.ptr(), nullptr);
    EXPECT_EQ(pixelsOf(*a), "0,254,|15,1,|");
    EXPECT_EQ(a->getColorKey(), GFX_NO_BACKGROUND);
    EXPECT_EQ(pixelsOf(*b), "0,254,|255,1,|");
    EXPECT_EQ(b->getColorKey(), 255);
    for (int i : {0, 4, 100, 151, 255}) {
        EXPECT_EQ(colorText(paletteEntry(*a, i)), colorText(standard_palette[i])) << i;
    }

    // Transparent pixels leave the target as it was.
    auto screen = gfxtest::makeSurface(1, 2, 2);
    drawSolidBar(*screen, GfxRect(0, 0, 2, 2), 7);
    b->blit(*screen, 0, 0);
    EXPECT_EQ(screen->getPixel(0, 1), 7u);
    EXPECT_EQ(screen->getPixel(1, 0), 254u);
}

// A header that is not an own-format picture (size out of range) makes the loader try the data
// as compressed data. This file is both: as a "QX" picture it is 1001 wide; as compressed data
// its first block holds a raw 2 x 1 picture.
TEST(GfxPixmapFormats, SizeOutOfRangeIsTriedAsCompressedData)
{
    ByteWriter w;
    w.bytes("QX").u16(1001);                        // declared decoded size, low bytes "QX" E9 03
    w.u16(8).u8(0xEE);                              // block: 8 bytes, escape 0xEE (QX: height 8)
    w.u8(0).u8(8).u16(2).u16(1).u8(0xAA).u8(0xBB);  // the raw picture
    Ptr<GfxPixmap> pix = load(w);
    ASSERT_NE(pix.ptr(), nullptr);
    EXPECT_EQ(pixelsOf(*pix), "170,187,|");

    // Sizes out of range in each format are not pictures of that format.
    struct Case {
        const char* name;
        std::string header;
    };
    const Case cases[] = {
        {"QX width 1001", ByteWriter().bytes("QX").u16(1001).u16(1).fill(15).fill(501).str()},
        {"QX height 0", ByteWriter().bytes("QX").u16(1).u16(0).fill(15).str()},
        {"QY height 1001", ByteWriter().bytes("QY").u16(1).u16(1001).fill(192).fill(1001).str()},
        {"raw width 0", ByteWriter().u8(0).u8(8).u16(0).u16(1).fill(4).str()},
        {"QY short header", ByteWriter().bytes("QY").u16(1).u16(1).fill(100).str()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(loadPixmapFormat(*memStream(c.header), true).ptr(), nullptr) << c.name;
    }
    // The largest size is still a picture.
    Ptr<GfxPixmap> big = load(ByteWriter().u8(0).u8(8).u16(1000).u16(2).fill(2000, 3));
    ASSERT_NE(big.ptr(), nullptr);
    EXPECT_EQ(big->getWidth(), 1000);
}

TEST(GfxPixmapFormats, TruncatedAndDamagedDataAreReported)
{
    Ptr<GfxPixmap> src = makePicture(4, 3, [](int x, int y) { return x + y; });
    const std::string qx = toString(PictureWriter(PictureWriter::fmt_QX).getBytes(*src));
    const std::string qy = toString(PictureWriter(PictureWriter::fmt_QY).getBytes(*src));
    const std::string raw = toString(PictureWriter(PictureWriter::fmt_Raw8).getBytes(*src));
    const std::vector<uint8_t> cutRaw(raw.begin(), raw.end() - 1);
    const std::string packedCut = toString(RleWriter().add(cutRaw).getBytes());
    // Compressed data that decodes a raw picture's signature, then a run of length 0.
    const std::string damaged = ByteWriter().u32(10).u16(10).u8(0xEE).u8(0).u8(8).u8(0xEE).u8(0).u8(0).str();

    struct Case {
        const char* name;
        std::string data;
    };
    const Case tooShort[] = {
        {"QX last row half", qx.substr(0, qx.size() - 1)},
        {"QX rows missing", qx.substr(0, 21)},
        {"QY last row cut", qy.substr(0, qy.size() - 3)},
        {"raw last byte missing", raw.substr(0, raw.size() - 1)},
        {"packed raw cut", packedCut},
    };
    for (const Case& c : tooShort) {
        try {
            load(c.data);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (FileTooShortException& e) {
            EXPECT_NE(std::string(e.what()).find("pic.dat"), std::string::npos) << c.name << ": " << e.what();
        } catch (std::exception& e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
    }
    EXPECT_THROW(load(damaged), FileIOException);
    // Neither a picture nor compressed data.
    EXPECT_THROW(load("QX\1"), FileIOException);
    EXPECT_THROW(load(""), FileIOException);
    // Sound compressed data that is not a picture.
    EXPECT_EQ(load(toString(RleWriter().add("hello, world", 12).getBytes())).ptr(), nullptr);
    EXPECT_EQ(loadPixmap(Ptr<Stream>()).ptr(), nullptr);
}

// The decompressing stream cannot seek but starts at 0; own formats must still be read from it,
// and from any other stream that is at its start.
TEST(GfxPixmapFormats, StreamsThatCannotSeekAreReadFromTheirStart)
{
    Ptr<GfxPixmap> src = makePicture(3, 2, [](int x, int y) { return 20 + x + 3 * y; });
    const std::string file = toString(PictureWriter(PictureWriter::fmt_QY).getBytes(*src));
    Ptr<GfxPixmap> pix = loadPixmapFormat(*memStream(file, Stream::cap_Read), true);
    ASSERT_NE(pix.ptr(), nullptr);
    EXPECT_EQ(pixelsOf(*pix), pixelsOf(*src));

    // A stream elsewhere that cannot go back is not read from the middle.
    TestMemoryStream moved(file, Stream::cap_Read);
    char skip[3];
    moved.read(skip, 3);
    EXPECT_EQ(loadPixmapFormat(moved, true).ptr(), nullptr);
}

TEST(GfxPixmapFormats, OtherFormatsGoThroughSdlImage)
{
    // A 2 x 2 bitmap file of 24 bits per pixel, bottom row first, rows padded to 4 bytes.
    ByteWriter w;
    w.bytes("BM").u32(14 + 40 + 16).u32(0).u32(14 + 40);
    w.u32(40).i32(2).i32(2).u16(1).u16(24).u32(0).u32(16).i32(2835).i32(2835).u32(0).u32(0);
    w.u8(0xFF).u8(0x00).u8(0x00).u8(0xFF).u8(0xFF).u8(0xFF).u16(0);  // blue, white
    w.u8(0x00).u8(0x00).u8(0xFF).u8(0x00).u8(0xFF).u8(0x00).u16(0);  // red, green
    Ptr<GfxPixmap> pix = load(w);
    ASSERT_NE(pix.ptr(), nullptr);
    ASSERT_EQ(pix->getWidth(), 2);
    ASSERT_EQ(pix->getHeight(), 2);
    auto rgb = [&](int x, int y) {
        Uint8 r, g, b;
        SDL_GetRGB(pix->getPixel(x, y), pix->getSurface()->format, &r, &g, &b);
        return colorText(SDL_Color{r, g, b, 0});
    };
    EXPECT_EQ(rgb(0, 0), "255/0/0");
    EXPECT_EQ(rgb(1, 0), "0/255/0");
    EXPECT_EQ(rgb(0, 1), "0/0/255");
    EXPECT_EQ(rgb(1, 1), "255/255/255");

    // Only the own formats when asked for.
    EXPECT_EQ(loadPixmapFormat(*memStream(w.str()), true).ptr(), nullptr);
}

// A picture cut out of an 8-bit one keeps its colours, its colour key and its transparent
// pixels.
TEST(GfxPixmap, CropOfAnEightBitPictureKeepsItsColours)
{
    Ptr<GfxPixmap> src = makePicture(6, 5, [](int x, int y) {
        if (x == 2 && y == 1) {
            return 4;
        }
        if (x == 4 && y == 3) {
            return 200;
        }
        if (x == 3 && y == 2) {
            return 255;
        }
        return x >= 2 && x <= 4 && y >= 1 && y <= 3 ? 9 : 255;
    });
    setEntry(*src, 200, SDL_Color{1, 2, 3, 0});
    src->setColorKey(255);

    Ptr<GfxPixmap> part = src->crop(255);
    ASSERT_NE(part.ptr(), nullptr);
    EXPECT_EQ(part->getWidth(), 3);
    EXPECT_EQ(part->getHeight(), 3);
    EXPECT_EQ(pixelsOf(*part), "4,9,9,|9,255,9,|9,9,200,|");
    EXPECT_EQ(colorText(paletteEntry(*part, 200)), "1/2/3");
    EXPECT_EQ(colorText(paletteEntry(*part, 4)), colorText(standard_palette[4]));
    EXPECT_EQ(part->getColorKey(), 255);
    // The source is left as it was.
    EXPECT_EQ(src->getColorKey(), 255);
    EXPECT_EQ(src->getAlpha(), 255);
}

TEST(GfxPixmap, CropFindsTheContentRectangle)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        GfxRect expected;
    };
    const Case cases[] = {
        {"all background", {"....", "....", "...."}, GfxRect()},
        {"one pixel", {"....", "..#.", "...."}, GfxRect(2, 1, 1, 1)},
        {"corners", {"#...", "....", "...#"}, GfxRect(0, 0, 4, 3)},
        {"full", {"##", "##"}, GfxRect(0, 0, 2, 2)},
        {"diagonal", {"....", ".#..", "..#.", "...."}, GfxRect(1, 1, 2, 2)},
    };
    for (const Case& c : cases) {
        Ptr<GfxPixmap> pix = makePicture(int(c.rows[0].size()), int(c.rows.size()),
                                         [&](int x, int y) { return c.rows[y][x] == '#' ? 1 : 0; });
        // A translucent 32-bit copy must give the same cut for its own background value.
        Ptr<GfxPixmap> deep = pix->convert(*gfxtest::makeSurface(4, 1, 1)->getSurface()->format);
        ASSERT_NE(deep.ptr(), nullptr);
        deep->setAlpha(100);
        Ptr<GfxPixmap> part = pix->crop(0);
        if (c.expected.isEmpty()) {
            EXPECT_EQ(part.ptr(), nullptr) << c.name;
            continue;
        }
        ASSERT_NE(part.ptr(), nullptr) << c.name;
        EXPECT_EQ(part->getWidth(), c.expected.w) << c.name;
        EXPECT_EQ(part->getHeight(), c.expected.h) << c.name;
        for (int y = 0; y < c.expected.h; ++y) {
            for (int x = 0; x < c.expected.w; ++x) {
                EXPECT_EQ(part->getPixel(x, y), pix->getPixel(c.expected.x + x, c.expected.y + y)) << c.name;
            }
        }
        for (int y = 0; y < int(c.rows.size()); ++y) {
            const std::string::size_type x = c.rows[y].find('.');
            if (x == std::string::npos) {
                continue;
            }
            Ptr<GfxPixmap> deepPart = deep->crop(deep->getPixel(int(x), y));
            ASSERT_NE(deepPart.ptr(), nullptr) << c.name;
            EXPECT_EQ(deepPart->getWidth(), c.expected.w) << c.name;
            EXPECT_EQ(deepPart->getHeight(), c.expected.h) << c.name;
            EXPECT_EQ(deepPart->getAlpha(), 100) << c.name;
            EXPECT_EQ(deepPart->getPixel(0, 0), deep->getPixel(c.expected.x, c.expected.y)) << c.name;
            break;
        }
    }
}

// Rows of copies alternate between r.x and r.x - shift; every pixel of r is covered once and
// nothing outside it.
TEST(GfxPixmap, TileShiftsEverySecondRow)
{
    Ptr<GfxPixmap> tile = makePicture(32, 32, [](int x, int y) { return x == 0 ? 1 : 2; });
    gfxtest::RecordingCanvas rec;
    tile->tile(rec, GfxRect(0, 0, 100, 100), 8);
    std::vector<std::string> firstOfRow;
    std::string previousY;
    for (const std::string& call : rec.calls) {
        // "blit x y (sx, sy) +(w, h)"
        std::string rest = call.substr(5);
        std::string y =
            rest.substr(rest.find(' ') + 1, rest.find(' ', rest.find(' ') + 1) - rest.find(' ') - 1);
        if (y != previousY) {
            firstOfRow.push_back(call);
            previousY = y;
        }
    }
    ASSERT_EQ(firstOfRow.size(), 4u);
    EXPECT_EQ(firstOfRow[0], "blit 0 0 (0, 0) +(32, 32)");
    EXPECT_EQ(firstOfRow[1], "blit -8 32 (8, 0) +(24, 32)");
    EXPECT_EQ(firstOfRow[2], "blit 0 64 (0, 0) +(32, 32)");
    EXPECT_EQ(firstOfRow[3], "blit -8 96 (8, 0) +(24, 4)");

    auto screen = gfxtest::makeSurface(1, 120, 120);
    tile->tile(*screen, GfxRect(10, 5, 100, 100), 8);
    EXPECT_EQ(gfxtest::countSet(*screen), 100 * 100);
    // The copies' first columns: rows of copies at x 10, 2, 10, 2 (+ multiples of 32).
    EXPECT_EQ(screen->getPixel(10, 5), 1u);
    EXPECT_EQ(screen->getPixel(34, 37), 1u);
    EXPECT_EQ(screen->getPixel(10, 37), 2u);
    EXPECT_EQ(screen->getPixel(42, 69), 1u);
    EXPECT_EQ(screen->getPixel(9, 5), 0u);
    EXPECT_EQ(screen->getPixel(110, 104), 0u);

    // With an explicit first copy the rows extend to cover r in every direction.
    auto other = gfxtest::makeSurface(1, 120, 120);
    tile->tile(*other, GfxRect(10, 5, 100, 100), 40, 50, 8);
    EXPECT_EQ(gfxtest::countSet(*other), 100 * 100);
    EXPECT_EQ(other->getPixel(40, 50), 1u);
    EXPECT_EQ(other->getPixel(32, 82), 1u);
    EXPECT_EQ(other->getPixel(32, 18), 1u);
    EXPECT_EQ(other->getPixel(40, 18), 2u);
}

TEST(GfxPixmap, BlitPartClipsWithoutMovingTheCorner)
{
    Ptr<GfxPixmap> pix = makePicture(8, 8, [](int, int) { return 1; });
    gfxtest::RecordingCanvas rec;
    pix->blitPart(rec, 10, 20, GfxRect(-5, -3, 10, 10));
    pix->blitPart(rec, 0, 0, GfxRect(8, 0, 4, 4));
    pix->blit(rec, 3, 4);
    EXPECT_EQ(rec.joined(), "blit 15 23 (0, 0) +(5, 7); blit 3 4 (0, 0) +(8, 8)");
}

TEST(GfxPixmap, FlipMirrorsRowsAtEveryDepth)
{
    for (int bytes : {1, 2, 3, 4}) {
        Ptr<GfxPixmap> pix(new GfxPixmap(gfxtest::makeSdlSurface(bytes, 3, 2), true));
        const uint32_t mask = bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
        const uint32_t v[2][3] = {{1, 2, 3}, {0x3456 & mask, 5, 0x10203 & mask}};
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                pix->drawPixel(x, y, v[y][x], 255);
            }
        }
        pix->flipHorizontal();
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(pix->getPixel(x, y), v[y][2 - x]) << bytes << " bytes at " << x << "," << y;
            }
        }
    }
    Ptr<GfxPixmap> empty(new GfxPixmap(0, 3, 8, 0, 0, 0, 0));
    empty->flipHorizontal();
}

TEST(GfxPixmap, KeyAlphaAndPaletteTravelWithCopies)
{
    Ptr<GfxPixmap> pix = makePicture(2, 1, [](int x, int) { return x == 0 ? 200 : 5; });
    setEntry(*pix, 200, SDL_Color{9, 8, 7, 0});
    EXPECT_EQ(pix->getColorKey(), GFX_NO_BACKGROUND);
    EXPECT_EQ(pix->getAlpha(), 255);
    pix->setColorKey(5);
    pix->setAlpha(77);

    Ptr<GfxPixmap> copy = pix->clone();
    ASSERT_NE(copy.ptr(), nullptr);
    EXPECT_EQ(pixelsOf(*copy), "200,5,|");
    EXPECT_EQ(copy->getColorKey(), 5);
    EXPECT_EQ(copy->getAlpha(), 77);
    EXPECT_EQ(colorText(paletteEntry(*copy, 200)), "9/8/7");

    Ptr<GfxPixmap> same(new GfxPixmap(4, 4, *pix));
    EXPECT_EQ(same->getColorKey(), 5);
    EXPECT_EQ(same->getAlpha(), 77);
    EXPECT_EQ(colorText(paletteEntry(*same, 200)), "9/8/7");

    Ptr<GfxPixmap> byFormat(new GfxPixmap(4, 4, *pix->getSurface()->format));
    EXPECT_EQ(colorText(paletteEntry(*byFormat, 200)), "9/8/7");
    EXPECT_EQ(byFormat->getColorKey(), GFX_NO_BACKGROUND);

    pix->setColorKey(GFX_NO_BACKGROUND);
    pix->setAlpha(255);
    EXPECT_EQ(pix->getColorKey(), GFX_NO_BACKGROUND);
    EXPECT_EQ(pix->getAlpha(), 255);

    // Converted to 32 bits the colours are looked up in the palette.
    Ptr<GfxPixmap> deep = pix->convert(*gfxtest::makeSurface(4, 1, 1)->getSurface()->format);
    ASSERT_NE(deep.ptr(), nullptr);
    EXPECT_EQ(deep->getPixel(0, 0), 0x090807u);

    // An alpha channel keeps its own alpha: copyKeyAndAlpha does not set the surface alpha.
    Ptr<GfxPixmap> rgba(new GfxPixmap(2, 2, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000));
    const uint32_t flagsBefore = rgba->getSurface()->flags & SDL_SRCALPHA;
    pix->setAlpha(10);
    rgba->copyKeyAndAlpha(*pix);
    EXPECT_EQ(rgba->getSurface()->flags & SDL_SRCALPHA, flagsBefore);
}

TEST(GfxPixmap, SurfacesSdlCannotMakeAreReported)
{
    EXPECT_THROW(GfxPixmap(20000, 4, 8, 0, 0, 0, 0), GraphicsIOException);
}

}  // namespace
