// The input line: replacing and inserting, the length limit, the character rules, scrolling,
// the hot key, clicks and the three looks.
#include "ui/inputline.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/uiharness.h"
#include "tests/ui/widgetlib_helpers.h"
#include "ui/event.h"
#include "ui/eventqueue.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"

namespace {

using widgettest::key;
using LineStage = widgettest::Stage;

// Each byte goes out as an unsigned value, so Latin-1 characters become key codes 128 to 255
// instead of negative ones. The result of key() is dropped: a refused character shows only in the
// text checked afterwards.
void type(UIWidget& w, const std::string& text)
{
    for (unsigned char c : text) {
        key(w, c);
    }
}

struct ChangeCounter {
    void onChange(int id)
    {
        ++count;
        lastId = id;
    }
    int count = 0;
    int lastId = -1;
};

// Gaining the focus sets st_Replace and the first character typed uses it up: 'x' wipes out
// "hello", then "yz" goes in behind it, which leaves the cursor at 3.
TEST(UIInputLine, TypingRightAfterFocusReplacesTheWholeTextThenInserts)
{
    uitest::UiEnvironment env;
    UIInputLine line(40, 20, 0, 0, 5);
    LineStage stage(line);
    line.setText("hello");
    ASSERT_TRUE(line.hasState(st_Focused));
    EXPECT_TRUE(line.hasState(st_Replace));

    EXPECT_TRUE(key(line, 'x'));
    EXPECT_STREQ(line.getText().c_str(), "x");
    EXPECT_FALSE(line.hasState(st_Replace));
    type(line, "yz");
    EXPECT_STREQ(line.getText().c_str(), "xyz");
    EXPECT_EQ(line.getCursor(), 3);

    // Losing and regaining the focus marks the text again.
    stage.other.requestFocus();
    EXPECT_FALSE(line.hasState(st_Focused));
    line.requestFocus();
    EXPECT_TRUE(line.hasState(st_Replace));
    type(line, "q");
    EXPECT_STREQ(line.getText().c_str(), "q");
}

// A cursor key drops the mark without touching the text. Left takes the cursor from 5 to 4, so 'X'
// lands before the 'o'; the first Right then reaches the end at 6 and the second changes nothing.
TEST(UIInputLine, MovingTheCursorFirstMakesTypingInsert)
{
    uitest::UiEnvironment env;
    UIInputLine line(40, 20, 0, 0, 0);
    LineStage stage(line);
    line.setText("hello");
    EXPECT_TRUE(key(line, 276));  // Left
    EXPECT_FALSE(line.hasState(st_Replace));
    type(line, "X");
    EXPECT_STREQ(line.getText().c_str(), "hellXo");
    key(line, 275);
    key(line, 275);  // already at the end
    EXPECT_EQ(line.getCursor(), 6);
    type(line, "!");
    EXPECT_STREQ(line.getText().c_str(), "hellXo!");
}

// Key 8 erases the character before the cursor, key 127 and Ctrl+D the one at it. An erase key
// with nothing to erase must still return true, so the caller sees it as used up.
TEST(UIInputLine, EditingKeys)
{
    uitest::UiEnvironment env;
    UIInputLine line(40, 20, 0, 0, 0);
    LineStage stage(line);
    line.setText("abcd");
    key(line, 276);
    key(line, 276);  // cursor 2: "ab|cd"
    EXPECT_TRUE(key(line, 8));
    EXPECT_STREQ(line.getText().c_str(), "acd");
    EXPECT_EQ(line.getCursor(), 1);
    EXPECT_TRUE(key(line, 127));
    EXPECT_STREQ(line.getText().c_str(), "ad");
    EXPECT_TRUE(key(line, 0x400064));  // Ctrl+D
    EXPECT_STREQ(line.getText().c_str(), "a");
    EXPECT_TRUE(key(line, 127));  // at the end: nothing to erase, still taken
    EXPECT_STREQ(line.getText().c_str(), "a");
    key(line, 276);
    EXPECT_TRUE(key(line, 8));  // at the start
    EXPECT_STREQ(line.getText().c_str(), "a");
    EXPECT_FALSE(key(line, 273));  // Up is left to others
    EXPECT_FALSE(key(line, km_Ctrl + 'a'));
}

TEST(UIInputLine, TenCharacterLimitRefusesTheEleventh)
{
    uitest::UiEnvironment env;
    UIInputLine line(10, 20, 0, 0, 3);
    LineStage stage(line);
    ChangeCounter changes;
    line.sig_change.add(&changes, &ChangeCounter::onChange);
    // Ten of the eleven characters fit, so the signal comes ten times: a refused character must
    // not report a change.
    type(line, "0123456789A");
    EXPECT_STREQ(line.getText().c_str(), "0123456789");
    EXPECT_EQ(changes.count, 10);
    EXPECT_EQ(changes.lastId, 3);
    // Room again after an erase, at the cursor.
    key(line, 276);
    key(line, 8);
    // Left and Backspace have removed the '8' and left "01234567|9", nine characters. 'X' fills
    // the one free place and 'Y' is refused, even though the cursor is not at the end.
    type(line, "XY");
    EXPECT_STREQ(line.getText().c_str(), "01234567X9");
}

// One key sent to a line built with the given state bits. Being taken and changing the text are
// separate results: a read-only line takes a letter and leaves "ab" as it was.
struct CharCase {
    const char* what;
    int bits;
    int key;
    bool taken;
    const char* after;  // text after typing onto "ab" (cursor at the end, not replacing)
};

TEST(UIInputLine, CharacterRules)
{
    const CharCase cases[] = {
        {"plain letter", 0, 'c', true, "abc"},
        {"plain blank", 0, ' ', true, "ab "},
        {"plain latin-1", 0, 0xE4, true, "ab\xE4"},
        {"digits-only letter", st_DigitsOnly, 'c', false, "ab"},
        {"digits-only blank", st_DigitsOnly, ' ', false, "ab"},
        {"digits-only latin-1", st_DigitsOnly, 0xE4, false, "ab"},
        {"digits-only digit", st_DigitsOnly, '7', true, "ab7"},
        {"digits-only backspace", st_DigitsOnly, 8, true, "a"},
        {"ascii-only latin-1", st_AsciiOnly, 0xE4, false, "ab"},
        {"ascii-only tilde", st_AsciiOnly, '~', true, "ab~"},
        {"read-only letter", st_ReadOnly, 'c', true, "ab"},
        {"read-only backspace", st_ReadOnly, 8, true, "a"},
        {"control character", 0, 1, false, "ab"},
        {"ctrl+letter", 0, km_Ctrl + 'x', false, "ab"},
    };
    uitest::UiEnvironment env;
    for (const CharCase& c : cases) {
        SCOPED_TRACE(c.what);
        UIInputLine line(40, 20, 0, c.bits, 0);
        LineStage stage(line);
        line.setText("ab");
        // The focused line would otherwise have its text marked, and a plain letter would yield
        // just "c" instead of "abc".
        line.setState(st_Replace, false);
        EXPECT_EQ(key(line, c.key), c.taken);
        EXPECT_STREQ(line.getText().c_str(), c.after);
    }
}

// The hot key brings the focus to the line, after which the same 'a' that was refused before is
// accepted.
TEST(UIInputLine, UnfocusedLineTakesOnlyItsHotKey)
{
    uitest::UiEnvironment env;
    UIInputLine line(40, 20, km_Alt + 'n', 0, 0);
    LineStage stage(line);
    stage.other.requestFocus();
    ASSERT_FALSE(line.hasState(st_Focused));
    EXPECT_FALSE(key(line, 'a'));
    EXPECT_STREQ(line.getText().c_str(), "");
    EXPECT_TRUE(key(line, km_Alt + 'n'));
    EXPECT_TRUE(line.hasState(st_Focused));
    EXPECT_TRUE(line.hasState(st_Selected));
    EXPECT_TRUE(key(line, 'a'));
    EXPECT_STREQ(line.getText().c_str(), "a");
}

TEST(UIInputLine, ScrollingKeepsThreeCharactersBeforeTheCursor)
{
    uitest::UiEnvironment env;
    // 10 em widths of the 8-pixel synthetic font: 80 pixels, 78 for text.
    UIInputLine line(100, 10, 0, 0, 0);
    LineStage stage(line);
    ASSERT_EQ(line.getExtent().w, 80);
    // Of 78 pixels, nine characters of 8 pixels use 72 and a tenth would need 80, so the view
    // starts at 30 - 9 = 21.
    line.setText("abcdefghijklmnopqrstuvwxyz0123");  // 30 characters
    // The widest tail that fits 78 pixels is 9 characters.
    EXPECT_EQ(line.getFirstVisible(), 21);
    // Seven steps left put the cursor at 30 - 7 = 23, and three characters before it must stay
    // visible, so the view moves back from 21 to 20.
    for (int i = 0; i < 7; ++i) {
        key(line, 276);
    }
    EXPECT_EQ(line.getCursor(), 23);
    EXPECT_EQ(line.getFirstVisible(), 20);
    // At cursor 2 there are fewer than three characters in front, so the first visible one stops
    // at 0 rather than going negative.
    for (int i = 0; i < 21; ++i) {
        key(line, 276);
    }
    EXPECT_EQ(line.getCursor(), 2);
    EXPECT_EQ(line.getFirstVisible(), 0);
}

TEST(UIInputLine, ClickPlacesTheCursorAndAFocusingClickPostsTheId)
{
    uitest::UiEnvironment env;
    UIInputLine line(40, 20, 0, 0, 42);
    LineStage stage(line);
    line.setText("abcdefgh");
    stage.other.requestFocus();
    const GfxRect e = line.getExtent();

    UIEvent click;
    click.type = ev_Mouse;
    // For a mouse event x holds the horizontal position, code the vertical one and detail the
    // buttons. The point is 27 pixels in, on the character with index 3, and the cursor lands
    // behind that character, at 4.
    click.x = e.x + 3 * 8 + 3;  // inside the fourth character
    click.code = e.y + 2;
    click.detail = mb_Left;
    EXPECT_TRUE(line.handleEvent(click, false));
    EXPECT_TRUE(line.hasState(st_Focused));
    EXPECT_EQ(line.getCursor(), 4);
    // This stops the test when nothing was posted, so getEvent is reached only with an event
    // waiting. The command's code is the id 42 given to the constructor.
    ASSERT_TRUE(hasPendingEvents());
    UIEvent posted;
    getEvent(posted, true);
    EXPECT_EQ(posted.type, ev_Command);
    EXPECT_EQ(posted.code, 42);

    // A click on the focused line only moves the cursor.
    click.x = e.x + 8;
    EXPECT_TRUE(line.handleEvent(click, false));
    EXPECT_EQ(line.getCursor(), 1);
    EXPECT_FALSE(hasPendingEvents());
    // Outside, or without a button, it is not taken.
    click.x = e.x + e.w + 5;
    EXPECT_FALSE(line.handleEvent(click, false));
    click.x = e.x + 8;
    click.detail = 0;
    EXPECT_FALSE(line.handleEvent(click, false));
}

TEST(UIInputLine, LooksAndCursor)
{
    uitest::UiEnvironment env;
    UIInputLine line(40, 20, 0, st_Framed, 0);
    LineStage stage(line);
    line.setText("abc");
    const GfxRect e = line.getExtent();
    // The frame adds 2 pixels above and below the 16-pixel font, and the text area used below
    // starts at (e.x + 2, e.y + 2).
    EXPECT_EQ(e.h, 16 + 4);

    // Marked: colour 2 on colour 6.
    env.textLog().clear();
    ui_root->redrawDirty();
    line.redraw(true);
    const uitest::DrawnText* t = env.textLog().find("abc");
    ASSERT_NE(t, nullptr) << env.textLog().dump();
    EXPECT_EQ(t->color, 2);
    EXPECT_GT(uitest::countColor(makeRect(e.x + 2, e.y + 2, 3 * 8, 16), 6), 0) << "marked background";
    EXPECT_EQ(uitest::countColor(makeRect(e.x + 2 + 3 * 8, e.y + 2, 20, 16), 6), 0) << "only behind the text";
    EXPECT_EQ(uitest::colorAt(e.x, e.y), 0) << "sunken frame";

    // Focused: colour 6 on colour 2, with the cursor bar behind the text.
    key(line, 275);  // at the end already: nothing moves, still marked
    // Left and Right bring the cursor back to 3 but clear the mark, which gives the look of a
    // focused line that inserts.
    key(line, 276);
    key(line, 275);
    env.textLog().clear();
    line.redraw(true);
    t = env.textLog().find("abc");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->color, 6);
    const int cursorX = e.x + 2 + 3 * 8;
    const int cursorY = e.y + 2 + 16 - 2;  // as low as the text area allows
    EXPECT_EQ(uitest::countColor(makeRect(cursorX, cursorY, 10, 2), 0), 20);
    EXPECT_EQ(uitest::colorAt(cursorX + 12, e.y + 5), 2) << "the field behind the text";

