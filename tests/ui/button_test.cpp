// Push buttons: the four modes over keys, clicks and commands, disabled buttons, the face and
// the sizes.
#include "ui/button.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/support/uiharness.h"
#include "tests/ui/widgetlib_helpers.h"
#include "ui/root.h"
#include "ui/window.h"

using widgettest::mouseEvent;
using widgettest::StopRecorder;
using widgettest::takePosted;

namespace {

// Tests push buttons in two ways: by handing them events inside a window, and by calling
// drawButton and reading back pixels and logged text. For the event tests, ButtonStage nests a
// button in a StopRecorder group in a window, and an activation can show up in three places: the
// fire signal counted in fired, the posted events that takePosted drains, and the stop codes the
// group records. The tables list the expected outcome per case, and the tests loop over them with
// a new stage or a cleared text log each time. The UiEnvironment has to exist before a stage is
// shown, because show adds the window to its root.
constexpr int BUTTON_ID = 42;
constexpr int HOT_KEY = 'x';
// Spans x 120 to 180 and y 140 to 165, so the clicks at (150, 150) hit it. The point (300, 250)
// used by the drag test misses it but is still inside the window.
const GfxRect button_rect(120, 140, 60, 25);

// A window holding one button (inside a group that records stop codes) on the root.
struct ButtonStage {
    explicit ButtonStage(int mode) : window("Buttons", 0, 2, 5), button(BUTTON_ID, "Go", HOT_KEY, mode)
    {
        window.setExtent(GfxRect(100, 100, 300, 200));
        // Reads the extent back, so it has to follow the window's setExtent.
        group.setExtent(window.innerRect(window.getExtent()));
        window.add(&group);
        // The rectangle is in screen coordinates, not relative to the group; the colour checks
        // read pixels at the same button_rect.x and button_rect.y.
        group.addAt(button_rect, &button);
        button.sig_fire.add(this, &ButtonStage::onFire);
    }
    void show(uitest::UiEnvironment& env) { env.root().add(&window); }
    void onFire(int) { ++fired; }

    // Press and release in the middle of the button.
    bool click()
    {
        // Both results are stored before they are combined, so the release is sent even when the
        // press was refused. Writing the two calls directly into the && would skip it.
        bool down = button.handleEvent(mouseEvent(150, 150, mb_Left), false);
        bool up = button.handleEvent(mouseEvent(150, 150, 0), false);
        return down && up;
    }

    // Declared from the outside in. Members are destroyed in reverse order, so the button goes
    // first, then the group, then the window.
    UIWindow window;
    StopRecorder group;
    UIButton button;
    int fired = 0;
};

enum Stimulus { by_Key, by_Click, by_Command };

// One row of the mode table: what is done to a button of the given mode, and what must come out of
// it on each channel.
struct ModeCase {
    const char* what;
    int mode;
    Stimulus stimulus;
    // What handleEvent must return; for a click, press and release must both be taken.
    bool taken;
    bool fires;
    // When this is -1, the code and SDL type in the row are not looked at.
    int postedType;  // -1 nothing posted
    int postedCode;
    int postedSdlType;
    bool stops;
};

// Modes 1 and 2 each ignore one stimulus, namely the event they post themselves. A button that
// reacted to its own posted command or key would post it again when the event came back round. The
// sdlType column is 2 just for the key posted by a click; the key posted in answer to a command
// has 0.
const ModeCase mode_cases[] = {
    {"mode 0, hot key", bm_Signal, by_Key, true, true, -1, 0, 0, false},
    {"mode 0, click", bm_Signal, by_Click, true, true, -1, 0, 0, false},
    {"mode 0, own command", bm_Signal, by_Command, true, true, -1, 0, 0, false},
    {"mode 1, hot key posts the command", bm_Command, by_Key, true, true, ev_Command, BUTTON_ID, 0, false},
    {"mode 1, click posts the command", bm_Command, by_Click, true, true, ev_Command, BUTTON_ID, 0, false},
    {"mode 1 ignores its own command", bm_Command, by_Command, false, false, -1, 0, 0, false},
    {"mode 2 ignores its own hot key", bm_Key, by_Key, false, false, -1, 0, 0, false},
    {"mode 2, click posts the key as typed", bm_Key, by_Click, true, true, ev_Key, HOT_KEY, 2, false},
    {"mode 2, own command posts the key", bm_Key, by_Command, true, true, ev_Key, HOT_KEY, 0, false},
    {"mode 3, hot key stops", bm_Stop, by_Key, true, true, -1, 0, 0, true},
    {"mode 3, click stops", bm_Stop, by_Click, true, true, -1, 0, 0, true},
    {"mode 3, own command stops", bm_Stop, by_Command, true, true, -1, 0, 0, true},
};

// Applies one stimulus and returns whether the button took it. The events go straight to the
// button, not through the window or the event queue.
bool stimulate(ButtonStage& stage, Stimulus stimulus)
{
    switch (stimulus) {
        case by_Key:
            return stage.button.handleEvent(makeKeyEvent(HOT_KEY), false);
        case by_Click:
            return stage.click();
        case by_Command:
            return stage.button.handleEvent(makeCommandEvent(BUTTON_ID), false);
    }
    // Reached only with a value outside the three enumerators, since each case returns.
    return false;
}

}  // namespace

