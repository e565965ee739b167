// The scroll bar: arrows, thumb, plain track, a held arrow, and the multi-line text.
#include "ui/scrollbar.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/uiharness.h"
#include "tests/ui/widgetlib_helpers.h"
#include "ui/abstractbutton.h"
#include "ui/multilinestatic.h"
#include "ui/root.h"
#include "ui/standardlistbox.h"
#include "ui/stringlist.h"
#include "ui/window.h"

using widgettest::mouseEvent;

namespace {

// Height of one list row in pixels. The list gets 10 * LINE = 140 pixels, which the tests expect
// to come out as a page of 10.
constexpr int LINE = 14;

// A list of n items, 10 lines high, with a scroll bar of height 202 beside it (track inside
// 160 pixels high: 202 - 2 x 20 arrows - 2 frame pixels).
struct BarStage {
    // The order matters: the list is built from the filled items and the bar from the finished
    // list, since the bar settles its enabled or disabled look when it is made. The environment
    // has to outlive the stage, because the window is added to its root.
    BarStage(uitest::UiEnvironment& env, int n) : window("Bar", 0, 2, 5)
    {
        for (int i = 0; i < n; ++i) {
            items.add(i, "item");
        }
        list = std::make_unique<UIStandardListbox>(1, 10, 100, items);
        window.setExtent(GfxRect(50, 50, 300, 300));
        window.addAt(GfxRect(60, 80, 100, 10 * LINE), list.get());
        bar = std::make_unique<UIScrollbar>(*list);
        window.addAt(GfxRect(170, 80, 20, 202), bar.get());
        env.root().add(&window);
        env.root().redrawDirty();
    }
    // The bar goes before the list it was built on, and both go while the window and the items
    // still exist.
    ~BarStage()
    {
        bar.reset();
        list.reset();
    }

    // Declared first and so destroyed last: the list is built from these items.
    UIStringList items;
    UIWindow window;
    std::unique_ptr<UIStandardListbox> list;
    std::unique_ptr<UIScrollbar> bar;
};

// Inner track: x 171 to 188, y 101 to 260.
constexpr int TRACK_X = 180;
// 80 (top of the bar) + 20 (arrow) + 1 (frame pixel) = 101; the last track row is 101 + 160 - 1 =
// 260.
constexpr int TRACK_Y = 101;
constexpr int TRACK_H = 160;

}  // namespace

// Checks that the thumb's pixels match the visible part of a 40-line list at the start, at the end
// and in the middle.
TEST(UIScrollbar, ThumbFollowsTheList)
{
    uitest::UiEnvironment env;
    BarStage stage(env, 40);
    ASSERT_EQ(stage.list->getPage(), 10);
    EXPECT_EQ(stage.bar->getUpState(), 0);

    struct Case {
        int current;
        int top;
    };
    for (Case c : {Case{0, 0}, Case{39, 30}, Case{20, 20}}) {
        SCOPED_TRACE(c.current);
        stage.list->setCurrent(c.current, c.current == 20 ? -1 : 1);
        if (c.current == 20) {
            stage.list->setCurrent(29, 1);
            stage.list->setCurrent(20, -1);
        }
        ASSERT_EQ(stage.list->getTop(), c.top);
        env.root().redrawDirty();
        // The thumb covers the same share of the track as the page does of the list. Top 20 gives
        // start 20 * 160 / 40 = 80 and end 160 * 30 / 40 = 120.
        const int start = c.top * TRACK_H / 40;
        const int end = TRACK_H * (c.top + 10) / 40;
        // Thumb: raised frame, inside colour 65; the rest of the track colour 67.
        EXPECT_EQ(uitest::colorAt(TRACK_X, TRACK_Y + start), 15);
        // The end is exclusive, so the dark lower edge of the frame lies on the row before it.
        EXPECT_EQ(uitest::colorAt(TRACK_X, TRACK_Y + end - 1), 0);
        EXPECT_EQ(uitest::colorAt(TRACK_X, TRACK_Y + (start + end) / 2), 65);
        // At top 0 the thumb touches the upper end and there is no track above it to look at.
        if (start > 0) {
            EXPECT_EQ(uitest::colorAt(TRACK_X, TRACK_Y + start - 1), 67);
            EXPECT_EQ(uitest::colorAt(TRACK_X, TRACK_Y), 67);
        }
        // At top 30 the end is 160, the full track height, so nothing is left below the thumb.
        if (end < TRACK_H) {
            EXPECT_EQ(uitest::colorAt(TRACK_X, TRACK_Y + end), 67);
            EXPECT_EQ(uitest::colorAt(TRACK_X, TRACK_Y + TRACK_H - 1), 67);
        }
    }
}

