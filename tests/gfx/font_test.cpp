// Fonts: reading "FN" files (several fonts, damaged files), drawing glyphs and extra pixels, and
// aligned and fitted text output.
#include "gfx/font.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/context.h"
#include "io/exceptions.h"
#include "io/translate.h"
#include "tests/gfx/memsurface.h"
#include "tests/io/memstream.h"
#include "tests/support/bytewriter.h"
#include "tools/writers/fontwriter.h"

namespace {

using gfxtest::RecordingCanvas;
using testsupport::ByteWriter;

Ptr<Stream> memStream(const std::string& data)
{
    return Ptr<Stream>(new TestMemoryStream(data, Stream::cap_Read | Stream::cap_Seek, "test.fnt"));
}

Ptr<Stream> memStream(const std::vector<uint8_t>& data)
{
    return memStream(std::string(data.begin(), data.end()));
}

// A plain font of height 3: 'a' 5 wide, 'b' 0 wide, 'c' 7 wide, 'd' 9 wide, 'x' 1 wide.
FontWriter plainFont()
{
    FontWriter w;
    int f = w.addFont(FontWriter::type_Plain, 3);
    w.setGlyph(f, 'a', {"#...#", ".#.#.", "..#.."});
    w.setGlyph(f, 'c', {"#######", "#......", "#######"});
    w.setGlyph(f, 'd', {"#.......#", ".........", "#########"});
    w.setGlyph(f, 'x', {"#", "#", "#"});
    return w;
}

GfxContext context(GfxFont& font, int color, int bg = GFX_NO_BACKGROUND)
{
    GfxContext ctx;
    ctx.font = &font;
    ctx.color = color;
    ctx.bgColor = bg;
    return ctx;
}

std::string fontError(const std::string& data, int number = 0)
{
    try {
        GfxStdFont font(memStream(data), number);
        return "ok";
    } catch (FileFormatException& e) {
        return e.what();
    } catch (std::exception& e) {
        return std::string("other: ") + e.what();
    }
}

// A font file written by hand: one font of type 0, height 2, glyph 'A' 3 wide at the end. So a
// layout mistake shared by the writer and the reader shows.
TEST(GfxStdFont, ReadsAHandBuiltFile)
{
    ByteWriter w;
    w.bytes("FN").u16(1).u32(12).u32(0);
    const uint32_t header = 12, bitmap = header + 6 + 256 * 8;
    w.u8(0).u8(0x77).u16(2).u16(0xFFFF);
    for (int c = 0; c < 256; ++c) {
        // Width 0: the offset is never used.
        w.u32(c == 'A' ? bitmap : 0xFFFFFFF0).u16(0xAAAA).u16(c == 'A' ? 3 : 0);
    }
    w.u8(0xA0).u8(0x40);  // "#.#", ".#."
    ASSERT_EQ(w.size(), bitmap + 2);

    GfxStdFont font(memStream(w.str()), 0);
    EXPECT_EQ(font.getTextHeight("anything"), 2);
    EXPECT_EQ(font.getTextWidth("AAbA"), 9);
    auto s = gfxtest::makeSurface(1, 8, 2);
    GfxContext ctx = context(font, 9);
    font.outText(*s, ctx, 1, 0, "AzA");
    EXPECT_EQ(gfxtest::picture(*s, 9), ".#.##.#.|..#..#..");

    // The writer produces a file the reader takes in the same way.
    FontWriter fw;
    fw.setGlyph(fw.addFont(FontWriter::type_Plain, 2), 'A', {"#.#", ".#."});
    GfxStdFont same(memStream(fw.getBytes()), 0);
    auto t = gfxtest::makeSurface(1, 8, 2);
    same.outText(*t, ctx, 1, 0, "AzA");
    EXPECT_EQ(gfxtest::picture(*t, 9), gfxtest::picture(*s, 9));
}

TEST(GfxStdFont, WidthsAddUpAndEmptyGlyphsAreSkipped)
{
    GfxStdFont font(memStream(plainFont().getBytes()), 0);
    EXPECT_EQ(font.getTextWidth("abc"), 12);
    EXPECT_EQ(font.getTextWidth(""), 0);
    EXPECT_EQ(font.getTextHeight(""), 3);

    RecordingCanvas rec;
    GfxContext ctx = context(font, 4, 2);
    font.outText(rec, ctx, 10, 20, "abc");
    // Each glyph is one bitmap in its box with the pen's colours; 'b' draws nothing.
    EXPECT_EQ(rec.joined(),
              "bitmap (10, 20) +(5, 3) 10 20 1 c4 b2 a255; bitmap (15, 20) +(7, 3) 15 20 1 c4 b2 a255");

    auto s = gfxtest::makeSurface(1, 13, 3);
    font.outText(*s, context(font, 9), 0, 0, "abc");
    EXPECT_EQ(gfxtest::picture(*s, 9), "#...########.|.#.#.#.......|..#..#######.");

    // With a background the glyph boxes are filled, nothing else.
    auto t = gfxtest::makeSurface(1, 7, 3);
    font.outText(*t, context(font, 9, 3), 1, 0, "a");
    EXPECT_EQ(gfxtest::row(*t, 0, 0, 7, 9), ".#???#.");
    EXPECT_EQ(t->getPixel(2, 0), 3u);
    EXPECT_EQ(t->getPixel(6, 1), 0u);
}

// Extra pixels of a type-3 font are drawn at (alpha + 1) / 2; one inside the glyph box replaces
// the bitmap's ink there, one outside (at (width, 0)) is drawn beside the box and takes nothing
// away from the bitmap.
TEST(GfxStdFont, ExtraPixelsAreDrawnAtHalfOpacity)
{
    FontWriter w;
    int f = w.addFont(FontWriter::type_ExtraPixels, 2);
    w.setGlyph(f, 'g', {"###", "#.#"}, {{3, 0}, {1, 0}, {1, 1}, {-1, 1}});
    w.setGlyph(f, 'p', {"###", "..."}, {{3, 0}});
    GfxStdFont font(memStream(w.getBytes()), 0);

    auto s = gfxtest::makeSurface(4, 6, 2);
    font.outText(*s, context(font, 0xFFFFFF), 1, 0, "g");
    const uint32_t half = 0x7F7F7F;  // white at alpha 128 over black
    EXPECT_EQ(s->getPixel(1, 0), 0xFFFFFFu);
    EXPECT_EQ(s->getPixel(2, 0), half);  // cleared from the bitmap, drawn once
    EXPECT_EQ(s->getPixel(3, 0), 0xFFFFFFu);
    EXPECT_EQ(s->getPixel(4, 0), half);  // (width, 0): beside the box
    EXPECT_EQ(s->getPixel(2, 1), half);  // no ink, extra pixel
    EXPECT_EQ(s->getPixel(0, 1), half);  // left of the box
    EXPECT_EQ(s->getPixel(1, 1), 0xFFFFFFu);
    EXPECT_EQ(s->getPixel(5, 0), 0u);

    // The alpha of extra pixels follows the pen's.
    RecordingCanvas rec;
    GfxContext ctx = context(font, 7);
    ctx.alpha = 100;
    font.outText(rec, ctx, 0, 0, "p");
    EXPECT_EQ(rec.joined(), "bitmap (0, 0) +(3, 2) 0 0 1 c7 b-2 a100; pixel 3 0 c7 a50");
}

TEST(GfxStdFont, OneFileHoldsSeveralFonts)
{
    FontWriter w;
    int small = w.addFont(FontWriter::type_Plain, 1);
    int soft = w.addFont(FontWriter::type_ExtraPixels, 2);
    int tall = w.addFont(FontWriter::type_Plain, 3);
    w.setGlyph(small, 'a', {"##"});
    w.setGlyph(soft, 'a', {"#", "."}, {{0, 1}});
    w.setGlyph(tall, 'a', {"###", "...", "#.#"});
    w.setGlyph(tall, 'b', {"#", "#", "#"});
    const std::vector<uint8_t> file = w.getBytes();

    struct Case {
        int number;
        int height;
        int widthOfAb;
        std::string picture;
    };
    const Case cases[] = {
        {0, 1, 2, "##..|....|...."},
        {1, 2, 1, "#...|?...|...."},
        {2, 3, 4, "####|...#|#.##"},
    };
    for (const Case& c : cases) {
        GfxStdFont font(memStream(file), c.number);
        EXPECT_EQ(font.getTextHeight("a"), c.height) << "font " << c.number;
        EXPECT_EQ(font.getTextWidth("ab"), c.widthOfAb) << "font " << c.number;
        auto s = gfxtest::makeSurface(1, 4, 3);
        font.outText(*s, context(font, 9), 0, 0, "ab");
        EXPECT_EQ(gfxtest::picture(*s, 9), c.picture) << "font " << c.number;
    }
    for (int n : {-1, 3, 1000}) {
        EXPECT_EQ(fontError(std::string(file.begin(), file.end()), n), "Invalid font number") << n;
    }
}

// Every offset of the file is checked against its size when the font is read.
TEST(GfxStdFont, DamagedFilesAreInvalid)
{
    FontWriter plain;
    plain.setGlyph(plain.addFont(FontWriter::type_Plain, 2), 'a', {"##", "#."});
    FontWriter soft;
    soft.setGlyph(soft.addFont(FontWriter::type_ExtraPixels, 2), 'a', {"##", "#."}, {{0, 0}, {5, 5}});
    const std::vector<uint8_t> p = plain.getBytes(), q = soft.getBytes();
    const std::string good(p.begin(), p.end()), goodSoft(q.begin(), q.end());
    // Layout of both: header at 12, glyph entries from 18, glyph 'a' at 18 + 8 * 97.
    const size_t entryA = 18 + 8 * 'a';
    auto patched32 = [](std::string s, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            s[at + i] = char(v >> (8 * i));
        }
        return s;
    };
    auto patched16 = [](std::string s, size_t at, unsigned v) {
        s[at] = char(v);
        s[at + 1] = char(v >> 8);
        return s;
    };
    // The count of glyph 'a''s extra pixels follows its 2 bitmap bytes.
    uint32_t softA = uint32_t(uint8_t(goodSoft[entryA])) | uint32_t(uint8_t(goodSoft[entryA + 1])) << 8;

