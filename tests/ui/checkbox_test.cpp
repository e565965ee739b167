// Check boxes and radio buttons: stepping values, the shared choice, pictures, focus outline,
// Space, and missing pictures.
#include "ui/checkbox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "ormund/observable.h"
#include "tests/support/uiharness.h"
#include "tests/ui/widgetlib_helpers.h"
#include "ui/radiobutton.h"
#include "ui/root.h"
#include "ui/window.h"

using widgettest::mouseEvent;

namespace {

// Clicks the middle of the picture of a check box or radio button at (x, y).
void clickAt(UIWidget& w, int x, int y)
{
    // The picture is 24 pixels square, so 12 is its middle. The second event has no mouse button
    // down, which makes it the release that completes the click.
    w.handleEvent(mouseEvent(x + 12, y + 12, mb_Left), false);
    w.handleEvent(mouseEvent(x + 12, y + 12, 0), false);
}

// Collects the number passed with each change signal, so the length of ids is also the count of
// signals.
struct ChangeCounter {
    void onChange(int id) { ids.push_back(id); }
    std::vector<int> ids;
};

}  // namespace

// Runs the same steps on a box with two states and one with three. Each activation lowers the
// value by one, and from 0 it wraps to the highest state.
TEST(UICheckbox, StepsDownThroughItsStates)
{
    uitest::UiEnvironment env;
    struct Case {
        int states;
        std::vector<int> values;
    };
    // The values after each activation; the starting 0 is not listed. With three states the box
    // goes from 0 to 2, then 1, 0 and 2 again.
    const Case cases[] = {{2, {1, 0, 1}}, {3, {2, 1, 0, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states);
        UIWindow window("Boxes", 0, 2, 5);
        UICheckbox box(9, "Option", 'o', c.states);
        window.setExtent(GfxRect(50, 50, 300, 100));
        window.addAt(GfxRect(60, 80, 150, 24), &box);
        env.root().add(&window);
        ChangeCounter counter;
        box.sig_change.add(&counter, &ChangeCounter::onChange);

        EXPECT_EQ(box.getValue(), 0);
        std::vector<int> seen;
        for (size_t i = 0; i < c.values.size(); ++i) {
            // Alternate clicks and the hot key; both act the same.
            if (i % 2 == 0) {
                clickAt(box, 60, 80);
            } else {
                EXPECT_TRUE(box.handleEvent(makeKeyEvent('o'), false));
            }
            seen.push_back(box.getValue());
        }
        EXPECT_EQ(seen, c.values);
        // One signal per activation, each carrying the box's id 9. The parentheses matter: they
        // build a vector of that many nines, while braces would make a list of two numbers.
        EXPECT_EQ(counter.ids, std::vector<int>(c.values.size(), 9));

        // Setting the value the box already has must stay silent.
        box.setValue(box.getValue());
        EXPECT_EQ(counter.ids.size(), c.values.size()) << "no signal without a change";
        env.root().remove(&window);
    }
}

// Watches the pixel at (72, 92), the middle of the picture at (60, 80), while the value goes
// through 0, 1 and 2 with a redraw after each change.
TEST(UICheckbox, ShowsTheValuesPictureAndBlankWhenMissing)
{
    uitest::UiEnvironment env;
    UIWindow window("Boxes", 0, 2, 5);
    UICheckbox box(1, "Three", 0, 3);
    window.setExtent(GfxRect(50, 50, 300, 100));
    window.addAt(GfxRect(60, 80, 150, 24), &box);
    env.root().add(&window);
    env.root().redrawDirty();

    // "cb1" has white ink, "cb2" blue; there is no "cb3", so value 2 leaves the box blank.
    EXPECT_EQ(uitest::colorAt(72, 92), 15);
    box.setValue(1);
    env.root().redrawDirty();
    EXPECT_EQ(uitest::colorAt(72, 92), 4);
    box.setValue(2);
    env.root().redrawDirty();
    EXPECT_EQ(uitest::colorAt(72, 92), 2);
    // Counts the picture area without its outline: 24 less one pixel on each side is 22. All 484
    // pixels must have the blank colour, not just the middle one.
    EXPECT_EQ(uitest::countColor(GfxRect(61, 81, 22, 22), 2), 22 * 22);
    env.root().remove(&window);
}

TEST(UICheckbox, SpaceActsOnlyWhenFocused)
{
    uitest::UiEnvironment env;
    UIWindow window("Boxes", 0, 2, 5);
    UICheckbox first(1, "First", 0, 2);
    UICheckbox second(2, "Second", 0, 2);
    window.setExtent(GfxRect(50, 50, 300, 100));
    window.addAt(GfxRect(60, 80, 150, 24), &first);
    window.addAt(GfxRect(60, 110, 150, 24), &second);
    env.root().add(&window);
    // The box added first has the focus once the window is on the root. The rest of the test
    // builds on that, hence the ASSERT.
    ASSERT_TRUE(first.hasState(st_Focused));

    // Neither box has a hot key, so focus alone decides who acts on Space. The unfocused box must
    // also leave the event untaken.
    EXPECT_FALSE(second.handleEvent(makeKeyEvent(' '), false));
    EXPECT_EQ(second.getValue(), 0);
    EXPECT_TRUE(first.handleEvent(makeKeyEvent(' '), false));
    EXPECT_EQ(first.getValue(), 1);

    // Clicking takes the focus; the outline follows it (black when focused, else colour 2).
    clickAt(second, 60, 110);
    EXPECT_TRUE(second.hasState(st_Focused));
    EXPECT_FALSE(first.hasState(st_Focused));
    env.root().redrawDirty();
    // The top left corner of each box is part of its outline.
    EXPECT_EQ(uitest::colorAt(60, 110), 0);
    EXPECT_EQ(uitest::colorAt(60, 80), 2);
    env.root().remove(&window);
}

TEST(UICheckbox, TextBesideThePictureCutToTheWidth)
{
    uitest::UiEnvironment env;
    UIWindow window("Boxes", 0, 2, 5);
    UICheckbox box(1, "A text far wider than the box", 0, 2);
    window.setExtent(GfxRect(50, 50, 300, 100));
    // 24 pixels for the picture leave 40 for the text, which is five characters of 8 pixels: "A
    // tex".
    window.addAt(GfxRect(60, 80, 24 + 40, 24), &box);
    env.root().add(&window);
    env.root().redrawDirty();

    // Guards the back() call below, which needs at least one entry.
    ASSERT_FALSE(env.textLog().findIn(GfxRect(84, 80, 40, 24)).empty());
    const uitest::DrawnText text = env.textLog().findIn(GfxRect(84, 80, 40, 24)).back();
    EXPECT_EQ(text.x, 84);
    EXPECT_EQ(text.y, 82);
    EXPECT_EQ(text.text, "A tex");
    EXPECT_EQ(text.color, 0);

    UIWidgetInfo info;
    box.getLayoutInfo(info);
    EXPECT_EQ(info.flags, UIWidgetInfo::wi_GrowHoriz);
    // The preferred width is that of the whole text, not of the cut one: 24 for the picture, 29
    // characters of 8 pixels, and 2 more, 258 in all.
    EXPECT_EQ(info.prefWidth, 24 + 29 * 8 + 2);
    EXPECT_EQ(info.prefHeight, 24);
    UICheckbox bare(2, "", 0, 2);
    bare.getLayoutInfo(info);
    // Without a text the extra 2 pixels go too, and just the picture is left.
    EXPECT_EQ(info.prefWidth, 24);
    env.root().remove(&window);
}

TEST(UIRadioButton, OneChoiceOfASharedValue)
{
    uitest::UiEnvironment env;
    // Declared before the buttons, so it is destroyed after them; both refer to this one object
    // for the current choice.
    Observable<int> value(1);
    ChangeCounter counter;
    value.sig_change.add(&counter, &ChangeCounter::onChange);

    UIWindow window("Radio", 0, 2, 5);
    // The last argument is the value this button stands for. It is chosen while the shared value
    // equals it, so changing the value switches one button on and the other off.
    UIRadioButton one(1, "One", '1', value, 1);
    UIRadioButton two(2, "Two", '2', value, 2);
    window.setExtent(GfxRect(50, 50, 300, 100));
    window.addAt(GfxRect(60, 80, 150, 24), &one);
    window.addAt(GfxRect(60, 110, 150, 24), &two);
    env.root().add(&window);
    env.root().redrawDirty();
    EXPECT_EQ(uitest::colorAt(72, 92), 4) << "chosen: radio2";
    EXPECT_EQ(uitest::colorAt(72, 122), 15) << "not chosen: radio1";

    // The chosen one clicked again changes nothing.
    clickAt(one, 60, 80);
    EXPECT_EQ(value.get(), 1);
    EXPECT_TRUE(counter.ids.empty());

    clickAt(two, 60, 110);
    EXPECT_EQ(value.get(), 2);
    // Exactly one signal for the click on the other button, and none from the earlier click on the
    // chosen one.
    EXPECT_EQ(counter.ids, std::vector<int>{2});
    EXPECT_TRUE(two.hasState(st_Focused));
    env.root().redrawDirty();
    EXPECT_EQ(uitest::colorAt(72, 92), 15);
    EXPECT_EQ(uitest::colorAt(72, 122), 4);

    // A change from elsewhere redraws every button on the value.
    value.set(1);
    // Checked before redrawDirty, since drawing is what uses up the pending mark. It may be on the
    // button itself or be noted at the window as a dirty child.
    EXPECT_TRUE(one.hasState(st_Dirty) || window.hasState(st_ChildDirty));
    env.root().redrawDirty();
    EXPECT_EQ(uitest::colorAt(72, 92), 4);
    EXPECT_EQ(uitest::colorAt(72, 122), 15);
    env.root().remove(&window);
}

// The inner scope destroys the button while the value lives on.
TEST(UIRadioButton, OutlivedValueDisconnects)
{
    uitest::UiEnvironment env;
    Observable<int> value(0);
    {
        UIRadioButton button(1, "One", 0, value, 1);
    }
    // The button's handler is gone with it; changing the value touches nothing.
    value.set(1);
    // There is no result to compare. The test is that the set call above returns without running a
    // handler on the destroyed button.
    SUCCEED();
}

TEST(UICheckbox, MissingPicturesLeaveTheBoxBlank)
{
    uitest::UiOptions options;
    // The GUI must not start yet: the picture files are removed first and startGui is called
    // afterwards, so that it comes up without them.
    options.startGui = false;
    uitest::UiEnvironment env(options);
    for (const char* name : {"cb1.gfx", "cb2.gfx", "radio1.gfx", "radio2.gfx"}) {
        std::remove((env.resourceDir() + "/" + name).c_str());
    }
    env.startGui();

    Observable<int> value(1);
    UIWindow window("Blank", 0, 2, 5);
    UICheckbox box(1, "Box", 0, 2);
    UIRadioButton radio(2, "Radio", 0, value, 1);
    window.setExtent(GfxRect(50, 50, 300, 100));
    window.addAt(GfxRect(60, 80, 150, 24), &box);
    window.addAt(GfxRect(60, 110, 150, 24), &radio);
    env.root().add(&window);
    env.root().redrawDirty();
    EXPECT_EQ(uitest::countColor(GfxRect(61, 81, 22, 22), 2), 22 * 22);
    // The radio button is blank although it is the chosen one, since value and its own number are
    // both 1.
    EXPECT_EQ(uitest::countColor(GfxRect(61, 111, 22, 22), 2), 22 * 22);

    // The box still works without pictures: its value changes and its text is drawn, while the
    // picture area stays blank.
    clickAt(box, 60, 80);
    EXPECT_EQ(box.getValue(), 1);
    env.root().redrawDirty();
    EXPECT_EQ(uitest::countColor(GfxRect(61, 81, 22, 22), 2), 22 * 22);
    EXPECT_TRUE(env.textLog().contains("Box"));
    env.root().remove(&window);
}
