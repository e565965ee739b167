// Layout managers: the space-sharing rule, box and grid layouts.
#include "ui/layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/uiharness.h"
#include "ui/fixedwidget.h"
#include "ui/gridlayout.h"
#include "ui/group.h"
#include "ui/hboxlayout.h"
#include "ui/spacer.h"
#include "ui/vboxlayout.h"

namespace {

using uitest::TestWidget;
constexpr int H = UIWidgetInfo::wi_GrowHoriz;
constexpr int V = UIWidgetInfo::wi_GrowVert;
constexpr int I = UIWidgetInfo::wi_Ignored;

// One call of distributeSpace. pref, min and flags run in parallel, one element per entry; spacing
// and outer are what is asked for, settledSpacing and settledOuter what the call leaves in the
// LayoutInfo after any shrinking.
struct SpaceCase {
    const char* what;
    std::vector<int> pref, min, flags;
    int spacing, outer, available;
    std::vector<int> sizes;
    int settledSpacing, settledOuter;
};

// The expected sizes follow from taking each share out of what is left, so rounding favours the
// later entries: 7 extra over three is 7/3 = 2, 5/2 = 2, then 3. With too little space the minimum
// sizes are the weights: 61 over 10, 10, 20 gives 61*10/40 = 15, 46*10/30 = 15, then 31. If the
// minimums are all 0, the preferred sizes take their place. Spacing gives way before sizes drop
// below their minimum: 44 - 40 leaves 4 for two gaps, so 2 each.
const SpaceCase space_cases[] = {
    {"exactly the preferred sizes", {10, 20, 30}, {5, 5, 5}, {0, 0, 0}, 5, 0, 70, {10, 20, 30}, 5, 0},
    {"extra to the one growing entry", {10, 20, 30}, {5, 5, 5}, {0, H, 0}, 5, 0, 77, {10, 27, 30}, 5, 0},
    {"extra to all when none grows", {10, 20, 30}, {5, 5, 5}, {0, 0, 0}, 5, 0, 80, {13, 23, 34}, 5, 0},
    {"extra 7 over three growing entries", {10, 10, 10}, {0, 0, 0}, {H, H, H}, 0, 0, 37, {12, 12, 13}, 0, 0},
    {"the other axis' bit does not grow", {10, 10}, {0, 0}, {V, H}, 0, 0, 30, {10, 20}, 0, 0},
    {"spacing shrinks to 0 for the minimum sizes",
     {20, 20, 40},
     {10, 10, 20},
     {0, 0, 0},
     5,
     0,
     40,
     {10, 10, 20},
     0,
     0},
    {"spacing shrinks only as far as needed",
     {20, 20, 40},
     {10, 10, 20},
     {0, 0, 0},
     5,
     0,
     44,
     {10, 10, 20},
     2,
     0},
    {"outer margin shrinks after the spacing", {20, 20}, {10, 10}, {0, 0}, 3, 10, 30, {10, 11}, 3, 3},
    {"shrinking by minimum sizes, remainder to the later ones",
     {20, 20, 40},
     {10, 10, 20},
     {0, 0, 0},
     0,
     0,
     61,
     {15, 15, 31},
     0,
     0},
    {"an ignored entry takes no space", {10, 99, 30}, {5, 99, 5}, {0, I, H}, 5, 0, 60, {10, 99, 45}, 5, 0},
    {"an ignored entry gets 0 when shrinking",
     {10, 99, 30},
     {5, 99, 5},
     {0, I, 0},
     0,
     0,
     20,
     {10, 0, 10},
     0,
     0},
    {"below the minimum sizes everything still goes out",
     {20, 20},
     {10, 30},
     {0, 0},
     0,
     0,
     20,
     {5, 15},
     0,
     0},
    {"zero minimums share by preferred sizes", {10, 30}, {0, 0}, {0, 0}, 0, 0, 20, {5, 15}, 0, 0},
    {"zero minimums, no space at all", {10, 30}, {0, 0}, {0, 0}, 5, 2, 0, {0, 0}, 0, 0},
    {"zero minimums with spacing", {10, 10, 20}, {0, 0, 0}, {0, 0, 0}, 5, 0, 30, {5, 5, 10}, 5, 0},
    {"zero minimums, some preferred 0", {0, 40, 0}, {0, 0, 0}, {H, 0, H}, 0, 0, 10, {0, 10, 0}, 0, 0},
    {"negative space counts as none", {10, 10}, {0, 0}, {0, 0}, 0, 0, -50, {0, 0}, 0, 0},
    {"no entries", {}, {}, {}, 5, 5, 100, {}, 5, 5},
    {"only ignored entries keep their sizes", {7, 8}, {1, 1}, {I, I}, 5, 5, 3, {7, 8}, 5, 5},
};

TEST(UILayout, DistributeSpaceTable)
{
    for (const SpaceCase& c : space_cases) {
        SCOPED_TRACE(c.what);
        LayoutInfo info;
        for (size_t i = 0; i < c.pref.size(); ++i) {
            info.addEntry(c.pref[i], c.min[i], c.flags[i]);
        }
        // info is both input and output: the sizes come back as the result, while the spacing and
        // outer margin really used are written into it. H names the flag that counts as growing
        // here, so an entry with only V gets no extra space on its account.
        std::vector<int> sizes = distributeSpace(info, c.spacing, c.outer, c.available, H);
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(info.spacing, c.settledSpacing);
        EXPECT_EQ(info.outer, c.settledOuter);
        for (int s : sizes) {
            EXPECT_GE(s, 0);
        }
    }
}

// Space handed out always adds up to what is available, whatever the sizes.
TEST(UILayout, DistributeSpaceHandsOutExactlyTheSpace)
{
    // The generator is written out with a fixed seed, so each run goes through the same 2000
    // rounds and a reported round number can be found again. It uses the upper bits, since the low
    // bits of such a power-of-two generator repeat quickly.
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % uint32_t(n));
    };
    for (int round = 0; round < 2000; ++round) {
        LayoutInfo info;
        int n = 1 + next(5);
        int countedLayout = 0;
        for (int i = 0; i < n; ++i) {
            int min = next(3) == 0 ? 0 : next(40);
            int flags = next(4) == 0 ? I : (next(2) ? H : 0);
            info.addEntry(min + next(40), min, flags);
            countedLayout += (flags & I) == 0;
        }
        int spacing = next(6), outer = next(6), available = next(250);
        std::vector<int> sizes = distributeSpace(info, spacing, outer, available, H);
        // When all entries are ignored they keep their sizes and nothing is shared out, so the sum
        // below would not hold.
        if (countedLayout == 0) {
            continue;
        }
        // The settled spacing and margin count, not the requested ones, because the call may have
        // shrunk them. There is one gap fewer than there are counted entries.
        int total = (countedLayout - 1) * info.spacing + 2 * info.outer;
        for (int i = 0; i < n; ++i) {
            if ((info.flags[i] & I) == 0) {
                EXPECT_GE(sizes[i], 0);
                total += sizes[i];
            }
        }
        EXPECT_EQ(total, available) << "round " << round;
    }
}

