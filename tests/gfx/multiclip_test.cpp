// Region filters: each primitive once per member, each pixel at most once.
#include "gfx/multiclip.h"

#include <gtest/gtest.h>

#include <climits>

#include "gfx/context.h"
#include "gfx/draw.h"
#include "tests/gfx/memsurface.h"

namespace {

using gfxtest::RecordingCanvas;

// A filter to which no rectangle was added forwards nothing, so the parent's log stays empty for
// every kind of primitive. The queries agree: a non-empty rectangle counts as clipped and as not
// visible.
TEST(GfxMultiClip, EmptyRegionDrawsNothing)
{
    RecordingCanvas parent;
    GfxMultiClip clip(parent);
    static const uint8_t bits[] = {0xFF};
    clip.drawHLine(0, 0, 100, 1, 0xFF, 255);
    clip.drawVLine(0, 0, 100, 1, 0xFF, 255);
    clip.drawPixel(0, 0, 1, 255);
    clip.drawBar(GfxRect(0, 0, 100, 100), 1, -2, FILL_SOLID, 255);
    clip.drawBitmap(GfxRect(0, 0, 8, 1), 0, 0, 1, bits, 1, -2, 255);
    EXPECT_EQ(clip.blitSurface(0, 0, nullptr, GfxRect(0, 0, 10, 10)), 0);
    EXPECT_EQ(parent.joined(), "");
    EXPECT_TRUE(clip.computeClipRect(GfxRect(0, 0, 100, 100)).isEmpty());
    EXPECT_TRUE(clip.isClipped(GfxRect(0, 0, 1, 1)));
    EXPECT_FALSE(clip.isVisible(GfxRect(0, 0, 100, 100)));
}

TEST(GfxMultiClip, RepeatsPrimitivesPerMember)
{
    struct Case {
        const char* what;
        void (*draw)(GfxCanvas&);
        const char* expect;
    };
    // Static, because the lambdas below become plain function pointers and so cannot capture a
    // local array.
    static const uint8_t bits[] = {0xFF, 0xFF};
    // The members cover x 0 to 9 and 20 to 29, y 0 to 9, and line ends are exclusive: -5 to 100
    // becomes 0 to 10 and 20 to 30. The INT_MIN to INT_MAX line has a length that does not fit an
    // int. For the bitmap, x 8 to 23 is cut to widths 2 and 4, but the origin stays 8 0 in both
    // calls, so the bits keep their place.
    const Case cases[] = {
        {"hline", [](GfxCanvas& c) { c.drawHLine(-5, 5, 100, 1, 0xFF, 255); },
         "hline 0 5 10 c1 p255 a255; hline 20 5 30 c1 p255 a255"},
        {"hline in one", [](GfxCanvas& c) { c.drawHLine(21, 2, 23, 1, 0xFF, 255); },
         "hline 21 2 23 c1 p255 a255"},
        {"hline empty", [](GfxCanvas& c) { c.drawHLine(25, 2, 3, 1, 0xFF, 255); }, ""},
        {"hline far", [](GfxCanvas& c) { c.drawHLine(INT_MIN, 2, INT_MAX, 1, 0xAA, 9); },
         "hline 0 2 10 c1 p170 a9; hline 20 2 30 c1 p170 a9"},
        {"vline", [](GfxCanvas& c) { c.drawVLine(22, -5, 5, 1, 0xFF, 255); }, "vline 22 0 5 c1 p255 a255"},
        {"vline empty", [](GfxCanvas& c) { c.drawVLine(22, 5, 5, 1, 0xFF, 255); }, ""},
        {"pixel",
         [](GfxCanvas& c) {
             c.drawPixel(25, 9, 1, 255);
             // x 15 lies in the gap between the members, so only the pixel before it reaches the
             // parent.
             c.drawPixel(15, 9, 1, 255);
         },
         "pixel 25 9 c1 a255"},
        {"bar", [](GfxCanvas& c) { c.drawBar(GfxRect(5, 5, 20, 20), 1, 4, FILL_GRAY50, 255); },
         "bar (5, 5) +(5, 5) c1 b4 p170 a255; bar (20, 5) +(5, 5) c1 b4 p170 a255"},
        {"bitmap", [](GfxCanvas& c) { c.drawBitmap(GfxRect(8, 0, 16, 1), 8, 0, 2, bits, 1, -2, 255); },
         "bitmap (8, 0) +(2, 1) 8 0 2 c1 b-2 a255; bitmap (20, 0) +(4, 1) 8 0 2 c1 b-2 a255"},
    };
    for (const Case& c : cases) {
        // A fresh log and filter per case, so the text holds this case's calls alone, in the order
        // they were made.
        RecordingCanvas parent;
        GfxMultiClip clip(parent);
        clip.add(GfxRect(0, 0, 10, 10));
        clip.add(GfxRect(20, 0, 10, 10));
        c.draw(clip);
        EXPECT_EQ(parent.joined(), c.expect) << c.what;
    }
}

TEST(GfxMultiClip, BlitsOncePerMember)
{
    RecordingCanvas parent;
    GfxMultiClip clip(parent);
    clip.add(GfxRect(0, 0, 10, 10));
    clip.add(GfxRect(20, 0, 10, 10));
    SDL_Surface* s = gfxtest::makeSdlSurface(2, 40, 40);
    // The position stays 5 0 in both calls and only the source rectangle is cut. The member at x
    // 20 starts at source column 20 - 5 = 15, and the one at x 0 keeps 10 - 5 = 5 columns.
    EXPECT_EQ(clip.blitSurface(5, 0, s, GfxRect(0, 0, 40, 40)), 0);
    SDL_FreeSurface(s);
    EXPECT_EQ(parent.joined(), "blit 5 0 (0, 0) +(5, 10); blit 5 0 (15, 0) +(10, 10)");
}

// A translucent bar over two touching (or overlapping) rectangles blends every pixel of the
// union exactly once.
TEST(GfxMultiClip, TranslucentBarBlendsOnce)
{
    struct Case {
        GfxRect a, b;
    };
    const Case cases[] = {
        {{2, 2, 6, 4}, {8, 2, 6, 4}},  // side by side
        {{2, 2, 6, 4}, {2, 6, 6, 3}},  // one above the other
        {{2, 2, 6, 4}, {5, 3, 6, 4}},  // overlapping: the region keeps them apart
    };
    for (int bytes : {2, 3, 4}) {
        for (const Case& c : cases) {
            auto s = gfxtest::makeSurface(bytes, 16, 10);
            GfxMultiClip clip(*s);
            clip.add(c.a);
            clip.add(c.b);
            GfxContext ctx;
            ctx.color = int(gfxtest::white(bytes));
            ctx.alpha = 128;
            drawBar(clip, ctx, GfxRect(0, 0, 16, 10));
            GfxMultiClip probe(*s);
            probe.add(c.a);
            probe.add(c.b);
            // White at alpha 128 over black, halved and rounded down per channel: 31, 63, 31 give
            // 15, 31, 15, and 255 gives 127. A pixel blended twice would be brighter.
            const uint32_t once = bytes == 2 ? ((15u << 11) | (31u << 5) | 15u) : 0x7F7F7F;
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < 16; ++x) {
                    bool inside = probe.getRegion().contains(x, y);
                    // Pixels outside the union must still be 0, so a bar that spills over fails
                    // too.
                    ASSERT_EQ(s->getPixel(x, y), inside ? once : 0u)
                        << c.a << " + " << c.b << " at " << x << "," << y << ", " << bytes << " bytes";
                }
            }
        }
    }
}

