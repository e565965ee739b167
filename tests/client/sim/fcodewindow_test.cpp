// The friendly-code chooser: typing selects, the focused list copies, Alt-R picks a random code,
// and an empty list leaves a plain input line.
#include "client/sim/fcodewindow.h"

#include <gtest/gtest.h>

#include <string>

#include "game/fcode.h"
#include "tests/client/sim/sim_helpers.h"
#include "tests/support/uiharness.h"
#include "ui/event.h"
#include "ui/gui.h"
#include "util/random.h"

namespace {

// The tests address these codes by position, so the order matters: ATT is 0, HYP 1, NUK 2 and mkt
// 3. Appending is harmless to the indices, but the End key test expects mkt to be last.
GFCodeList fixtureCodes()
{
    GFCodeList list;
    list.add(GFCode("ATT", "Attack %1", GFCode::fc_Ship | GFCode::fc_CapitalShip));
    list.add(GFCode("HYP", "Hyperjump", GFCode::fc_Ship));
    list.add(GFCode("NUK", "Nuke %%3 and the %-3 ships", GFCode::fc_Ship | GFCode::fc_Planet));
    list.add(GFCode("mkt", "Make torpedoes", GFCode::fc_Ship));
    return list;
}

// The environment is created with the toolkit not yet started, which leaves room to put the wide
// list font into the resource folder. Once startGui() has run it is too late for that, so the two
// calls in the constructor must keep their order.
struct Stage {
    uitest::UiEnvironment env{simtest::laterGui()};
    simtest::SimGame game;
    Stage()
    {
        simtest::writeWideEmFont(env.resourceDir() + "/font2.fnt");
        env.startGui();
    }
};

// Needs a live Stage, because both constructor and destructor use ui_root. Declared after the
// Stage in a test, it is destroyed first and takes its window off the root in time. The codes
// member stands before the window because the window is constructed from it.
struct Window {
    GFCodeList codes;
    WFCodeWindow window;

    explicit Window(const GFCodeList& list) : codes(list), window("Set Friendly Code", codes)
    {
        ui_root->centerWindow(&window);
        ui_root->add(&window);
    }
    ~Window() { ui_root->remove(&window); }

