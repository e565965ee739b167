// Tests of windows onto streams.
#include "io/substream.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/io/memstream.h"

// Checks that a window confines reads, writes and seeks to a range of its parent stream.
// setRange(start, length) positions the parent, and from then on the window counts its own
// positions from 0 at start. The window's size is the length cut down to what the parent still has
// behind start, or the plain length if the parent's size is unknown. Reading or writing at the end
// of the window gives 0 bytes, and a refused seek leaves the position as it was.
TEST(SubStream, ReadsOnlyItsWindow)
{
    struct Case {
        std::size_t parentSize;
        int32_t size;
    };
    // A parent of 120 bytes has only 20 behind offset 100, so the range of 50 shrinks to 20; a
    // parent of 1000 bytes fills all 50.
    for (const Case& c : {Case{120, 20}, Case{1000, 50}}) {
        Ptr<Stream> parent(new TestMemoryStream(patternBytes(c.parentSize)));
        SubStream sub(parent);
        ASSERT_TRUE(sub.setRange(100, 50)) << c.parentSize;
        EXPECT_EQ(sub.getSize(), c.size) << c.parentSize;

        unsigned char buf[200];
        ASSERT_EQ(sub.read(buf, sizeof buf), std::size_t(c.size)) << c.parentSize;
        EXPECT_EQ(buf[0], 100) << c.parentSize;
        EXPECT_EQ(buf[c.size - 1], 100 + c.size - 1) << c.parentSize;
        EXPECT_EQ(sub.read(buf, sizeof buf), 0u) << c.parentSize;
        EXPECT_EQ(sub.getPos(), c.size) << c.parentSize;

        // 51 lies outside the window in both cases, being one more than the range's length.
        EXPECT_FALSE(sub.setPos(51)) << c.parentSize;
        EXPECT_EQ(sub.getPos(), c.size) << c.parentSize;
        EXPECT_TRUE(sub.setPos(c.size - 2)) << c.parentSize;
        ASSERT_EQ(sub.read(buf, sizeof buf), 2u) << c.parentSize;
        EXPECT_EQ(buf[0], 100 + c.size - 2) << c.parentSize;
    }
}

TEST(SubStream, WritesStayInsideTheLimit)
{
    TestMemoryStream* mem = new TestMemoryStream(std::string(20, '.'));
    Ptr<Stream> parent(mem);
    SubStream sub(parent);
    ASSERT_TRUE(sub.setRange(5, 4));
    // Only 4 of the 8 bytes fit, and they land at parent offsets 5 to 8. The next write starts at
    // the limit and stores nothing.
    EXPECT_EQ(sub.write("abcdefgh", 8), 4u);
    EXPECT_EQ(sub.write("x", 1), 0u);
    EXPECT_EQ(mem->data(), ".....abcd...........");
}

TEST(SubStream, SizeAndCapabilitiesFollowTheRange)
{
    const int all = Stream::cap_Read | Stream::cap_Write | Stream::cap_Seek;
    struct Case {
        int32_t start, length;  // start -1: setRange not called
        bool parentSizeKnown;
        int32_t size;
        int caps;
    };
    const Case cases[] = {
        {-1, -1, true, -1, Stream::cap_Read | Stream::cap_Write},  // no start: not seekable
        {10, -1, true, -1, all},                                   // no limit: size unknown
        {10, 30, false, 30, all},                                  // parent size unknown: the limit
        {150, 10, true, -1, all},                                  // parent smaller than start
        {100, 10, true, 0, all},                                   // window at the very end
    };
    for (const Case& c : cases) {
        Ptr<Stream> parent(new TestMemoryStream(patternBytes(100)));
        static_cast<TestMemoryStream*>(parent.ptr())->setSizeKnown(c.parentSizeKnown);
        SubStream sub(parent);
        if (c.start >= 0) {
            // The row starting at 150 lies beyond the parent's 100 bytes; its size and
            // capabilities are compared whatever this call returns.
            sub.setRange(c.start, c.length);
        }
        EXPECT_EQ(sub.getSize(), c.size) << c.start << "," << c.length;
        EXPECT_EQ(sub.getCapabilities(), c.caps) << c.start << "," << c.length;
    }
}

TEST(SubStream, MaskedCapabilitiesAreRefused)
{
    TestMemoryStream* mem = new TestMemoryStream(patternBytes(50));
    Ptr<Stream> parent(mem);
    // The second argument takes capabilities away from the parent's: reading, writing and seeking
    // less the last two leaves reading.
    SubStream sub(parent, Stream::cap_Write | Stream::cap_Seek);
    EXPECT_FALSE(sub.setRange(10, 20));  // positioning is masked off
    EXPECT_EQ(sub.getCapabilities(), Stream::cap_Read);
    EXPECT_EQ(sub.write("x", 1), 0u);
    EXPECT_EQ(mem->data(), patternBytes(50));

    SubStream readOnly(parent, Stream::cap_Write);
    // With only writing masked off the range can be set, and the refused write does not move the
    // position, so the first byte read is the one at offset 10.
    ASSERT_TRUE(readOnly.setRange(10, 20));
    EXPECT_EQ(readOnly.write("x", 1), 0u);
    char c;
    EXPECT_EQ(readOnly.read(&c, 1), 1u);
    EXPECT_EQ(c, 10);
    EXPECT_EQ(readOnly.getName(), "mem");
}

TEST(SubStream, RangeFailsWhenTheParentCannotGetThere)
{
    // This parent can read but not seek, so it cannot be brought to offset 10.
    Ptr<Stream> parent(new TestMemoryStream(patternBytes(50), Stream::cap_Read));
    SubStream sub(parent);
    EXPECT_FALSE(sub.setRange(10, 20));
    // The braces matter: with parentheses instead, the line would declare a function.
    SubStream none(Ptr<Stream>{});
    EXPECT_FALSE(none.setRange(0, 1));
    EXPECT_EQ(none.getName(), "?");
    EXPECT_EQ(none.getSize(), -1);
}

TEST(SubStream, ChildrenOfTheParentGiveIndependentWindows)
{
    Ptr<Stream> parent(new TestMemoryStream(patternBytes(200)));
    // Each window sits on a child of its own, which keeps its position while the other one reads.
    // That is why the third read gives 11 and not 101.
    SubStream a(parent->createChild());
    SubStream b(parent->createChild());
    ASSERT_TRUE(a.setRange(10, 5));
    ASSERT_TRUE(b.setRange(100, 5));
    unsigned char x;
    ASSERT_EQ(a.read(&x, 1), 1u);
    EXPECT_EQ(x, 10);
    ASSERT_EQ(b.read(&x, 1), 1u);
    EXPECT_EQ(x, 100);
    ASSERT_EQ(a.read(&x, 1), 1u);
    EXPECT_EQ(x, 11);
}
