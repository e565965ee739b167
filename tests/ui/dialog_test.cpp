// The standard dialog and message boxes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "io/translate.h"
#include "tests/support/uiharness.h"
#include "ui/event.h"
#include "ui/eventqueue.h"
#include "ui/messagebox.h"
#include "ui/root.h"
#include "ui/standarddialog.h"
#include "ui/window.h"

namespace {

// Texts of the synthetic font 0 are 8 pixels per character.
std::string textOfWidth(int pixels)
{
    // Builds pixels / 8 characters, so the width is exact only for multiples of 8. Every sixth
    // character is a space, which gives words of five letters and places where a long text can
    // wrap.
    std::string s;
    for (int i = 0; i < pixels / 8; ++i) {
        s += (i % 6 == 5) ? ' ' : char('a' + i % 26);
    }
    return s;
}

}  // namespace

TEST(UIStandardDialog, ResultsAndHelp)
{
    uitest::UiEnvironment env;
    // The label is also used in the check: whether it starts with 'H' decides if help is expected.
    struct Case {
        const char* what;
        std::function<void(uitest::UiScript&)> steps;
        bool result;
    };
    const Case cases[] = {
        {"Enter", [](uitest::UiScript& s) { s.key(13); }, true},
        {"Esc", [](uitest::UiScript& s) { s.key(27); }, false},
        {"H, then Enter", [](uitest::UiScript& s) { s.key('H').key(13); }, true},
        {"H, then Esc", [](uitest::UiScript& s) { s.key('H').key(27); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uitest::TestWidget content(5);
        content.setLayoutInfo(200, 100, 200, 100);
        uitest::UiScript script(env);
        // Queued ahead of the case's own keys, so the layout and the texts are inspected while the
        // dialog is still open.
        script.check([&](UIWidget* top) {
            ASSERT_NE(top, nullptr);
            EXPECT_TRUE(uitest::checkLayout(*top));
            EXPECT_TRUE(env.textLog().contains("OK"));
            EXPECT_TRUE(env.textLog().contains("Cancel"));
            EXPECT_NE(env.textLog().find("H"), nullptr);
        });
        c.steps(script);
        // Starts as the opposite of the expected answer, so the comparison fails if the call never
        // assigns a result.
        bool result = !c.result;
        script.run([&] { result = doStandardDialog(content, "Choose", true); });
        EXPECT_EQ(result, c.result);
        // The dialog lets go of the content when it ends; the content is a local of this test.
        EXPECT_EQ(content.getOwner(), nullptr);
        // The help button does not end the dialog. It sends cmd_Help, which the content widget
        // must have received, and the next key gives the result.
        bool helpSeen = false;
        for (const UIEvent& e : content.events) {
            helpSeen |= e.type == ev_Command && e.code == cmd_Help;
        }
        // find returns 0 just for the two labels beginning with "H"; for "Enter" and "Esc" it
        // returns npos.
        EXPECT_EQ(helpSeen, std::string(c.what).find('H') == 0);
    }
}

TEST(UIStandardDialog, ClicksOnTheButtons)
{
    uitest::UiEnvironment env;
    // Content 200 x 100 above the row "OK" (31 wide), "Cancel" (63 wide): the window is
    // 218 x 168, centred at (211, 156); its inner area starts at (220, 185) and the row at
    // y = 185 + 100 + 5.
    const GfxRect ok(220, 290, 31, 25);
    // Starts after "OK" and a gap: 220 + 31 + 5 = 256. The widths are the text plus 15, so 2 * 8 +
    // 15 = 31 and 6 * 8 + 15 = 63.
    const GfxRect cancel(256, 290, 63, 25);
    for (bool okButton : {true, false}) {
        SCOPED_TRACE(okButton ? "OK" : "Cancel");
        uitest::TestWidget content(5);
        content.setLayoutInfo(200, 100, 200, 100);
        const GfxRect& target = okButton ? ok : cancel;
        uitest::UiScript script(env);
        // Ties the computed rectangle to what was drawn. If the layout changes, this fails with
        // the real text position instead of leaving a click that misses.
        script.check([&](UIWidget*) {
            const uitest::DrawnText* t = env.textLog().find(okButton ? "OK" : "Cancel");
            ASSERT_NE(t, nullptr);
            EXPECT_TRUE(target.contains(t->box)) << "the text lies at " << t->box;
        });
        script.click(target.x + 5, target.y + 5);
        bool result = !okButton;
        script.run([&] { result = doStandardDialog(content, "Choose", false); });
        EXPECT_EQ(result, okButton);
    }
}

namespace {

// Replaces the two button texts and hands any other text back as the same pointer. The results are
// literals or the caller's own text, never the local string, which is gone when translate returns.
class Shouting : public Translator {
   public:
    const char* translate(const char* text) override
    {
        std::string t(text);
        if (t == "OK") {
            return "JA";
        }
        if (t == "Cancel") {
            return "NEIN";
        }
        return text;
    }
};

}  // namespace

TEST(UIStandardDialog, ButtonTextsAreTranslated)
{
    uitest::UiEnvironment env;
    Shouting shouting;
    // The translator is a global setting. The old one is kept and put back at the end, because
    // shouting is a local object and must not stay installed after the test.
    Translator* old = setTranslator(&shouting);
    uitest::TestWidget content(5);
    content.setLayoutInfo(100, 50, 100, 50);
    uitest::UiScript script(env);
    script
        .check([&](UIWidget*) {
            EXPECT_NE(env.textLog().find("JA"), nullptr);
            EXPECT_NE(env.textLog().find("NEIN"), nullptr);
            EXPECT_EQ(env.textLog().find("H"), nullptr) << "no help button unless asked for";
        })
        .key(27);
    script.run([&] { doStandardDialog(content, "Title", false); });
    setTranslator(old);
}

// Shows one message per width class and measures the open box: its total width, and on how many
// different lines the message was drawn.
TEST(UIMessageBox, TextWidths)
{
    uitest::UiEnvironment env;
    struct Case {
        int textWidth;
        int area;  // width of the text area
        int lines;
    };
    // Below 200 the area is 200; up to 440 a text keeps its width on one line; wider ones wrap
    // at 400.
    for (Case c : {Case{152, 200, 1}, Case{432, 432, 1}, Case{456, 400, 2}}) {
        SCOPED_TRACE(c.textWidth);
        const std::string text = textOfWidth(c.textWidth);
        ASSERT_EQ(int(text.size()) * 8, c.textWidth);
        env.textLog().clear();
        uitest::UiScript script(env);
        script
            .check([&](UIWidget* top) {
                ASSERT_NE(top, nullptr);
                EXPECT_TRUE(uitest::checkLayout(*top));
                // The window is the text area plus margin 10 and frame 4 on either side.
                EXPECT_EQ(int(top->getExtent().w), c.area + 28);
                // Holds the y positions of the drawn pieces, so several pieces on the same line
                // count once.
                std::set<int> lines;
                for (const uitest::DrawnText& t : env.textLog().entries()) {
                    // Picks the message out of all logged texts: normal font, longer than three
                    // characters and part of the message. The title "Note" and the button text do
                    // not occur in it.
                    if (t.slot == 0 && t.text.size() > 3 && text.find(t.text) != std::string::npos) {
                        lines.insert(t.y);
                        EXPECT_LE(t.box.w, c.area);
                    }
                }
                EXPECT_EQ(int(lines.size()), c.lines) << env.textLog().dump();
            })
            .key(13);
        int result = 0;
        script.run([&] { result = messageBox(text.c_str(), "Note"); });
        EXPECT_EQ(result, cmd_Ok);
    }
}

TEST(UIMessageBox, KeysOfTheOneCallBox)
{
    uitest::UiEnvironment env;
    struct Case {
        int key;
        int result;
    };
    for (Case c : {Case{' ', cmd_Ok}, Case{13, cmd_Ok}, Case{27, cmd_Cancel}}) {
        SCOPED_TRACE(c.key);
        uitest::UiScript script(env);
        // The 'q' comes first to show that an unrelated key neither closes the box nor changes its
        // result.
        script.key('q').key(c.key);
        int result = 0;
        script.run([&] { result = messageBox("Something happened.", "Note"); });
        EXPECT_EQ(result, c.result);
        // The box has been taken off the root by the time the call returns, so the next case
        // starts with an empty screen.
        EXPECT_EQ(env.root().getFirstChild(), nullptr);
    }
}

TEST(UIMessageBox, ButtonsOwnedAndCentred)
{
    uitest::UiEnvironment env;
    UIMessageBox box("Save the changes?", "Question");
    // The first argument is what run returns when that button is used, and the last is its hot
    // key.
    box.addButton(1, "Yes", 'y');
    box.addButton(2, "No", 'n');
    uitest::UiScript script(env);
    script
        .check([&](UIWidget* top) {
            ASSERT_EQ(top, &box);
            const uitest::DrawnText* yes = env.textLog().find("Yes");
            const uitest::DrawnText* no = env.textLog().find("No");
            ASSERT_NE(yes, nullptr);
            ASSERT_NE(no, nullptr);
            // The row is centred between two spacers.
            const GfxRect& e = box.getExtent();
            const int left = yes->box.x - e.x;
            const int right = e.getRight() - no->box.getRight();
            // The margins are measured from the drawn texts, not from the button edges, so a
            // difference of up to 16 pixels is accepted.
            EXPECT_LE(std::abs(left - right), 16);
        })
        .key('n');
    int result = 0;
    script.run([&] { result = box.run(); });
    // The hot key 'n' belongs to "No", whose id is 2.
    EXPECT_EQ(result, 2);
}
