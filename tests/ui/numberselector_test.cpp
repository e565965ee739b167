// Number and decimal selectors: stepping keys, bounds, typed digits and the edit states.
#include "ui/numberselector.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/support/uiharness.h"
#include "tests/ui/widgetlib_helpers.h"
#include "ui/decimalselector.h"
#include "ui/event.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"

namespace {

using widgettest::key;
using widgettest::Stage;

struct ChangeCounter {
    void onChange(int) { ++count; }
    int count = 0;
};

struct StepCase {
    const char* what;
    int key;
    int expected;  // from 50 in 0..500, step 10
};

// Plain keys move by the step of 10 and Shift moves by 1. Ctrl moves ten steps, so 50 becomes 150,
// while 50 - 100 = -50 is held at 0. Alt goes straight to a bound.
TEST(UINumberSelector, StepKeys)
{
    const StepCase cases[] = {
        {"plus", '+', 60},
        {"right", 275, 60},
        {"minus", '-', 40},
        {"left", 276, 40},
        {"shift right", km_Shift + 275, 51},
        {"shift left", km_Shift + 276, 49},
        {"ctrl plus", km_Ctrl + '+', 150},
        {"ctrl right", km_Ctrl + 275, 150},
        {"ctrl minus", km_Ctrl + '-', 0},
        {"ctrl left", km_Ctrl + 276, 0},
        {"alt plus", km_Alt + '+', 500},
        {"alt right", km_Alt + 275, 500},
        {"alt minus", km_Alt + '-', 0},
        {"alt left", km_Alt + 276, 0},
    };
    uitest::UiEnvironment env;
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Selector and stage are new for each case, so neither the value nor the st_Selected
        // checked below can come from the case before.
        UINumberSelector sel(1, 0, 500, 10);
        Stage stage(sel);
        sel.setValue(50);
        EXPECT_TRUE(key(sel, c.key));
        EXPECT_EQ(sel.getValue(), c.expected);
        EXPECT_TRUE(sel.hasState(st_Selected));
    }
}

TEST(UINumberSelector, ValueStaysInsideItsBounds)
{
    uitest::UiEnvironment env;
    UINumberSelector sel(1, -5, 7, 3);
    Stage stage(sel);
    EXPECT_EQ(sel.getValue(), -5) << "starts at the minimum";
    sel.setValue(1000);
    EXPECT_EQ(sel.getValue(), 7);
    sel.setValue(INT_MIN);
    EXPECT_EQ(sel.getValue(), -5);
    // Ten steps of 3 would lead from -5 to 25, so the value stops at 7.
    key(sel, km_Ctrl + 275);
    EXPECT_EQ(sel.getValue(), 7);
    key(sel, '+');
    EXPECT_EQ(sel.getValue(), 7);

    // Near the ends of int the arithmetic does not wrap around.
    UINumberSelector wide(2, INT_MIN, INT_MAX, INT_MAX);
    // With a step of INT_MAX, one Ctrl press asks for ten times INT_MAX, which does not fit a
    // 32-bit int. Near either end even a single step overflows.
    Stage stage2(wide);
    wide.setValue(INT_MAX - 1);
    key(wide, km_Ctrl + 275);
    EXPECT_EQ(wide.getValue(), INT_MAX);
    key(wide, '+');
    EXPECT_EQ(wide.getValue(), INT_MAX);
    wide.setValue(INT_MIN + 1);
    // -2147483647 - 2147483647 is -4294967294. Wrapped to 32 bits that would be 2, a value inside
    // the bounds that a later clamp could not catch.
    key(wide, '-');
    EXPECT_EQ(wide.getValue(), INT_MIN);
    wide.stepDown(5);
    EXPECT_EQ(wide.getValue(), INT_MIN);
}

// The jump from 0 to 500 spans fifty steps but has to count as one change, so that listeners see
// no values in between.
TEST(UINumberSelector, AltRightRaisesOneChange)
{
    uitest::UiEnvironment env;
    UINumberSelector sel(1, 0, 500, 10);
    Stage stage(sel);
    ChangeCounter changes;
    sel.sig_change.add(&changes, &ChangeCounter::onChange);
    key(sel, km_Alt + 275);
    EXPECT_EQ(sel.getValue(), 500);
    EXPECT_EQ(changes.count, 1);
    key(sel, km_Alt + 275);
    EXPECT_EQ(changes.count, 1) << "no change, no signal";
}

