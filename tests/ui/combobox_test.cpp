// The combo box: shown text, the popup list, stepping and the focus group with its buttons.
#include "ui/combobox.h"

#include <gtest/gtest.h>

#include "ormund/holder.h"
#include "tests/support/uiharness.h"
#include "tests/ui/widgetlib_helpers.h"
#include "ui/button.h"
#include "ui/event.h"
#include "ui/focusgroup.h"
#include "ui/gui.h"
#include "ui/listbox.h"
#include "ui/root.h"
#include "ui/stringlist.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"

namespace {

// Covers the combo box from its drawn text and its stepping keys to the popup list and the group
// that adds buttons around it. ComboStage supplies a list, a window that stacks its children, and
// a second widget that can hold the focus instead. A test adds its combo box to the window before
// calling show, because show packs the window and puts it on the root. The environment must
// outlive the stage, whose destructor still uses ui_root. Popups run inside script.run, with the
// keys queued beforehand.
struct ComboStage {
    ComboStage() : window("Test", 0, 2, 5), other(7)
    {
        list.add(1, "Alpha");
        list.add(2, "Beta");
        // The ids have a gap, so 3 and 4 are values without an entry.
        list.add(5, "Gamma");
        window.setLayout(&UIVBoxLayout::instance5);
        other.setLayoutInfo(100, 10, 100, 10);
    }
    void show()
    {
        window.add(&other);
        window.pack();
        ui_root->add(&window);
    }
    ~ComboStage() { ui_root->remove(&window); }

    UIStringList list;
    UIWindow window;
    uitest::TestWidget other;
};

using widgettest::key;

// Finds the list box in an open popup, whose top widget is a container with the list as its first
// child. Gives null when top is null, is no container, or starts with some other widget, so
// callers assert on the result.
UIListbox* popupList(UIWidget* top)
{
    auto* frame = dynamic_cast<UIWidgetContainer*>(top);
    return frame != nullptr ? dynamic_cast<UIListbox*>(frame->getFirstChild()) : nullptr;
}

TEST(UIComboBox, ShowsTheEntryTextOrTheNumber)
{
    uitest::UiEnvironment env;
    ComboStage stage;
    UIComboBox combo(1, 0, 10, stage.list);
    stage.window.add(&combo);
    stage.show();
    // Moves the focus away from the combo box, because its text colour depends on it: 0 here, 6
    // once it is focused.
    stage.other.requestFocus();

    combo.setValue(2);
    // Cleared before each redraw, so that find cannot return a text drawn for an earlier value.
    env.textLog().clear();
    combo.redraw(true);
    const uitest::DrawnText* t = env.textLog().find("Beta");
    ASSERT_NE(t, nullptr) << env.textLog().dump();
    EXPECT_EQ(t->color, 0);

    // 3 lies within the bounds but has no entry, so the number itself is shown.
    combo.setValue(3);
    env.textLog().clear();
    combo.redraw(true);
    EXPECT_NE(env.textLog().find("3"), nullptr) << env.textLog().dump();

    combo.requestFocus();
    env.textLog().clear();
    combo.redraw(true);
    t = env.textLog().find("3");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->color, 6) << "focused";

    UIWidgetInfo info;
    combo.getLayoutInfo(info);
    EXPECT_EQ(info.flags, 2);
    // Room for the longest entries, "Alpha" and "Gamma" with five characters of 8 pixels, plus 20:
    // 60 in all.
    EXPECT_EQ(info.prefWidth, 5 * 8 + 20);
    EXPECT_EQ(info.prefHeight, 16);
}

// The steps follow the numbers, not the list. The value goes 0, 1, 2, then with Alt straight to
// the upper bound 10, past the entry 5, and back to 0. Neither bound has an entry.
TEST(UIComboBox, StepsByOneAndAltReachesTheBoundWithoutEntry)
{
    uitest::UiEnvironment env;
    ComboStage stage;
    UIComboBox combo(1, 0, 10, stage.list);
    stage.window.add(&combo);
    stage.show();
    EXPECT_TRUE(key(combo, '+'));
    EXPECT_EQ(combo.getValue(), 1);
    EXPECT_TRUE(key(combo, 275));
    EXPECT_EQ(combo.getValue(), 2);
    EXPECT_TRUE(key(combo, km_Alt + 275));
    EXPECT_EQ(combo.getValue(), 10);
    EXPECT_TRUE(key(combo, km_Alt + '-'));
    EXPECT_EQ(combo.getValue(), 0);
}

TEST(UIComboBox, PopupOpensOnTheCurrentEntryAndEscKeepsTheValue)
{
    uitest::UiEnvironment env;
    ComboStage stage;
    UIComboBox combo(1, 0, 10, stage.list);
    stage.window.add(&combo);
    stage.show();
    combo.setValue(5);
    uitest::UiScript script(env);
    script
        .check([](UIWidget* top) {
            UIListbox* box = popupList(top);
            ASSERT_NE(box, nullptr);
            // This is the position in the list, not the id: the value 5 belongs to "Gamma", the
            // third entry.
            EXPECT_EQ(box->getCurrent(), 2);
        })
        .key(273)  // Up, onto "Beta"
        .key(27);
    // The popup is opened inside run so that the queued steps play while it is up. The cursor has
    // moved to "Beta" by the time Esc arrives, and the value must still be 5.
    script.run([&] { showPopup(combo, combo.getExtent().x, combo.getExtent().y); });
    EXPECT_EQ(combo.getValue(), 5);
}

