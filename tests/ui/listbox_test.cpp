// List boxes: the current item and inaccessible items, keys, mouse, partial redraw, fitting to
// the screen, the standard list with type-ahead, and the string list.
#include "ui/listbox.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/uiharness.h"
#include "tests/ui/widgetlib_helpers.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "ui/standardlistbox.h"
#include "ui/stringlist.h"
#include "ui/window.h"

using widgettest::mouseEvent;
using widgettest::rawKeyEvent;

namespace {

// The synthetic list font is 14 pixels high.
constexpr int LINE = 14;

// A list box that records what it is asked to draw and which items it is asked about.
class RecordingListbox : public UIListbox {
   public:
    // The numbers for the base are id 7, 10 preferred lines and a width of 100. The object
    // receives its own signals, connected in the body, so whatever the base constructor does is
    // not counted.
    RecordingListbox(int count, std::set<int> inaccessible = {})
        : UIListbox(7, 10, 100, count), m_inaccessible(std::move(inaccessible))
    {
        sig_change.add(this, &RecordingListbox::onChange);
        sig_activate.add(this, &RecordingListbox::onActivate);
        sig_menu.add(this, &RecordingListbox::onMenu);
    }
    // first and end are lines of the visible page, end not included, and not item numbers: with
    // the list scrolled to item 15 a full redraw still asks for 0 to 10. The range is recorded
    // before drawing, one entry per call.
    void drawItems(GfxCanvas& can, int first, int end) override
    {
        ranges.emplace_back(first, end);
        for (int line = first; line < end; ++line) {
            drawItem(can, 0, line, simple_string("item"));
        }
    }
    // The index is noted before the answer is given, so tests can check that the list does not ask
    // about an item outside 0 to count - 1.
    bool isAccessible(int index) override
    {
        asked.push_back(index);
        return m_inaccessible.count(index) == 0;
    }
    void onChange(int) { ++changes; }
    void onActivate(int) { ++activations; }
    void onMenu(int) { ++menus; }

    std::vector<std::pair<int, int> > ranges;
    std::vector<int> asked;
    int changes = 0;
    int activations = 0;
    int menus = 0;

   private:
    std::set<int> m_inaccessible;
};

// A window with the list box at (60, 80), 100 wide and `lines` lines high, on the root.
struct ListStage {
    // Positions passed to addAt are screen coordinates, not offsets in the window. The stage does
    // not take the window off the root again; each test does that itself before its list goes out
    // of scope.
    ListStage(uitest::UiEnvironment& env, UIListbox& list, int lines = 10) : window("List", 0, 2, 5)
    {
        window.setExtent(GfxRect(50, 50, 300, 300));
        window.addAt(GfxRect(60, 80, 100, lines * LINE), &list);
        env.root().add(&window);
    }
    UIWindow window;
};

// The list is first brought to start, then setCurrent(position, direction) is the call under test;
// expected is the item that is current afterwards.
struct CurrentCase {
    const char* what;
    int count;
    std::set<int> inaccessible;
    int start;
    int position;
    int direction;
    int expected;
};

// The wanted position is first clamped into the list. If that item is inaccessible, the search
// goes on in the given direction and turns round at the end of the list: from 0 backwards there is
// nothing, so it goes forwards to 1; from 4 forwards it comes back to 3. When no item is
// accessible the current one stays.
const CurrentCase current_cases[] = {
    {"0 inaccessible: forwards to 1", 5, {0, 2}, 3, 0, +1, 1},
    {"4 itself", 5, {0, 2}, 1, 4, +1, 4},
    {"2 backwards to 1", 5, {0, 2}, 4, 2, -1, 1},
    {"2 forwards to 3", 5, {0, 2}, 4, 2, +1, 3},
    {"0 backwards turns at the start", 5, {0, 2}, 4, 0, -1, 1},
    {"last inaccessible forwards turns at the end", 5, {4}, 0, 4, +1, 3},
    {"beyond the end is clamped", 5, {}, 0, 99, +1, 4},
    {"below 0 is clamped", 5, {}, 3, -5, -1, 0},
    {"none accessible: nothing moves", 5, {0, 1, 2, 3, 4}, 0, 3, +1, 0},
    {"one inaccessible item", 1, {0}, 0, 0, -1, 0},
    {"empty list", 0, {}, 0, 3, +1, 0},
};

}  // namespace