TEST(UINumberSelector, OnlyAFocusedSelectorTakesKeys)
{
    uitest::UiEnvironment env;
    // The plain selector draws nothing and has no size; its decimal form has both.
    UIDecimalSelector sel(1, 0, 500, 10);
    Stage stage(sel);
    // Stage leaves the focus on the selector, which is why other tests can send keys at once. Here
    // it has to be moved away first.
    stage.other.requestFocus();
    EXPECT_FALSE(key(sel, '+'));
    EXPECT_EQ(sel.getValue(), 0);

    // A click focuses it; a click on the focused selector is left to others.
    UIEvent click;
    // In a mouse event x holds the column, code the row and detail the buttons. The point is one
    // pixel in from the selector's corner.
    click.type = ev_Mouse;
    click.x = sel.getExtent().x + 1;
    click.code = sel.getExtent().y + 1;
    click.detail = mb_Left;
    EXPECT_TRUE(sel.handleEvent(click, false));
    EXPECT_TRUE(sel.hasState(st_Focused));
    EXPECT_FALSE(sel.handleEvent(click, false));
    EXPECT_TRUE(key(sel, '+'));
    EXPECT_EQ(sel.getValue(), 10);
}

// The argument is the distance, not the step of 10 given to the constructor, and 0 counts as 1. So
// the value goes from 0 to 1, to 8 and back to 7.
TEST(UINumberSelector, StepHandlersUseTheSignalArgument)
{
    uitest::UiEnvironment env;
    UINumberSelector sel(1, 0, 500, 10);
    Stage stage(sel);
    sel.stepUp(0);
    EXPECT_EQ(sel.getValue(), 1);
    sel.stepUp(7);
    EXPECT_EQ(sel.getValue(), 8);
    sel.stepDown(0);
    EXPECT_EQ(sel.getValue(), 7);
    EXPECT_TRUE(sel.hasState(st_Selected));
}

// The first digit replaces the marked 42 with 7 and the next makes 7 x 10 + 5 = 75. A 9 would make
// 759, above 500, so the value stays, though the key still counts as handled.
TEST(UIDecimalSelector, TypedDigitsReplaceThenAppendWithinTheRange)
{
    uitest::UiEnvironment env;
    UIDecimalSelector sel(1, 0, 500, 1);
    Stage stage(sel);
    // The selector has to gain the focus after the value is set, because gaining it is what marks
    // the value.
    stage.other.requestFocus();
    sel.setValue(42);
    sel.requestFocus();
    EXPECT_EQ(sel.getEditState(), UIDecimalSelector::es_Marked);

    EXPECT_TRUE(key(sel, '7'));
    EXPECT_EQ(sel.getValue(), 7);
    EXPECT_TRUE(key(sel, '5'));
    EXPECT_EQ(sel.getValue(), 75);
    EXPECT_TRUE(key(sel, '9')) << "refused, but taken";
    EXPECT_EQ(sel.getValue(), 75);

    // Code 8 is backspace, which drops the last digit: 75 becomes 7, then 7 becomes 0. With no
    // digit left the state is cleared, and the next digit starts a new number.
    EXPECT_TRUE(key(sel, 8));
    EXPECT_EQ(sel.getValue(), 7);
    EXPECT_EQ(sel.getEditState(), UIDecimalSelector::es_Appending) << "75 had two digits";
    EXPECT_TRUE(key(sel, 8));
    EXPECT_EQ(sel.getValue(), 0);
    EXPECT_EQ(sel.getEditState(), UIDecimalSelector::es_Cleared);
    EXPECT_TRUE(key(sel, '3'));
    EXPECT_EQ(sel.getValue(), 3);
    EXPECT_EQ(sel.getEditState(), UIDecimalSelector::es_Appending);
}

// The state after backspace decides what the next digit does. While appending, the 2 joins the
// remaining 7 as 72; a marked 7 would have been replaced.
TEST(UIDecimalSelector, BackspaceOnTwoDigitsKeepsAppending)
{
    uitest::UiEnvironment env;
    UIDecimalSelector sel(1, 0, 500, 1);
    Stage stage(sel);
    sel.setValue(75);
    key(sel, 8);
    EXPECT_EQ(sel.getValue(), 7);
    EXPECT_EQ(sel.getEditState(), UIDecimalSelector::es_Appending);
    key(sel, '2');
    EXPECT_EQ(sel.getValue(), 72);
}

TEST(UIDecimalSelector, LongRunsOfDigitsAreRefusedNotWrapped)
{
    uitest::UiEnvironment env;
    UIDecimalSelector sel(1, 0, INT_MAX, 1);
    Stage stage(sel);
    key(sel, 8);  // into the cleared state, appending next
    // Going over a std::string leaves out the literal's closing zero character, which a loop over
    // the bare literal would send as a key.
    for (char c : std::string("2147483647")) {
        key(sel, c);
    }
    EXPECT_EQ(sel.getValue(), INT_MAX);
    // 21474836470 + d would wrap into the range in 32 bits.
    for (char c = '0'; c <= '9'; ++c) {
        key(sel, c);
        EXPECT_EQ(sel.getValue(), INT_MAX) << c;
    }
    sel.setValue(429496729);  // x 10 + 6 wraps to 0 in 32 unsigned bits
    // Ctrl+U switches to appending and keeps the value, so the 6 is joined to the number and meets
    // the range check instead of replacing it.
    key(sel, km_Ctrl + 'u');
    key(sel, '6');
    EXPECT_EQ(sel.getValue(), 429496729);
}