    struct Case {
        const char* name;
        std::string data;
        std::string error;
    };
    const Case cases[] = {
        {"sound plain font", good, "ok"},
        {"sound font with extra pixels", goodSoft, "ok"},
        {"empty", "", "Invalid font file"},
        {"signature only", "FN", "Invalid font file"},
        {"wrong signature", "NF" + good.substr(2), "Invalid font file"},
        {"directory cut", good.substr(0, 10), "Invalid font file"},
        {"directory of more fonts than the file holds", patched16(good, 2, 0xFFFF), "Invalid font file"},
        {"header offset outside", patched32(good, 4, uint32_t(good.size())), "Invalid font file"},
        {"header offset near 4 GB", patched32(good, 4, 0xFFFFFFFF), "Invalid font file"},
        {"glyph entries cut", good.substr(0, 12 + 6 + 8 * 200), "Invalid font file"},
        {"bitmap offset outside", patched32(good, entryA, 0xFFFFFFF0), "Invalid font file"},
        {"bitmap ends outside", patched32(good, entryA, uint32_t(good.size()) - 1), "Invalid font file"},
        {"bitmap too wide", patched16(good, entryA + 6, 0xFFFF), "Invalid font file"},
        {"height too large", patched16(good, 14, 0x7FFF), "Invalid font file"},
        {"last bitmap cut", good.substr(0, good.size() - 1), "Invalid font file"},
        {"extra pixel count missing", patched32(goodSoft, entryA, uint32_t(goodSoft.size()) - 3),
         "Invalid font file"},
        {"extra pixel count negative", patched16(goodSoft, softA + 2, 0xFFFF), "Invalid font file"},
        {"extra pixel list outside", patched16(goodSoft, softA + 2, 0x7FFF), "Invalid font file"},
        {"extra pixel list cut", goodSoft.substr(0, softA + 2 + 2 + 4 * 2 - 1), "Invalid font file"},
        // A plain font has no lists: the same bytes after the bitmap mean nothing.
        {"plain font, bitmap up to the end", patched32(good, entryA, uint32_t(good.size()) - 2), "ok"},
        // Width 0: the bitmap offset is not used.
        {"empty glyph pointing outside", patched32(good, entryA + 8, 0xFFFFFFFF), "ok"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fontError(c.data), c.error) << c.name;
    }
    EXPECT_THROW(GfxStdFont(Ptr<Stream>(), 0), FileFormatException);
}

