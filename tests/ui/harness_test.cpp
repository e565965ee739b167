// The UI test harness itself: scripts and their watchdog, the layout check, the text log and
// the counting helpers, and the reset between environments.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "gfx/palette.h"
#include "tests/support/uiharness.h"
#include "ui/eventqueue.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "ui/window.h"

namespace {

using uitest::TestWidget;

// These tests check the tools that other UI tests rely on: UiScript, checkLayout, the text log,
// pixel reading, CountingCanvas and the clean start of a UiEnvironment. A script is built as a
// chain of steps and does nothing until run or runRoot, which feeds the steps to whatever asks for
// events. Where the harness itself is meant to fail, the failure is caught by
// EXPECT_NONFATAL_FAILURE or EXPECT_DEATH, so it counts as a pass. Environments share globals such
// as ui_root and ui_fonts, hence the last checks on what one leaves for the next.
TEST(UiHarness, ScriptFeedsEventsInOrderAroundPostedOnes)
{
    uitest::UiEnvironment env;
    UIWindow win("Script", 0, 2, 5);
    TestWidget recorder(1);
    win.setExtent(GfxRect(0, 0, 640, 480), true);
    win.addAt(GfxRect(10, 30, 100, 100), &recorder);
    env.root().add(&win);
    // All bits set: the recorder takes each type of event, so nothing else acts on the keys, the
    // command or the close request.
    recorder.setTakes(~0);

    int clockBefore = uitest::TestClock::now();
    uitest::UiScript script(env);
    // Steps run in this order. The final 'z' is still delivered after stop(9), because the check
    // runs inside the fetch for the next event and the loop only ends once that event is handled.
    script.key(km_Ctrl | 'x')
        .text("ab")
        .click(20, 40)
        .doubleClick(50, 60, mb_Right)
        .wheel(-2)
        .tick(3)
        .idle()
        .command(77)
        .check([&](UIWidget* top) {
            EXPECT_EQ(top, &win);
            postKey('p');  // posted by the program: taken after the script's next event
        })
        .close()
        .check([&](UIWidget*) { env.root().stop(9); })
        .key('z');
    EXPECT_EQ(script.runRoot(), 9);
    EXPECT_TRUE(script.isDone());
    // Only tick(3) moves the test clock, so the time does not depend on how fast the test runs.
    EXPECT_EQ(uitest::TestClock::now(), clockBefore + 3);

    std::vector<std::pair<int, int> > seen;  // (type, code)
    for (const UIEvent& e : recorder.events) {
        seen.emplace_back(e.type, e.code);
    }
    // For mouse events the code is the y position. click(20, 40) gives two events, press and
    // release; doubleClick(50, 60) gives four. wheel(-2) turns into two WheelDown keys and tick(3)
    // into three ticks.
    const std::vector<std::pair<int, int> > expected = {
        {ev_Key, km_Ctrl | 'x'}, {ev_Key, 'a'},       {ev_Key, 'b'},  {ev_Mouse, 40}, {ev_Mouse, 40},
        {ev_Mouse, 60},          {ev_Mouse, 60},      {ev_Mouse, 60}, {ev_Mouse, 60}, {ev_Key, key_WheelDown},
        {ev_Key, key_WheelDown}, {ev_Tick, 0},        {ev_Tick, 0},   {ev_Tick, 0},   {ev_Idle, 0},
        {ev_Command, 77},        {ev_Key, key_Close}, {ev_Key, 'p'},  {ev_Key, 'z'},
    };
    EXPECT_EQ(seen, expected);
    // The comparison above does not end the test on failure, so this protects the indexes up to 8.
    ASSERT_GE(recorder.events.size(), 9u);
    EXPECT_EQ(recorder.events[3].detail, uint32_t(mb_Left));
    EXPECT_EQ(recorder.events[4].detail, 0u);
    EXPECT_EQ(recorder.events[6].detail, 0u) << "the first release of a double click is a plain one";
    EXPECT_EQ(recorder.events[7].detail, uint32_t(mb_Right));
    EXPECT_EQ(recorder.events[8].detail, uint32_t(mb_DoubleClick));
    EXPECT_EQ(recorder.events[8].x, 50);
    env.root().remove(&win);
}

TEST(UiHarness, ScriptThatRunsOutFailsAndUnwinds)
{
    uitest::UiEnvironment env;
    UIWindow win("Endless dialog", 0, 2, 5);
    win.setExtent(GfxRect(0, 0, 200, 100), true);
    env.root().add(&win);
    bool unwound = false;
    // Nothing here stops the root's loop, so when the steps run out the script has to report the
    // failure and break out of run() itself.
    EXPECT_NONFATAL_FAILURE(
        {
            uitest::UiScript script(env);
            script.key('a').tick();
            script.run([&] {
                // Its destructor sets the flag, which shows that the stack was unwound properly
                // and local objects in the tested code were cleaned up.
                struct Flag {
                    bool& set;
                    ~Flag() { set = true; }
                } flag{unwound};
                env.root().run();
            });
        },
        "after the last step (step 2 of 2: tick(1)); topmost window: window \"Endless dialog\"");
    EXPECT_TRUE(unwound);

    // The opposite case: the code returns after fetching one event. 'a' is used, so two steps
    // remain and the next is 'b', 0x62.
    EXPECT_NONFATAL_FAILURE(
        {
            uitest::UiScript script(env);
            script.key('a').key('b').key('c');
            script.run([&] {
                UIEvent e;
                getEvent(e, false);
            });
        },
        "finished with 2 step(s) left; next is step 2 of 3: key(0x62)");
    env.root().remove(&win);
}

TEST(UiHarnessDeathTest, WatchdogEndsALoopThatNeverAsksForEvents)
{
    // In this style the child process starts the test program afresh instead of going on from a
    // plain fork, which is the sounder choice when threads are involved.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            uitest::UiEnvironment env;
            uitest::UiScript script(env);
            script.setTimeLimit(1);
            script.key('a');
            script.run([] {
                // Never asks for an event, so the script cannot notice it by running out of steps.
                // Only the time limit of one second can end it.
                for (;;) {
                    SDL_Delay(10);
                }
            });
        },
        "UiScript watchdog: the code under test is still running after 1 s \\(before the first step\\)");
}