TEST(UIDecimalSelector, ClearingKeys)
{
    uitest::UiEnvironment env;
    UIDecimalSelector sel(1, 0, 500, 1);
    Stage stage(sel);
    stage.other.requestFocus();
    sel.setValue(42);

    // Delete clears only the marked value.
    sel.requestFocus();
    EXPECT_TRUE(key(sel, 127));
    EXPECT_EQ(sel.getValue(), 0);
    EXPECT_EQ(sel.getEditState(), UIDecimalSelector::es_Cleared);
    sel.setValue(42);
    // Once appending, Delete is still taken as a key but leaves the value alone, unlike for the
    // marked value above.
    key(sel, km_Ctrl + 'u');
    EXPECT_EQ(sel.getEditState(), UIDecimalSelector::es_Appending);
    EXPECT_TRUE(key(sel, 127));
    EXPECT_EQ(sel.getValue(), 42);

    EXPECT_TRUE(key(sel, km_Ctrl + 127));
    EXPECT_EQ(sel.getValue(), 0);
    EXPECT_EQ(sel.getEditState(), UIDecimalSelector::es_Cleared);
    sel.setValue(42);
    EXPECT_TRUE(key(sel, km_Ctrl + 'y'));
    EXPECT_EQ(sel.getValue(), 0);

    // The stepping keys still work.
    EXPECT_TRUE(key(sel, '+'));
    EXPECT_EQ(sel.getValue(), 1);
    // Losing the focus goes back to appending.
    stage.other.requestFocus();
    EXPECT_EQ(sel.getEditState(), UIDecimalSelector::es_Appending);
    EXPECT_FALSE(key(sel, '5'));
}

TEST(UIDecimalSelector, Drawing)
{
    uitest::UiEnvironment env;
    UIDecimalSelector sel(1, 0, 500, 1);
    Stage stage(sel);
    stage.other.requestFocus();
    sel.setValue(42);
    sel.requestFocus();
    const GfxRect e = sel.getExtent();
    // Pending repaints are worked off first, so that the log read below holds the output of
    // redraw(true) alone.
    ui_root->redrawDirty();

    // Marked: the value's box in the focused value colour (role 6 = colour 7 in the default
    // scheme), the text in role 10, then "_".
    env.textLog().clear();
    sel.redraw(true);
    const uitest::DrawnText* v = env.textLog().find("42");
    ASSERT_NE(v, nullptr) << env.textLog().dump();
    EXPECT_EQ(v->color, 2);
    EXPECT_GT(uitest::countColor(makeRect(e.x, e.y, 16, 16), 7), 0);
    const uitest::DrawnText* s = env.textLog().find("_");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->x, e.x + 16);
    EXPECT_EQ(s->color, 0);

    // Cleared: no value text.
    key(sel, km_Ctrl + 'y');
    env.textLog().clear();
    sel.redraw(true);
    EXPECT_FALSE(env.textLog().contains("0")) << env.textLog().dump();

    // Not focused: the value in role 0, no "_".
    sel.setValue(42);
    stage.other.requestFocus();
    env.textLog().clear();
    sel.redraw(true);
    v = env.textLog().find("42");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->color, 0);
    EXPECT_FALSE(env.textLog().contains("_"));
}

TEST(UIDecimalSelector, RightAlignedWithMaximum)
{
    uitest::UiEnvironment env;
    UIDecimalSelector sel(1, 0, 500, 1);
    sel.setState(st_RightAligned | st_ShowMax, true);
    UIWidgetInfo info;
    sel.getLayoutInfo(info);
    EXPECT_EQ(info.prefWidth, 10 * 8);
    EXPECT_EQ(info.prefHeight, 16);
    EXPECT_EQ(info.flags, 2);

    Stage stage(sel, 200);
    stage.other.requestFocus();
    sel.setValue(42);
    ui_root->redrawDirty();
    env.textLog().clear();
    sel.redraw(true);
    const GfxRect e = sel.getExtent();
    const uitest::DrawnText* suffix = env.textLog().find(" (max. 500)");
    ASSERT_NE(suffix, nullptr) << env.textLog().dump();
    // The suffix ends at the right edge, and the value ends where the suffix begins: 42 takes 2 x
    // 8 = 16 pixels, with no gap.
    EXPECT_EQ(suffix->x + suffix->box.w, e.getRight());
    const uitest::DrawnText* v = env.textLog().find("42");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->x + 16, suffix->x);
}

}  // namespace
