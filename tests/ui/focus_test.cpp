// Key translator, focus iterator, static text, image widget, frame and focus groups.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "tests/support/uiharness.h"
#include "tests/ui/widgetlib_helpers.h"
#include "ui/button.h"
#include "ui/focusgroup.h"
#include "ui/focusiterator.h"
#include "ui/framegroup.h"
#include "ui/hboxlayout.h"
#include "ui/imagewidget.h"
#include "ui/keytranslator.h"
#include "ui/root.h"
#include "ui/statictext.h"
#include "ui/window.h"

using widgettest::mouseEvent;
using widgettest::rawKeyEvent;

namespace {

// The tests put small widgets into a UIWindow, drive them by direct handleEvent calls or by a
// UiScript that runs the root's loop, and then check focus, commands, layout figures and pixels.
// FocusStage builds the row of buttons that the iterator tests share, and focus_cases holds the
// moves played on it. Pixel and text log checks need a redrawDirty first, since they look at what
// has been drawn. A test that adds its window to the root removes it again at the end, because the
// window is a local object the root must not keep. This helper searches the events a TestWidget
// has recorded for one command code.
bool sawCommand(const uitest::TestWidget& w, int code)
{
    for (const UIEvent& e : w.events) {
        if (e.type == ev_Command && e.code == code) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(UIKeyTranslator, ActsOnlyOnKeysNobodyTook)
{
    uitest::UiEnvironment env;
    const UIKeyTranslator::Entry table[] = {{27, cmd_Cancel}, {'q', 100}, {'q', 200}};
    for (bool someoneTakesEsc : {false, true}) {
        SCOPED_TRACE(someoneTakesEsc ? "a widget takes Esc" : "nobody takes Esc");
        UIWindow window("Keys", 0, 2, 5);
        // The translator gets a bare pointer and a count, so the 3 must follow the size of the
        // table.
        UIKeyTranslator translator(table, 3);
        uitest::TestWidget recorder(5);
        if (someoneTakesEsc) {
            // The argument is a mask with one bit for each event type. With only the ev_Key bit
            // set, the recorder consumes Esc but would still record a command if one came.
            recorder.setTakes(1 << ev_Key);
        }
        window.setExtent(GfxRect(50, 50, 200, 100));
        // The translator goes in ahead of the recorder on purpose: it refuses keys in the first
        // pass, so being first must not let it get in before a widget that wants the key.
        window.add(&translator);
        window.addAt(GfxRect(60, 80, 20, 20), &recorder);
        env.root().add(&window);

        uitest::UiScript script(env);
        // The check runs while the loop is fetching its next event, so the loop still needs an
        // event to return with after stop(1). The closing idle() supplies it.
        script.key(27).check([&](UIWidget*) { env.root().stop(1); }).idle();
        script.runRoot();
        // Untaken, Esc comes back to the recorder as cmd_Cancel; taken, it must leave no command
        // behind.
        EXPECT_EQ(sawCommand(recorder, cmd_Cancel), !someoneTakesEsc);
        env.root().remove(&window);
    }
}

TEST(UIKeyTranslator, LaterDuplicateWinsAndOnlyInTheSecondPass)
{
    uitest::UiEnvironment env;
    const UIKeyTranslator::Entry table[] = {{'q', 100}, {'q', 200}};
    UIKeyTranslator translator(table, 2);
    // Empties the queue first, so the counts below cover only what the translator posts.
    widgettest::takePosted();

    // The second argument tells the passes apart: false is the first, where widgets get their
    // chance, and true is the second, for keys left over. The same 'q' is refused in one and
    // turned into a command in the other.
    EXPECT_FALSE(translator.handleEvent(makeKeyEvent('q'), false));
    EXPECT_TRUE(widgettest::takePosted().empty());
    EXPECT_TRUE(translator.handleEvent(makeKeyEvent('q'), true));
    std::vector<UIEvent> posted = widgettest::takePosted();
    // Stops the test here if nothing was posted, since posted[0] would then be read from an empty
    // vector. A size of 1 also shows that the two entries for 'q' do not both fire.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].type, ev_Command);
    EXPECT_EQ(posted[0].code, 200);
    EXPECT_FALSE(translator.handleEvent(makeKeyEvent('r'), true));
    // 100 is a command the table can produce, but only key events are looked up, so a command
    // event is refused whatever its code.
    EXPECT_FALSE(translator.handleEvent(makeCommandEvent(100), true));

    UIWidgetInfo info;
    translator.getLayoutInfo(info);
    EXPECT_EQ(info.flags, UIWidgetInfo::wi_Ignored);
}

namespace {

// Five buttons with the ids 10 to 14, some disabled, some never made, and a focus iterator
// over them.
struct FocusStage {
    FocusStage(uitest::UiEnvironment& env, std::set<int> disabled, std::set<int> missing, int mode)
        : window("Focus", 0, 2, 5), iterator(10, 14, mode)
    {
        window.setExtent(GfxRect(50, 50, 400, 100));
        for (int id = 10; id <= 14; ++id) {
            // A missing id leaves a real gap: the position stays free and findById has no widget
            // for that number, unlike a disabled button, which exists but cannot be reached.
            if (missing.count(id) != 0) {
                continue;
            }
            // Each button has its own allocation, so its address stays valid for the window while
            // the vector grows.
            buttons.push_back(std::make_unique<UIButton>(id, "B", 0, bm_Signal));
            UIButton& b = *buttons.back();
            b.setState(st_Disabled, disabled.count(id) != 0);
            // Buttons are 30 wide and start 40 apart, so id 12 sits at x = 60 + 40 * 2 = 140, with
            // gaps of 10 between neighbours.
            window.addAt(GfxRect(60 + 40 * (id - 10), 80, 30, 25), &b);
        }
        window.add(&iterator);
        // From here on the root knows the window, so each user of the stage has to remove it from
        // the root before the stage goes out of scope.
        env.root().add(&window);
    }
    // Gives -1 when nothing has the focus, a value outside the ids in use, so a lost focus cannot
    // pass for a valid result.
    int focusedId() const
    {
        UIWidget* w = window.getFocusedChild();
        return w != nullptr ? w->getId() : -1;
    }

    // Members are destroyed in reverse order: the buttons go first, then the iterator, and the
    // window that holds them last. Keep this order when adding members.
    UIWindow window;
    UIFocusIterator iterator;
    std::vector<std::unique_ptr<UIButton> > buttons;
};

// One key press on a fresh stage. start must be a button that exists and is enabled, or the test
// stops before the key is sent. taken is separate from expected because a key can be consumed
// without moving the focus.
struct FocusCase {
    const char* what;
    std::set<int> disabled;
    std::set<int> missing;
    int start;
    int key;
    int expected;
    bool taken;
};

// Switches on each key group the table uses, so one stage setup serves all rows. The mask itself
// is tested further down with single groups.
const int all_groups = fi_LeftRight | fi_UpDown | fi_Tab | fi_Page | fi_HomeEnd;

// Arrows stop at the ends while Tab wraps round, and both pass over disabled and missing ids: with
// 12 disabled and 13 missing, Down from 11 lands on 14. Page keys go to the ends like Home and
// End. Modifiers are bits above the key code, so 0x10009 is Shift over 9, the Tab key. When no
// other button can take the focus, the key still counts as taken.
const FocusCase focus_cases[] = {
    {"Down skips the disabled 12", {12}, {}, 11, SDLK_DOWN, 13, true},
    {"Up skips the disabled 12", {12}, {}, 13, SDLK_UP, 11, true},
    {"Right", {12}, {}, 10, SDLK_RIGHT, 11, true},
    {"Left", {12}, {}, 11, SDLK_LEFT, 10, true},
    {"Down at the end does nothing", {12}, {}, 14, SDLK_DOWN, 14, true},
    {"Up at the start does nothing", {12}, {}, 10, SDLK_UP, 10, true},
    {"Tab wraps from the last", {12}, {}, 14, 9, 10, true},
    {"Shift+Tab wraps from the first", {12}, {}, 10, 0x10009, 14, true},
    {"Shift+Tab skips 12", {12}, {}, 13, 0x10009, 11, true},
    {"Home", {12}, {}, 13, SDLK_HOME, 10, true},
    {"Home with 10 disabled", {10, 12}, {}, 13, SDLK_HOME, 11, true},
    {"Ctrl+Home", {12}, {}, 13, 0x400116, 10, true},
    {"End", {12}, {}, 10, SDLK_END, 14, true},
    {"End with 14 disabled", {12, 14}, {}, 10, SDLK_END, 13, true},
    {"Ctrl+End", {12}, {}, 10, 0x400117, 14, true},
    {"PgUp", {12}, {}, 14, SDLK_PAGEUP, 10, true},
    {"PgDn", {12}, {}, 10, SDLK_PAGEDOWN, 14, true},
    {"a missing id is skipped", {12}, {13}, 11, SDLK_DOWN, 14, true},
    {"Tab over a missing last id", {}, {14}, 13, 9, 10, true},
    {"End with the last id missing", {}, {14}, 10, SDLK_END, 13, true},
    {"nothing left: Tab changes nothing", {10, 12}, {13, 14}, 11, 9, 11, true},
    {"nothing left: Down changes nothing", {10, 12}, {13, 14}, 11, SDLK_DOWN, 11, true},
    {"a key of no group", {12}, {}, 11, 'a', 11, false},
};

}  // namespace

TEST(UIFocusIterator, MoveTable)
{
    uitest::UiEnvironment env;
    for (const FocusCase& c : focus_cases) {
        SCOPED_TRACE(c.what);
        FocusStage stage(env, c.disabled, c.missing, all_groups);
        stage.window.findById(c.start)->requestFocus();
        // A start that did not take the focus would make the row meaningless, so this ends the
        // test.
        ASSERT_EQ(stage.focusedId(), c.start);
        EXPECT_EQ(stage.window.handleEvent(rawKeyEvent(c.key), false), c.taken);
        EXPECT_EQ(stage.focusedId(), c.expected);
        env.root().remove(&stage.window);
    }
}

TEST(UIFocusIterator, ShiftTabThroughTheLoop)
{
    uitest::UiEnvironment env;
    // Only the Tab group is on. From 13 the step back skips the disabled 12 and ends on 11.
    FocusStage stage(env, {12}, {}, fi_Tab);
    stage.window.findById(13)->requestFocus();

    // postKey would drop Shift from a code below 0x100; the event goes in as it is.
    postEvent(rawKeyEvent(0x10009));
    uitest::UiScript script(env);
    script.check([&](UIWidget*) { env.root().stop(1); }).idle();
    script.runRoot();
    EXPECT_EQ(stage.focusedId(), 11);
    env.root().remove(&stage.window);
}

TEST(UIFocusIterator, ModeMaskAndFocusOutsideTheRange)
{
    uitest::UiEnvironment env;
    FocusStage stage(env, {}, {}, fi_UpDown);
    stage.window.findById(11)->requestFocus();
    // Keys of a group outside the mask must come back untaken, so that other widgets can still use
    // them, and the focus must not move.
    EXPECT_FALSE(stage.window.handleEvent(rawKeyEvent(9), false)) << "Tab is not in the mask";
    EXPECT_FALSE(stage.window.handleEvent(rawKeyEvent(SDLK_RIGHT), false));
    EXPECT_EQ(stage.focusedId(), 11);

    // A focused widget outside the range: the iterator leaves the key alone.
    UIButton other(99, "O", 0, bm_Signal);
    stage.window.addAt(GfxRect(300, 120, 20, 20), &other);
    other.requestFocus();
    EXPECT_FALSE(stage.window.handleEvent(rawKeyEvent(SDLK_DOWN), false));
    EXPECT_EQ(stage.focusedId(), 99);
    EXPECT_TRUE(stage.iterator.hasState(st_Disabled));
    env.root().remove(&stage.window);
}

TEST(UIStaticText, StylesAndNeverFocused)
{
    uitest::UiEnvironment env;
    UIWindow window("Static", 0, 2, 5);
    // The numbers 0 to 3 are the styles with a look of their own; 7 is there to show what an
    // unknown style does.
    UIStaticText styles[] = {UIStaticText("zero", 0), UIStaticText("one", 1), UIStaticText("two", 2),
                             UIStaticText("three", 3), UIStaticText("odd", 7)};
    UIButton button(1, "B", 0, bm_Signal);
    window.setExtent(GfxRect(50, 50, 300, 200));
    for (int i = 0; i < 5; ++i) {
        window.addAt(GfxRect(60, 80 + 20 * i, 100, 16), &styles[i]);
    }
    window.addAt(GfxRect(200, 80, 20, 20), &button);
    env.root().add(&window);
    env.root().redrawDirty();

    // The button was added last, yet it has the focus, so the five texts before it were passed
    // over.
    EXPECT_EQ(window.getFocusedChild(), &button);
    struct Expect {
        const char* text;
        int slot;
        int color;
    };
    // Style 1 changes the font slot, 2 and 3 only the colour. The unknown 7 comes out like style
    // 0.
    const Expect expected[] = {
        {"zero", 0, 0}, {"one", 1, 0}, {"two", 0, 135}, {"three", 0, 15}, {"odd", 0, 0}};
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.text);
        const uitest::DrawnText* t = env.textLog().find(e.text);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->slot, e.slot);
        EXPECT_EQ(t->color, e.color);
    }

