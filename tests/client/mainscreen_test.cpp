// The main screen: the message log's lines and colours, the function-key buttons and picture,
// the General Configuration dialog and the battle list windows as they stand.
#include "client/mainscreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "client/battlelists.h"
#include "client/console.h"
#include "client/imagewidget.h"
#include "client/simplebutton.h"
#include "client/vcr/instantresult.h"
#include "game/vcrdb.h"
#include "gfx/draw.h"
#include "gfx/palette.h"
#include "ormund/holder.h"
#include "tests/client/client_helpers.h"
#include "ui/checkbox.h"
#include "util/config.h"
#include "util/console.h"
#include "zorq/zorqvcrdb.h"

using clienttest::KEY_ENTER;
using clienttest::KEY_ESC;
using clienttest::KEY_F2;
using clienttest::KEY_F3;
using clienttest::titleOf;

namespace {

// In a key list: the Cancel button's command in place of a key.
const int COMMAND_CANCEL = -1;

// The standard colour index that tests see for standard colour n (indices sharing a pixel value
// report the smallest).
int seen(int n)
{
    return uitest::colorIndexOf(standard_colors[n]);
}

// Returns the stored text, or "(none)" when get() reports no entry, so a missing setting can't be
// mistaken for a stored value.
std::string instantResultInSettings()
{
    simple_string value;
    return userConfig.get("vcr.instantresult", value) ? std::string(value.c_str()) : std::string("(none)");
}

}  // namespace

TEST(VelmorConsole, NewestLineAtTheBottomAndOlderOnesDarker)
{
    uitest::UiEnvironment env;
    // 280 pixels of 12-pixel lines: 23 lines and a strip of 4 at the top.
    const int lineHeight = ui_font_heights[2];
    // The strip checks further down use fixed numbers that hold only for this height: 280 - 23 *
    // 12 = 4.
    ASSERT_EQ(lineHeight, 12);
    const GfxRect area(0, 200, 640, 280);
    const int n = 280 / lineHeight;

    struct Case {
        const char* name;
        int lines;  // written after enough empty ones to fill the log
    };
    // With 23 rows, 30 lines overflow the area by 7, while 3 lines leave 20 rows empty.
    for (const Case& c : {Case{"more lines than fit", 30}, Case{"fewer lines than fit", 3}}) {
        SCOPED_TRACE(c.name);
        // The log is shared by both cases, so maxMessages empty lines push out whatever was
        // written before. Without them, rows above the 3 lines of the second case would show older
        // text.
        for (uint32_t i = 0; i < Console::maxMessages; ++i) {
            console().write(Console::Info, "");
        }
        for (int i = 0; i < c.lines; ++i) {
            console().write(Console::Info, simple_string(("line " + std::to_string(i)).c_str()));
        }
        // Colour 15 is neither black nor a text colour expected below, so a black pixel in the
        // area proves that the widget painted it.
        drawSolidBar(*env.screen(), GfxRect(0, 0, 640, 480), standard_colors[15]);
        // Both cases run in one environment, so texts drawn in the first must not be found in the
        // second.
        env.textLog().clear();

        VelmorConsole log;
        log.setExtent(area);
        env.root().add(&log);
        env.root().redrawDirty();

        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE("line " + std::to_string(i) + " from the bottom");
            // Row 0 is the bottom one: y = 200 + 280 - 12 = 468. Row 22 starts at 480 - 276 = 204,
            // just under the strip.
            const int y = area.y + area.h - (i + 1) * lineHeight;
            if (i < c.lines) {
                const uitest::DrawnText* t = env.textLog().find("line " + std::to_string(c.lines - 1 - i));
                ASSERT_NE(t, nullptr) << env.textLog().dump();
                EXPECT_EQ(t->y, y);
                EXPECT_EQ(t->x, 0);
                EXPECT_EQ(t->slot, 2);
                // The integer division darkens in steps: rows 0 to 2 use 31, row 3 uses 31 - 30 /
                // 23 = 30, and row 22 uses 31 - 220 / 23 = 22.
                EXPECT_EQ(t->color, seen(31 - (10 * i) / n));
            } else {
                // A line without text is a black field.
                EXPECT_EQ(uitest::countColor(GfxRect(0, y, 640, lineHeight), 0), 640 * lineHeight);
            }
        }
        // Only the newest n lines of 30 are shown; the oldest shown is the darkest.
        if (c.lines > n) {
            EXPECT_EQ(env.textLog().find("line " + std::to_string(c.lines - n - 1)), nullptr);
            EXPECT_EQ(env.textLog().find("line " + std::to_string(c.lines - n))->color, seen(22));
        }
        // The strip above the top line.
        EXPECT_EQ(uitest::countColor(GfxRect(0, 200, 640, 4), 0), 640 * 4);
        // The row just above the area keeps the fill colour, so the widget draws nothing there.
        EXPECT_EQ(uitest::colorAt(0, 199), 15);

        // Every new console line asks for a redraw.
        EXPECT_FALSE(log.hasState(st_Dirty));
        console().write(Console::Warning, "one more");
        // No event is processed between the write and this check, so the widget must be marked
        // during write() itself.
        EXPECT_TRUE(log.hasState(st_Dirty));
        env.root().remove(&log);
    }
}