TEST(UiHarness, ShotWritesThePicture)
{
    uitest::UiEnvironment env;
    std::string file = uitest::UiEnvironment::shotDir() + "/harness-shot.png";
    // Removes a picture from an earlier run, which would otherwise make the final check pass
    // without a new one.
    std::filesystem::remove(file);
    uitest::UiScript script(env);
    script.shot("harness-shot").check([](UIWidget*) { ui_root->stop(0); }).key(0);
    script.runRoot();
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(UiHarness, CheckLayoutNamesTheOffenders)
{
    uitest::UiEnvironment env;
    UIWindow win("Crooked", 0, 2, 5);
    UIGroup inner(3);
    TestWidget fits(1), sticksOut(2), empty(4);
    win.setExtent(GfxRect(10, 10, 200, 100), true);
    inner.setExtent(GfxRect(20, 40, 100, 50), true);
    fits.setExtent(GfxRect(20, 40, 100, 50), true);
    // inner reaches x = 119 and y = 89; this widget runs to 129 and 99, so it sticks out by 10
    // both ways, yet counts as one fault. It stays within the window.
    sticksOut.setExtent(GfxRect(110, 80, 20, 20), true);
    // Lies just outside inner's corner, but without any area it is not a fault.
    empty.setExtent(GfxRect(120, 90, 0, 0), true);
    win.add(&inner);
    inner.add(&fits);
    inner.add(&empty);
    EXPECT_TRUE(uitest::checkLayout(win));
    inner.add(&sticksOut);
    testing::AssertionResult result = uitest::checkLayout(win);
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("\"Crooked\" has 1 fault"), std::string::npos)
        << result.message();
    EXPECT_NE(std::string(result.message()).find("id = 2}"), std::string::npos) << result.message();

    UIWindow huge("Too big", 0, 2, 5);
    // One pixel wider than the 640 of the screen.
    huge.setExtent(GfxRect(0, 0, 641, 100), true);
    EXPECT_FALSE(uitest::checkLayout(huge));
}