TEST(UIButton, ModeTable)
{
    uitest::UiEnvironment env;
    for (const ModeCase& c : mode_cases) {
        SCOPED_TRACE(c.what);
        ButtonStage stage(c.mode);
        stage.show(env);
        // Empties the queue after showing the window, so that the second takePosted sees just what
        // the stimulus posted.
        takePosted();

        EXPECT_EQ(stimulate(stage, c.stimulus), c.taken);
        EXPECT_EQ(stage.fired, c.fires ? 1 : 0);
        std::vector<UIEvent> posted = takePosted();
        if (c.postedType < 0) {
            EXPECT_TRUE(posted.empty());
        } else {
            // Has to be an ASSERT: the lines below index posted[0], which does not exist when the
            // queue is empty.
            ASSERT_EQ(posted.size(), 1u);
            EXPECT_EQ(posted[0].type, c.postedType);
            EXPECT_EQ(posted[0].code, c.postedCode);
            EXPECT_EQ(posted[0].sdlType, c.postedSdlType);
        }
        if (c.stops) {
            // The stop code is the button's own id, recorded exactly once.
            EXPECT_EQ(stage.group.stops, std::vector<int>{BUTTON_ID});
        } else {
            EXPECT_TRUE(stage.group.stops.empty());
        }
        // Takes this case's window off the root, so the next stage is not shown on top of it.
        env.root().remove(&stage.window);
    }
}

TEST(UIButton, DisabledButtonTakesNothing)
{
    uitest::UiEnvironment env;
    // Plain numbers stand for the modes, 0 for bm_Signal up to 3 for bm_Stop as in the mode
    // table's labels. A further mode is covered only if the bound is raised.
    for (int mode = 0; mode <= 3; ++mode) {
        SCOPED_TRACE(mode);
        ButtonStage stage(mode);
        stage.show(env);
        stage.button.setState(st_Disabled, true);
        for (Stimulus s : {by_Key, by_Click, by_Command}) {
            EXPECT_FALSE(stimulate(stage, s));
        }
        EXPECT_EQ(stage.fired, 0);
        // The queue was not drained after show, so showing and disabling the button must not post
        // anything either.
        EXPECT_TRUE(takePosted().empty());
        EXPECT_TRUE(stage.group.stops.empty());
        env.root().remove(&stage.window);
    }
}

TEST(UIButton, PostedKeyCarriesTheModifiersOfTheClick)
{
    uitest::UiEnvironment env;
    ButtonStage stage(bm_Key);
    // Sits beside the button in the same group and logs the events offered to it, which is how the
    // posted key is observed after its trip through the queue.
    uitest::TestWidget recorder(7);
    stage.group.addAt(GfxRect(250, 140, 20, 20), &recorder);
    stage.show(env);

    // The modifiers are global SDL state and must be set before the script clicks. One left and
    // one right key are used, and the test expects plain km_Shift and km_Ctrl for them.
    SDL_SetModState(SDLMod(KMOD_LSHIFT | KMOD_RCTRL));
    uitest::UiScript script(env);
    script.click(150, 150).check([&](UIWidget*) { env.root().stop(5); }).idle();
    EXPECT_EQ(script.runRoot(), 5);
    // Puts the global state back, or later tests would run with Shift and Ctrl held.
    SDL_SetModState(KMOD_NONE);

    EXPECT_EQ(stage.fired, 1);
    int keys = 0;
    for (const UIEvent& e : recorder.events) {
        if (e.type == ev_Key) {
            ++keys;
            EXPECT_EQ(e.code, HOT_KEY | km_Shift | km_Ctrl);
            EXPECT_EQ(e.sdlType, 2);
            EXPECT_EQ(e.detail, 0u);
        }
    }
    // Nobody takes the posted key, so both passes offer it.
    EXPECT_EQ(keys, 2);
}

