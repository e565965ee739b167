// Tests of resource ids: their text, parent, matching and order.
#include "resmgr/resid.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks a resource id, a name with up to two numbers, as a value: tables and single expectations
// compare its text, parent, match and order with fixed answers.
TEST(ResId, TextParentAndNumberCount)
{
    struct Case {
        ResId id;
        const char* text;
        ResId parent;
        int count;
    };
    // A zero number is left out of the text, yet a second number still makes the count 2: ("ship",
    // 0, 5) gives "ship_5" and its parent is plain "ship". Without numbers an id is its own
    // parent.
    const Case cases[] = {
        {ResId("ship", 15), "ship15", ResId("ship"), 1},
        {ResId("vcr.ftr", 3, 2), "vcr.ftr3_2", ResId("vcr.ftr", 3), 2},
        {ResId("ship", 0, 5), "ship_5", ResId("ship"), 2},
        {ResId("ship"), "ship", ResId("ship"), 0},
        {ResId("res", -4), "res-4", ResId("res"), 1},
        {ResId("x", 7, -1), "x7_-1", ResId("x", 7), 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(c.id.toString().c_str()), c.text);
        EXPECT_EQ(c.id.toParent(), c.parent) << c.text;
        EXPECT_EQ(c.id.getNumberCount(), c.count) << c.text;
    }
}

TEST(ResId, MatchesNameAndExactNumberCount)
{
    EXPECT_TRUE(ResId("base", 6).matches("base", 1));
    EXPECT_FALSE(ResId("base").matches("base", 1));
    EXPECT_FALSE(ResId("base", 6, 1).matches("base", 1));
    EXPECT_TRUE(ResId("base", 0, 1).matches("base", 2));
    EXPECT_FALSE(ResId("base", 6).matches("bases", 1));
    EXPECT_FALSE(ResId("base", 6).matches("Base", 1));
}

TEST(ResId, OrdersByNameBytesThenNumbers)
{
    // Equal texts in different buffers are the same id.
    char copy[] = "ship";
    EXPECT_FALSE(ResId("ship", 1) < ResId(copy, 1));
    EXPECT_FALSE(ResId(copy, 1) < ResId("ship", 1));
    // The name decides first: 'S' (0x53) sorts before 's' (0x73), although 9 is greater than 1.
    EXPECT_TRUE(ResId("Ship", 9) < ResId("ship", 1));
    EXPECT_TRUE(ResId("ship", 1, 9) < ResId("ship", 2));
    EXPECT_TRUE(ResId("ship", 2, 1) < ResId("ship", 2, 3));
    // A missing number compares as 0, so -1 comes first.
    EXPECT_TRUE(ResId("ship", -1) < ResId("ship"));
    EXPECT_TRUE(ResId("ship") < ResId("ship.rotated"));
}

}  // namespace