TEST(GfxMultiClip, RegionQueries)
{
    RecordingCanvas parent;
    GfxMultiClip clip(parent);
    clip.add(GfxRect(0, 0, 10, 10));
    clip.add(GfxRect(10, 0, 10, 10));
    clip.add(GfxRect(50, 50, 5, 5));

    EXPECT_EQ(clip.computeClipRect(GfxRect(5, 5, 10, 10)), GfxRect(5, 5, 10, 5));
    // The result is one bounding rectangle, so it also spans the gap between the members.
    EXPECT_EQ(clip.computeClipRect(GfxRect(-100, -100, 1000, 1000)), GfxRect(0, 0, 55, 55));
    EXPECT_TRUE(clip.isVisible(GfxRect(9, 9, 1, 1)));
    // This rectangle fills the gap exactly: it touches the members' edges at x 20 and 50 but
    // shares no pixel with them.
    EXPECT_FALSE(clip.isVisible(GfxRect(20, 0, 30, 50)));
    // Covered by two members together but by neither alone.
    EXPECT_FALSE(clip.isClipped(GfxRect(5, 2, 10, 5)));
    // One row taller than the members allow: y 2 to 10, while they end at row 9.
    EXPECT_TRUE(clip.isClipped(GfxRect(5, 2, 10, 9)));

    clip.remove(GfxRect(0, 0, 20, 5));
    clip.clip(GfxRect(0, 0, 30, 30));
    // Removing rows 0 to 4 leaves rows 5 to 9 of the two touching members, and the clip drops the
    // one at (50, 50).
    EXPECT_EQ(clip.getRegion().getBoundingRect(), GfxRect(0, 5, 20, 5));
    EXPECT_TRUE(clip.isClipped(GfxRect(0, 4, 1, 1)));
}

}  // namespace