TEST(UIScrollable, SetCurrentTable)
{
    uitest::UiEnvironment env;
    for (const CurrentCase& c : current_cases) {
        SCOPED_TRACE(c.what);
        RecordingListbox list(c.count, c.inaccessible);
        ListStage stage(env, list);
        list.setCurrent(c.start, +1);
        if (c.inaccessible.count(c.start) == 0 && c.count > 0) {
            ASSERT_EQ(list.getCurrent(), c.start);
        }
        // Read back rather than taken from start, because the first call may have ended elsewhere.
        // The records are then cleared so that only the second call counts.
        const int before = list.getCurrent();
        list.changes = 0;
        list.asked.clear();

        list.setCurrent(c.position, c.direction);
        EXPECT_EQ(list.getCurrent(), c.expected);
        EXPECT_EQ(list.changes, c.expected != before ? 1 : 0);
        for (int index : list.asked) {
            EXPECT_TRUE(index >= 0 && index < c.count) << "asked about item " << index;
        }
        env.root().remove(&stage.window);
    }
}

TEST(UIScrollable, HeadingAboveTheCurrentItemStaysInView)
{
    uitest::UiEnvironment env;
    RecordingListbox list(30, {10});
    ListStage stage(env, list, 5);
    list.setCurrent(20, +1);
    // Items 10 and 11 must both be out of view first, or the step back would need no scrolling.
    // Bringing just item 11 into view would give top 11 and hide the inaccessible item above it;
    // top 10 shows both.
    ASSERT_GT(list.getTop(), 11);
    list.setCurrent(11, -1);
    EXPECT_EQ(list.getCurrent(), 11);
    EXPECT_EQ(list.getTop(), 10);
    env.root().remove(&stage.window);
}

TEST(UIListbox, RedrawsOnlyTheLinesThatChanged)
{
    uitest::UiEnvironment env;
    RecordingListbox list(30);
    ListStage stage(env, list);
    env.root().redrawDirty();
    list.ranges.clear();

    // Within the page: the old and the new line at once, nothing left for the loop.
    list.setCurrent(1, +1);
    EXPECT_EQ(list.ranges, (std::vector<std::pair<int, int> >{{0, 2}}));
    list.ranges.clear();
    list.setCurrent(4, +1);
    EXPECT_EQ(list.ranges, (std::vector<std::pair<int, int> >{{1, 5}}));
    list.ranges.clear();
    env.root().redrawDirty();
    EXPECT_TRUE(list.ranges.empty());

    // Off the page: the whole list, on the loop's next redraw.
    list.setCurrent(15, +1);
    EXPECT_TRUE(list.ranges.empty());
    env.root().redrawDirty();
    EXPECT_EQ(list.ranges, (std::vector<std::pair<int, int> >{{0, 10}}));
    env.root().remove(&stage.window);
}

TEST(UIListbox, ItemColoursFollowTheFocus)
{
    uitest::UiEnvironment env;
    RecordingListbox list(5);
    UIWindow window("List", 0, 2, 5);
    uitest::TestWidget other(1);
    window.setExtent(GfxRect(50, 50, 300, 300));
    window.addAt(GfxRect(60, 80, 100, 10 * LINE), &list);
    window.addAt(GfxRect(200, 80, 20, 20), &other);
    env.root().add(&window);
    list.setCurrent(1, +1);
    env.root().redrawDirty();
    ASSERT_TRUE(list.hasState(st_Focused));

    // Background at the right end of each line (the text is cut long before).
    EXPECT_EQ(uitest::colorAt(150, 80 + 0 * LINE + 5), 2) << "other item";
    EXPECT_EQ(uitest::colorAt(150, 80 + 1 * LINE + 5), 0) << "current, focused";
    EXPECT_EQ(uitest::colorAt(150, 80 + 6 * LINE + 5), 2) << "beyond the items";
    std::vector<uitest::DrawnText> focusedLine = env.textLog().findIn(GfxRect(60, 80 + LINE, 100, LINE));
    ASSERT_FALSE(focusedLine.empty());
    EXPECT_EQ(focusedLine.back().color, 15);

    other.requestFocus();
    env.root().redrawDirty();
    EXPECT_EQ(uitest::colorAt(150, 80 + 1 * LINE + 5), 2) << "current, unfocused";
    // The log was not cleared, so it still holds the focused drawing of this line; back() takes
    // the latest one. The background is now that of the other lines, while the text colour 15
    // still marks the current item.
    std::vector<uitest::DrawnText> line = env.textLog().findIn(GfxRect(60, 80 + LINE, 100, LINE));
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back().color, 15);
    EXPECT_EQ(line.back().slot, 1);
    env.root().remove(&window);
}

