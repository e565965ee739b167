// Affine blit onto parallelograms, and the bounding box of a parallelogram.
#include "gfx/affine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface makeSurface(int w, int h, int bpp)
{
    Uint32 r = 0, g = 0, b = 0;
    if (bpp == 16) {
        r = 0xF800, g = 0x07E0, b = 0x001F;
    } else if (bpp >= 24) {
        r = 0xFF0000, g = 0xFF00, b = 0xFF;
    }
    SDL_Surface* s = SDL_CreateRGBSurface(0, w, h, bpp, r, g, b, 0);
    EXPECT_NE(s, nullptr) << SDL_GetError();
    return Surface(s);
}

uint32_t getPx(SDL_Surface* s, int x, int y)
{
    const int bpp = s->format->BytesPerPixel;
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * bpp;
    uint32_t v = 0;
    for (int i = 0; i < bpp; ++i) {
        v |= uint32_t(p[i]) << (8 * i);
    }
    return v;
}

void setPx(SDL_Surface* s, int x, int y, uint32_t v)
{
    const int bpp = s->format->BytesPerPixel;
    uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * bpp;
    for (int i = 0; i < bpp; ++i) {
        p[i] = uint8_t(v >> (8 * i));
    }
}

// A distinct, non-zero value for each source pixel that fits every depth.
uint32_t sourceValue(int x, int y)
{
    return uint32_t(1 + x + 16 * y);
}

Surface makeSource(int w, int h, int bpp)
{
    Surface s = makeSurface(w, h, bpp);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            setPx(s.get(), x, y, sourceValue(x, y));
        }
    }
    return s;
}

constexpr uint32_t FILL = 0xEE;

Surface makeTarget(int w, int h, int bpp)
{
    Surface s = makeSurface(w, h, bpp);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            setPx(s.get(), x, y, FILL);
        }
    }
    return s;
}

