// Word wrapping, wrapped text drawing and the frames.
#include "ui/wraptext.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/palette.h"
#include "resmgr/manager.h"
#include "tests/support/uiharness.h"
#include "ui/frames.h"
#include "ui/gui.h"

namespace {

// Checks how text is broken into lines at a pixel width, how the broken text is painted, and which
// pixels the frame and tile routines touch. The wrap helper turns the line list of wrapText into
// std::string values so that a whole result can be compared at once, and each table row also goes
// through countWrappedLines, so the two must agree. The drawing tests paint between lock and
// unlock of the environment's screen and then read back the text log or single pixels.
std::vector<std::string> wrap(GfxFont* font, int width, const char* text)
{
    std::vector<simple_string> lines;
    wrapText(font, width, text, lines);
    std::vector<std::string> result;
    for (const simple_string& l : lines) {
        result.emplace_back(l.c_str(), l.length());
    }
    return result;
}

TEST(UIWrapText, Table)
{
    uitest::UiEnvironment env;
    GfxFont* font = ui_fonts[0].ptr();  // 8 pixels per character
    struct Case {
        const char* what;
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // Widths are pixels: at 8 per character, 40 and 47 both hold five characters, and seven need
    // the full 56. In "aaa bbb" at 40 the fifth character is a b, so the line goes back to the
    // blank and keeps it; in "aaaa bb" the blank itself is the fifth and is dropped.
    const Case cases[] = {
        {"a word boundary keeps its blank", "aaa bbb", 40, {"aaa ", "bbb"}},
        {"the same up to the sixth character", "aaa bbb", 47, {"aaa ", "bbb"}},
        {"everything fits", "aaa bbb", 56, {"aaa bbb"}},
        {"a long word breaks before what does not fit", "abcdefgh", 40, {"abcde", "fgh"}},
        {"a very long word breaks repeatedly", "abcdefghijklm", 40, {"abcde", "fghij", "klm"}},
        {"a blank that reaches the width ends the line without it", "aaaa bb", 40, {"aaaa", "bb"}},
        {"two newlines give two empty lines", "\n\n", 100, {"", ""}},
        {"an empty text gives one empty line", "", 100, {""}},
        {"a newline ends a line as it is", "ab \ncd", 100, {"ab ", "cd"}},
        {"a trailing newline gives no extra line", "ab\n", 100, {"ab"}},
        {"a width below one character still takes a character each", "abc", 3, {"a", "b", "c"}},
        {"the break goes to the last blank", "aa bb cc dd", 60, {"aa bb ", "cc dd"}},
        {"a blank reaching the width ends the line", "aa bb cc dd", 72, {"aa bb cc", "dd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wrap(font, c.width, c.text), c.lines);
        EXPECT_EQ(countWrappedLines(font, c.width, c.text), int(c.lines.size()));
    }
    // Without a font there is nothing to measure, so only the newline splits the text and the
    // width of 10 has no effect.
    EXPECT_EQ(wrap(nullptr, 10, "a long line\nsecond"), (std::vector<std::string>{"a long line", "second"}));
}

TEST(UIWrapText, DrawsLineByLineAndClearsTheRestOfTheBox)
{
    uitest::UiEnvironment env;
    GfxContext ctx;
    ctx.font = ui_fonts[0].ptr();
    ctx.color = int(standard_colors[15]);
    ctx.bgColor = int(standard_colors[9]);
    env.screen()->lock();
    drawWrappedTextBox(*env.screen(), ctx, 10, 20, 40, 4, "aaa bbb ccc");
    env.screen()->unlock();
    const auto& drawn = env.textLog().entries();
    ASSERT_EQ(drawn.size(), 3u) << env.textLog().dump();
    EXPECT_EQ(drawn[0].text, "aaa ");
    // Lines are 16 pixels apart, so from y 20 they start at 20, 36 and 52, and the empty fourth
    // one at 68.
    EXPECT_EQ(drawn[1].y, 36);
    EXPECT_EQ(drawn[2].y, 52);
    EXPECT_EQ(uitest::countColor(GfxRect(10, 68, 40, 16), 9), 40 * 16) << "the fourth line is cleared";
    // The box ends at 20 + 4 * 16 = 84, so the row below it must not be cleared.
    EXPECT_EQ(uitest::countColor(GfxRect(10, 84, 40, 1), 9), 0);

    env.textLog().clear();
    env.screen()->lock();
    drawWrappedTextBox(*env.screen(), ctx, 10, 200, 40, 2, "aaa bbb ccc");
    drawWrappedText(*env.screen(), ctx, 300, 200, 40, "one two three four");
    env.screen()->unlock();
    EXPECT_EQ(env.textLog().findIn(GfxRect(0, 190, 100, 100)).size(), 2u) << "at most the box's lines";
    EXPECT_EQ(env.textLog().findIn(GfxRect(290, 190, 100, 100)).size(), 4u) << env.textLog().dump();
}

TEST(UIFrames, RaisedSunkenAndTiles)
{
    uitest::UiEnvironment env;
    env.screen()->lock();
    drawRaisedFrame(*env.screen(), GfxRect(10, 10, 20, 10));
    drawSunkenFrame(*env.screen(), GfxRect(50, 10, 20, 10));
    tileOrFill(*env.screen(), GfxRect(100, 100, 10, 10), nullptr, 9, 16);
    Ptr<GfxPixmap> tile = resource_manager.getPixmap(ResId("winblue"));
    ASSERT_NE(tile.ptr(), nullptr);
    tileOrFill(*env.screen(), GfxRect(200, 100, 64, 64), tile.ptr(), 9, 16);
    env.screen()->unlock();
    // The synthetic tile is colour 97 with a diagonal of 98; every second row moves 16 left.
    EXPECT_EQ(uitest::colorAt(200, 100), 98);
    EXPECT_EQ(uitest::colorAt(232, 100), 98);
    EXPECT_EQ(uitest::colorAt(200, 132), 97);
    // In the second row the left edge shows tile column 16, so the diagonal meets it 16 pixels
    // down, at 132 + 16.
    EXPECT_EQ(uitest::colorAt(200, 148), 98);
    EXPECT_EQ(uitest::colorAt(264, 100), 0) << "nothing outside the rectangle";
    struct Case {
        int x, y, color;
    };
    const Case raised[] = {{10, 10, 15}, {28, 10, 15}, {29, 10, 0}, {10, 18, 15},
                           {10, 19, 0},  {29, 19, 0},  {20, 15, 0}};
    for (const Case& c : raised) {
        EXPECT_EQ(uitest::colorAt(c.x, c.y), c.color) << c.x << ", " << c.y;
        // A sunken frame has the two edge colors swapped, and it was drawn 40 pixels further
        // right, so one table serves both.
        int sunken = c.color == 15 ? 0 : 15;
        // The point at x 20 is inside the frame and not on an edge, so the swap does not apply to
        // it.
        if (c.x != 20) {
            EXPECT_EQ(uitest::colorAt(c.x + 40, c.y), sunken) << c.x + 40 << ", " << c.y;
        }
    }
    EXPECT_EQ(uitest::countColor(GfxRect(100, 100, 10, 10), 9), 100);
}

}  // namespace