namespace {

// A key sent to a list whose current item is start, with bits set as extra state. taken is the
// value handleEvent must return; false leaves the key to others.
struct KeyCase {
    const char* what;
    int key;
    int bits;
    int start;
    int expected;
    bool taken;
};

// 30 items, page 10.
const KeyCase key_cases[] = {
    {"Down", SDLK_DOWN, 0, 5, 6, true},
    {"Up", SDLK_UP, 0, 5, 4, true},
    {"wheel down", key_WheelDown, 0, 5, 6, true},
    {"wheel up", key_WheelUp, 0, 5, 4, true},
    {"Up at the top", SDLK_UP, 0, 0, 0, true},
    {"Home", SDLK_HOME, 0, 5, 0, true},
    {"End", SDLK_END, 0, 5, 29, true},
    {"PgDn", SDLK_PAGEDOWN, 0, 5, 15, true},
    {"PgUp", SDLK_PAGEUP, 0, 15, 5, true},
    {"PgDn near the end", SDLK_PAGEDOWN, 0, 25, 29, true},
    {"PgDn kept for others", SDLK_PAGEDOWN, st_KeepPageKeys, 5, 5, false},
    {"PgUp kept for others", SDLK_PAGEUP, st_KeepPageKeys, 15, 15, false},
    {"Shift+PgDn always", 0x10119, st_KeepPageKeys, 5, 15, true},
    {"Shift+PgUp always", 0x10118, st_KeepPageKeys, 15, 5, true},
    {"'#' without menu key", '#', 0, 5, 5, false},
    {"'#' with menu key", '#', st_MenuKey, 5, 5, true},
    {"'\\' with menu key", '\\', st_MenuKey, 5, 5, true},
    {"Menu with menu key", SDLK_MENU, st_MenuKey, 5, 5, true},
    {"a letter", 'a', 0, 5, 5, false},
};

}  // namespace

TEST(UIListbox, KeyTable)
{
    uitest::UiEnvironment env;
    for (const KeyCase& c : key_cases) {
        SCOPED_TRACE(c.what);
        RecordingListbox list(30);
        ListStage stage(env, list);
        list.setState(c.bits, true);
        list.setCurrent(c.start, +1);
        EXPECT_EQ(list.handleEvent(rawKeyEvent(c.key), false), c.taken);
        EXPECT_EQ(list.getCurrent(), c.expected);
        const bool menuKey = c.key == '#' || c.key == '\\' || c.key == SDLK_MENU;
        EXPECT_EQ(list.menus, menuKey && c.taken ? 1 : 0);
        env.root().remove(&stage.window);
    }
}

TEST(UIListbox, KeysNeedFocusAndAnEnabledList)
{
    uitest::UiEnvironment env;
    RecordingListbox list(30);
    ListStage stage(env, list);
    list.setState(st_Focused, false);
    EXPECT_FALSE(list.handleEvent(rawKeyEvent(SDLK_DOWN), false));
    // The focus is given back before the list is disabled, so that the refusals that follow can
    // come only from st_Disabled.
    list.setState(st_Focused, true);
    list.setState(st_Disabled, true);
    EXPECT_FALSE(list.handleEvent(rawKeyEvent(SDLK_DOWN), false));
    EXPECT_FALSE(list.handleEvent(mouseEvent(100, 90, mb_Left), false));
    EXPECT_EQ(list.getCurrent(), 0);
    env.root().remove(&stage.window);
}

