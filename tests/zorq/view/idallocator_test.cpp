// Tests of the id allocator that links the battle's objects to their sprites.
#include "zorq/view/idallocator.h"

#include <gtest/gtest.h>

namespace {

using Alloc = IdAllocator<int*, unsigned long>;

}  // namespace

TEST(IdAllocator, TheSlotFreedLastIsReusedFirst)
{
    int a = 1, b = 2, c = 3, d = 4, e = 5;
    Alloc ids;
    EXPECT_EQ(ids.add(&a), 0);
    EXPECT_EQ(ids.add(&b), 1);
    EXPECT_EQ(ids.add(&c), 2);
    EXPECT_TRUE(ids.remove(0));
    EXPECT_TRUE(ids.remove(2));
    // 2 was freed last, then 0; after both a new slot is appended.
    EXPECT_EQ(ids.add(&d), 2);
    EXPECT_EQ(ids.add(&e), 0);
    EXPECT_EQ(ids.add(&a), 3);
    EXPECT_EQ(ids.get(0), &e);
    EXPECT_EQ(ids.get(1), &b);
    EXPECT_EQ(ids.get(2), &d);
    EXPECT_EQ(ids.get(3), &a);
    EXPECT_EQ(ids.getNumSlots(), 4);
}

TEST(IdAllocator, StaleAndForeignIdsFindNothing)
{
    int a = 1;
    Alloc ids;
    EXPECT_EQ(ids.get(-1), nullptr);
    EXPECT_EQ(ids.get(0), nullptr);
    EXPECT_FALSE(ids.remove(0));
    const int id = ids.add(&a);
    EXPECT_TRUE(ids.remove(id));
    // Freed twice would link the free list into a loop.
    EXPECT_FALSE(ids.remove(id));
    EXPECT_EQ(ids.get(id), nullptr);
    EXPECT_FALSE(ids.isUsed(id));
    EXPECT_FALSE(ids.isUsed(1000000));
}

TEST(IdAllocator, ClearStartsTheIdsAtZeroAgain)
{
    int a = 1, b = 2;
    Alloc ids;
    ids.add(&a);
    ids.add(&b);
    ids.remove(0);
    ids.clear();
    EXPECT_EQ(ids.getNumSlots(), 0);
    EXPECT_FALSE(ids.isUsed(1));
    EXPECT_EQ(ids.add(&b), 0);
    EXPECT_EQ(ids.add(&a), 1);
}