    UIWidgetInfo info;
    styles[1].getLayoutInfo(info);
    // "one" has three characters, each 7 pixels wide in font slot 1, which makes 21 by 14.
    EXPECT_EQ(info.prefWidth, 3 * 7);
    EXPECT_EQ(info.prefHeight, 14);
    EXPECT_EQ(info.flags, 0);
    env.root().remove(&window);
}

TEST(UIStaticText, WiderTextIsCutToTheWidget)
{
    uitest::UiEnvironment env;
    UIWindow window("Static", 0, 2, 5);
    UIStaticText text("abcdefghijkl", 0);
    window.setExtent(GfxRect(50, 50, 300, 100));
    window.addAt(GfxRect(60, 80, 40, 16), &text);
    env.root().add(&window);
    env.root().redrawDirty();
    // The log holds the text as drawn, so finding it under the shortened string shows the cut was
    // made before drawing.
    const uitest::DrawnText* t = env.textLog().find("abcde");
    ASSERT_NE(t, nullptr) << env.textLog().dump();
    // The widget covers x = 60 to 99, which makes 100 the first column outside. It must still show
    // the window's background.
    EXPECT_EQ(uitest::colorAt(100, 85), 2) << "nothing right of the widget";
    env.root().remove(&window);
}

TEST(UIImageWidget, PictureInASunkenFrameOnBlack)
{
    uitest::UiEnvironment env;
    // Same pixel format as the screen, because standard_colors holds values made for that format.
    Ptr<GfxPixmap> picture(new GfxPixmap(50, 10, *env.surface()->format));
    drawSolidBar(*picture, GfxRect(0, 0, 50, 10), standard_colors[4]);
    UIWindow window("Image", 0, 2, 5);
    UIImageWidget image(picture);
    // The braces matter: with round brackets this line would declare a function instead of a
    // widget.
    UIImageWidget empty{Ptr<GfxPixmap>()};
    window.setExtent(GfxRect(50, 50, 300, 150));
    window.addAt(GfxRect(60, 80, 30, 30), &image);
    window.addAt(GfxRect(100, 80, 30, 30), &empty);
    env.root().add(&window);
    env.root().redrawDirty();

    // The widget covers 60 to 89 across and 80 to 109 down, so these two points are its opposite
    // corners.
    EXPECT_EQ(uitest::colorAt(60, 80), 0) << "sunken: dark top left";
    EXPECT_EQ(uitest::colorAt(89, 109), 15) << "light bottom right";
    // The picture's top left 28 x 10 inside the frame, black below it.
    EXPECT_EQ(uitest::countColor(GfxRect(61, 81, 28, 10), 4), 28 * 10);
    // Row 100 lies below the picture, whose ten rows end at 90.
    EXPECT_EQ(uitest::colorAt(75, 100), 0);
    EXPECT_EQ(uitest::colorAt(115, 95), 0) << "no picture: black";

    UIWidgetInfo info;
    image.getLayoutInfo(info);
    EXPECT_EQ(info.flags, UIWidgetInfo::wi_Ignored);
    env.root().remove(&window);
}