// Eight items fit on a page of ten. Both arrows must be disabled and the track must be one flat
// colour without a thumb.
TEST(UIScrollbar, PlainTrackWhenEverythingFits)
{
    uitest::UiEnvironment env;
    BarStage stage(env, 8);
    EXPECT_EQ(stage.bar->getUpState(), st_Disabled);
    EXPECT_EQ(stage.bar->getDownState(), st_Disabled);
    EXPECT_EQ(uitest::countColor(GfxRect(171, TRACK_Y, 18, TRACK_H), 69), 18 * TRACK_H);
    // The arrows' glyphs in the disabled colour.
    int arrows = 0;
    for (const uitest::DrawnText& t : env.textLog().entries()) {
        if (t.text == "\x1E" || t.text == "\x1F") {
            ++arrows;
            EXPECT_EQ(t.color, 0);
        }
    }
    // One glyph per arrow, so the bar was drawn exactly once while the stage was set up.
    EXPECT_EQ(arrows, 2);
}

// Two extremes for the thumb arithmetic: a list with no lines, and a bar too short for its arrows.
// Drawing has to survive both.
TEST(UIScrollbar, EmptyListAndTinyBar)
{
    uitest::UiEnvironment env;
    BarStage stage(env, 0);
    // 30 pixels are less than the two 20-pixel arrows, so the formula for the inner track gives 30
    // - 40 - 2 = -12.
    stage.bar->setExtent(GfxRect(170, 80, 20, 30));
    env.root().redrawScreen();
    EXPECT_FALSE(stage.bar->handleEvent(widgettest::tickEvent(), false));
    SUCCEED();
}

TEST(UIScrollbar, HeldDownArrowScrollsALinePerTick)
{
    uitest::UiEnvironment env;
    BarStage stage(env, 100);
    UIScrollbar& bar = *stage.bar;
    ASSERT_EQ(stage.list->getPage(), 10);

    // Press on the down arrow and keep the button down.
    EXPECT_TRUE(bar.handleEvent(mouseEvent(180, 80 + 202 - 5, mb_Left), false));
    EXPECT_EQ(bar.getDownState(), st_Pressed | st_Selected);
    EXPECT_TRUE(bar.hasState(st_Selected));

    std::vector<int> tops;
    uitest::UiScript script(env);
    // The top can move from 0 to 100 - 10 = 90, so 90 ticks scroll and the last five must find the
    // list at its end. The top is recorded after every tick.
    for (int i = 0; i < 95; ++i) {
        script.tick().check([&](UIWidget*) { tops.push_back(stage.list->getTop()); });
    }
    script.check([&](UIWidget*) { env.root().stop(1); }).idle();
    script.runRoot();

    ASSERT_EQ(tops.size(), 95u);
    for (int i = 0; i < 90; ++i) {
        EXPECT_EQ(tops[i], i + 1) << "tick " << i + 1;
    }
    EXPECT_EQ(stage.list->getCurrent(), 99);
    EXPECT_EQ(tops[94], 90);

    // Released: the arrow is no longer pressed and ticks do nothing.
    EXPECT_TRUE(bar.handleEvent(mouseEvent(180, 80 + 202 - 5, 0), false));
    // An event without buttons is the release. The pointer is still on the arrow, so only the
    // pressed bit goes.
    EXPECT_EQ(bar.getDownState(), st_Selected);
    stage.list->setCurrent(0, -1);
    bar.handleEvent(widgettest::tickEvent(), false);
    EXPECT_EQ(stage.list->getTop(), 0);
}