// Clearing a type-3 font's extra pixels writes into the file's bytes. Here glyph 'a''s bitmap
// lies over the glyph entries and its one extra pixel clears a bit of glyph 'b''s width (24 -> 8),
// which moves 'b''s extra-pixel list into its bitmap, where the count reads 32767.
TEST(GfxStdFont, ClearingThatDamagesAnotherGlyphIsCaught)
{
    FontWriter w;
    int f = w.addFont(FontWriter::type_ExtraPixels, 1);
    w.setGlyph(f, 'b', 24, {0x01, 0xFF, 0x7F});
    std::vector<uint8_t> q = w.getBytes();
    std::string s(q.begin(), q.end());
    const size_t entryA = 18 + 8 * 'a', widthB = 18 + 8 * 'b' + 6;
    const size_t list = s.size();
    s += ByteWriter().i16(1).i16(3).i16(0).str();
    const size_t bitmapBytes = list - widthB;
    ASSERT_LT(bitmapBytes * 8, 65536u);
    auto put16 = [&s](size_t at, unsigned v) {
        s[at] = char(v);
        s[at + 1] = char(v >> 8);
    };
    put16(entryA, unsigned(widthB));
    put16(entryA + 2, 0);
    put16(entryA + 6, unsigned(bitmapBytes * 8));
    EXPECT_EQ(fontError(s), "Invalid font file");

    // The pixel at dx 0 clears bit 0x80 of the width, which is not set: the file is sound.
    put16(list + 2, 0);
    EXPECT_EQ(fontError(s), "ok");
}