TEST(UIFrameGroup, ChildrenInsideTheBorder)
{
    uitest::UiEnvironment env;
    UIWindow window("Frame", 0, 2, 5);
    UIFrameGroup frame(&UIHBoxLayout::instance0, 3);
    uitest::TestWidget child(1, 4);
    child.setLayoutInfo(40, 20, 40, 20);
    frame.add(&child);
    window.setExtent(GfxRect(50, 50, 300, 150));
    frame.setExtent(GfxRect(70, 90, 1, 1));
    // pack has to follow frame.add, as the size comes from the child: 40 + 2 * 3 = 46 wide and 20
    // + 2 * 3 = 26 high. The 1 by 1 extent before it only fixes the top left corner.
    frame.pack();
    window.add(&frame);
    env.root().add(&window);
    env.root().redrawDirty();

    EXPECT_EQ(frame.getExtent(), GfxRect(70, 90, 46, 26));
    EXPECT_EQ(child.getExtent(), GfxRect(73, 93, 40, 20));
    EXPECT_EQ(uitest::colorAt(70, 90), 0);
    // The last pixel of the frame: 70 + 46 - 1 and 90 + 26 - 1 both give 115.
    EXPECT_EQ(uitest::colorAt(115, 115), 15);
    EXPECT_EQ(uitest::colorAt(71, 91), 2) << "inside not filled: the window's background";
    env.root().remove(&window);
}