TEST(VelmorConsole, StopsListeningWhenDestroyed)
{
    uitest::UiEnvironment env;
    {
        // Destroyed at the end of this block while still a child of the root and with the
        // environment alive. The test has no expectation of its own: it passes when the write
        // afterwards runs through.
        VelmorConsole log;
        log.setExtent(GfxRect(0, 0, 100, 100));
        env.root().add(&log);
    }
    // No handler of a destroyed widget may run.
    console().write(Console::Info, "after the log");
}

TEST(VelmorMainScreen, ButtonsStackAtTheRightEdgeAndThePictureIsOptional)
{
    uitest::UiEnvironment env;
    // Declared after env and so destroyed before it, while the root that holds the screen's
    // widgets still exists.
    ObjectHolder holder;
    buildMainScreen(holder);

    // Synthetic resources have no "vcr.zorq": log and three buttons only, the last button on top.
    std::vector<UIWidget*> children;
    for (UIWidget* w = env.root().getFirstChild(); w != nullptr; w = w->getNext()) {
        children.push_back(w);
    }
    ASSERT_EQ(children.size(), 4u);
    // The list runs from the topmost widget down, so the log, added first, comes last, and the F2
    // button is at index 2, F3 at 1 and F4 at 0.
    auto* log = dynamic_cast<VelmorConsole*>(children[3]);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->getExtent(), GfxRect(0, 200, 640, 280));

    const char* texts[] = {"F2 - Sound Config", "F3 - General Config", "F4 - Simulator"};
    const int keys[] = {283, 284, 285};
    const int width = uitest::synthetic_font_sizes[2].width;
    const int height = uitest::synthetic_font_sizes[2].height;
    for (int i = 0; i < 3; ++i) {
        auto* button = dynamic_cast<VelmorSimpleButton*>(children[size_t(2 - i)]);
        ASSERT_NE(button, nullptr);
        EXPECT_STREQ(button->getText().c_str(), texts[i]);
        EXPECT_EQ(button->getKey(), keys[i]);
        // The synthetic font has one width for all characters, so "F4 - Simulator" takes 14 widths
        // and starts at 640 - 14 * width.
        const int w = width * int(std::strlen(texts[i]));
        // Buttons are flush right with one free pixel row between them: y is 0, height + 1 and 2 *
        // height + 2.
        EXPECT_EQ(button->getExtent(), GfxRect(640 - w, i * (height + 1), w, height)) << texts[i];
    }

    // The buttons draw in colour 28, 30 while selected, on black.
    env.root().redrawScreen();
    const uitest::DrawnText* f3 = env.textLog().find("F3 - General Config");
    ASSERT_NE(f3, nullptr);
    EXPECT_EQ(f3->color, seen(28));
    // Only dirty widgets are redrawn below, so the new colour appears only if select() marks the
    // button dirty. Clearing the text log keeps the first drawing from being found again.
    children[1]->select();
    env.textLog().clear();
    env.root().redrawDirty();
    f3 = env.textLog().find("F3 - General Config");
    ASSERT_NE(f3, nullptr);
    EXPECT_EQ(f3->color, seen(30));
}

TEST(VelmorImageWidget, ShowsThePictureAtItsNaturalSizeAndIsLeftAloneByLayouts)
{
    uitest::UiEnvironment env;
    Ptr<GfxPixmap> picture = new GfxPixmap(30, 20, *env.surface()->format);
    drawSolidBar(*picture, GfxRect(0, 0, 30, 20), standard_colors[4]);
    VelmorImageWidget image(picture);
    // No extent was set, so this size comes from the picture alone.
    EXPECT_EQ(image.getExtent(), GfxRect(0, 0, 30, 20));
    UIWidgetInfo info;
    image.getLayoutInfo(info);
    EXPECT_EQ(info.flags, UIWidgetInfo::wi_Ignored);

    env.root().add(&image);
    env.root().redrawDirty();
    EXPECT_EQ(uitest::colorAt(0, 0), seen(4));
    // (29, 19) is the last pixel of the 30 x 20 picture; the next column and the next row must
    // still be background.
    EXPECT_EQ(uitest::colorAt(29, 19), seen(4));
    EXPECT_EQ(uitest::colorAt(30, 19), 0);
    EXPECT_EQ(uitest::colorAt(29, 20), 0);
    env.root().remove(&image);
}