// Damage anywhere in the header, the glyph entries or the glyph data of a font with extra pixels
// (whose reader writes into the data when it clears pixels) is either refused or drawn inside the
// data; the sanitizer build watches every access.
TEST(GfxStdFont, MutatedFilesAreRefusedOrDrawnSafely)
{
    FontWriter w;
    int f = w.addFont(FontWriter::type_ExtraPixels, 4);
    for (int c = 'a'; c <= 'h'; ++c) {
        w.setGlyph(f, uint8_t(c), {"#..#", ".##.", "#..#", "####"}, {{c - 'a', 1}, {4, 0}, {-1, -1}});
    }
    const std::vector<uint8_t> base = w.getBytes();
    std::string bytes;
    for (int c = 0; c < 256; ++c) {
        bytes += char(c);
    }
    const simple_string all(bytes.data(), simple_string::size_type(bytes.size()));
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    int refused = 0, accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string data(base.begin(), base.end());
        for (int k = 0; k < 3; ++k) {
            // Mostly the entries of the glyphs in use and the header.
            const size_t at = k == 0   ? 12 + next() % 6
                              : k == 1 ? 18 + 8 * ('a' + next() % 8) + next() % 8
                                       : next() % data.size();
            data[at] = char(next());
        }
        const std::string error = fontError(data);
        if (error == "ok") {
            ++accepted;
            GfxStdFont font(memStream(data), 0);
            auto surface = gfxtest::makeSurface(1, 64, 8);
            font.outText(*surface, context(font, 1), -3, -1, all);
            font.getTextWidth(all);
        } else {
            ++refused;
            EXPECT_EQ(error, "Invalid font file") << i;
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(accepted, 0);
}

TEST(GfxStdFont, MessagesAreTranslated)
{
    class Shouting : public Translator {
       public:
        const char* translate(const char* text) override
        {
            m_last = std::string(text) + "!";
            return m_last.c_str();
        }
        std::string m_last;
    };
    Shouting t;
    Translator* old = setTranslator(&t);
    EXPECT_EQ(fontError("xx"), "Invalid font file!");
    const std::vector<uint8_t> file = plainFont().getBytes();
    EXPECT_EQ(fontError(std::string(file.begin(), file.end()), 1), "Invalid font number!");
    setTranslator(old);
}

TEST(GfxTextOutput, AlignmentMovesTheTextByItsSize)
{
    GfxStdFont font(memStream(plainFont().getBytes()), 0);
    struct Case {
        int alignX, alignY;
        const char* expected;
    };
    // "d" is 9 wide, the font 3 high.
    const Case cases[] = {
        {0, 0, "bitmap (100, 50) +(9, 3) 100 50 2 c1 b-2 a255"},
        {1, 0, "bitmap (96, 50) +(9, 3) 96 50 2 c1 b-2 a255"},
        {2, 0, "bitmap (91, 50) +(9, 3) 91 50 2 c1 b-2 a255"},
        {0, 1, "bitmap (100, 49) +(9, 3) 100 49 2 c1 b-2 a255"},
        {2, 2, "bitmap (91, 47) +(9, 3) 91 47 2 c1 b-2 a255"},
    };
    for (const Case& c : cases) {
        RecordingCanvas rec;
        GfxContext ctx = context(font, 1);
        ctx.textAlignX = c.alignX;
        ctx.textAlignY = c.alignY;
        outText(rec, ctx, 100, 50, "d");
        EXPECT_EQ(rec.joined(), c.expected) << c.alignX << "/" << c.alignY;
    }
    // No font, nothing drawn.
    RecordingCanvas rec;
    GfxContext none;
    outText(rec, none, 0, 0, "d");
    GfxContext noneF;
    outTextF(rec, noneF, 0, 0, 10, "d");
    EXPECT_TRUE(rec.calls.empty());
}

TEST(GfxTextOutput, FittedTextFillsTheRestOfTheField)
{
    GfxStdFont font(memStream(plainFont().getBytes()), 0);
    struct Case {
        const char* name;
        int alignX, alignY;
        int maxWidth;
        const char* text;
        int bg;
        const char* expected;
        int cursorX;
    };
    // Widths: a 5, c 7, d 9, x 1. Text boxes at y 20 unless aligned vertically.
    const Case cases[] = {
        {"left", 0, 0, 30, "ac", 2,
         "bar (22, 20) +(18, 3) c2 b-2 p255 a255; "
         "bitmap (10, 20) +(5, 3) 10 20 1 c1 b2 a255; bitmap (15, 20) +(7, 3) 15 20 1 c1 b2 a255",
         22},
        {"left, exact fit", 0, 0, 12, "ac", 2,
         "bitmap (10, 20) +(5, 3) 10 20 1 c1 b2 a255; bitmap (15, 20) +(7, 3) 15 20 1 c1 b2 a255", 22},
        {"left, transparent", 0, 0, 30, "a", GFX_NO_BACKGROUND, "bitmap (10, 20) +(5, 3) 10 20 1 c1 b-2 a255",
         15},
        // 42 pixels wide, cut down to "ddd" (27).
        {"cut", 0, 0, 30, "ddddax", GFX_NO_BACKGROUND,
         "bitmap (10, 20) +(9, 3) 10 20 2 c1 b-2 a255; bitmap (19, 20) +(9, 3) 19 20 2 c1 b-2 a255; "
         "bitmap (28, 20) +(9, 3) 28 20 2 c1 b-2 a255",
         37},
        {"empty clears the field", 0, 0, 30, "", 2, "bar (10, 20) +(30, 3) c2 b-2 p255 a255", 10},
        {"nothing fits", 0, 0, 4, "a", 2, "bar (10, 20) +(4, 3) c2 b-2 p255 a255", 10},
        // Field -15..15 around x 0; text 5 wide at -2.
        {"centred", 1, 0, 30, "a", 2,
         "bar (-15, 20) +(13, 3) c2 b-2 p255 a255; bar (3, 20) +(12, 3) c2 b-2 p255 a255; "
         "bitmap (-2, 20) +(5, 3) -2 20 1 c1 b2 a255",
         0},
        {"centred, field filled by the text", 1, 0, 5, "a", 2, "bitmap (-2, 20) +(5, 3) -2 20 1 c1 b2 a255",
         0},
        {"right", 2, 0, 30, "a", 2,
         "bar (-20, 20) +(25, 3) c2 b-2 p255 a255; bitmap (5, 20) +(5, 3) 5 20 1 c1 b2 a255", 5},
        {"bottom", 0, 2, 6, "a", 2,
         "bar (15, 17) +(1, 3) c2 b-2 p255 a255; bitmap (10, 17) +(5, 3) 10 17 1 c1 b2 a255", 15},
    };
    for (const Case& c : cases) {
        RecordingCanvas rec;
        GfxContext ctx = context(font, 1, c.bg);
        ctx.textAlignX = c.alignX;
        ctx.textAlignY = c.alignY;
        const int x = c.alignX == 0 ? 10 : c.alignX == 1 ? 0 : 10;
        outTextF(rec, ctx, x, 20, c.maxWidth, c.text);
        EXPECT_EQ(rec.joined(), c.expected) << c.name;
        EXPECT_EQ(ctx.cursorX, c.cursorX) << c.name;
        EXPECT_EQ(ctx.cursorY, 20) << c.name;
    }
}

TEST(GfxTextOutput, CentredFieldBackgroundLeavesOnlyTheGlyphBoxes)
{
    GfxStdFont font(memStream(plainFont().getBytes()), 0);
    auto s = gfxtest::makeSurface(1, 40, 3);
    GfxContext ctx = context(font, 9, 3);
    ctx.textAlignX = 1;
    outTextF(*s, ctx, 20, 0, 30, "x");
    // Field 5..35, glyph at 20: every pixel of the field is background but the glyph's.
    EXPECT_EQ(gfxtest::row(*s, 0, 0, 40, 9), ".....???????????????#??????????????.....");
    EXPECT_EQ(ctx.cursorX, 20);
}

}  // namespace