TEST(UiHarness, TextLogAndScreenReading)
{
    uitest::UiEnvironment env;
    GfxContext ctx;
    ctx.font = ui_fonts[2].ptr();
    ctx.color = int(standard_colors[4]);
    ctx.textAlignX = 2;
    env.screen()->lock();
    outText(*env.screen(), ctx, 100, 50, "Right");
    env.screen()->unlock();
    const uitest::DrawnText* t = env.textLog().find("Right");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->slot, 2);
    EXPECT_EQ(t->color, 4);
    // Right alignment makes 100 the end of the text: five characters of 6 pixels start at 70, so
    // the box covers 70 to 99 and 50 to 61.
    EXPECT_EQ(t->x, 100 - 5 * 6);
    EXPECT_EQ(t->box, GfxRect(70, 50, 30, 12));
    EXPECT_TRUE(env.textLog().contains("igh"));
    // (99, 61) is the last pixel of the box and must hit; the next area starts at x = 100, one
    // column too far right, and must not.
    EXPECT_EQ(env.textLog().findIn(GfxRect(99, 61, 5, 5)).size(), 1u);
    EXPECT_TRUE(env.textLog().findIn(GfxRect(100, 50, 5, 5)).empty());
    EXPECT_GT(uitest::countColor(t->box, 4), 0);
    EXPECT_EQ(uitest::countColor(GfxRect(0, 0, 640, 480), 4), uitest::countColor(t->box, 4));
    EXPECT_EQ(uitest::colorAt(-1, 0), -1);

    UIWindow win("Counted", 0, 2, 5);
    TestWidget content(1, 9);
    win.setExtent(GfxRect(0, 0, 100, 100), true);
    win.addAt(GfxRect(10, 30, 20, 10), &content);
    uitest::CountingCanvas counter(*env.screen());
    counter.lock();
    content.draw(counter, nullptr);
    counter.unlock();
    EXPECT_EQ(counter.operations, 1);
    // One bar of 20 * 10 pixels. The canvas passes drawing on as well as counting it, as the check
    // on the screen shows.
    EXPECT_EQ(counter.barPixels, 200);
    EXPECT_EQ(uitest::countColor(GfxRect(10, 30, 20, 10), 9), 200);
}

TEST(UiHarness, EnvironmentsStartClean)
{
    {
        uitest::UiEnvironment env;
        // Left in the queue on purpose; the next environment must not see it.
        postKey('x');
        UIWindow win("Left over", 0, 2, 5);
        ASSERT_NE(ui_window_frame.ptr(), nullptr);
        EXPECT_EQ(getenv("HOME"), env.settingsDir());
    }
    EXPECT_EQ(ui_root.ptr(), nullptr);
    EXPECT_EQ(ui_fonts[0].ptr(), nullptr);
    EXPECT_EQ(ui_window_frame.ptr(), nullptr);
    uitest::UiOptions options;
    // Start-up has to wait, since the frame picture is deleted first.
    options.startGui = false;
    uitest::UiEnvironment env(options);
    EXPECT_FALSE(hasPendingEvents());
    std::filesystem::remove(env.resourceDir() + "/winblue.gfx");
    env.startGui();
    UIWindow win("Fresh", 0, 2, 5);
    EXPECT_EQ(ui_window_frame.ptr(), nullptr) << "the frame of the previous resource set is gone";
    EXPECT_TRUE(env.consoleLines().size() < 10u) << "only this environment's lines:\n" << env.consoleDump();
}

TEST(UiHarness, RealResourceSetWhenTheBuildHasIt)
{
    // The real set is made by the build and may be absent, which is a reason to skip and not to
    // fail.
    if (!uitest::UiEnvironment::realResourcesAvailable()) {
        GTEST_SKIP() << "the build has not made " << uitest::UiEnvironment::realResourceDir();
    }
    uitest::UiOptions options;
    options.resources = uitest::Resources::Real;
    uitest::UiEnvironment env(options);
    EXPECT_TRUE(env.usesRealResources());
    EXPECT_TRUE(env.hasConsoleLine(1, "5 fonts loaded")) << env.consoleDump();
    EXPECT_GT(ui_font_heights[0], 0);
}

}  // namespace