TEST(UIFocusGroup, KeysOnlyWhileFocusedAndAClickFocuses)
{
    uitest::UiEnvironment env;
    UIWindow window("Group", 0, 2, 5);
    UIButton outside(1, "O", 0, bm_Signal);
    UIFocusGroup group(2, 5);
    UIButton plus(3, "+", '+', bm_Signal);
    int fired = 0;
    struct Counter {
        int* n;
        void onFire(int) { ++*n; }
    } counter{&fired};
    // Counter holds a pointer to fired, so the test reads the count directly.
    plus.sig_fire.add(&counter, &Counter::onFire);

    window.setExtent(GfxRect(50, 50, 300, 150));
    window.addAt(GfxRect(60, 80, 25, 25), &outside);
    group.setExtent(GfxRect(100, 80, 35, 35));
    group.addAt(GfxRect(105, 85, 25, 25), &plus);
    window.add(&group);
    env.root().add(&window);
    env.root().redrawDirty();
    // The button outside was added first and the group must not have the focus yet; the key check
    // below would prove nothing otherwise.
    ASSERT_FALSE(group.hasState(st_Focused));
    EXPECT_EQ(uitest::colorAt(100, 80), 2) << "no outline while unfocused";

    // The '+' button would react to this key, but the unfocused group does not let it through.
    EXPECT_FALSE(window.handleEvent(makeKeyEvent('+'), false));
    EXPECT_EQ(fired, 0);

    // A click inside focuses the group (and reaches the button).
    EXPECT_TRUE(window.handleEvent(mouseEvent(117, 97, mb_Left), false));
    EXPECT_TRUE(group.hasState(st_Focused));
    // The button fires on release, so one full click raises the count to 1.
    window.handleEvent(mouseEvent(117, 97, 0), false);
    EXPECT_EQ(fired, 1);
    env.root().redrawDirty();
    EXPECT_EQ(uitest::colorAt(100, 80), 0) << "outline in role 5";
    EXPECT_EQ(uitest::colorAt(134, 114), 0);

    // The same key as before the click, now passed on because the group has the focus.
    EXPECT_TRUE(window.handleEvent(makeKeyEvent('+'), false));
    EXPECT_EQ(fired, 2);

    outside.requestFocus();
    env.root().redrawDirty();
    // Losing the focus has to trigger a redraw that puts the background back, at both corners.
    EXPECT_EQ(uitest::colorAt(100, 80), 2) << "outline erased";
    EXPECT_EQ(uitest::colorAt(134, 114), 2);
    env.root().remove(&window);
}
