// Clicks that hit no widget: between the widgets of a window and outside every window. Nothing
// acts, nothing changes, nothing crashes.
#include <gtest/gtest.h>

#include "ormund/observable.h"
#include "tests/support/uiharness.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/radiobutton.h"
#include "ui/root.h"
#include "ui/scrollbar.h"
#include "ui/standardlistbox.h"
#include "ui/stringlist.h"
#include "ui/window.h"

namespace {

struct Signals {
    void onSignal(int) { ++count; }
    int count = 0;
};

}  // namespace

TEST(UIWidgetLibrary, StrayClicksDoNothing)
{
    uitest::UiEnvironment env;
    UIWindow window("Stray", 0, 2, 5);
    UIButton button(1, "Go", 'g', bm_Stop);
    UICheckbox box(2, "Box", 'b', 2);
    Observable<int> choice(1);
    UIRadioButton radio(3, "Radio", 'r', choice, 2);
    UIStringList items;
    for (int i = 0; i < 30; ++i) {
        items.add(i, "entry");
    }
    UIStandardListbox list(4, 5, 100, items);
    UIScrollbar bar(list);
    window.setExtent(GfxRect(100, 100, 400, 250));
    window.addAt(GfxRect(110, 130, 50, 25), &button);
    window.addAt(GfxRect(110, 170, 100, 24), &box);
    window.addAt(GfxRect(110, 200, 100, 24), &radio);
    window.addAt(GfxRect(250, 130, 100, 70), &list);
    window.addAt(GfxRect(350, 130, 20, 70), &bar);
    env.root().add(&window);

    Signals signals;
    button.sig_fire.add(&signals, &Signals::onSignal);
    box.sig_change.add(&signals, &Signals::onSignal);
    choice.sig_change.add(&signals, &Signals::onSignal);
    list.sig_activate.add(&signals, &Signals::onSignal);
    list.sig_menu.add(&signals, &Signals::onSignal);

    uitest::UiScript script(env);
    // Inside the window but on none of its widgets (the list's wider second-pass band starts
    // 8 pixels above it), right-clicks and double clicks included; then outside the window.
    script.click(200, 250)
        .doubleClick(230, 300)
        .click(300, 240, mb_Right)
        .click(380, 150)
        .click(20, 20)
        .doubleClick(600, 450)
        .click(639, 479, mb_Right)
        .check([&](UIWidget*) { env.root().stop(7); })
        .idle();
    EXPECT_EQ(script.runRoot(), 7);

    EXPECT_EQ(signals.count, 0);
    EXPECT_EQ(box.getValue(), 0);
    EXPECT_EQ(choice.get(), 1);
    EXPECT_EQ(list.getCurrent(), 0);
    EXPECT_FALSE(button.hasState(st_Pressed));
    EXPECT_EQ(bar.getUpState() | bar.getDownState(), 0);
    env.root().remove(&window);
}
