// Tests of the fonts of velmor's resource set that the build renders: each loads, has its height,
// a glyph for every byte the display character set shows and none for the others, draws soft
// edges, and comes with its licence.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "arch/posix/diskdir.h"
#include "arch/posix/filestream.h"
#include "gfx/context.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/pixmap.h"
#include "resmgr/manager.h"
#include "resmgr/resdirectory.h"
#include "tests/support/tempdir.h"

namespace {

// Loads the rendered fonts and measures them, both straight from their files and through a
// resource manager. The table of numbers and heights drives most tests: the helpers turn a number
// into a path, a loaded font and single-byte widths, which are held against the expected character
// set. Drawing is checked by painting white text on a black pixmap and sorting the pixels by
// colour and row. The last tests look at the folder itself and run the font tool on bad input.
const std::string RESOURCE_DIR = VELMOR_RESOURCE_DIR;

struct FontCase {
    int number;
    int height;
};
// Each pair is the font's number and its text height in pixels; the height also sets the width
// limit and the rows that drawing may touch.
const FontCase FONTS[] = {{1, 20}, {2, 15}, {3, 13}, {4, 16}, {5, 13}};

std::string fontFile(int n)
{
    return RESOURCE_DIR + "/font" + std::to_string(n) + ".fnt";
}

Ptr<GfxStdFont> loadFont(int n)
{
    // Opens the file directly, without a resource manager, so a failure here lies in the file or
    // the font reader and not in the lookup.
    return Ptr<GfxStdFont>(
        new GfxStdFont(openFileStreamChecked(simple_string(fontFile(n).c_str()), open_Read), 0));
}

int width(GfxFont& f, int byte)
{
    // The explicit length of 1 is needed because a lone char has no terminator; it also lets byte
    // 0 be measured as a character instead of ending the string.
    const char c = char(byte);
    return f.getTextWidth(simple_string(&c, 1));
}

// The bytes with a glyph: the screens' symbols, ASCII, Windows-1252 where it has characters, and
// Latin-1.
bool hasGlyph(int byte)
{
    // The exceptions are settled first: the listed control codes do have symbols, and the five
    // bytes that Windows-1252 leaves unassigned have none. Otherwise the range test below would
    // give the wrong answer for both groups, for example true for 0x81.
    switch (byte) {
        case 0x10:
        case 0x11:
        case 0x12:
        case 0x1D:
        case 0x1E:
        case 0x1F:
            return true;
        case 0x81:
        case 0x8D:
        case 0x8F:
        case 0x90:
        case 0x9D:
            return false;
    }
    // 0x7F falls between the two ranges and so has no glyph, like the control codes not listed
    // above.
    return (byte >= 0x20 && byte <= 0x7E) || byte >= 0x80;
}

}  // namespace

TEST(ResourceFonts, EachLoadsWithItsHeight)
{
    for (const FontCase& c : FONTS) {
        SCOPED_TRACE(fontFile(c.number));
        Ptr<GfxStdFont> f = loadFont(c.number);
        // An empty text still has the full line height, so the height must not depend on which
        // characters are present.
        EXPECT_EQ(f->getTextHeight(simple_string("")), c.height);
        EXPECT_EQ(f->getTextHeight(simple_string("Hg")), c.height);
    }
}

TEST(ResourceFonts, GlyphWidthsFollowTheDisplayCharacterSet)
{
    for (const FontCase& c : FONTS) {
        SCOPED_TRACE(fontFile(c.number));
        Ptr<GfxStdFont> f = loadFont(c.number);
        for (int byte = 0; byte < 256; ++byte) {
            SCOPED_TRACE(byte);
            // Tests both directions at once: a missing glyph fails for a byte that should show,
            // and a stray one fails for a byte that should not.
            EXPECT_EQ(width(*f, byte) > 0, hasGlyph(byte));
            EXPECT_LE(width(*f, byte), 2 * c.height);
        }
        // The two modifier letters of Windows-1252 stand in for the ASCII ones.
        EXPECT_EQ(width(*f, 0x88), width(*f, '^'));
        EXPECT_EQ(width(*f, 0x98), width(*f, '~'));
        // Digits line up in the time and distance displays.
        for (int d = '1'; d <= '9'; ++d) {
            EXPECT_EQ(width(*f, d), width(*f, '0'));
        }
        EXPECT_GT(width(*f, 'M'), width(*f, 'i'));
        int sum = 0;
        for (char ch : std::string("Shields: 100%")) {
            sum += width(*f, static_cast<unsigned char>(ch));
        }
        // The width of a text is the plain sum of its characters' widths, with no kerning or extra
        // spacing between them.
        EXPECT_EQ(f->getTextWidth(simple_string("Shields: 100%")), sum);
    }
}

