// The root and its modal loop, dispatch, repainting what windows uncover; windows and frames.
#include "ui/root.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/uiharness.h"
#include "ui/eventqueue.h"
#include "ui/gui.h"
#include "ui/hboxlayout.h"
#include "ui/window.h"

namespace {

using uitest::TestWidget;

// A window of the given place holding one test widget that fills its inner area.
struct TestWindow {
    // The window is given the address of content, so an instance has to stay where it was built.
    // The window of a copy would still refer to the first one's content.
    UIWindow window;
    TestWidget content;
    TestWindow(const char* title, const GfxRect& extent, int color = 4, int style = 2)
        : window(title, 0, style, 5), content(1, color)
    {
        window.setExtent(extent, true);
        window.addAt(window.innerRect(extent), &content);
    }
};

// add() puts a window on top of the earlier ones, and a UIWindow starts out modal. So the dialog
// is asked first, and what it leaves goes no further.
TEST(UIRoot, ModalWindowStopsKeysAndClicks)
{
    uitest::UiEnvironment env;
    TestWindow main("Main", GfxRect(0, 0, 640, 480));
    TestWindow dialog("Dialog", GfxRect(200, 150, 200, 100), 9);
    env.root().add(&main.window);
    env.root().add(&dialog.window);

    env.root().handleEvent(makeKeyEvent('k'), false);
    EXPECT_EQ(dialog.content.events.size(), 1u);
    EXPECT_TRUE(main.content.events.empty()) << "a key the modal dialog ignores stops there";

    UIEvent click;
    click.type = ev_Mouse;
    click.x = 10;
    click.code = 10;
    click.detail = mb_Left;
    EXPECT_FALSE(env.root().handleEvent(click, false));
    EXPECT_TRUE(main.content.events.empty()) << "a click outside the modal dialog does not reach below";

    // Without st_Modal the top window lets keys through, but not clicks on itself.
    dialog.window.setState(st_Modal, false);
    main.content.setTakes(1 << ev_Key);
    EXPECT_TRUE(env.root().handleEvent(makeKeyEvent('k'), false));
    EXPECT_EQ(main.content.events.size(), 1u);
    // (250, 200) lies in the dialog, which spans x 200 to 400 and y 150 to 250. Nobody takes the
    // click, but a window's area shields those below it from clicks, modal or not.
    click.x = 250;
    click.code = 200;
    EXPECT_FALSE(env.root().handleEvent(click, false));
    EXPECT_EQ(main.content.events.size(), 1u) << "the click was on the top window";
    click.x = 10;
    click.code = 10;
    // (10, 10) is on main's frame, outside its content, which starts at (9, 29). The content
    // records the click all the same, so being handed a click does not mean that it hit the
    // widget.
    env.root().handleEvent(click, false);
    EXPECT_EQ(main.content.events.size(), 2u) << "outside a non-modal window the click goes on";

    env.root().remove(&dialog.window);
    env.root().remove(&main.window);
}

TEST(UIRoot, CommandsReachOnlyTheTopmostWindow)
{
    uitest::UiEnvironment env;
    TestWindow main("Main", GfxRect(0, 0, 640, 480));
    TestWindow list("List", GfxRect(100, 100, 200, 100));
    // Made non-modal to show that modality is not what stops the command: it ends at the top
    // window even when nobody there takes it.
    list.window.setState(st_Modal, false);
    env.root().add(&main.window);
    env.root().add(&list.window);
    EXPECT_FALSE(env.root().handleEvent(makeCommandEvent(cmd_Next), false));
    EXPECT_EQ(list.content.events.size(), 1u);
    EXPECT_TRUE(main.content.events.empty());

    // Ticks and idle events go to every window until one takes them.
    UIEvent tick;
    tick.type = ev_Tick;
    EXPECT_FALSE(env.root().handleEvent(tick, false));
    EXPECT_EQ(main.content.events.size(), 1u);
    // Once the list's content takes ticks, main's count stays at 1: windows are asked from the top
    // down, and the first taker ends the round.
    list.content.setTakes(1 << ev_Tick);
    EXPECT_TRUE(env.root().handleEvent(tick, false));
    EXPECT_EQ(main.content.events.size(), 1u);
    env.root().remove(&list.window);
    env.root().remove(&main.window);
}

TEST(UIRoot, SecondPassOffersWhatNobodyTook)
{
    uitest::UiEnvironment env;
    TestWindow main("Main", GfxRect(0, 0, 640, 480));
    env.root().add(&main.window);
    uitest::UiScript script(env);
    script.key('z').check([&](UIWidget*) {
        // The loop offers the key first with secondPass false and, as no widget takes it, once
        // more with true. passes holds the flag of each call.
        ASSERT_EQ(main.content.passes.size(), 2u);
        EXPECT_FALSE(main.content.passes[0]);
        EXPECT_TRUE(main.content.passes[1]);
        env.root().stop(5);
    });
    script.key('y');  // taken by the loop after the check asked it to stop
    EXPECT_EQ(script.runRoot(), 5);
    env.root().remove(&main.window);
}

// Stops the loop with each command it gets; the last one wins.
struct Stopper : TestWidget {
    bool handleEvent(const UIEvent& event, bool secondPass) override
    {
        TestWidget::handleEvent(event, secondPass);
        if (event.type == ev_Command) {
            // stop() only notes a result. The handler runs on and the loop ends after it returns,
            // so for command 40 the second call replaces 40 with 41.
            stop(event.code);
            stop(event.code + 1);
            return true;
        }
        return false;
    }
};

TEST(UIRoot, StopTwiceReturnsTheSecondResult)
{
    uitest::UiEnvironment env;
    UIWindow win("Stop", 0, 2, 5);
    Stopper stopper;
    win.setExtent(GfxRect(0, 0, 100, 100), true);
    win.addAt(GfxRect(10, 30, 10, 10), &stopper);
    env.root().add(&win);
    uitest::UiScript script(env);
    script.command(40);
    EXPECT_EQ(script.runRoot(), 41);
    env.root().remove(&win);
}

// Redraws itself on every command; the loop paints only once no posted event waits.
struct Marker : TestWidget {
    int commands = 0;
    bool handleEvent(const UIEvent& event, bool secondPass) override
    {
        if (event.type == ev_Command) {
            ++commands;
            // This only asks for painting, which the loop does later. That is what lets ten
            // requests merge into one draw.
            requestRedraw();
            if (event.code == cmd_Ok) {
                stop(0);
            }
            return true;
        }
        return false;
    }
};

TEST(UIRoot, LoopRedrawsOnlyWhenNoPostedEventWaits)
{
    uitest::UiEnvironment env;
    UIWindow win("Burst", 0, 2, 5);
    Marker marker;
    win.setExtent(GfxRect(0, 0, 100, 100), true);
    win.addAt(GfxRect(10, 30, 10, 10), &marker);
    env.root().add(&win);
    int drawsBefore = marker.draws;
    // Posted before the loop starts, so that all ten wait in the queue together.
    for (int i = 0; i < 10; ++i) {
        postCommand(100 + i);
    }
    uitest::UiScript script(env);
    script.check([&](UIWidget*) {
        EXPECT_EQ(marker.commands, 10);
        EXPECT_EQ(marker.draws, drawsBefore + 1) << "ten posted commands, one redraw";
    });
    script.command(cmd_Ok);
    script.runRoot();
    env.root().remove(&win);
}

// Wants idle events and stops after a few.
struct IdleCounter : TestWidget {
    int idles = 0;
    bool handleEvent(const UIEvent& event, bool secondPass) override
    {
        // The order of the conditions matters: idles goes up only for an idle event on the first
        // pass, so other events do not bring the stop nearer.
        if (event.type == ev_Idle && !secondPass && ++idles == 3) {
            stop(7);
        }
        return event.type == ev_Idle;
    }
};

TEST(UIRoot, LoopPollsWhileAWidgetWantsIdleEvents)
{
    uitest::UiEnvironment env;
    UIWindow win("Idle", 0, 2, 5);
    IdleCounter counter;
    win.setExtent(GfxRect(0, 0, 100, 100), true);
    win.addAt(GfxRect(10, 30, 10, 10), &counter);
    // The wish is set on the content but the loop goes by the root's state, so it has to pass up
    // through the window on add() and be withdrawn on remove().
    counter.setState(st_WantIdle, true);
    env.root().add(&win);
    EXPECT_TRUE(env.root().hasState(st_WantIdle));
    // No script: SDL has nothing, and polling turns that into idle events.
    EXPECT_EQ(env.root().run(), 7);
    env.root().remove(&win);
    EXPECT_FALSE(env.root().hasState(st_WantIdle));
}

TEST(UIRoot, CloseThenOpenPaintsTheUncoveredAreaOnce)
{
    uitest::UiEnvironment env;
    TestWindow main("Main", GfxRect(0, 0, 640, 480), 4);
    TestWindow first("First", GfxRect(100, 100, 300, 200), 9);
    TestWindow second("Second", GfxRect(150, 120, 100, 80), 12);
    env.root().add(&main.window);
    env.root().add(&first.window);
    int mainDraws = main.content.draws;

    // Removing the top window only adds its area to the pending region. Painting at once would
    // draw main here and again after the next change; waiting lets one draw serve both.
    env.root().remove(&first.window);
    EXPECT_EQ(main.content.draws, mainDraws) << "removing the topmost window defers the repaint";
    EXPECT_FALSE(env.root().getPendingRegion().empty());
    env.root().add(&second.window);
    env.root().redrawDirty();
    EXPECT_EQ(main.content.draws, mainDraws + 1);
    EXPECT_TRUE(env.root().getPendingRegion().empty());
    // (110, 150) was inside the first window and is left of the second, which starts at x = 150.
    // (170, 160) is in the second window's content.
    EXPECT_EQ(uitest::colorAt(110, 150), 4) << "the uncovered area shows the window below";
    EXPECT_EQ(uitest::colorAt(170, 160), 12) << "the new window was not painted over";

    // Removing a window below others repaints its area at once, around the top one.
    TestWindow third("Third", GfxRect(300, 300, 100, 100), 12);
    env.root().add(&third.window);
    env.root().add(&first.window);  // now: first, third, second, main
    // No redrawDirty() follows before the pixels are read, so the repaint has to happen inside
    // remove(). (395, 395) was covered by the third window alone, with main below it.
    env.root().remove(&third.window);
    EXPECT_EQ(uitest::colorAt(395, 395), 4);
    EXPECT_EQ(uitest::colorAt(320, 290), 9) << "first stays on top";
    env.root().remove(&first.window);
    env.root().remove(&second.window);
    env.root().remove(&main.window);
    env.root().redrawDirty();
    EXPECT_EQ(uitest::colorAt(320, 240), 0) << "with no window the root shows colour 0";
}

TEST(UIRoot, LowerWindowsDrawAroundTheWindowsAbove)
{
    uitest::UiEnvironment env;
    TestWindow main("Main", GfxRect(0, 0, 640, 480), 4);
    TestWindow dialog("Dialog", GfxRect(200, 150, 200, 100), 9);
    env.root().add(&main.window);
    env.root().add(&dialog.window);
    // Main's content extends under the dialog, so its redraw has to leave out the dialog's area.
    main.content.requestRedraw();
    env.root().redrawDirty();
    EXPECT_EQ(uitest::colorAt(250, 200), 9) << "the dialog's content is not overdrawn";
    EXPECT_EQ(uitest::colorAt(20, 40), 4);

    // Moving the dialog repaints both places.
    env.root().alignWindow(&dialog.window, 0, 0, 10);
    EXPECT_EQ(dialog.window.getExtent().x, 10);
    EXPECT_EQ(dialog.window.getExtent().y, 10);
    // The dialog now spans x 10 to 210 and y 10 to 110, so (250, 200) shows main again.
    // alignWindow() does this repaint itself, without a redrawDirty().
    EXPECT_EQ(uitest::colorAt(250, 200), 4);
    EXPECT_EQ(uitest::colorAt(60, 60), 9);
    // 2 stands for the far end of an axis: x = 640 - 200 - 10 = 430 and y = 480 - 100 - 10 = 370.
    // Centring gives (640 - 200) / 2 = 220 and (480 - 100) / 2 = 190.
    env.root().alignWindow(&dialog.window, 2, 2, 10);
    EXPECT_EQ(dialog.window.getExtent(), GfxRect(430, 370, 200, 100));
    env.root().centerWindow(&dialog.window);
    EXPECT_EQ(dialog.window.getExtent(), GfxRect(220, 190, 200, 100));
    env.root().remove(&dialog.window);
    env.root().remove(&main.window);
}

// Opens a nested modal dialog on a command.
struct Opener : TestWidget {
    UIWindow* dialog = nullptr;
    int nestedResult = 0;
    bool handleEvent(const UIEvent& event, bool secondPass) override
    {
        if (event.type == ev_Command && event.code == 1) {
            ui_root->add(dialog);
            // The handler does not return until the dialog's loop has ended, so the outer loop
            // stands still meanwhile. The dialog is removed only after that, which makes main the
            // top window again.
            nestedResult = ui_root->run();
            ui_root->remove(dialog);
            return true;
        }
        if (event.type == ev_Command && event.code == 2) {
            stop(2);
            return true;
        }
        return false;
    }
};

// Ends the loop it runs in on ESC.
struct Escaper : TestWidget {
    bool handleEvent(const UIEvent& event, bool secondPass) override
    {
        if (event.type == ev_Key && event.code == 27) {
            // This ends the innermost loop only: run() in Opener returns cmd_Cancel, while the
            // outer loop goes on until command 2.
            stop(cmd_Cancel);
            return true;
        }
        return false;
    }
};

TEST(UIRoot, ScreenshotKeyWorksInNestedLoops)
{
    uitest::UiEnvironment env;
    UIWindow main("Main", 0, 2, 5);
    Opener opener;
    main.setExtent(GfxRect(0, 0, 640, 480), true);
    main.addAt(GfxRect(10, 30, 10, 10), &opener);
    UIWindow dialog("Dialog", 0, 2, 5);
    Escaper escaper;
    dialog.setExtent(GfxRect(100, 100, 200, 100), true);
    dialog.addAt(GfxRect(110, 130, 10, 10), &escaper);
    opener.dialog = &dialog;
    env.root().add(&main);

    // The steps cross both loops. Command 1 opens the dialog, and the steps up to key 27 are
    // played in its loop; the later ones run in the outer loop again.
    uitest::UiScript script(env);
    script.command(1)
        .key(km_Ctrl | km_Alt | 's')
        .check([&](UIWidget* top) {
            EXPECT_EQ(top, &dialog);
            EXPECT_TRUE(std::filesystem::exists(env.workDir() + "/file0001.bmp"));
        })
        .key(27)
        .check([&](UIWidget* top) {
            EXPECT_EQ(top, &main);
            EXPECT_EQ(opener.nestedResult, cmd_Cancel);
        })
        .key(km_Ctrl | km_Alt | 's')
        .command(2);
    EXPECT_EQ(script.runRoot(), 2);
    EXPECT_TRUE(std::filesystem::exists(env.workDir() + "/file0002.bmp"));
    EXPECT_TRUE(escaper.events.empty()) << "the root took the screenshot key";
    env.root().remove(&main);
}

TEST(UIRoot, QuitKeyPostsTheCloseRequest)
{
    uitest::UiEnvironment env;
    TestWindow main("Main", GfxRect(0, 0, 640, 480));
    env.root().add(&main.window);
    // The root takes the key itself and stops nothing: it posts key_Close, which then waits in the
    // queue like other input. The window's content is not asked.
    EXPECT_TRUE(env.root().handleEvent(makeKeyEvent(km_Ctrl | km_Alt | 'q'), true));
    ASSERT_TRUE(hasPendingEvents());
    UIEvent ev;
    getEvent(ev, true);
    EXPECT_EQ(ev.code, key_Close);
    EXPECT_TRUE(main.content.events.empty());
    env.root().remove(&main.window);
}

TEST(UIRoot, RootIsVisibleFocusedSelectedAndCoversTheScreen)
{
    uitest::UiEnvironment env;
    EXPECT_TRUE(env.root().hasState(st_Visible));
    EXPECT_TRUE(env.root().hasState(st_Focused));
    EXPECT_TRUE(env.root().hasState(st_Selected));
    EXPECT_EQ(env.root().getExtent(), GfxRect(0, 0, 640, 480));
    UIWidgetInfo info;
    env.root().getLayoutInfo(info);
    EXPECT_EQ(info.flags, UIWidgetInfo::wi_Ignored);

    TestWindow a("A", GfxRect(0, 0, 100, 100));
    TestWindow b("B", GfxRect(50, 50, 100, 100));
    env.root().add(&a.window);
    env.root().add(&b.window);
    EXPECT_EQ(env.root().getFirstChild(), &b.window);
    // Adding b takes the focus from a and passes it down to b's content; removing b hands it back
    // to a.
    EXPECT_TRUE(b.window.hasState(st_Focused | st_Selected));
    EXPECT_FALSE(a.window.hasState(st_Focused));
    EXPECT_TRUE(b.content.hasState(st_Focused));
    env.root().remove(&b.window);
    EXPECT_TRUE(a.window.hasState(st_Focused)) << "the next window takes the focus";
    env.root().remove(&a.window);
}

TEST(UIWindow, GeometryAndTitleWidth)
{
    uitest::UiEnvironment env;
    UIWindow win("A rather long window title", 0, 2, 5);
    // Each side loses 4 pixels of frame, the top 24, and a further 5 all round, which matches the
    // last constructor argument. So x is 10 + 4 + 5 = 19, y is 20 + 24 + 5 = 49, and the size
    // shrinks by 18 and 38. outerRect() undoes this exactly.
    EXPECT_EQ(win.innerRect(GfxRect(10, 20, 300, 200)), GfxRect(19, 49, 282, 162));
    EXPECT_EQ(win.outerRect(GfxRect(19, 49, 282, 162)), GfxRect(10, 20, 300, 200));
    TestWidget small(1);
    small.setLayoutInfo(20, 20, 20, 20);
    win.setLayout(&UIHBoxLayout::instance0);
    win.add(&small);
    win.pack();
    // The title has 26 characters. The contents alone would need only 20 + 18 = 38 pixels, so the
    // title decides the width.
    const int titleWidth = 26 * uitest::synthetic_font_sizes[0].width;
    EXPECT_EQ(win.getExtent().w, titleWidth + 6) << "a title wider than the contents widens the window";
    EXPECT_EQ(win.getExtent().h, 20 + 28 + 10);
    EXPECT_TRUE(win.hasState(st_Modal));
    EXPECT_EQ(small.getSkin(), &win.getWindowSkin());
}

TEST(UIWindow, FrameTitleAndBackground)
{
    uitest::UiEnvironment env;
    for (int style : {1, 2}) {
        SCOPED_TRACE(style);
        UIWindow win("Title", 0, style, 5);
        win.setExtent(GfxRect(100, 100, 200, 150), true);
        env.root().add(&win);
        EXPECT_EQ(uitest::colorAt(100, 100), 15) << "raised outline";
        EXPECT_EQ(uitest::colorAt(299, 249), 0);
        EXPECT_EQ(uitest::colorAt(103, 130), 0) << "sunken inner outline";
        EXPECT_EQ(uitest::colorAt(150, 200), style) << "the background is the style's colour";
        EXPECT_EQ(uitest::colorAt(101, 130), 97) << "the border is tiled with winblue";
        const uitest::DrawnText* title = env.textLog().find("Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->color, 15);
        EXPECT_EQ(title->slot, 0);
        // The window's middle is at 100 + 200 / 2 = 200. Five characters of 8 pixels make 40, so
        // the title starts at 180.
        EXPECT_EQ(title->x, 200 - 5 * 8 / 2) << "centred";
        EXPECT_EQ(title->y, 102);
        EXPECT_TRUE(uitest::checkLayout(win));
        env.root().remove(&win);
        // Without this, find() in the next pass could return the title drawn for this style.
        env.textLog().clear();
    }
}

TEST(UIWindow, MissingFrameTileFillsWithColour8)
{
    uitest::UiOptions options;
    // The start of the GUI is held back because the tile has to be gone before startGui() runs;
    // the environment has to exist first to give its resource directory.
    options.startGui = false;
    uitest::UiEnvironment env(options);
    std::filesystem::remove(env.resourceDir() + "/winblue.gfx");
    env.startGui();
    UIWindow win("Plain", 0, 2, 5);
    win.setExtent(GfxRect(0, 0, 200, 100), true);
    env.root().add(&win);
    EXPECT_EQ(uitest::colorAt(5, 10), 8);
    EXPECT_EQ(uitest::colorAt(1, 50), 8);
    EXPECT_EQ(uitest::colorAt(198, 50), 8);
    EXPECT_EQ(uitest::colorAt(50, 98), 8);
    env.root().remove(&win);
}

TEST(UIWindow, DrawWindowFrameFillsWhenAsked)
{
    uitest::UiEnvironment env;
    // This draws straight to the screen and not through the root's repainting, so the test has to
    // lock and unlock by itself.
    env.screen()->lock();
    drawWindowFrame(*env.screen(), GfxRect(10, 10, 100, 60), 9, "", true);
    env.screen()->unlock();
    // The frame takes 4 pixels at the sides and the bottom and 24 at the top, so 100 - 8 = 92 and
    // 60 - 28 = 32. A count equal to the whole area shows that the fill has no gaps.
    EXPECT_EQ(uitest::countColor(GfxRect(14, 34, 92, 32), 9), 92 * 32);
    // Tiny frames draw what fits and nothing outside.
    env.screen()->lock();
    drawWindowFrame(*env.screen(), GfxRect(300, 300, 3, 2), 9, "x", true);
    env.screen()->unlock();
    // A frame 3 wide from x = 300 ends at 302, so 303 is the first pixel beside it that has to
    // stay untouched.
    EXPECT_EQ(uitest::colorAt(303, 300), 0);
}

}  // namespace
