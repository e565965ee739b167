// Rectangles: intersection, bounding boxes, clipping to surfaces, clamping of far-off edges.
#include "gfx/rect.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>

namespace {

// Formats through the rectangle's stream operator, the same one the failure messages below use, so
// TextForm also pins down how those messages read.
std::string text(const GfxRect& r)
{
    std::ostringstream os;
    os << r;
    return os.str();
}

TEST(GfxRect, TextForm)
{
    EXPECT_EQ(text(GfxRect(10, 20, 30, 40)), "(10, 20) +(30, 40)");
    // 65535 has to print as a positive number, so a size must not pass through a signed 16-bit
    // value on its way out.
    EXPECT_EQ(text(GfxRect(-5, -7, 0, 65535)), "(-5, -7) +(0, 65535)");
    EXPECT_EQ(text(GfxRect()), "(0, 0) +(0, 0)");
}

TEST(GfxRect, Intersect)
{
    struct Case {
        GfxRect a, b, expect;
    };
    // Each axis is worked out by itself: the larger start, then the smaller end minus that start,
    // but not below 0. For 0..10 and 5..15 that gives x 5 and width 5. An axis without overlap
    // gets size 0 while the other keeps its own, so an empty result can still have a height.
    const Case cases[] = {
        // Disjoint: empty at the larger origins.
        {{5, 5, 10, 10}, {20, 20, 5, 5}, {20, 20, 0, 0}},
        {{20, 20, 5, 5}, {5, 5, 10, 10}, {20, 20, 0, 0}},
        {{0, 0, 10, 10}, {5, 3, 10, 10}, {5, 3, 5, 7}},
        {{2, 2, 3, 3}, {0, 0, 10, 10}, {2, 2, 3, 3}},
        {{-10, -10, 15, 15}, {0, 0, 10, 10}, {0, 0, 5, 5}},
        // Touching edges share nothing.
        {{0, 0, 10, 10}, {10, 0, 10, 10}, {10, 0, 0, 10}},
        // Right edges beyond the 16-bit range are computed in int.
        {{32000, 0, 2000, 10}, {32500, 2, 100, 3}, {32500, 2, 100, 3}},
        {{-32768, 0, 65535, 1}, {100, 0, 10, 1}, {100, 0, 10, 1}},
    };
    for (const Case& c : cases) {
        // intersect changes its object, so it runs on a copy and c.a stays intact for the message.
        GfxRect r(c.a);
        r.intersect(c.b);
        EXPECT_EQ(r, c.expect) << c.a << " with " << c.b << " gave " << r;
    }
}

TEST(GfxRect, Include)
{
    struct Case {
        GfxRect a, b, expect;
    };
    // One zero dimension is enough to count as empty. In the last case the right edge is 32000 +
    // 2000 = 34000, so the width from -100 is 34100, which fits only an unsigned 16-bit size.
    const Case cases[] = {
        {{1, 2, 3, 4}, {50, 50, 0, 7}, {1, 2, 3, 4}},  // empty other: unchanged
        {{50, 50, 0, 0}, {1, 2, 3, 4}, {1, 2, 3, 4}},  // empty target: copy
        {{0, 0, 10, 10}, {20, 5, 5, 20}, {0, 0, 25, 25}},
        {{20, 5, 5, 20}, {0, 0, 10, 10}, {0, 0, 25, 25}},
        {{-5, -5, 2, 2}, {0, 0, 1, 1}, {-5, -5, 6, 6}},
        {{32000, 0, 2000, 1}, {-100, 0, 1, 1}, {-100, 0, 34100, 1}},
    };
    for (const Case& c : cases) {
        GfxRect r(c.a);
        r.include(c.b);
        EXPECT_EQ(r, c.expect) << c.a << " including " << c.b << " gave " << r;
    }
}

TEST(GfxRect, ClipToSurface)
{
    SDL_Surface* s = SDL_CreateRGBSurface(0, 15, 12, 8, 0, 0, 0, 0);
    // Stops the test here on failure, since clipToSurface and the constructor below need a real
    // surface.
    ASSERT_NE(s, nullptr);
    struct Case {
        GfxRect in, expect;
    };
    const Case cases[] = {
        {{-10, -5, 30, 20}, {0, 0, 15, 12}},  {{20, 0, 5, 5}, {20, 0, 0, 5}},
        {{3, 4, 5, 6}, {3, 4, 5, 6}},         {{-20, 0, 5, 5}, {0, 0, 0, 5}},
        {{10, 10, 100, 100}, {10, 10, 5, 2}},
    };
    for (const Case& c : cases) {
        GfxRect r(c.in);
        r.clipToSurface(s);
        EXPECT_EQ(r, c.expect) << c.in << " gave " << r;
    }
    EXPECT_EQ(GfxRect(s), GfxRect(0, 0, 15, 12));
    SDL_FreeSurface(s);
}

TEST(GfxRect, ContainsAndEquality)
{
    const GfxRect outer(0, 0, 10, 10);
    EXPECT_TRUE(outer.contains(GfxRect(2, 2, 3, 3)));
    EXPECT_TRUE(outer.contains(outer));
    EXPECT_FALSE(outer.contains(GfxRect(8, 8, 3, 3)));
    EXPECT_TRUE(outer.contains(GfxRect(100, 100, 0, 0)));   // empty other
    // An empty rectangle contains nothing, not even another empty one, so this rule takes
    // precedence over the one above.
    EXPECT_FALSE(GfxRect(5, 5, 0, 3).contains(GfxRect()));  // empty self
    // Empty rectangles still differ by position.
    EXPECT_NE(GfxRect(1, 1, 0, 0), GfxRect(2, 2, 0, 0));
}

TEST(GfxRect, MoveToGivesDisplacement)
{
    GfxRect r(10, 20, 5, 5);
    // The result is new minus old position: 4 - 10 = -6 and 30 - 20 = 10. The size stays.
    EXPECT_EQ(r.moveTo(4, 30), GfxPoint(-6, 10));
    EXPECT_EQ(r, GfxRect(4, 30, 5, 5));
}

// Far-off int coordinates never wrap around into the 16-bit fields.
TEST(GfxRect, ClampedRectKeepsWhatCanBeOnASurface)
{
    // The inputs are edges, with x2 and y2 exclusive, not a position and a size.
    struct Case {
        int64_t x1, y1, x2, y2;
        GfxRect expect;
    };
    // Starts are limited to -32768..32767 and sizes to 0..65535. A start of 32767 can still have
    // width 1, but one beyond it gives width 0.
    const Case cases[] = {
        {0, 0, 10, 5, {0, 0, 10, 5}},
        {-40000, 0, 40000, 1, {-32768, 0, 65535, 1}},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, {-32768, -32768, 65535, 65535}},
        {65536 + 10, 0, 65536 + 20, 1, {32767, 0, 0, 1}},  // would wrap onto 10..19
        {-65536 + 10, 0, -65536 + 20, 1, {-32768, 0, 0, 1}},
        {32767, 0, 32768, 1, {32767, 0, 1, 1}},
        {40000, 40000, 40001, 40001, {32767, 32767, 0, 0}},
        {5, 5, 5, 9, {5, 5, 0, 4}},  // end not past start
        {5, 5, 2, 9, {5, 5, 0, 4}},
    };
    for (const Case& c : cases) {
        GfxRect r = clampedRect(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(r, c.expect) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2 << " gave " << r;
    }
}

}  // namespace