struct Row {
    UIGroup group;
    TestWidget a, b, c;
    explicit Row(UILayoutManager* layout) : group(layout, 1), a(2), b(3), c(4) {}
    void addAll()
    {
        group.add(&a);
        group.add(&b);
        group.add(&c);
    }
};

TEST(UILayout, HorizontalBoxPlacesSideBySide)
{
    UIHBoxLayout layout(5, 0);
    Row row(&layout);
    // The arguments are preferred width and height, minimum width and height, then the growth
    // flags. Along the row the widths add up, 10 + 20 + 30 and two gaps of 5 for 70; across it the
    // largest child counts, 12.
    row.a.setLayoutInfo(10, 8, 5, 4);
    row.b.setLayoutInfo(20, 12, 5, 6, H);
    row.c.setLayoutInfo(30, 4, 5, 2);
    row.addAll();

    UIWidgetInfo info;
    row.group.getLayoutInfo(info);
    EXPECT_EQ(info.prefWidth, 70);
    EXPECT_EQ(info.minWidth, 25);
    EXPECT_EQ(info.prefHeight, 12);
    EXPECT_EQ(info.minHeight, 6);
    EXPECT_EQ(info.flags, H) << "grows along its axis when any child does, across only when all do";

    layout.doLayout(row.group, GfxRect(100, 50, 70, 20));
    EXPECT_EQ(row.a.getExtent(), GfxRect(100, 50, 10, 20));
    EXPECT_EQ(row.b.getExtent(), GfxRect(115, 50, 20, 20));
    EXPECT_EQ(row.c.getExtent(), GfxRect(140, 50, 30, 20));

    // The 7 extra pixels go to b, the growing child, so c starts at 100 + 10 + 5 + 27 + 5 = 147.
    layout.doLayout(row.group, GfxRect(100, 50, 77, 20));
    EXPECT_EQ(row.b.getExtent().w, 27);
    EXPECT_EQ(row.c.getExtent().x, 147);

    // No width: nothing moves.
    layout.doLayout(row.group, GfxRect(0, 0, 0, 20));
    EXPECT_EQ(row.c.getExtent().x, 147);
}