TEST(UIButton, ReleaseElsewhereDoesNothing)
{
    uitest::UiEnvironment env;
    ButtonStage stage(bm_Signal);
    stage.show(env);

    EXPECT_TRUE(stage.button.handleEvent(mouseEvent(150, 150, mb_Left), false));
    EXPECT_TRUE(stage.button.hasState(st_Pressed));
    // Dragging off the button deselects it and drops the press.
    EXPECT_FALSE(stage.button.handleEvent(mouseEvent(300, 250, mb_Left), false));
    EXPECT_FALSE(stage.button.hasState(st_Pressed | st_Selected));
    // A release outside the button is not taken, while the one below, back inside it, is taken and
    // still does not fire: taking an event and firing are separate results.
    EXPECT_FALSE(stage.button.handleEvent(mouseEvent(300, 250, 0), false));
    // Coming back with the button up is a release without press.
    EXPECT_TRUE(stage.button.handleEvent(mouseEvent(150, 150, 0), false));
    EXPECT_EQ(stage.fired, 0);
}

TEST(UIButton, DisablingDropsThePressedLook)
{
    uitest::UiEnvironment env;
    ButtonStage stage(bm_Signal);
    stage.show(env);
    env.root().redrawDirty();

    ASSERT_TRUE(stage.button.handleEvent(mouseEvent(150, 150, mb_Left), false));
    // Draws the pressed look first, so that the raised frame checked further down proves a redraw
    // caused by disabling.
    env.root().redrawDirty();
    EXPECT_EQ(uitest::colorAt(button_rect.x, button_rect.y), 0) << "pressed: sunken frame";

    stage.button.setState(st_Disabled, true);
    EXPECT_FALSE(stage.button.hasState(st_Pressed | st_Selected));
    EXPECT_EQ(stage.group.getSelectedChild(), nullptr);
    // Without this, find could return the "Go" drawn before the button was disabled.
    env.textLog().clear();
    env.root().redrawDirty();
    EXPECT_EQ(uitest::colorAt(button_rect.x, button_rect.y), 15) << "raised again";
    EXPECT_EQ(uitest::colorAt(button_rect.x + 3, button_rect.y + 3), 25) << "plain face";
    const uitest::DrawnText* text = env.textLog().find("Go");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->color, 0);

    // The release that follows does nothing, and once enabled again the button works.
    EXPECT_FALSE(stage.button.handleEvent(mouseEvent(150, 150, 0), false));
    stage.button.setState(st_Disabled, false);
    EXPECT_TRUE(stage.click());
    EXPECT_TRUE(stage.button.hasState(st_Selected));
    EXPECT_EQ(stage.fired, 1);
}

// One row of the face table: state bits passed to drawButton, and the colours and text shift they
// must give.
struct LookCase {
    const char* what;
    int bits;
    int face;
    int corner;  // top left pixel: the frame's light or dark edge
    int textColor;
    // Shift of the text in pixels, applied to y as well as x.
    int textDx;
};

// Selection adds 1 to the face colour: 25 becomes 26, and 28 becomes 29 when highlighted. Pressing
// keeps the selected face but turns the corner from 15 to 0 and moves the text by one pixel.
const LookCase look_cases[] = {
    {"normal", 0, 25, 15, 69, 0},
    {"selected", st_Selected, 26, 15, 69, 0},
    {"highlighted", st_Highlight, 28, 15, 69, 0},
    {"highlighted and selected", st_Highlight | st_Selected, 29, 15, 69, 0},
    {"pressed", st_Pressed | st_Selected, 26, 0, 69, 1},
    {"disabled", st_Disabled, 25, 15, 0, 0},
};