    // Not focused: colour 0, no cursor.
    stage.other.requestFocus();
    env.textLog().clear();
    line.redraw(true);
    t = env.textLog().find("abc");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->color, 0);
    EXPECT_EQ(uitest::countColor(makeRect(cursorX, cursorY, 10, 2), 0), 0);
}

TEST(UIInputLine, PasswordShowsStars)
{
    uitest::UiEnvironment env;
    UIInputLine line(40, 20, 0, st_Password, 0);
    LineStage stage(line);
    line.setText("secret");
    env.textLog().clear();
    line.redraw(true);
    EXPECT_NE(env.textLog().find("******"), nullptr) << env.textLog().dump();
    EXPECT_FALSE(env.textLog().contains("secret"));
}

TEST(UIInputLine, LayoutInfo)
{
    uitest::UiEnvironment env;
    // Neither line is put into a window: the sizes follow from the constructor values and the
    // font. The 12 is the preferred width in 8-pixel ems, whereas 40 is the length limit and does
    // not affect the size.
    UIInputLine plain(40, 12, 0, 0, 0);
    UIInputLine framed(40, 12, 0, st_Framed, 0);
    UIWidgetInfo a, b;
    plain.getLayoutInfo(a);
    framed.getLayoutInfo(b);
    EXPECT_EQ(a.flags, 2);
    EXPECT_EQ(a.prefWidth, 12 * 8);
    EXPECT_EQ(a.minWidth, 4 * 8);
    EXPECT_EQ(a.prefHeight, 16);
    EXPECT_EQ(a.minHeight, 16);
    EXPECT_EQ(b.prefHeight, 20);
}

}  // namespace