TEST(UILayout, OuterMarginOnlyAlongTheMainAxis)
{
    UIVBoxLayout layout(2, 4);
    Row row(&layout);
    row.a.setLayoutInfo(10, 10, 10, 10, H | V);
    row.b.setLayoutInfo(30, 10, 10, 10, H | V);
    row.c.setLayoutInfo(20, 10, 10, 10, H | V);
    row.addAll();
    UIWidgetInfo info;
    row.group.getLayoutInfo(info);
    // Two margins of 4, three children of 10 and two gaps of 2. The width has no margin and is the
    // widest child's 30.
    EXPECT_EQ(info.prefHeight, 8 + 30 + 4);
    EXPECT_EQ(info.prefWidth, 30);
    EXPECT_EQ(info.flags, H | V);
    layout.doLayout(row.group, GfxRect(0, 0, 50, 42));
    EXPECT_EQ(row.a.getExtent(), GfxRect(0, 4, 50, 10));
    EXPECT_EQ(row.b.getExtent(), GfxRect(0, 16, 50, 10));
    EXPECT_EQ(row.c.getExtent(), GfxRect(0, 28, 50, 10));
}

TEST(UILayout, FixedChildKeepsItsPlaceAndSpacerTakesTheRest)
{
    UIHBoxLayout layout(0, 0);
    UIGroup group(&layout, 1);
    TestWidget left(2), right(3);
    UISpacer spacer;
    struct Fixed : UIFixedWidget {
        Fixed() : UIFixedWidget(9) {}
    } fixed;
    left.setLayoutInfo(40, 20, 40, 20);
    right.setLayoutInfo(40, 20, 40, 20);
    // The fixed child gets its place beforehand; the layout must neither move it nor count it, so
    // the width stays 40 + 40 and the spacer receives 300 - 80 = 220.
    fixed.setExtent(GfxRect(1, 2, 3, 4), true);
    group.add(&left);
    group.add(&fixed);
    group.add(&spacer);
    group.add(&right);
    UIWidgetInfo info;
    group.getLayoutInfo(info);
    EXPECT_EQ(info.prefWidth, 80);
    EXPECT_EQ(info.flags, H) << "the fixed child takes away the growth across";
    layout.doLayout(group, GfxRect(0, 0, 300, 20));
    EXPECT_EQ(left.getExtent(), GfxRect(0, 0, 40, 20));
    EXPECT_EQ(spacer.getExtent(), GfxRect(40, 0, 220, 20));
    EXPECT_EQ(right.getExtent(), GfxRect(260, 0, 40, 20));
    EXPECT_EQ(fixed.getExtent(), GfxRect(1, 2, 3, 4));

    UIHBoxLayout empty(5, 3);
    UIGroup none(&empty, 2);
    none.getLayoutInfo(info);
    EXPECT_EQ(info.flags, 7) << "an empty box is ignored and grows both ways";
    EXPECT_EQ(info.prefWidth, 6);
}

TEST(UILayout, GridFillsRowsAndColumns)
{
    UIGridLayout layout(2, 3, 1);
    UIGroup group(&layout, 1);
    TestWidget a(2), b(3), c(4);
    a.setLayoutInfo(10, 30, 5, 10);
    b.setLayoutInfo(20, 5, 5, 5, H);
    c.setLayoutInfo(15, 8, 6, 4, V);
    group.add(&a);
    group.add(&b);
    group.add(&c);
    UIWidgetInfo info;
    group.getLayoutInfo(info);
    // Cells fill row by row: a and b, then c below a. A column is as wide as its widest cell, 15
    // and 20, a row as high as its tallest, 30 and 8; one gap of 3 and two margins of 1 come on
    // top.
    EXPECT_EQ(info.prefWidth, 15 + 20 + 3 + 2);
    EXPECT_EQ(info.minWidth, 6 + 5 + 3 + 2);
    EXPECT_EQ(info.prefHeight, 30 + 8 + 3 + 2);
    EXPECT_EQ(info.minHeight, 10 + 4 + 3 + 2);
    EXPECT_EQ(info.flags, H | V);

    layout.doLayout(group, GfxRect(10, 10, 40, 43));
    EXPECT_EQ(a.getExtent(), GfxRect(11, 11, 15, 30));
    EXPECT_EQ(b.getExtent(), GfxRect(29, 11, 20, 30));
    EXPECT_EQ(c.getExtent(), GfxRect(11, 44, 15, 8));

    // A row shrunk below its preferred height shrinks in proportion to the minimum 10.
    layout.doLayout(group, GfxRect(10, 10, 40, 5 + 14));
    EXPECT_EQ(a.getExtent().h, 10);
    EXPECT_EQ(c.getExtent().h, 4);
}