TEST(UIButton, FaceTable)
{
    uitest::UiEnvironment env;
    const GfxRect r(200, 200, 60, 25);
    for (const LookCase& c : look_cases) {
        SCOPED_TRACE(c.what);
        env.textLog().clear();
        drawButton(*env.screen(), r, "Go", c.bits);
        EXPECT_EQ(uitest::colorAt(r.x, r.y), c.corner);
        EXPECT_EQ(uitest::colorAt(r.x + 2, r.y + 2), c.face);
        const uitest::DrawnText* text = env.textLog().find("Go");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->color, c.textColor);
        EXPECT_EQ(text->slot, 0);
        // Centred: 200 + 30 - 8, 200 + 12 - 8 with the 8 x 16 test font.
        EXPECT_EQ(text->x, 222 + c.textDx);
        EXPECT_EQ(text->y, 204 + c.textDx);
    }
}

TEST(UIButton, SmallButtonUsesTheSmallFont)
{
    uitest::UiEnvironment env;
    drawButton(*env.screen(), GfxRect(10, 10, 20, 15), "OK", st_Small);
    const uitest::DrawnText* text = env.textLog().find("OK");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->slot, 2);
}

TEST(UIButton, TextWiderThanTheButtonIsCut)
{
    uitest::UiEnvironment env;
    drawButton(*env.screen(), GfxRect(10, 10, 40, 25), "Much too long", 0);
    ASSERT_EQ(env.textLog().entries().size(), 1u);
    const uitest::DrawnText& text = env.textLog().entries()[0];
    // The text would need 13 * 8 = 104 pixels, but the button is 40 wide. One pixel stays free on
    // either side, which leaves 38 starting at x = 11.
    EXPECT_LE(text.box.w, 38);
    EXPECT_GE(text.x, 11);
    // Compares the pixel just left of the button with one below its bottom edge at y = 35, which
    // is background.
    EXPECT_EQ(uitest::colorAt(9, 20), uitest::colorAt(9, 40)) << "nothing drawn left of the button";
}

struct SizeCase {
    const char* text;
    bool small;
    int width;
    int height;
};

// The width is the text plus 15, or plus 8 when small, at 8 or 6 pixels per character. It is
// raised to the height if smaller: "X" gives 8 + 15 = 23, so 25, and small 6 + 8 = 14, so 15. An
// empty text is not raised and stays at 15.
const SizeCase size_cases[] = {
    {"X", false, 25, 25},        {"X", true, 15, 15}, {"OK", false, 2 * 8 + 15, 25},
    {"OK", true, 2 * 6 + 8, 15}, {"", false, 15, 25}, {"Cancel", false, 6 * 8 + 15, 25},
};

TEST(UIButton, SizeTable)
{
    uitest::UiEnvironment env;
    for (const SizeCase& c : size_cases) {
        SCOPED_TRACE(std::string(c.text) + (c.small ? " small" : ""));
        UIButton b(1, c.text, 0, bm_Signal);
        b.setState(st_Small, c.small);
        UIWidgetInfo info;
        b.getLayoutInfo(info);
        EXPECT_EQ(info.flags, 0);
        EXPECT_EQ(info.prefWidth, c.width);
        EXPECT_EQ(info.prefHeight, c.height);
        // The minimum equals the preferred size.
        EXPECT_EQ(info.minWidth, c.width);
        EXPECT_EQ(info.minHeight, c.height);
    }
}

// The button sits directly in the window here, with no recording group between, so its stop code
// ends the root's loop. A negative id must come back unchanged.
TEST(UIButton, StopsTheModalLoopWithItsId)
{
    uitest::UiEnvironment env;
    UIWindow window("Stop", 0, 2, 5);
    UIButton button(-1000, "OK", 13, bm_Stop);
    window.setExtent(GfxRect(100, 100, 200, 100));
    window.addAt(GfxRect(150, 150, 40, 25), &button);
    env.root().add(&window);

    uitest::UiScript script(env);
    script.click(160, 160);
    EXPECT_EQ(script.runRoot(), -1000);
    env.root().remove(&window);
}
