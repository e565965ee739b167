// The popup menu: unrolling per tick, staying on screen, choosing, cancelling, and the click
// outside that reaches the window below.
#include "ui/popupmenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/uiharness.h"
#include "tests/ui/widgetlib_helpers.h"
#include "ui/button.h"
#include "ui/root.h"
#include "ui/standardlistbox.h"
#include "ui/stringlist.h"
#include "ui/window.h"

namespace {

// Height of one list line in pixels. The menu is 4 pixels larger than its list both ways, so n
// lines give 14 * n + 4.
constexpr int LINE = 14;

UIStringList makeItems(int n)
{
    UIStringList items;
    for (int i = 0; i < n; ++i) {
        items.add(i, simple_string("Item ") + simple_string(std::to_string(i).c_str()));
    }
    return items;
}

}  // namespace

TEST(UIPopupMenu, GrowsOneLinePerTickAndStaysOnScreen)
{
    uitest::UiEnvironment env;
    UIStringList items = makeItems(20);
    UIStandardListbox list(1, 5, 80, items);
    std::vector<GfxRect> extents;
    auto record = [&](UIWidget* top) {
        ASSERT_NE(top, nullptr);
        extents.push_back(top->getExtent());
    };

    uitest::UiScript script(env);
    script.check(record);
    // One record before the first tick and one after each make 26. All 20 lines show after 19
    // ticks; the other six show that the growing stops.
    for (int i = 0; i < 25; ++i) {
        script.tick().check(record);
    }
    script.key(13);
    bool chosen = false;
    script.run([&] { chosen = doPopupMenu(list, 100, 300); });
    EXPECT_TRUE(chosen);

    ASSERT_EQ(extents.size(), 26u);
    EXPECT_EQ(extents[0], GfxRect(100, 300, 84, LINE + 4));
    for (size_t i = 1; i < extents.size(); ++i) {
        SCOPED_TRACE(i);
        // After i ticks i + 1 lines show. Twelve lines, 172 pixels, still fit below y = 300.
        // Thirteen take 186, so the menu moves up to 480 - 186 = 294, and with all 284 pixels it
        // sits at 196.
        const int expectedHeight = std::min(int(i + 1), 20) * LINE + 4;
        EXPECT_EQ(int(extents[i].h), expectedHeight);
        EXPECT_LE(extents[i].getBottom(), 480);
        EXPECT_EQ(extents[i].y, std::min(300, 480 - expectedHeight));
    }
}

TEST(UIPopupMenu, EnterChoosesEscCancels)
{
    uitest::UiEnvironment env;
    UIStringList items = makeItems(5);
    struct Case {
        int key;
        bool chosen;
    };
    for (Case c : {Case{13, true}, Case{27, false}}) {
        UIStandardListbox list(1, 5, 80, items);
        list.setCurrent(2, 1);
        uitest::UiScript script(env);
        script.tick(2).key(SDLK_DOWN).key(c.key);
        // Preset to the opposite of what is expected, so that the check cannot pass on the
        // starting value.
        bool chosen = !c.chosen;
        script.run([&] { chosen = doPopupMenu(list, 50, 50); });
        EXPECT_EQ(chosen, c.chosen);
        // Down moves the selection from 2 to 3 and Esc does not put it back, so the return value
        // is what tells a choice from a cancel.
        EXPECT_EQ(list.getCurrent(), 3);
        // The menu gives the list back without an owner and leaves no window behind. The caller
        // relies on this, as the list goes out of scope here.
        EXPECT_EQ(list.getOwner(), nullptr);
        EXPECT_EQ(env.root().getFirstChild(), nullptr);
    }
}

// At y = 52 + 42 + 5 = 99 the click is 5 pixels into the fourth line, which is index 3.
TEST(UIPopupMenu, ClickOnAnItemChoosesIt)
{
    uitest::UiEnvironment env;
    UIStringList items = makeItems(5);
    UIStandardListbox list(1, 5, 80, items);
    uitest::UiScript script(env);
    // Fully unrolled after 4 ticks: items at y = 52 + 14 * n.
    script.tick(4).click(90, 52 + 3 * LINE + 5);
    bool chosen = false;
    script.run([&] { chosen = doPopupMenu(list, 50, 50); });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(list.getCurrent(), 3);
}

TEST(UIPopupMenu, ClickOutsideClosesAndReachesTheWindowBelow)
{
    uitest::UiEnvironment env;
    UIWindow window("Below", 0, 2, 5);
    uitest::TestWidget target(9, 4);
    target.setTakes(1 << ev_Mouse);
    window.setExtent(GfxRect(300, 100, 200, 200));
    window.addAt(GfxRect(350, 150, 50, 50), &target);
    env.root().add(&window);

    UIStringList items = makeItems(5);
    UIStandardListbox list(1, 5, 80, items);
    uitest::UiScript script(env);
    // (370, 170) is to the right of the menu, which spans x 50 to 134, and inside the target,
    // which spans 350 to 400.
    script.tick(2)
        .click(370, 170)
        .check([&](UIWidget* top) {
            EXPECT_EQ(top, &window);
            env.root().stop(0);
        })
        .idle();
    bool chosen = true;
    script.run([&] {
        // Closing the menu ends only its own loop. A second one has to run for the events still to
        // come, until the check stops it.
        chosen = doPopupMenu(list, 50, 50);
        env.root().run();
    });
    EXPECT_FALSE(chosen);
    // The press that closed the menu, then the release.
    std::vector<UIEvent> clicks;
    for (const UIEvent& e : target.events) {
        if (e.type == ev_Mouse) {
            clicks.push_back(e);
        }
    }
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].detail & mb_Left, uint32_t(mb_Left));
    EXPECT_EQ(clicks[0].x, 370);
    EXPECT_EQ(clicks[1].detail & mb_Buttons, 0u);
    // The window is destroyed before env, so it has to be taken out of the root first.
    env.root().remove(&window);
}

TEST(UIPopupMenu, KeysOfTheWindowBelowWaitTillItCloses)
{
    uitest::UiEnvironment env;
    UIWindow window("Below", 0, 2, 5);
    UIButton quit(77, "X", 'x', bm_Stop);
    window.setExtent(GfxRect(300, 100, 200, 200));
    window.addAt(GfxRect(350, 150, 25, 25), &quit);
    env.root().add(&window);

    UIStringList items = makeItems(5);
    UIStandardListbox list(1, 5, 80, items);
    uitest::UiScript script(env);
    // The x arrives while the menu is on top, although the button below has it as its key. The Esc
    // after it then ends the menu.
    script.key('x').key(27);
    bool chosen = true;
    script.run([&] { chosen = doPopupMenu(list, 50, 50); });
    EXPECT_FALSE(chosen);
    env.root().remove(&window);
}

TEST(UIPopupMenu, EmptyListChoosesNothing)
{
    uitest::UiEnvironment env;
    UIStringList items;
    UIStandardListbox list(1, 5, 80, items);
    uitest::UiScript script(env);
    // With no items there is nothing to unroll, so ticks leave the menu one line high. Down, a
    // click inside that line and Enter find no item to choose.
    script.tick(3)
        .check([&](UIWidget* top) { EXPECT_EQ(int(top->getExtent().h), LINE + 4); })
        .key(SDLK_DOWN)
        .click(60, 55)
        .key(13);
    bool chosen = true;
    script.run([&] { chosen = doPopupMenu(list, 50, 50); });
    EXPECT_FALSE(chosen);
}