TEST(UILayout, GridWithForcedCellWidthNeverGrowsHorizontally)
{
    UIGridLayout layout(2, 0, 0);
    // The forced 40 replaces the children's widths, 100 as well as 5, while -1 leaves the heights
    // to them. The 200 pixels laid out below exceed 2 * 40 by 120, which is 60 more for each
    // column.
    layout.setForcedCellSize(40, -1);
    UIGroup group(&layout, 1);
    TestWidget a(2), b(3);
    a.setLayoutInfo(100, 10, 90, 10, H | V);
    b.setLayoutInfo(5, 10, 5, 10, H);
    group.add(&a);
    group.add(&b);
    UIWidgetInfo info;
    group.getLayoutInfo(info);
    EXPECT_EQ(info.flags, V);
    EXPECT_EQ(info.prefWidth, 80);
    EXPECT_EQ(info.minWidth, 80);
    layout.doLayout(group, GfxRect(0, 0, 200, 10));
    EXPECT_EQ(a.getExtent().w, 100) << "no column grows, so the extra goes to every column alike";
    EXPECT_EQ(b.getExtent().x, 100);

    UIGridLayout emptyLayout(3, 4, 6);
    UIGroup empty(&emptyLayout, 2);
    empty.getLayoutInfo(info);
    EXPECT_EQ(info.flags, 0);
    EXPECT_EQ(info.prefWidth, 12);
    EXPECT_EQ(info.minHeight, 12);
    // With no children there are no rows or columns to divide space among, and the area is even
    // smaller than the two margins of 6; the call just has to return.
    emptyLayout.doLayout(empty, GfxRect(0, 0, 10, 10));
}

TEST(UILayout, SharedBoxLayouts)
{
    EXPECT_EQ(UIHBoxLayout::instance0.getSpacing(), 0);
    EXPECT_EQ(UIHBoxLayout::instance5.getSpacing(), 5);
    EXPECT_EQ(UIVBoxLayout::instance0.getSpacing(), 0);
    EXPECT_EQ(UIVBoxLayout::instance5.getSpacing(), 5);
    EXPECT_EQ(UIHBoxLayout::instance5.getOuter() + UIVBoxLayout::instance5.getOuter(), 0);
}

TEST(UILayout, NestedGroupsRelayoutTheirChildren)
{
    UIGroup outer(&UIVBoxLayout::instance5, 1);
    UIGroup row(&UIHBoxLayout::instance0, 2);
    TestWidget a(3), b(4), c(5);
    a.setLayoutInfo(10, 10, 10, 10, H);
    b.setLayoutInfo(10, 10, 10, 10);
    c.setLayoutInfo(50, 20, 20, 20, H);
    row.add(&a);
    row.add(&b);
    outer.add(&row);
    outer.add(&c);
    outer.setExtent(GfxRect(0, 0, 1, 1), true);
    outer.pack();
    // pack gives the group its preferred size: 50 from c, the widest child, and 10 + 5 + 20 for
    // the height. The row is stretched to 50 as well, 30 more than it wants, and passes all of it
    // to a.
    EXPECT_EQ(outer.getExtent(), GfxRect(0, 0, 50, 35));
    EXPECT_EQ(a.getExtent(), GfxRect(0, 0, 40, 10)) << "the row was laid out in its 50 pixels";
    EXPECT_EQ(b.getExtent(), GfxRect(40, 0, 10, 10));
    EXPECT_EQ(c.getExtent(), GfxRect(0, 15, 50, 20));
}

}  // namespace
