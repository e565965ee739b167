// Tests of the Zorq engine's arithmetic: truncation, distance and the wrapping range test.
#include "zorq/zorqmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ZorqMath, TruncateToIntCutsTowardZeroWithDefinedEnds)
{
    struct Case {
        double in;
        int32_t out;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {0.0, 0},
        {2.9, 2},
        {-2.9, -2},
        {-0.5, 0},
        {2147483646.9, 2147483646},
        {2147483647.0, INT32_MAX},
        {1e12, INT32_MAX},
        {inf, INT32_MAX},
        {-2147483648.0, INT32_MIN},
        {-1e12, INT32_MIN},
        {-inf, INT32_MIN},
        {std::nan(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(truncateToInt(c.in), c.out) << c.in;
    }
}

TEST(ZorqMath, WithinTestsBoxAndCircleInWrappingArithmetic)
{
    struct Case {
        int32_t ax, ay, bx, by, r;
        bool within;
    };
    const Case cases[] = {
        {0, 0, 3, 4, 5, true},
        {0, 0, 3, 4, 4, false},
        {10, 10, 10, 10, 0, true},
        {0, 0, 128, 0, 128, true},
        {0, 0, 129, 0, 128, false},
        {0, 0, 100, 100, 128, false},  // inside the box, outside the circle
        {0, 0, -90, 90, 128, true},
        // 40000 apart in x and y with range 40000: 2 * 1.6e9 wraps negative and passes.
        {0, 0, 40000, 40000, 40000, true},
        {0, 0, 30000, 30000, 40000, false},
        // r^2 wraps too: 50000^2 mod 2^32 = -1794967296 < 0, so only a wrapped sum passes.
        {0, 0, 1000, 0, 50000, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isWithin(c.ax, c.ay, c.bx, c.by, c.r), c.within)
            << c.ax << "," << c.ay << " to " << c.bx << "," << c.by << " r " << c.r;
    }
}

TEST(ZorqMath, DistanceIsThePlaneDistance)
{
    EXPECT_DOUBLE_EQ(computeDistance(0, 0, 3, 4), 5.0);
    EXPECT_DOUBLE_EQ(computeDistance(-3, 10, 0, 6), 5.0);
    EXPECT_DOUBLE_EQ(computeDistance(-28000, 0, 28000, 0), 56000.0);
}