TEST(UIListbox, Mouse)
{
    uitest::UiEnvironment env;
    RecordingListbox list(30, {3});
    ListStage stage(env, list);
    list.setCurrent(1, +1);

    // Motion without buttons is not considered.
    EXPECT_FALSE(list.handleEvent(mouseEvent(100, 80 + 5 * LINE, 0, 4), false));
    EXPECT_EQ(list.getCurrent(), 1);
    // A press on a line makes it current.
    EXPECT_TRUE(list.handleEvent(mouseEvent(100, 80 + 5 * LINE + 3, mb_Left), false));
    EXPECT_EQ(list.getCurrent(), 5);
    // An inaccessible line is left alone.
    EXPECT_TRUE(list.handleEvent(mouseEvent(100, 80 + 3 * LINE + 3, mb_Left), false));
    EXPECT_EQ(list.getCurrent(), 5);
    EXPECT_EQ(list.activations, 0);
    EXPECT_EQ(list.menus, 0);
    // The right button asks for the menu, a double click activates.
    EXPECT_TRUE(list.handleEvent(mouseEvent(100, 80 + 2 * LINE, mb_Right), false));
    EXPECT_EQ(list.getCurrent(), 2);
    EXPECT_EQ(list.menus, 1);
    EXPECT_TRUE(list.handleEvent(mouseEvent(100, 80 + 2 * LINE, mb_DoubleClick), false));
    EXPECT_EQ(list.activations, 1);

    // Above or below: only in the second pass, 8 pixels out, scrolling by one.
    list.setCurrent(15, +1);
    const int top = list.getTop();
    EXPECT_FALSE(list.handleEvent(mouseEvent(100, 76, mb_Left), false));
    EXPECT_TRUE(list.handleEvent(mouseEvent(100, 76, mb_Left), true));
    EXPECT_EQ(list.getCurrent(), top - 1);
    EXPECT_FALSE(list.handleEvent(mouseEvent(100, 71, mb_Left), true)) << "9 pixels above";
    const int bottom = 80 + 10 * LINE;
    EXPECT_TRUE(list.handleEvent(mouseEvent(100, bottom + 7, mb_Left), true));
    // bottom is the first pixel below the list, so bottom + 7 is the eighth pixel out and bottom +
    // 8 the ninth. The top is read after the click, since the list may have scrolled by then.
    EXPECT_EQ(list.getCurrent(), list.getTop() + list.getPage() - 1);
    EXPECT_FALSE(list.handleEvent(mouseEvent(100, bottom + 8, mb_Left), true));
    EXPECT_FALSE(list.handleEvent(mouseEvent(59, 100, mb_Left), true)) << "left of the list";
    EXPECT_EQ(list.activations, 1);
    EXPECT_EQ(list.menus, 1);
    env.root().remove(&stage.window);
}

TEST(UIListbox, ClickBelowTheLastItem)
{
    uitest::UiEnvironment env;
    RecordingListbox list(3);
    ListStage stage(env, list);
    list.asked.clear();
    list.changes = 0;
    EXPECT_TRUE(list.handleEvent(mouseEvent(100, 80 + 7 * LINE, mb_Left), false));
    EXPECT_EQ(list.getCurrent(), 0);
    EXPECT_EQ(list.changes, 0);
    for (int index : list.asked) {
        EXPECT_LT(index, 3);
    }
    env.root().remove(&stage.window);
}

TEST(UIListbox, DoubleClickThroughTheLoop)
{
    uitest::UiEnvironment env;
    RecordingListbox list(30);
    ListStage stage(env, list);
    uitest::UiScript script(env);
    // The clicks pass through the running root instead of a direct handleEvent call. The check
    // step stops the root, which lets runRoot return; one double click has to select the item and
    // activate it exactly once.
    script.doubleClick(100, 80 + 4 * LINE + 2).check([&](UIWidget*) { env.root().stop(1); }).idle();
    script.runRoot();
    EXPECT_EQ(list.getCurrent(), 4);
    EXPECT_EQ(list.activations, 1);
    env.root().remove(&stage.window);
}

TEST(UIListbox, PageAndLayout)
{
    uitest::UiEnvironment env;
    RecordingListbox list(30);
    UIWidgetInfo info;
    list.getLayoutInfo(info);
    EXPECT_EQ(info.flags, UIWidgetInfo::wi_GrowHoriz | UIWidgetInfo::wi_GrowVert);
    EXPECT_EQ(info.prefWidth, 100);
    EXPECT_EQ(info.prefHeight, 10 * LINE);
    EXPECT_EQ(info.minHeight, 3 * LINE);
    EXPECT_EQ(list.getPage(), 1);

    // A new extent centres the current item when the list is longer than the page.
    list.setCurrent(20, +1);
    list.changes = 0;
    // 89 pixels hold 6 whole lines and the 5 left over do not count. Centring gives top 20 - 6 / 2
    // = 17, with one change signal. In the 40-line extent further down all 30 items fit, so the
    // top returns to 0.
    list.setExtent(GfxRect(0, 0, 100, 6 * LINE + 5));
    EXPECT_EQ(list.getPage(), 6);
    EXPECT_EQ(list.getTop(), 17);
    EXPECT_EQ(list.changes, 1);
    list.setExtent(GfxRect(0, 0, 100, 40 * LINE));
    EXPECT_EQ(list.getTop(), 0);
}

