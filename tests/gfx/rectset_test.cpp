// Regions: adding, removing and clipping rectangles, and the pieces subtractRect makes.
#include "gfx/rectset.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

namespace {

// Checks rectangle sets mainly by printing their members in order as one string, so a comparison
// fixes the geometry and the order of the pieces together. The hand-made cases trace how
// subtracting, adding, removing and clipping cut rectangles, and what the bounding rectangle and
// the pixel test answer. The last test drives a set with seeded random rectangles, keeps a mask of
// pixels beside it, and compares the two after every step.
std::string text(const GfxRectSet& set)
{
    std::ostringstream os;
    for (const GfxRect& r : set) {
        os << r << ";";
    }
    return os.str();
}

// Works on a copy because intersect changes its object. Rectangles that merely touch, such as
// neighbouring bands, share no pixel and do not count as overlapping.
bool overlap(const GfxRect& a, const GfxRect& b)
{
    GfxRect r(a);
    r.intersect(b);
    return !r.isEmpty();
}

TEST(GfxRectSet, SubtractGivesBandsInOrder)
{
    // A cut inside the member: top band, left, right, bottom band.
    GfxRectSet from(GfxRect(0, 0, 10, 10));
    GfxRectSet into;
    // The cut covers columns 3 to 4 and rows 4 to 5. The side pieces are only as high as the cut,
    // while the top and bottom bands keep the full width: 40 + 6 + 10 + 40 = 96 pixels, which is
    // 100 less the 4 cut out.
    subtractRect(GfxRect(3, 4, 2, 2), from, into);
    EXPECT_EQ(text(into), "(0, 0) +(10, 4);(0, 4) +(3, 2);(5, 4) +(5, 2);(0, 6) +(10, 4);");

    // A member that the cut does not meet is kept whole; one that it covers disappears.
    GfxRectSet two;
    two.push_back(GfxRect(0, 0, 5, 5));
    two.push_back(GfxRect(20, 20, 5, 5));
    GfxRectSet out;
    subtractRect(GfxRect(18, 18, 10, 10), two, out);
    EXPECT_EQ(text(out), "(0, 0) +(5, 5);");

    // from and into may be one set: the pieces are appended after the old members.
    GfxRectSet same(GfxRect(0, 0, 4, 4));
    // The cut takes the full height and the left half, so only a right piece remains. The pass
    // must stop at the old members: the appended piece is not met by the cut and would otherwise
    // be appended again.
    subtractRect(GfxRect(0, 0, 2, 4), same, same);
    EXPECT_EQ(text(same), "(0, 0) +(4, 4);(2, 0) +(2, 4);");
}

TEST(GfxRectSet, AddAppendsOnlyWhatIsNew)
{
    GfxRectSet set(GfxRect(0, 0, 10, 10));
    set.add(GfxRect(2, 2, 5, 5));
    EXPECT_EQ(set.size(), 1u) << text(set);

    // The new square shares 5 x 5 pixels with the member. Only the other 75 are appended: 25 to
    // the right of it and 50 below.
    set.add(GfxRect(5, 5, 10, 10));
    EXPECT_LE(set.size(), 5u);
    EXPECT_EQ(text(set), "(0, 0) +(10, 10);(10, 5) +(5, 5);(5, 10) +(10, 5);");
    for (auto it = ++set.begin(); it != set.end(); ++it) {
        EXPECT_FALSE(overlap(*it, *set.begin())) << *it;
    }
}

TEST(GfxRectSet, RemoveSplitsMember)
{
    GfxRectSet set(GfxRect(0, 0, 10, 10));
    set.add(GfxRect(20, 0, 5, 5));
    set.remove(GfxRect(4, 4, 2, 2));
    EXPECT_EQ(text(set), "(0, 0) +(10, 4);(0, 4) +(4, 2);(6, 4) +(4, 2);(0, 6) +(10, 4);(20, 0) +(5, 5);");
}

TEST(GfxRectSet, ClipDropsEmptyMembersInOrder)
{
    GfxRectSet set(GfxRect(0, 0, 10, 10));
    set.add(GfxRect(50, 50, 10, 10));
    set.add(GfxRect(0, 20, 10, 10));
    // The clip spans columns 5 to 104 and rows 0 to 24. The first member loses its left half, the
    // one at row 50 vanishes, and the third keeps rows 20 to 24.
    set.clip(GfxRect(5, 0, 100, 25));
    EXPECT_EQ(text(set), "(5, 0) +(5, 10);(5, 20) +(5, 5);");
}

TEST(GfxRectSet, BoundingRectAndContains)
{
    GfxRectSet set;
    EXPECT_EQ(set.getBoundingRect(), GfxRect(0, 0, 0, 0));
    EXPECT_FALSE(set.contains(0, 0));
    set.add(GfxRect(10, 10, 5, 5));
    set.add(GfxRect(-3, 20, 2, 2));
    // The columns run from -3 up to 15 and the rows from 10 up to 22, ends exclusive, hence 18 x
    // 12.
    EXPECT_EQ(set.getBoundingRect(), GfxRect(-3, 10, 18, 12));
    EXPECT_TRUE(set.contains(10, 10));
    EXPECT_TRUE(set.contains(14, 14));
    EXPECT_FALSE(set.contains(15, 14));
    EXPECT_TRUE(set.contains(-2, 21));
    EXPECT_FALSE(set.contains(-2, 22));
}

// Over seeded random adds and removes the region stays a set of disjoint rectangles that
// covers exactly the pixels a plain mask says.
TEST(GfxRectSet, PropertiesOverRandomRectangles)
{
    const int SIZE = 48;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> pos(-6, SIZE - 2), len(0, 20);
        std::vector<bool> mask(SIZE * SIZE, false);
        GfxRectSet set;
        for (int step = 0; step < 30; ++step) {
            GfxRect r(pos(rng), pos(rng), len(rng), len(rng));
            // Positions start at -6 and may overhang the far edges, so the rectangle is cut to the
            // mask before it is used as an index range.
            r.intersect(GfxRect(0, 0, SIZE, SIZE));
            // The first eight steps always add, so that later removals have something to cut.
            bool adding = step < 8 || rng() % 3 != 0;
            if (adding) {
                set.add(r);
            } else {
                set.remove(r);
            }
            for (int y = r.y; y < r.getBottom(); ++y) {
                for (int x = r.x; x < r.getRight(); ++x) {
                    mask[y * SIZE + x] = adding;
                }
            }
            SCOPED_TRACE(testing::Message()
                         << "seed " << seed << " step " << step << (adding ? " add " : " remove ") << r);

            int area = 0;
            for (auto a = set.begin(); a != set.end(); ++a) {
                area += a->w * a->h;
                for (auto b = std::next(a); b != set.end(); ++b) {
                    ASSERT_FALSE(overlap(*a, *b)) << *a << " overlaps " << *b;
                }
                for (int y = a->y; y < a->getBottom(); ++y) {
                    for (int x = a->x; x < a->getRight(); ++x) {
                        ASSERT_TRUE(mask[y * SIZE + x]) << *a << " holds " << x << "," << y;
                    }
                }
            }
            int count = 0;
            for (int y = 0; y < SIZE; ++y) {
                for (int x = 0; x < SIZE; ++x) {
                    count += mask[y * SIZE + x];
                    ASSERT_EQ(set.contains(x, y), bool(mask[y * SIZE + x])) << "at " << x << "," << y;
                }
            }
            // Members are disjoint and lie within the mask, so equal totals mean that no masked
            // pixel is left uncovered.
            ASSERT_EQ(area, count);
        }
    }
}

}  // namespace