TEST(ResourceFonts, GlyphsDrawInkAndSoftEdgesInsideTheLine)
{
    for (const FontCase& c : FONTS) {
        SCOPED_TRACE(fontFile(c.number));
        Ptr<GfxStdFont> f = loadFont(c.number);
        // Each symbol on its own, then a text with accents above and descenders below.
        const char* texts[] = {"\x10", "\x11", "\x12", "\x1D", "\x1E", "\x1F", "\xC4gjpy\xC9"};
        for (const char* t : texts) {
            SCOPED_TRACE(t);
            // Leaves ten empty rows above the line, so ink that strays upwards lands in the pixmap
            // and is counted instead of being clipped.
            const int top = 10;
            GfxPixmap pix(200, 60, 32, 0xFF0000, 0xFF00, 0xFF, 0);
            // Black everywhere first, so that a nonzero pixel later can only come from the text.
            drawSolidBar(pix, GfxRect(0, 0, 200, 60), 0);
            GfxContext ctx;
            ctx.color = 0xFFFFFF;
            ctx.bgColor = -2;
            ctx.font = f.ptr();
            pix.lock();
            outText(pix, ctx, 10, top, simple_string(t));
            pix.unlock();
            int ink = 0, soft = 0, outside = 0;
            for (int y = 0; y < 60; ++y) {
                for (int x = 0; x < 200; ++x) {
                    // Keeps the 24 colour bits; the top byte belongs to none of the pixmap's
                    // colour masks.
                    const uint32_t p = pix.getPixel(x, y) & 0xFFFFFF;
                    if (p == 0) {
                        continue;
                    }
                    (p == 0xFFFFFF ? ink : soft) += 1;
                    // With font 1 the line covers rows 10 to 29, so a pixel in row 9 or 30 counts
                    // as outside.
                    outside += (y < top || y >= top + c.height) ? 1 : 0;
                }
            }
            EXPECT_GT(ink, 0);
            EXPECT_EQ(outside, 0);
            // Only the longer text must show soft edges; a single symbol may consist of fully
            // covered pixels alone.
            if (std::string(t).size() > 1) {
                EXPECT_GT(soft, 0) << "type-3 fonts draw half-covered edge pixels translucently";
            }
        }
    }
}

TEST(ResourceFonts, ResourceManagerFindsFontsOneToFive)
{
    ResManager manager;
    ResDirectory* dir = new ResDirectory(openDirectoryPath(simple_string(RESOURCE_DIR.c_str())));
    manager.addProvider(dir);
    for (const FontCase& c : FONTS) {
        SCOPED_TRACE(c.number);
        Ptr<GfxFont> f = manager.getFont(ResId("font", c.number));
        ASSERT_TRUE(f.ptr() != nullptr);
        EXPECT_EQ(f->getTextHeight(simple_string("")), c.height);
    }
    // An unknown number yields a null pointer, not some other font.
    EXPECT_TRUE(manager.getFont(ResId("font", 6)).ptr() == nullptr);
}

TEST(ResourceFonts, LicenceLiesBesideThemAndNoFileIsNamedAfterTheSource)
{
    std::ifstream in(RESOURCE_DIR + "/font-licence.txt", std::ios::binary);
    ASSERT_TRUE(in.good());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Bitstream"), std::string::npos);
    EXPECT_NE(text.find("Permission is hereby granted"), std::string::npos);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(RESOURCE_DIR)) {
        std::string name = entry.path().filename().string();
        // Lower-cases the name so that mixed-case spellings are caught too. The cast matters
        // because tolower is undefined for negative char values.
        for (char& ch : name) {
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        }
        EXPECT_EQ(name.find("dejavu"), std::string::npos) << name;
        EXPECT_EQ(name.find("vera"), std::string::npos) << name;
    }
}

TEST(ResourceFonts, FailingRenderSaysWhyAndLeavesNoFile)
{
    testsupport::TempDir tmp;
    tmp.writeText("broken.ttf", "not a font");
    const std::string out = tmp.file("res");
    // The broken font goes in first, while the other font and the licence are the regular ones, so
    // the failure can be pinned on that one file. The shell sends the error output to a file for
    // the checks below.
    const std::string command = std::string(MKFONT_PATH) + " " + out + " " + tmp.file("broken.ttf") + " " +
                                VELMOR_FONT_SANS + " " + VELMOR_FONT_LICENCE + " 2>" + tmp.file("err");
    EXPECT_NE(std::system(command.c_str()), 0);
    std::ifstream in(tmp.file("err"));
    const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(err.find("mkfont: "), std::string::npos) << err;
    EXPECT_NE(err.find(tmp.file("broken.ttf")), std::string::npos) << err;
    // Nothing half-written is left behind, under the real name or a temporary one.
    if (std::filesystem::exists(out)) {
        // The tool may fail before or after making the folder, and both are accepted; is_empty
        // would throw on a path that does not exist.
        EXPECT_TRUE(std::filesystem::is_empty(out));
    }
}