    // The cast is unchecked and the result of findById() is dereferenced at once, so the window
    // must give its list the id 1001 and its input line the id 1000.
    WFCodeListbox& list() { return *static_cast<WFCodeListbox*>(window.findById(1001)); }
    UIWidget& input() { return *window.findById(1000); }
};

TEST(WFCodeWindow, TypingAKnownCodeSelectsIt)
{
    Stage stage;
    Window w(fixtureCodes());
    w.window.setCode("HYP");
    EXPECT_EQ(w.list().getCurrent(), 1);
    EXPECT_TRUE(w.input().hasState(st_Focused)) << "typing is what the window is for";
    EXPECT_TRUE(uitest::checkLayout(w.window));

    uitest::UiScript script(stage.env);
    // Typing replaces the "HYP" set before instead of adding to it. Two backspaces then leave "m",
    // and "zz" makes that "mzz", which is in no list entry, so entry 3 stays current.
    script.text("mkt")
        .check([&](UIWidget*) {
            EXPECT_EQ(w.list().getCurrent(), 3);
            EXPECT_STREQ(w.window.getCode().c_str(), "mkt") << "the list did not write back";
        })
        .key(8)
        .key(8)
        .text("zz")
        .check([&](UIWidget*) {
            EXPECT_EQ(w.list().getCurrent(), 3) << "an unknown code leaves the selection";
            EXPECT_STREQ(w.window.getCode().c_str(), "mzz");
        })
        .key(km_Alt + 'h')
        .check([&](UIWidget* top) { EXPECT_EQ(top, &w.window) << "Help is connected to nothing"; })
        .key(13);
    EXPECT_EQ(script.runRoot(), cmd_Ok);
    EXPECT_STREQ(w.window.getCode().c_str(), "mzz");
}

TEST(WFCodeWindow, MovingInTheFocusedListCopiesTheCode)
{
    Stage stage;
    Window w(fixtureCodes());
    w.window.setCode("abc");
    uitest::UiScript script(stage.env);
    // Tab moves the focus to the list. "abc" is no known code, so the list still stands on entry
    // 0, and one Down reaches entry 1, HYP.
    script.key(9)
        .check([&](UIWidget*) {
            EXPECT_TRUE(w.list().hasState(st_Focused));
            EXPECT_STREQ(w.window.getCode().c_str(), "abc") << "focusing alone copies nothing";
        })
        .key(SDLK_DOWN)
        .check([&](UIWidget*) { EXPECT_STREQ(w.window.getCode().c_str(), "HYP"); })
        .key(SDLK_END)
        .check([&](UIWidget*) {
            EXPECT_STREQ(w.window.getCode().c_str(), "mkt");
            // The current line in white on black while the list has the focus.
            const uitest::DrawnText* line = stage.env.textLog().find(" mkt");
            ASSERT_NE(line, nullptr) << stage.env.textLog().dump();
            EXPECT_EQ(line->color, 15);
            // The sampled pixel lies under the leading space of " mkt", a glyph without set bits,
            // so it shows the background of the line.
            EXPECT_EQ(uitest::colorAt(w.list().getExtent().x + 1, line->y + 1), 0);
        })
        .key(9)
        .check([&](UIWidget*) { EXPECT_TRUE(w.input().hasState(st_Focused)) << "Tab goes round"; })
        .key(27);
    EXPECT_EQ(script.runRoot(), cmd_Cancel);
}

TEST(WFCodeWindow, DescriptionsNamePlayers)
{
    Stage stage;
    Window w(fixtureCodes());
    // No script runs here, so the window has to be drawn explicitly before the text log holds
    // anything.
    stage.env.root().redrawDirty();
    // Player codes are replaced twice over: "%%3" becomes "%3" and then the name.
    EXPECT_TRUE(stage.env.textLog().contains("Attack Tessa Union")) << stage.env.textLog().dump();
    EXPECT_TRUE(stage.env.textLog().contains("Nuke Yskans and the Yskan ships"));
    const uitest::DrawnText* code = stage.env.textLog().find(" HYP");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->x, w.list().getExtent().x);
    const uitest::DrawnText* text = stage.env.textLog().find("Hyperjump");
    ASSERT_NE(text, nullptr);
    // The description column starts three widths of font slot 1 to the right of the code.
    EXPECT_EQ(text->x, w.list().getExtent().x + 3 * ui_font_widths[1]);
    EXPECT_EQ(code->color, 0);
}

TEST(WFCodeWindow, AltRPutsARandomCodeIntoTheInputLine)
{
    Stage stage;
    Window w(fixtureCodes());
    w.window.setCode("abc");
    // A fixed seed makes the picked code repeatable, so the comparison with "abc" below cannot
    // fail by chance.
    setRandomState(12345);
    uitest::UiScript script(stage.env);
    script.key(9)
        .key(km_Alt + 'r')
        .check([&](UIWidget*) {
            const simple_string code = w.window.getCode();
            EXPECT_EQ(code.length(), 3u);
            EXPECT_TRUE(isAcceptableRandomCode(code)) << code.c_str();
            EXPECT_STRNE(code.c_str(), "abc");
            EXPECT_TRUE(w.input().hasState(st_Focused));
        })
        .key(13);
    EXPECT_EQ(script.runRoot(), cmd_Ok);
}

TEST(WFCodeWindow, EmptyListIsAPlainInputLine)
{
    Stage stage;
    // The Stage's SimGame has cleared the global list. The assertion guards the premise of the
    // test.
    ASSERT_EQ(fcode_list.size(), 0u);
    Window w(fcode_list);
    w.window.setCode("???");
    uitest::UiScript script(stage.env);
    // The closing input gives "a1b": 0xE9 is refused, "b" becomes the third character and "c"
    // would be the fourth. The literal is split after \xe9 because b and c are hex digits and
    // would be read as part of the escape.
    script.text("a1")
        .key(9)
        .key(SDLK_DOWN)
        .key(SDLK_UP)
        .key(9)
        .check([&](UIWidget*) { EXPECT_STREQ(w.window.getCode().c_str(), "a1"); })
        .key(SDLK_LEFT)
        .key(SDLK_RIGHT)
        .text(
            "\xe9"
            "bc")  // one above 127 and the fourth character are refused
        .key(13);
    EXPECT_EQ(script.runRoot(), cmd_Ok);
    EXPECT_STREQ(w.window.getCode().c_str(), "a1b");
}

}  // namespace