TEST(UIListbox, FittedToTheScreen)
{
    uitest::UiEnvironment env;
    struct Case {
        int count;
        int lines;
    };
    // 480 / 14 - 10 = 24 lines at most.
    for (Case c : {Case{0, 3}, Case{2, 3}, Case{10, 10}, Case{24, 24}, Case{1000, 24}}) {
        SCOPED_TRACE(c.count);
        UIStringList strings;
        for (int i = 0; i < c.count; ++i) {
            strings.add(i, "x");
        }
        // The -1 asks the list to choose its number of lines from the number of strings, held
        // between 3 and 24: 2 strings give 3 lines, 1000 give 24.
        UIStandardListbox list(1, -1, 100, strings);
        EXPECT_EQ(list.getPreferredLines(), c.lines);
    }

    // A list font too tall for the spare lines still gives one line.
    const int saved = ui_font_heights[1];
    // 480 / 100 - 10 is negative, so the lower limit of 1 applies. The height is global and is put
    // back right after the construction, so that later tests see the usual font; the preferred
    // height of 100 shows that the list has kept the line height it was built with.
    ui_font_heights[1] = 100;
    UIStringList strings;
    strings.add(1, "x");
    UIStandardListbox list(1, -1, 100, strings);
    ui_font_heights[1] = saved;
    EXPECT_EQ(list.getPreferredLines(), 1);
    UIWidgetInfo info;
    list.getLayoutInfo(info);
    EXPECT_EQ(info.prefHeight, 100);
}

namespace {

// The ids start at 100 and so differ from the positions, which shows up a mix-up between the two.
UIStringList makeNames()
{
    UIStringList names;
    const char* texts[] = {"Alpha", "bravo", "Beta", "", "Charlie", "Bob"};
    for (int i = 0; i < 6; ++i) {
        names.add(100 + i, texts[i]);
    }
    return names;
}

}  // namespace

TEST(UIStandardListbox, TypeAheadWrapsAndIgnoresCase)
{
    uitest::UiEnvironment env;
    UIStringList names = makeNames();
    UIStandardListbox list(1, 10, 100, names);
    UIWindow window("Names", 0, 2, 5);
    uitest::TestWidget other(2);
    window.setExtent(GfxRect(50, 50, 300, 300));
    // other goes in before the list and so has the focus, which the check below depends on.
    window.addAt(GfxRect(200, 80, 20, 20), &other);
    window.addAt(GfxRect(60, 80, 100, 10 * LINE), &list);
    env.root().add(&window);
    ASSERT_FALSE(list.hasState(st_Focused)) << "the type-ahead works without focus";

    struct Step {
        int key;
        int expected;
    };
    // Each search starts behind the current item and wraps at the end. From 0, the 'b' entries
    // come up as 1, 2, 5 and again 1; the second 'a' goes all the way round to item 0 itself and
    // is still taken.
    const Step steps[] = {{'b', 1}, {'B', 2}, {'b', 5}, {'b', 1}, {'c', 4}, {'a', 0}, {'a', 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        EXPECT_TRUE(list.handleEvent(makeKeyEvent(s.key), false));
        EXPECT_EQ(list.getCurrent(), s.expected);
    }
    // No entry starts with z: the key goes on to the list box, which does not want it.
    EXPECT_FALSE(list.handleEvent(makeKeyEvent('z'), false));
    EXPECT_EQ(list.getCurrentId(-1), 100);
    env.root().remove(&window);
}

TEST(UIStandardListbox, DrawsEntriesWithALeadingBlank)
{
    uitest::UiEnvironment env;
    UIStringList names = makeNames();
    UIStandardListbox list(1, 10, 100, names);
    ListStage stage(env, list);
    env.root().redrawDirty();
    const uitest::DrawnText* alpha = env.textLog().find(" Alpha");
    ASSERT_NE(alpha, nullptr) << env.textLog().dump();
    EXPECT_EQ(alpha->x, 60);
    EXPECT_EQ(alpha->y, 80);
    EXPECT_EQ(alpha->slot, 1);
    EXPECT_EQ(alpha->color, 15) << "current and focused";
    const uitest::DrawnText* bob = env.textLog().find(" Bob");
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->y, 80 + 5 * LINE);
    EXPECT_EQ(bob->color, 0);
    // Lines beyond the list are empty lines in the list background.
    EXPECT_EQ(uitest::countColor(GfxRect(60, 80 + 6 * LINE, 100, 4 * LINE), 2), 100 * 4 * LINE);
    env.root().remove(&stage.window);
}

