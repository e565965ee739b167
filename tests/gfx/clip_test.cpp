// Clip-rectangle filters: what reaches the parent, and what a stack of filters draws.
#include "gfx/clip.h"

#include <gtest/gtest.h>

#include <climits>

#include "gfx/context.h"
#include "gfx/draw.h"
#include "gfx/multiclip.h"
#include "tests/gfx/memsurface.h"

namespace {

using gfxtest::RecordingCanvas;

// Sends drawing calls through clip-rectangle filters and checks what comes out the other side. The
// first two tests put a recording canvas behind the filter and compare the calls it received,
// written as text, with an expected string; an empty string means nothing was forwarded. The other
// two put real surfaces behind it and compare pixels, first through two nested filters and then
// for lines, rectangles and circles drawn both with and without a clip.
TEST(GfxClipRect, ForwardsOnlyWhatIsInside)
{
    struct Case {
        const char* what;
        void (*draw)(GfxCanvas&);
        const char* expect;
    };
    static const uint8_t bits[] = {0xFF};
    // The clip covers 10 to 29 on both axes, and line ends are exclusive, so a line from 0 to 100
    // becomes 10 to 30. The cases built on 65536 guard against narrowing before clipping: 65536 +
    // 12 cut to 16 bits is 12, which would wrongly fall inside.
    const Case cases[] = {
        {"hline across", [](GfxCanvas& c) { c.drawHLine(0, 15, 100, 7, 0xF0, 200); },
         "hline 10 15 30 c7 p240 a200"},
        {"hline above", [](GfxCanvas& c) { c.drawHLine(0, 5, 100, 7, 0xFF, 255); }, ""},
        {"hline empty", [](GfxCanvas& c) { c.drawHLine(20, 15, 20, 7, 0xFF, 255); }, ""},
        {"hline backwards", [](GfxCanvas& c) { c.drawHLine(25, 15, 12, 7, 0xFF, 255); }, ""},
        {"hline int range", [](GfxCanvas& c) { c.drawHLine(INT_MIN, 15, INT_MAX, 7, 0xFF, 255); },
         "hline 10 15 30 c7 p255 a255"},
        {"hline wraps", [](GfxCanvas& c) { c.drawHLine(65536 + 12, 15, 65536 + 14, 7, 0xFF, 255); }, ""},
        {"hline far row", [](GfxCanvas& c) { c.drawHLine(0, 65536 + 15, 100, 7, 0xFF, 255); }, ""},
        {"hline far row below", [](GfxCanvas& c) { c.drawHLine(0, -65536 + 15, 100, 7, 0xFF, 255); }, ""},
        {"vline across", [](GfxCanvas& c) { c.drawVLine(12, -50, 25, 3, 0x0F, 9); },
         "vline 12 10 25 c3 p15 a9"},
        {"vline empty", [](GfxCanvas& c) { c.drawVLine(12, 20, 20, 3, 0xFF, 255); }, ""},
        {"vline wraps", [](GfxCanvas& c) { c.drawVLine(12, 65536 + 12, 65536 + 14, 3, 0xFF, 255); }, ""},
        {"vline far column", [](GfxCanvas& c) { c.drawVLine(65536 + 12, 0, 100, 3, 0xFF, 255); }, ""},
        {"pixel inside", [](GfxCanvas& c) { c.drawPixel(29, 29, 1, 2); }, "pixel 29 29 c1 a2"},
        {"pixel outside", [](GfxCanvas& c) { c.drawPixel(30, 29, 1, 2); }, ""},
        {"pixel wraps", [](GfxCanvas& c) { c.drawPixel(65536 + 12, 12, 1, 2); }, ""},
        {"bar", [](GfxCanvas& c) { c.drawBar(GfxRect(0, 20, 100, 100), 5, -2, FILL_GRAY25, 128); },
         "bar (10, 20) +(20, 10) c5 b-2 p170 a128"},
        {"bar outside", [](GfxCanvas& c) { c.drawBar(GfxRect(0, 0, 10, 10), 5, -2, FILL_SOLID, 255); }, ""},
        {"bitmap keeps origin",
         [](GfxCanvas& c) { c.drawBitmap(GfxRect(5, 5, 10, 10), 5, 5, 1, bits, 1, 2, 3); },
         "bitmap (10, 10) +(5, 5) 5 5 1 c1 b2 a3"},
    };
    for (const Case& c : cases) {
        RecordingCanvas parent;
        GfxClipRect clip(GfxRect(10, 10, 20, 20), parent);
        c.draw(clip);
        EXPECT_EQ(parent.joined(), c.expect) << c.what;

        // The subclass that the toolkit creates behaves the same.
        RecordingCanvas parent2;
        GfxClipRectFilter filter(GfxRect(10, 10, 20, 20), parent2);
        c.draw(filter);
        EXPECT_EQ(parent2.joined(), c.expect) << c.what;
    }
}

TEST(GfxClipRect, BlitMovesClipIntoSourceCoordinates)
{
    struct Case {
        int x, y;
        GfxRect source;
        const char* expect;
    };
    // The position passed on stays that of the source's origin; only the source rectangle shrinks.
    // For a blit at (100, 50) the clip starts at (120, 60), which is (20, 10) in the source,
    // leaving 20 x 30 of the 40 x 40. In the last case 120 - 65536 would turn into 120 if cut to
    // 16 bits.
    const Case cases[] = {
        {100, 50, {0, 0, 40, 40}, "blit 100 50 (20, 10) +(20, 30)"},
        {0, 0, {0, 0, 40, 40}, ""},
        {200, 50, {0, 0, 40, 40}, "blit 200 50 (0, 10) +(20, 30)"},
        {INT_MIN, 50, {0, 0, 40, 40}, ""},
        {INT_MAX, INT_MAX, {0, 0, 40, 40}, ""},
        {120 - 65536, 60, {0, 0, 40, 40}, ""},
    };
    for (const Case& c : cases) {
        RecordingCanvas parent;
        GfxClipRect clip(GfxRect(120, 60, 100, 100), parent);
        SDL_Surface* s = gfxtest::makeSdlSurface(1, 40, 40);
        clip.blitSurface(c.x, c.y, s, c.source);
        SDL_FreeSurface(s);
        EXPECT_EQ(parent.joined(), c.expect) << c.x << "," << c.y << " " << c.source;
    }
}

TEST(GfxClipRect, StackedOnASurface)
{
    const uint32_t on = 0xFFFFFF;
    auto s = gfxtest::makeSurface(4, 20, 6);
    GfxClipRect outer(GfxRect(2, 0, 14, 6), *s);
    // The outer clip leaves x 2 to 15 and the inner one x 0 to 11, y 1 to 4, so together they pass
    // x 2 to 11, y 1 to 4.
    GfxClipRectFilter inner(GfxRect(0, 1, 12, 4), outer);

    // Patterns stay anchored to the surface through the filters.
    inner.drawHLine(0, 1, 20, on, 0xF0, 255);
    // Pattern 0xF0 lights the columns where x & 7 is 0 to 3. Of those, 2, 3 and 8 to 11 survive
    // the clips; a pattern restarted at the clip edge would light 2 to 5 instead.
    EXPECT_EQ(gfxtest::row(*s, 1, 0, 20, on), "..##....####........");
    // A translucent bar lands once on the intersection of both.
    inner.drawBar(GfxRect(0, 2, 20, 10), on, GFX_NO_BACKGROUND, FILL_SOLID, 128);
    // White at alpha 128 over black gives 0x7F. Blending a second time would make it brighter and
    // fail here.
    EXPECT_EQ(gfxtest::row(*s, 2, 0, 20, 0x7F7F7F), "..##########........");
    EXPECT_EQ(gfxtest::row(*s, 5, 0, 20, 0x7F7F7F), "....................");

    EXPECT_EQ(inner.computeClipRect(GfxRect(-100, -100, 200, 200)), GfxRect(2, 1, 10, 4));
    // This rectangle shares just the pixel (11, 4) with the clip, while the next one starts at
    // column 12, right after its edge.
    EXPECT_TRUE(inner.isVisible(GfxRect(11, 4, 5, 5)));
    EXPECT_FALSE(inner.isVisible(GfxRect(12, 0, 5, 5)));
    // A rectangle counts as clipped as soon as part of it sticks out, here column 1.
    EXPECT_TRUE(inner.isClipped(GfxRect(1, 1, 3, 3)));
    EXPECT_FALSE(inner.isClipped(GfxRect(2, 1, 3, 3)));

    // Reads, locks and the surface go to the parent.
    EXPECT_EQ(inner.getSurface(), s->getSurface());
    EXPECT_EQ(inner.getPixel(2, 1), on);
    EXPECT_EQ(inner.getPixel(0, 1), 0u);
    EXPECT_TRUE(inner.lock());
    inner.unlock();

    // Blits go through both clips.
    auto src = gfxtest::makeSurface(4, 20, 6);
    src->drawBar(GfxRect(0, 0, 20, 6), 0x0000FF, GFX_NO_BACKGROUND, FILL_SOLID, 255);
    // Source rows 3 to 5 land on the same rows of the target, and the clips let rows 3 and 4
    // through.
    EXPECT_EQ(inner.blitSurface(0, 0, src->getSurface(), GfxRect(0, 3, 20, 3)), 0);
    EXPECT_EQ(gfxtest::row(*s, 3, 0, 20, 0x0000FF), "..##########........");
    EXPECT_EQ(gfxtest::row(*s, 5, 0, 20, 0x0000FF), "....................");
}

TEST(GfxClipRect, LinesThroughAClipMatchTheSurface)
{
    // The free functions draw through the filter's operations.
    const uint32_t on = 0xFFFF;
    auto whole = gfxtest::makeSurface(2, 30, 30);
    auto clipped = gfxtest::makeSurface(2, 30, 30);
    GfxClipRect clip(GfxRect(5, 5, 20, 20), *clipped);
    GfxContext ctx;
    ctx.color = int(on);
    for (int t : {1, 3}) {
        ctx.lineThickness = t;
        // The casts give both list elements one type, which the loop over a braced list needs.
        // Nothing is cleared between thicknesses, so the final comparison sees both passes added
        // up.
        for (GfxCanvas* c : {static_cast<GfxCanvas*>(whole.get()), static_cast<GfxCanvas*>(&clip)}) {
            drawLine(*c, ctx, -10, 3, 40, 27);
            drawLine(*c, ctx, 3, -10, 27, 40);
            drawRectangle(*c, ctx, GfxRect(0, 0, 30, 30));
            drawCircle(*c, ctx, 15, 15, 12);
        }
    }
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            bool inside = x >= 5 && x < 25 && y >= 5 && y < 25;
            ASSERT_EQ(clipped->getPixel(x, y), inside ? whole->getPixel(x, y) : 0u) << x << "," << y;
        }
    }
}

}  // namespace