TEST(UIScrollbar, HeldUpArrowFocusesTheListAndScrollsBack)
{
    uitest::UiEnvironment env;
    BarStage stage(env, 30);
    // A second widget that can hold the focus, so that its move to the list can be seen.
    uitest::TestWidget other(3);
    stage.window.addAt(GfxRect(200, 80, 20, 20), &other);
    stage.list->setCurrent(29, 1);
    other.requestFocus();
    ASSERT_EQ(stage.list->getTop(), 20);

    stage.bar->handleEvent(mouseEvent(180, 85, mb_Left), false);
    EXPECT_EQ(stage.bar->getUpState(), st_Pressed | st_Selected);
    // Each tick scrolls one line up, 20 to 17 in three, yet the bar reports the event as not
    // taken.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(stage.bar->handleEvent(widgettest::tickEvent(), false)) << "ticks are never taken";
    }
    EXPECT_EQ(stage.list->getTop(), 17);
    EXPECT_TRUE(stage.list->hasState(st_Focused));

    // Moving away releases the arrows; losing the selection too.
    EXPECT_TRUE(stage.bar->handleEvent(mouseEvent(180, 150, mb_Left), false));
    EXPECT_EQ(stage.bar->getUpState(), 0);
    // The result tells whether an arrow's state changed, so repeating the same position yields
    // false.
    EXPECT_FALSE(stage.bar->handleEvent(mouseEvent(180, 150, mb_Left), false)) << "nothing changed";
    stage.bar->handleEvent(mouseEvent(180, 85, mb_Left), false);
    // No mouse event reaches the bar here; losing the selection alone must let go of the arrow.
    stage.window.select(nullptr);
    EXPECT_EQ(stage.bar->getUpState(), 0);
}

TEST(UIScrollbar, DisabledLookStillScrolls)
{
    uitest::UiEnvironment env;
    BarStage stage(env, 5);
    // The look was fixed when the bar was made; items added later scroll all the same.
    stage.list->setCount(50);
    stage.bar->handleEvent(mouseEvent(180, 80 + 202 - 5, mb_Left), false);
    // The disabled bit is only a look: it stands beside the pressed bit, and the tick below still
    // scrolls.
    EXPECT_EQ(stage.bar->getDownState(), st_Disabled | st_Pressed | st_Selected);
    stage.bar->handleEvent(widgettest::tickEvent(), false);
    EXPECT_EQ(stage.list->getTop(), 1);

    UIWidgetInfo info;
    stage.bar->getLayoutInfo(info);
    EXPECT_EQ(info.flags, UIWidgetInfo::wi_GrowVert);
    EXPECT_EQ(info.minWidth, 20);
    EXPECT_EQ(info.minHeight, 60);
    EXPECT_EQ(info.prefHeight, 80);
}

TEST(UIMultilineStatic, WrapsOnceAndReportsItsHeight)
{
    uitest::UiEnvironment env;
    UIWindow window("Text", 0, 2, 5);
    // 8 pixels per character: "aaaa bbbb cccc" in 80 pixels gives two lines.
    UIMultilineStatic text(0, "aaaa bbbb cccc", 80, 4);
    EXPECT_TRUE(text.hasState(st_Disabled));
    // "aaaa bbbb" is 9 characters or 72 pixels and fits; with " cccc" it would be 14 characters or
    // 112 pixels, so the last word wraps.
    EXPECT_EQ(text.getNumLines(), 2);
    UIWidgetInfo info;
    text.getLayoutInfo(info);
    EXPECT_EQ(info.flags, 0);
    EXPECT_EQ(info.prefWidth, 80);
    EXPECT_EQ(info.prefHeight, 2 * 16);

    window.setExtent(GfxRect(50, 50, 300, 100));
    window.addAt(GfxRect(60, 80, 80, 32), &text);
    env.root().add(&window);
    env.root().redrawDirty();
    // Finding "cccc" as a text of its own shows that the second line is drawn separately, 16
    // pixels below the first: 80 + 16 = 96.
    const uitest::DrawnText* second = env.textLog().find("cccc");
    ASSERT_NE(second, nullptr) << env.textLog().dump();
    EXPECT_EQ(second->y, 96);
    EXPECT_EQ(second->color, 0);
    env.root().remove(&window);
}
