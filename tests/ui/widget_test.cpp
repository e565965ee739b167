// The widget base and containers: state bits travelling up and down, attach and detach,
// selection and focus, deferred and immediate drawing, childMoved.
#include <gtest/gtest.h>

#include "ormund/holder.h"
#include "tests/support/uiharness.h"
#include "ui/defaultskin.h"
#include "ui/fixedwidget.h"
#include "ui/group.h"
#include "ui/hboxlayout.h"
#include "ui/root.h"
#include "ui/spacer.h"
#include "ui/window.h"

namespace {

using uitest::TestWidget;

// Counts the focus signals of a container.
struct FocusCounter {
    int count = 0;
    // No container here has the id -1, so this value means that no signal has come yet.
    int lastId = -1;
    // Connected to sig_focusChange; the id is that of the container sending the signal, not of the
    // child that got the focus.
    void onFocus(int id)
    {
        ++count;
        lastId = id;
    }
};

// A container picks its focused child by itself as children come and go, and passes over disabled
// ones even if that leaves none.
TEST(UIWidgetContainer, FocusSkipsDisabledChildren)
{
    UIGroup group(1);
    TestWidget disabled1(2), disabled2(3), normal(4);
    disabled1.setState(st_Disabled, true);
    disabled2.setState(st_Disabled, true);

    group.add(&disabled1);
    EXPECT_EQ(group.getFocusedChild(), nullptr) << "a disabled first child is not focused";
    group.add(&disabled2);
    group.add(&normal);
    EXPECT_EQ(group.getFocusedChild(), &normal) << "the first non-disabled child becomes focused";

    // Removing the focused child makes the group look for another; with none enabled the result is
    // null rather than a disabled child.
    group.remove(&normal);
    EXPECT_EQ(group.getFocusedChild(), nullptr) << "only disabled children are left";
    EXPECT_EQ(normal.getOwner(), nullptr);
    EXPECT_FALSE(normal.hasState(st_Focused | st_Selected | st_Visible));
}

TEST(UIWidgetContainer, RemovingTheFocusedChildFocusesTheFirstEnabledOne)
{
    UIGroup group(1);
    // There is no root here, so the group's own focus bit is set by hand. Without it a child would
    // be chosen but would not carry st_Focused.
    group.setState(st_Focused, true);
    TestWidget a(1), b(2), c(3);
    b.setState(st_Disabled, true);
    group.add(&a);
    group.add(&b);
    group.add(&c);
    EXPECT_TRUE(a.hasState(st_Focused));
    EXPECT_FALSE(c.hasState(st_Focused));
    group.remove(&a);
    // b is now the first child but disabled, so the choice falls on c.
    EXPECT_EQ(group.getFocusedChild(), &c);
    EXPECT_TRUE(c.hasState(st_Focused)) << "focus follows the container's own focus";
    EXPECT_EQ(group.getFirstChild(), &b);
    // The sibling links must be closed as well: b has become the head of the list and has nothing
    // before it.
    EXPECT_EQ(b.getPrevious(), nullptr);
    EXPECT_EQ(group.getLastChild(), &c);
}

// A request from a leaf three levels down must switch the focused child in each container above
// it, not just in the nearest.
TEST(UIWidgetContainer, FocusRequestFocusesTheChainToTheRoot)
{
    UIGroup top(1), middle(2), inner(3);
    TestWidget other(10), leaf(11), sibling(12);
    top.add(&other);
    top.add(&middle);
    middle.add(&inner);
    inner.add(&sibling);
    inner.add(&leaf);
    top.setState(st_Focused, true);  // stands for the root
    // Being the first enabled child, other holds the focus, so the request has a branch to take it
    // from.
    ASSERT_EQ(top.getFocusedChild(), &other);
    EXPECT_FALSE(leaf.hasState(st_Focused));

    FocusCounter topCount, middleCount, innerCount;
    top.sig_focusChange.add(&topCount, &FocusCounter::onFocus);
    middle.sig_focusChange.add(&middleCount, &FocusCounter::onFocus);
    inner.sig_focusChange.add(&innerCount, &FocusCounter::onFocus);

    leaf.requestFocus();
    EXPECT_TRUE(leaf.hasState(st_Focused));
    EXPECT_TRUE(inner.hasState(st_Focused));
    EXPECT_TRUE(middle.hasState(st_Focused));
    EXPECT_FALSE(other.hasState(st_Focused));
    EXPECT_FALSE(sibling.hasState(st_Focused));
    // Follows the focused children down from the top: middle, inner, leaf.
    EXPECT_EQ(top.getFocusedWidget(), &leaf);
    EXPECT_EQ(innerCount.count, 1);
    EXPECT_EQ(innerCount.lastId, 3);
    EXPECT_EQ(middleCount.count, 1);
    EXPECT_EQ(middleCount.lastId, 2);
    EXPECT_EQ(topCount.count, 1) << "the top's focus bit changed";

    // Asking again changes no bit, but the requests still go up through the owners.
    leaf.requestFocus();
    EXPECT_EQ(innerCount.count, 2);
    EXPECT_EQ(middleCount.count, 2);
    EXPECT_EQ(topCount.count, 1) << "the top has no owner and nothing changed there";

    // Unfocusing a container takes the focus off its whole chain.
    top.setState(st_Focused, false);
    EXPECT_FALSE(leaf.hasState(st_Focused));
    EXPECT_EQ(top.getFocusedWidget(), nullptr);
    top.setState(st_Focused, true);
    EXPECT_TRUE(leaf.hasState(st_Focused));
}

// Selecting goes up through the owners, clearing goes down. Unlike the focus, the selection is
// forgotten when the container loses it.
TEST(UIWidgetContainer, SelectionChainsUpAndIsClearedDown)
{
    UIGroup top(1), inner(2);
    TestWidget a(3), b(4);
    top.add(&inner);
    inner.add(&a);
    inner.add(&b);
    b.select();
    EXPECT_TRUE(b.hasState(st_Selected));
    EXPECT_TRUE(inner.hasState(st_Selected));
    EXPECT_TRUE(top.hasState(st_Selected)) << "without owner the top selects itself";
    // A container has one selected child at a time, so choosing a takes the bit from b.
    a.select();
    EXPECT_FALSE(b.hasState(st_Selected));
    EXPECT_EQ(inner.getSelectedChild(), &a);

    top.setState(st_Selected, false);
    EXPECT_FALSE(inner.hasState(st_Selected));
    EXPECT_FALSE(a.hasState(st_Selected));
    EXPECT_EQ(top.getSelectedChild(), nullptr);
}

// Checks the order in which a container offers an event: the selected child first, then the others
// in the order they were added, until one takes it.
TEST(UIWidgetContainer, SelectedChildGetsEventsFirst)
{
    UIGroup group(1);
    TestWidget a(1), b(2), c(3);
    group.add(&a);
    group.add(&b);
    group.add(&c);
    // The mask has one bit per event type, so b takes key events and nothing else.
    b.setTakes(1 << ev_Key);
    c.select();
    EXPECT_TRUE(group.handleEvent(makeKeyEvent('x'), false));
    // c is asked first and declines, a declines, b takes it. One event each shows that c is not
    // asked again in its normal place.
    EXPECT_EQ(c.events.size(), 1u);
    EXPECT_EQ(a.events.size(), 1u);
    EXPECT_EQ(b.events.size(), 1u);
    c.events.clear();
    a.events.clear();
    b.setTakes(0);
    EXPECT_FALSE(group.handleEvent(makeKeyEvent('x'), true));
    // Only the events were cleared, so passes still holds the entry of the first round, and index
    // 1 belongs to the second call, made with the flag true.
    ASSERT_EQ(c.passes.size(), 2u);
    EXPECT_TRUE(c.passes[1]);
}

// A container carries st_WantIdle as long as at least one child does, so the bit may only be
// cleared upwards when the last such child gives it up or leaves.
TEST(UIWidgetContainer, IdleWishTravelsUpAndStopsWithTheLastChild)
{
    UIGroup top(1), inner(2);
    TestWidget a(3), b(4);
    top.add(&inner);
    inner.add(&a);
    inner.add(&b);
    a.setState(st_WantIdle, true);
    b.setState(st_WantIdle, true);
    EXPECT_TRUE(top.hasState(st_WantIdle));
    a.setState(st_WantIdle, false);
    EXPECT_TRUE(top.hasState(st_WantIdle)) << "b still wants idle events";
    // b was the last child with the wish, so detaching it has to clear the bit in inner and in
    // top.
    inner.remove(&b);
    EXPECT_FALSE(inner.hasState(st_WantIdle));
    EXPECT_FALSE(top.hasState(st_WantIdle));
    EXPECT_FALSE(b.hasState(st_WantIdle)) << "a detached widget loses its wish";

    // A child that wants idle events when it is added passes the wish on.
    TestWidget c(5);
    // Set while c has no owner; it is the adding that must pass the bit upwards.
    c.setState(st_WantIdle, true);
    inner.add(&c);
    EXPECT_TRUE(top.hasState(st_WantIdle));
}

TEST(UIWidgetContainer, HiddenAndShownAgainShowsEveryChild)
{
    uitest::UiEnvironment env;
    UIWindow win("Hide", 0, 2, 5);
    TestWidget a(1), b(2);
    win.addAt(GfxRect(10, 30, 20, 20), &a);
    win.addAt(GfxRect(40, 30, 20, 20), &b);
    win.setExtent(GfxRect(0, 0, 100, 100), true);
    env.root().add(&win);
    ASSERT_TRUE(a.hasState(st_Visible));
    // b is hidden on its own before the window is. The window does not remember this, and showing
    // it sets the bit in both children.
    b.setState(st_Visible, false);
    win.setState(st_Visible, false);
    EXPECT_FALSE(a.hasState(st_Visible));
    win.setState(st_Visible, true);
    EXPECT_TRUE(a.hasState(st_Visible));
    EXPECT_TRUE(b.hasState(st_Visible)) << "b follows its container, whatever its own bit was";
    env.root().remove(&win);
}

// Follows the marks from a redraw request up to the root, then counts draws to see which branches
// redrawDirty() enters.
TEST(UIWidgetContainer, DirtyMarksTravelUpAndOnlyDirtyBranchesDraw)
{
    uitest::UiEnvironment env;
    UIWindow win("Dirty", 0, 2, 5);
    UIGroup inner(7);
    TestWidget a(1), b(2), c(3);
    // The second argument makes the change silent, so the counts below start with the draw caused
    // by adding the window.
    win.setExtent(GfxRect(0, 0, 200, 100), true);
    inner.setExtent(GfxRect(10, 30, 100, 50), true);
    win.add(&inner);
    inner.addAt(GfxRect(10, 30, 20, 20), &a);
    inner.addAt(GfxRect(40, 30, 20, 20), &b);
    win.addAt(GfxRect(150, 30, 20, 20), &c);
    env.root().add(&win);
    ASSERT_EQ(a.draws, 1) << "adding to a visible container draws at once";
    ASSERT_EQ(c.draws, 1);

    // A request only sets marks: st_Dirty on the widget, st_ChildDirty on every container above
    // it. Nothing is drawn until redrawDirty().
    b.requestRedraw();
    EXPECT_TRUE(b.hasState(st_Dirty));
    EXPECT_TRUE(inner.hasState(st_ChildDirty));
    EXPECT_TRUE(win.hasState(st_ChildDirty));
    EXPECT_TRUE(env.root().hasState(st_ChildDirty));
    EXPECT_FALSE(win.hasState(st_Dirty));

    env.root().redrawDirty();
    // Only the way down to b is followed; its sibling a and the other branch with c keep their
    // count of 1.
    EXPECT_EQ(b.draws, 2);
    EXPECT_EQ(a.draws, 1);
    EXPECT_EQ(c.draws, 1);
    EXPECT_FALSE(env.root().hasState(st_ChildDirty));
    EXPECT_FALSE(b.hasState(st_Dirty));

    // A dirty container draws whole and clears its children's marks.
    b.requestRedraw();
    // Now both inner and its child b are marked. inner draws both children, and b goes from 2 to 3
    // and not to 4, so its own mark does not cause a second draw.
    inner.requestRedraw();
    env.root().redrawDirty();
    EXPECT_EQ(a.draws, 2);
    EXPECT_EQ(b.draws, 3);
    EXPECT_FALSE(b.hasState(st_Dirty));

    // Invisible widgets are never marked.
    TestWidget loose(9);
    // It has no owner and was never shown, so the request leaves no mark that could remain set.
    loose.requestRedraw();
    EXPECT_FALSE(loose.hasState(st_Dirty));
    env.root().remove(&win);
}

TEST(UIWidgetContainer, ChildMovedRepaintsWhatItMust)
{
    uitest::UiEnvironment env;
    UIWindow win("Move", 0, 2, 5);
    // The second argument is the colour the widget fills itself with, which lets the pixel checks
    // tell who painted last.
    TestWidget moving(1, 4), other(2, 9);
    win.setExtent(GfxRect(0, 0, 300, 200), true);
    win.addAt(GfxRect(20, 40, 30, 30), &moving);
    win.addAt(GfxRect(200, 40, 30, 30), &other);
    env.root().add(&win);
    ASSERT_EQ(uitest::colorAt(25, 45), 4);
    int otherDraws = other.draws;

    // Growing over the old place: only the child draws.
    moving.setExtent(GfxRect(20, 40, 40, 40));
    EXPECT_EQ(moving.draws, 2);
    EXPECT_EQ(other.draws, otherDraws);
    EXPECT_EQ(uitest::colorAt(55, 75), 4);

    // A move to a disjoint place repaints both areas through the window.
    moving.setExtent(GfxRect(100, 120, 40, 40));
    EXPECT_EQ(moving.draws, 3);
    EXPECT_EQ(uitest::colorAt(25, 45), 2) << "the vacated area shows the window background";
    EXPECT_EQ(uitest::colorAt(105, 125), 4);
    EXPECT_EQ(other.draws, otherDraws + 1) << "the window drew itself through the clip";
    EXPECT_EQ(uitest::colorAt(210, 50), 9);

    // Silent moves repaint nothing.
    moving.setExtent(GfxRect(20, 40, 10, 10), true);
    EXPECT_EQ(moving.draws, 3);
    env.root().remove(&win);
}

// Children keep absolute positions, so the group has to shift them by its own movement, here (+5,
// -5): (20, 30) becomes (25, 25). The group's new size does not affect theirs.
TEST(UIWidgetContainer, GroupMovesItsChildrenAlong)
{
    UIGroup group(1);
    TestWidget a(2);
    group.setExtent(GfxRect(10, 10, 100, 100), true);
    group.addAt(GfxRect(20, 30, 5, 6), &a);
    group.setExtent(GfxRect(15, 5, 50, 50), true);
    EXPECT_EQ(a.getExtent(), GfxRect(25, 25, 5, 6));
}

// Without a layout a group has no size to report. It asks to be ignored, and pack() and relayout()
// must leave it and its children where they are.
TEST(UIWidgetContainer, GroupWithoutLayoutIsIgnored)
{
    UIGroup group(1);
    TestWidget a(2);
    group.setExtent(GfxRect(10, 10, 100, 100), true);
    group.addAt(GfxRect(20, 30, 5, 6), &a);
    UIWidgetInfo info;
    group.getLayoutInfo(info);
    EXPECT_EQ(info.flags, UIWidgetInfo::wi_Ignored);
    group.pack();
    group.relayout();
    EXPECT_EQ(group.getExtent(), GfxRect(10, 10, 100, 100));
    EXPECT_EQ(a.getExtent(), GfxRect(20, 30, 5, 6));

    UIFixedWidget fixed;
    fixed.getLayoutInfo(info);
    EXPECT_EQ(info.flags, UIWidgetInfo::wi_Ignored);
    UISpacer spacer;
    spacer.getLayoutInfo(info);
    // A spacer needs no room itself but may grow both ways, so it takes up what is left over.
    EXPECT_EQ(info.flags, UIWidgetInfo::wi_GrowHoriz | UIWidgetInfo::wi_GrowVert);
    EXPECT_EQ(info.minWidth + info.minHeight + info.prefWidth + info.prefHeight, 0);
}

// The width is 30 + 5 (gap) + 40 = 75 and the height the larger of 10 and 20.
TEST(UIWidgetContainer, PackSizesToThePreferredSizeInPlace)
{
    UIGroup group(&UIHBoxLayout::instance5, 1);
    TestWidget a(2), b(3);
    a.setLayoutInfo(30, 10, 10, 5);
    b.setLayoutInfo(40, 20, 10, 5);
    group.add(&a);
    group.add(&b);
    group.setExtent(GfxRect(100, 50, 1, 1), true);
    // The position (100, 50) is kept and only the size replaced. a is stretched to the full height
    // of 20, and b starts at 100 + 30 + 5 = 135.
    group.pack();
    EXPECT_EQ(group.getExtent(), GfxRect(100, 50, 75, 20));
    EXPECT_EQ(a.getExtent(), GfxRect(100, 50, 30, 20));
    EXPECT_EQ(b.getExtent(), GfxRect(135, 50, 40, 20));
}

// Widgets are not owned by their container here, so either side may be destroyed first and must
// detach itself from the other.
TEST(UIWidgetContainer, DeletingWidgetsKeepsTheTreeWhole)
{
    UIGroup group(1);
    TestWidget a(2);
    {
        // Destroyed at the end of this block while it is still the group's last and focused child,
        // so the links and the focus have to fall back to a.
        TestWidget b(3);
        group.add(&a);
        group.add(&b);
        b.requestFocus();
        EXPECT_EQ(group.getFocusedChild(), &b);
    }
    EXPECT_EQ(group.getLastChild(), &a);
    EXPECT_EQ(a.getNext(), nullptr);
    EXPECT_EQ(group.getFocusedChild(), &a);

    TestWidget c(4);
    {
        // The other way round: the container dies while its child lives on. c must be left without
        // owner, sibling or inherited state.
        UIGroup inner(5);
        inner.add(&c);
        c.setState(st_WantIdle, true);
    }
    EXPECT_EQ(c.getOwner(), nullptr);
    EXPECT_FALSE(c.hasState(st_WantIdle | st_Focused));
    EXPECT_EQ(c.getNext(), nullptr);
}

TEST(UIWidgetContainer, LookupsAndDebugText)
{
    UIGroup group(1);
    UIGroup inner(2);
    TestWidget a(3), b(4);
    group.add(&inner);
    inner.add(&a);
    group.add(&b);
    // The search includes the group itself and goes down into nested containers.
    EXPECT_EQ(group.findById(1), &group);
    EXPECT_EQ(group.findById(3), &a);
    EXPECT_EQ(group.findById(4), &b);
    EXPECT_EQ(group.findById(99), nullptr);
    group.setChildState(3, st_Disabled, true);
    EXPECT_TRUE(a.hasState(st_Disabled));
    // An id that is not found must simply have no effect.
    group.setChildState(99, st_Disabled, true);

    a.setExtent(GfxRect(10, 20, 30, 40), true);
    std::string text = a.toString().c_str();
    EXPECT_NE(text.find("{ extent = (10, 20) +(30, 40), id = 3}"), std::string::npos) << text;
    std::string tree = group.toString().c_str();
    EXPECT_NE(tree.find("\n    "), std::string::npos) << "grandchildren are indented twice:\n" << tree;
    EXPECT_NE(tree.find("id = 3}"), std::string::npos) << tree;
    EXPECT_EQ(tree.back(), '}');

    EXPECT_TRUE(a.containsPoint(10, 20));
    // The right and bottom edges are exclusive: 10 + 30 - 1 = 39 and 20 + 40 - 1 = 59 are the last
    // points inside.
    EXPECT_TRUE(a.containsPoint(39, 59));
    EXPECT_FALSE(a.containsPoint(40, 20));
    EXPECT_FALSE(a.containsPoint(9, 20));
}

TEST(UIWidgetContainer, SkinIsInheritedWhenAdded)
{
    UIGroup group(1);
    TestWidget a(2), b(3);
    UIGroup inner(4);
    // b joins while inner has no skin from the group yet, so it can only get one when inner itself
    // is added below.
    inner.add(&b);
    group.setSkin(UIDefaultSkin::getInstance(), false);
    group.add(&a);
    group.add(&inner);
    EXPECT_EQ(a.getSkin(), group.getSkin());
    EXPECT_EQ(b.getSkin(), group.getSkin()) << "inherited recursively";
    group.remove(&a);
    group.remove(&inner);
}

TEST(UIWidgetContainer, RemovingAWidgetThatWasDrawnMarksTheGroup)
{
    uitest::UiEnvironment env;
    UIWindow win("Remove", 0, 2, 5);
    TestWidget a(1, 4);
    win.setExtent(GfxRect(0, 0, 200, 100), true);
    win.addAt(GfxRect(20, 40, 30, 30), &a);
    env.root().add(&win);
    ASSERT_EQ(uitest::colorAt(25, 45), 4);
    // Removing does not paint. It marks the window dirty, and the pixels of a stay on the screen
    // until the next redrawDirty() covers them with the background.
    win.remove(&a);
    EXPECT_TRUE(win.hasState(st_Dirty));
    env.root().redrawDirty();
    EXPECT_EQ(uitest::colorAt(25, 45), 2);
    env.root().remove(&win);
}

}  // namespace