TEST(BlitAffine, EdgesAlongTheAxesCopyTheRectangleAtEveryDepth)
{
    for (int bpp : {8, 16, 24, 32}) {
        SCOPED_TRACE(testing::Message() << bpp << " bits per pixel");
        Surface src = makeSource(5, 4, bpp);
        Surface dst = makeTarget(12, 10, bpp);
        blitAffine(src.get(), dst.get(), GfxRect(src.get()), GfxRect(dst.get()), 3, 2, 5, 0, 0, 4);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 12; ++x) {
                bool inside = x >= 3 && x < 8 && y >= 2 && y < 6;
                uint32_t expected = inside ? sourceValue(x - 3, y - 2) : FILL;
                ASSERT_EQ(getPx(dst.get(), x, y), expected) << "at (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(BlitAffine, SourceRectangleIsClippedAndOffset)
{
    // The area (2, 1) +(3, 2) of the source, asked for with a rectangle reaching past the source.
    Surface src = makeSource(5, 3, 32);
    Surface dst = makeTarget(8, 6, 32);
    blitAffine(src.get(), dst.get(), GfxRect(2, 1, 10, 10), GfxRect(dst.get()), 1, 1, 3, 0, 0, 2);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
            uint32_t expected = inside ? sourceValue(x - 1 + 2, y - 1 + 1) : FILL;
            ASSERT_EQ(getPx(dst.get(), x, y), expected) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST(BlitAffine, OnlyTargetRectangleIsTouched)
{
    Surface src = makeSource(6, 6, 16);
    Surface dst = makeTarget(10, 10, 16);
    blitAffine(src.get(), dst.get(), GfxRect(src.get()), GfxRect(2, 3, 2, 2), 0, 0, 6, 0, 0, 6);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            bool inside = x >= 2 && x < 4 && y >= 3 && y < 5;
            uint32_t expected = inside ? sourceValue(x, y) : FILL;
            ASSERT_EQ(getPx(dst.get(), x, y), expected) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST(BlitAffine, QuarterTurn)
{
    // A = (0, W), B = (-H, 0): the source's rows run downwards, its columns to the left, so source
    // pixel (u, v) lands at (ox - v, oy + u).
    const int w = 4, h = 3, ox = 6, oy = 1;
    Surface src = makeSource(w, h, 32);
    Surface dst = makeTarget(10, 8, 32);
    blitAffine(src.get(), dst.get(), GfxRect(src.get()), GfxRect(dst.get()), ox, oy, 0, w, -h, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            int u = y - oy;
            int v = ox - x;
            bool inside = u >= 0 && u < w && v >= 0 && v < h;
            uint32_t expected = inside ? sourceValue(u, v) : FILL;
            ASSERT_EQ(getPx(dst.get(), x, y), expected) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST(BlitAffine, ParallelEdgesDrawNothing)
{
    struct Case {
        int ax, ay, bx, by;
    };
    const Case cases[] = {{4, 2, 8, 4}, {0, 0, 0, 5}, {3, 0, -6, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "A (" << c.ax << ", " << c.ay << ") B (" << c.bx << ", " << c.by << ")");
        Surface src = makeSource(4, 4, 8);
        Surface dst = makeTarget(8, 8, 8);
        blitAffine(src.get(), dst.get(), GfxRect(src.get()), GfxRect(dst.get()), 2, 2, c.ax, c.ay, c.bx,
                   c.by);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                ASSERT_EQ(getPx(dst.get(), x, y), FILL) << "at (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(BlitAffine, EmptyRectanglesDrawNothing)
{
    Surface src = makeSource(4, 4, 32);
    Surface dst = makeTarget(8, 8, 32);
    blitAffine(src.get(), dst.get(), GfxRect(10, 10, 4, 4), GfxRect(dst.get()), 0, 0, 4, 0, 0, 4);
    blitAffine(src.get(), dst.get(), GfxRect(src.get()), GfxRect(-20, 0, 10, 8), 0, 0, 4, 0, 0, 4);
    blitAffine(src.get(), dst.get(), GfxRect(src.get()), GfxRect(0, 0, 0, 8), 0, 0, 4, 0, 0, 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            ASSERT_EQ(getPx(dst.get(), x, y), FILL) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST(BlitAffine, LargeVectorsAreExact)
{
    // A 4 x 4 source enlarged 12500 times: D = -2.5e9 and the products W x (x - ox) x by reach
    // 2.5e9, past 32 bits. The corner lies just off the target, so the target shows the meeting
    // point of the source's first two rows and columns.
    const int k = 12500;
    Surface src = makeSource(4, 4, 32);
    Surface dst = makeTarget(4, 4, 32);
    blitAffine(src.get(), dst.get(), GfxRect(src.get()), GfxRect(dst.get()), 2 - k, 2 - k, 4 * k, 0, 0,
               4 * k);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            ASSERT_EQ(getPx(dst.get(), x, y), sourceValue(x / 2, y / 2)) << "at (" << x << ", " << y << ")";
        }
    }

    // Far along a large, turned parallelogram: the source's last pixel still lands where it must.
    Surface dst2 = makeTarget(3, 3, 32);
    // A = (0, 4k), B = (-4k, 0): source (u, v) covers x in (ox - (v + 1) k, ox - v k], y in
    // [oy + u k, oy + (u + 1) k). Put source (3, 2) at the target's centre.
    const int ox = 1 + 2 * k + k / 2;
    const int oy = 1 - 3 * k - k / 2;
    blitAffine(src.get(), dst2.get(), GfxRect(src.get()), GfxRect(dst2.get()), ox, oy, 0, 4 * k, -4 * k, 0);
    EXPECT_EQ(getPx(dst2.get(), 1, 1), sourceValue(3, 2));
    EXPECT_EQ(getPx(dst2.get(), 0, 0), sourceValue(3, 2));
    EXPECT_EQ(getPx(dst2.get(), 2, 2), sourceValue(3, 2));
}

TEST(GetAffineBounds, BoundingBoxOfTheParallelogram)
{
    struct Case {
        int ax, ay, bx, by;
        GfxRect expected;
    };
    const Case cases[] = {
        {-10, 5, 3, -4, GfxRect(-10, -4, 13, 9)}, {32, 0, 0, 32, GfxRect(0, 0, 32, 32)},
        {0, 32, -32, 0, GfxRect(-32, 0, 32, 32)}, {22, 12, 12, -22, GfxRect(0, -22, 34, 34)},
        {0, 0, 0, 0, GfxRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getAffineBounds(c.ax, c.ay, c.bx, c.by), c.expected)
            << "A (" << c.ax << ", " << c.ay << ") B (" << c.bx << ", " << c.by << ")";
    }
}

}  // namespace