TEST(UIStandardListbox, EmptyList)
{
    uitest::UiEnvironment env;
    UIStringList empty;
    UIStandardListbox list(1, 5, 100, empty);
    ListStage stage(env, list, 5);
    int changes = 0;
    struct Counter {
        int* n;
        void on(int) { ++*n; }
    } counter{&changes};
    list.sig_change.add(&counter, &Counter::on);
    env.root().redrawDirty();

    // What handleEvent returns does not matter here; the point is that neither keys, clicks nor an
    // unknown id move the current item or send a signal when there is no item.
    for (int key :
         {int(SDLK_DOWN), int(SDLK_UP), int(SDLK_END), int(SDLK_HOME), int(SDLK_PAGEDOWN), int('a')}) {
        list.handleEvent(makeKeyEvent(key), false);
    }
    list.handleEvent(mouseEvent(100, 90, mb_Left), false);
    list.handleEvent(mouseEvent(100, 90, mb_DoubleClick), false);
    list.setCurrentId(3);
    env.root().redrawDirty();
    EXPECT_EQ(list.getCurrent(), 0);
    EXPECT_EQ(changes, 0);
    // The argument is the fallback returned when there is no current entry.
    EXPECT_EQ(list.getCurrentId(-7), -7);
    EXPECT_EQ(uitest::countColor(GfxRect(60, 80, 100, 5 * LINE), 2), 100 * 5 * LINE) << "no current bar";
    env.root().remove(&stage.window);
}

TEST(UIStandardListbox, SetCurrentId)
{
    uitest::UiEnvironment env;
    UIStringList names = makeNames();
    UIStandardListbox list(1, 10, 100, names);
    list.setCurrentId(104);
    EXPECT_EQ(list.getCurrent(), 4);
    list.setCurrentId(999);
    EXPECT_EQ(list.getCurrent(), 4);
    EXPECT_EQ(list.getCurrentId(-1), 104);
}

TEST(UIStringList, Operations)
{
    uitest::UiEnvironment env;
    UIStringList list;
    list.add(1, "pear");
    list.add(2, "apple");
    list.add(3, "Zebra");
    list.add(4, "apple");
    list.addFirst(5, "fig");
    ASSERT_EQ(list.getCount(), 5);
    EXPECT_EQ(list.getByIndex(0)->id, 5);
    EXPECT_EQ(list.getByIndex(5), nullptr);
    EXPECT_EQ(list.getByIndex(-1), nullptr);
    EXPECT_EQ(list.getIndexOfId(3), 3);
    EXPECT_EQ(list.getIndexOfId(9), -1);
    EXPECT_EQ(list.findId(9), nullptr);
    EXPECT_EQ(list.findId(4)->text, simple_string("apple"));

    // Byte order (upper case first), equal texts in their old order.
    list.sortAlphabetically();
    std::vector<int> ids;
    for (int i = 0; i < list.getCount(); ++i) {
        ids.push_back(list.getByIndex(i)->id);
    }
    // 'Z' is 0x5A and 'a' is 0x61, so "Zebra" leads; of the two "apple" entries, id 2 was added
    // before id 4 and stays in front.
    EXPECT_EQ(ids, (std::vector<int>{3, 2, 4, 5, 1}));

    // Widest text ("Zebra", "apple": 5 x 8 pixels) plus 20, or the minimum.
    EXPECT_EQ(list.getWidth(0, 10), 60);
    EXPECT_EQ(list.getWidth(0, 100), 100);
    // The first argument picks the font: 7 pixels per character in slot 1 against 8 in slot 0. The
    // 20 pixels of padding are added even when there are no strings.
    EXPECT_EQ(list.getWidth(1, 0), 5 * 7 + 20);
    EXPECT_EQ(UIStringList().getWidth(0, 0), 20);
}