TEST(VelmorGeneralConfiguration, OkStoresTheCheckBoxAndCancelChangesNothing)
{
    struct Case {
        const char* name;
        int start;
        std::vector<int> keys;
        int result;
        std::string stored;  // under vcr.instantresult afterwards
    };
    // The box starts from the setting and 'i' toggles it: from 1, 'i' and OK give 0 and store "0".
    // From 0, 'i' and Cancel leave both the variable and the stored text as they were.
    const Case cases[] = {
        {"OK after 'i'", 1, {'i', KEY_ENTER}, 0, "0"},
        {"OK unchanged", 0, {KEY_ENTER}, 0, "0"},
        {"Cancel after 'i'", 1, {'i', KEY_ESC}, 1, "(old)"},
        {"Cancel button", 0, {'i', COMMAND_CANCEL}, 0, "(old)"},
        // Any non-zero setting shows as on; OK stores what the box says.
        {"OK on 5", 5, {KEY_ENTER}, 1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uitest::UiEnvironment env;
        // A text that OK does not write, so finding it afterwards proves that the dialog stored
        // nothing.
        userConfig.set("vcr.instantresult", "(old)");
        vcr_instant_result = c.start;
        uitest::UiScript script(env);
        // Steps are only queued here and run once the dialog is open. This check comes before the
        // keys, so it sees the box in its starting state, already focused.
        script.check([&](UIWidget* top) {
            EXPECT_EQ(titleOf(top), "General Configuration");
            EXPECT_TRUE(uitest::checkLayout(*top));
            auto* box = dynamic_cast<UICheckbox*>(top->getFocusedWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->getValue(), c.start != 0 ? 1 : 0);
            EXPECT_STREQ(box->getText().c_str(), "Instant battle result");
        });
        for (int k : c.keys) {
            if (k == COMMAND_CANCEL) {
                script.command(cmd_Cancel);
            } else {
                script.key(k);
            }
        }
        script.run([] { runGeneralConfiguration(); });
        EXPECT_EQ(vcr_instant_result, c.result);
        EXPECT_EQ(instantResultInSettings(), c.stored);
    }
    // The variable is global and outlives the environment, so it gets a fixed value whichever case
    // ran last.
    vcr_instant_result = 1;
}

TEST(VelmorGeneralConfiguration, OkRedrawsTheWindowBelow)
{
    uitest::UiEnvironment env;
    uitest::TestWidget below;
    below.setExtent(GfxRect(10, 10, 50, 50));
    env.root().add(&below);
    // Clears the dirty state first, so that finding it set after the dialog can only be the
    // dialog's doing.
    env.root().redrawDirty();
    uitest::UiScript script(env);
    script.key(KEY_ENTER);
    script.run([] { runGeneralConfiguration(); });
    EXPECT_TRUE(below.hasState(st_Dirty));
    env.root().remove(&below);
    vcr_instant_result = 1;
}

TEST(VelmorBattleLists, EmptyListWindowEndsWithEscOrCloseAndPassesFunctionKeys)
{
    struct Case {
        const char* name;
        bool zorq;
        bool close;
    };
    for (const Case& c : {Case{"classic, ESC", false, false}, Case{"classic, close", false, true},
                          Case{"Zorq, ESC", true, false}, Case{"Zorq, close", true, true}}) {
        SCOPED_TRACE(c.name);
        uitest::UiEnvironment env;
        ObjectHolder holder;
        buildMainScreen(holder);
        // Both databases stay empty, so the window has to open and close without a single battle.
        GClassicVcrDatabase classic(vcrtype_Host);
        GZorqVcrDatabase zorq;

        uitest::UiScript script(env);
        script.check([](UIWidget* top) {
            EXPECT_EQ(titleOf(top), "Visual Combat Recorder");
            ASSERT_NE(top, nullptr);
            EXPECT_FALSE(top->hasState(st_Modal));
            EXPECT_TRUE(uitest::checkLayout(*top));
            EXPECT_NE(top->findById(cmd_Cancel), nullptr);
        });
        // Keys the list leaves reach the main screen's buttons.
        script.key(KEY_F3).check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "General Configuration"); });
        // ESC ends only the dialog on top; the list must be back before the next function key.
        script.key(KEY_ESC).check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Visual Combat Recorder"); });
        script.key(KEY_F2).check([](UIWidget* top) { EXPECT_EQ(titleOf(top), "Sound Setup"); });
        // This ESC closes Sound Setup. The list itself needs the ESC or close request that
        // follows.
        script.key(KEY_ESC);
        if (c.close) {
            script.close();
        } else {
            script.key(KEY_ESC);
        }
        // Starts as true so that the false expected below must come from the list function, for
        // ESC and close alike.
        bool result = true;
        script.run(
            [&] { result = c.zorq ? showZorqBattleList(zorq, 0) : showClassicBattleList(classic, 2); });
        EXPECT_FALSE(result);
        // The window is gone; the main screen stays.
        EXPECT_NE(dynamic_cast<VelmorSimpleButton*>(env.root().getFirstChild()), nullptr);
    }
}