TEST(UIComboBox, ChoiceIsClampedToTheBounds)
{
    uitest::UiEnvironment env;
    ComboStage stage;
    UIComboBox combo(1, 0, 4, stage.list);
    stage.window.add(&combo);
    stage.show();
    uitest::UiScript script(env);
    script.key(274).key(274).key(13);  // down to "Gamma" (5)
    script.run([&] { showPopup(combo, 10, 10); });
    // The chosen id 5 is above the upper bound 4, so the box ends at 4 and not at the entry's id.
    EXPECT_EQ(combo.getValue(), 4);

    // 4 has no entry, so the list opens on its first; choosing an entry inside the bounds takes
    // its id; an empty list chooses nothing.
    uitest::UiScript second(env);
    second
        .check([](UIWidget* top) {
            ASSERT_NE(popupList(top), nullptr);
            EXPECT_EQ(popupList(top)->getCurrent(), 0);
        })
        .key(274)
        .key(13);
    second.run([&] { showPopup(combo, 10, 10); });
    // From "Alpha" at position 0, one step down reaches "Beta", whose id 2 is within the bounds
    // and is taken as it is.
    EXPECT_EQ(combo.getValue(), 2);

    UIStringList empty;
    // This box is in no window; showPopup gets its position from the arguments.
    UIComboBox none(2, 0, 4, empty);
    uitest::UiScript third(env);
    third.key(13);
    third.run([&] { showPopup(none, 10, 10); });
    EXPECT_EQ(none.getValue(), 0);
}

TEST(UIComboBox, ButtonsInAFocusGroup)
{
    uitest::UiEnvironment env;
    ComboStage stage;
    ObjectHolder holder;
    UIComboBox combo(1, 0, 10, stage.list);
    // Returns the combo box it was given, while the box itself now belongs to a focus group inside
    // the window.
    EXPECT_EQ(addComboBoxWithButtons(stage.window, &combo, holder), &combo);
    stage.show();

    auto* group = dynamic_cast<UIFocusGroup*>(combo.getOwner());
    ASSERT_NE(group, nullptr);
    // The expected children in order. The null entry marks the place of the combo box, which is
    // compared by address instead of by text.
    const char* texts[] = {"-", nullptr, "\x1D", "+"};
    int i = 0;
    for (UIWidget* w = group->getFirstChild(); w != nullptr; w = w->getNext(), ++i) {
        // Stops before texts is read past its end, should the group have more than four children.
        // The check after the loop catches fewer.
        ASSERT_LT(i, 4);
        if (texts[i] == nullptr) {
            EXPECT_EQ(w, &combo);
        } else {
            auto* b = dynamic_cast<UIButton*>(w);
            ASSERT_NE(b, nullptr);
            EXPECT_STREQ(b->getText().c_str(), texts[i]);
        }
    }
    EXPECT_EQ(i, 4);
    EXPECT_TRUE(uitest::checkLayout(stage.window));
    // The group's inset of 5, the first button's 25 and a gap of 5 put the box 35 pixels from the
    // group's left edge.
    EXPECT_EQ(combo.getExtent().x, group->getExtent().x + 5 + 25 + 5) << "inset 5, after the \"-\" button";

    // Not focused: the group keeps its keys from the buttons.
    stage.other.requestFocus();
    // The same key sent to the same window steps the value below, once the combo box has the
    // focus.
    EXPECT_FALSE(stage.window.handleEvent(makeKeyEvent('+'), false));
    EXPECT_EQ(combo.getValue(), 0);
    combo.requestFocus();
    EXPECT_TRUE(group->hasState(st_Focused));
    EXPECT_TRUE(combo.hasState(st_Focused));
    EXPECT_TRUE(stage.window.handleEvent(makeKeyEvent('+'), false));
    EXPECT_EQ(combo.getValue(), 1);
    EXPECT_TRUE(stage.window.handleEvent(makeKeyEvent('-'), false));
    EXPECT_EQ(combo.getValue(), 0);

    // Tab opens the popup at the combo box; Enter takes the entry there.
    uitest::UiScript script(env);
    script
        .check([&](UIWidget* top) {
            EXPECT_EQ(top->getExtent().x, combo.getExtent().x);
            EXPECT_EQ(top->getExtent().y, combo.getExtent().y);
        })
        .key(274)
        .key(13);
    // The value is 0 again at this point and has no entry, so the list opens on "Alpha". One step
    // down and Enter give 2.
    script.run([&] { stage.window.handleEvent(makeKeyEvent(9), false); });
    EXPECT_EQ(combo.getValue(), 2);
}

}  // namespace
