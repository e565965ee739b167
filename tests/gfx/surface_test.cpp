// Surfaces: the row, column, pixel, bar and bitmap writers of every depth, blending, blits, locks.
#include "gfx/surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>

#include "gfx/context.h"
#include "gfx/palette.h"
#include "io/exceptions.h"
#include "tests/gfx/memsurface.h"

namespace {

using gfxtest::column;
using gfxtest::countSet;
using gfxtest::makeSurface;
using gfxtest::row;

const int DEPTHS[] = {1, 2, 3, 4};

TEST(GfxSurface, PixelsRoundTripAtEveryDepth)
{
    struct Case {
        int bytes;
        uint32_t color;
    };
    const Case cases[] = {{1, 0xAB}, {2, 0xBEEF}, {3, 0x123456}, {4, 0x00ABCDEF}};
    for (const Case& c : cases) {
        auto s = makeSurface(c.bytes, 4, 3);
        s->drawPixel(2, 1, c.color, 255);
        EXPECT_EQ(s->getPixel(2, 1), c.color) << c.bytes << " bytes";
        EXPECT_EQ(countSet(*s), 1) << c.bytes << " bytes";
        // Outside the surface: nothing drawn, 0 read.
        for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 3}, {INT_MIN, INT_MAX}}) {
            s->drawPixel(x, y, c.color, 255);
            s->drawPixel(x, y, c.color, 100);
            EXPECT_EQ(s->getPixel(x, y), 0u) << c.bytes << " bytes at " << x << "," << y;
        }
        EXPECT_EQ(countSet(*s), 1) << c.bytes << " bytes";
    }
}

TEST(GfxSurface, ThreeBytePixelsAreLittleEndian)
{
    auto s = makeSurface(3, 4, 1);
    s->drawPixel(1, 0, 0x123456, 255);
    const uint8_t* p = static_cast<const uint8_t*>(s->getSurface()->pixels) + 3;
    EXPECT_EQ(p[0], 0x56);
    EXPECT_EQ(p[1], 0x34);
    EXPECT_EQ(p[2], 0x12);
    // A solid bar goes through SDL and must store the same bytes.
    s->drawBar(GfxRect(2, 0, 1, 1), 0x123456, GFX_NO_BACKGROUND, FILL_SOLID, 255);
    EXPECT_EQ(s->getPixel(2, 0), 0x123456u);
}

// Spans: x2 (y2) exclusive, clipped on both ends, patterns anchored to the surface origin.
TEST(GfxSurface, SpansClipAndAnchorPatterns)
{
    struct Case {
        int from, to;
        uint8_t pattern;
        const char* expect;
    };
    const Case cases[] = {
        {5, 5, 0xFF, "................"},        {5, 6, 0xFF, ".....#.........."},
        {6, 5, 0xFF, "................"},        {0, 16, 0xF0, "####....####...."},
        {2, 16, 0xF0, "..##....####...."},       {-5, 16, 0xF0, "####....####...."},
        {3, 13, 0x81, ".......##......."},       {0, 16, 0x00, "................"},
        {-100, 100, 0xFF, "################"},   {INT_MIN, INT_MAX, 0xAA, "#.#.#.#.#.#.#.#."},
        {14, INT_MAX, 0xFF, "..............##"}, {INT_MIN, 1, 0xFF, "#..............."},
        {16, 20, 0xFF, "................"},
    };
    for (int bytes : DEPTHS) {
        const uint32_t on = gfxtest::white(bytes);
        for (const Case& c : cases) {
            auto h = makeSurface(bytes, 16, 3);
            h->drawHLine(c.from, 1, c.to, on, c.pattern, 255);
            EXPECT_EQ(row(*h, 1, 0, 16, on), c.expect) << "hline " << c.from << ".." << c.to << " pattern "
                                                       << int(c.pattern) << ", " << bytes << " bytes";
            EXPECT_EQ(row(*h, 0, 0, 16, on) + row(*h, 2, 0, 16, on), std::string(32, '.'));

            auto v = makeSurface(bytes, 3, 16);
            v->drawVLine(1, c.from, c.to, on, c.pattern, 255);
            EXPECT_EQ(column(*v, 1, 0, 16, on), c.expect) << "vline " << c.from << ".." << c.to << " pattern "
                                                          << int(c.pattern) << ", " << bytes << " bytes";
            EXPECT_EQ(column(*v, 0, 0, 16, on) + column(*v, 2, 0, 16, on), std::string(32, '.'));
        }
        // Rows and columns outside the surface draw nothing.
        auto s = makeSurface(bytes, 4, 4);
        for (int off : {-1, 4, INT_MIN, INT_MAX}) {
            s->drawHLine(0, off, 4, on, 0xFF, 255);
            s->drawVLine(off, 0, 4, on, 0xFF, 255);
            s->drawHLine(0, off, 4, on, 0xFF, 128);
            s->drawVLine(off, 0, 4, on, 0xFF, 128);
        }
        EXPECT_EQ(countSet(*s), 0) << bytes << " bytes";
    }
}

// The 50% pattern: a checkerboard whose (0, 0) cell is the colour; without a background the
// other cells keep what was there.
TEST(GfxSurface, PatternedBarWithAndWithoutBackground)
{
    for (int bytes : DEPTHS) {
        {
            const uint32_t a = bytes == 1 ? 9 : 0x00F800, b = bytes == 1 ? 4 : 0x00001F,
                           old = bytes == 1 ? 2 : 0x0007E0;
            auto s = makeSurface(bytes, 9, 5);
            s->drawBar(GfxRect(0, 0, 9, 5), old, GFX_NO_BACKGROUND, FILL_SOLID, 255);
            s->drawBar(GfxRect(0, 0, 9, 4), a, int32_t(b), FILL_GRAY50, 255);
            s->drawBar(GfxRect(-3, 4, 100, 1), a, GFX_NO_BACKGROUND, FILL_GRAY50, 255);
            for (int y = 0; y < 5; ++y) {
                for (int x = 0; x < 9; ++x) {
                    uint32_t expect = ((x + y) % 2 == 0) ? a : (y < 4 ? b : old);
                    ASSERT_EQ(s->getPixel(x, y), expect) << bytes << " bytes at " << x << "," << y;
                }
            }
        }
    }
}

TEST(GfxSurface, BarClipsToSurface)
{
    struct Case {
        GfxRect rect;
        int expectCount;
    };
    const Case cases[] = {
        {{-5, -5, 7, 7}, 4}, {{8, 8, 100, 100}, 4}, {{-32768, -32768, 65535, 65535}, 100},
        {{10, 0, 5, 5}, 0},  {{3, 3, 0, 5}, 0},     {{0, 0, 10, 10}, 100},
    };
    for (int bytes : DEPTHS) {
        for (const Case& c : cases) {
            for (const uint8_t* pattern : {FILL_SOLID, FILL_DIAGONAL}) {
                for (uint8_t alpha : {uint8_t(255), uint8_t(100)}) {
                    auto s = makeSurface(bytes, 10, 10);
                    s->drawBar(c.rect, gfxtest::white(bytes), int32_t(gfxtest::white(bytes)), pattern, alpha);
                    EXPECT_EQ(countSet(*s), c.expectCount)
                        << c.rect << " pattern " << int(pattern[0]) << " alpha " << int(alpha) << ", "
                        << bytes << " bytes";
                }
            }
        }
    }
}

// Channels are mixed unshifted within their masks; at 32 bits the product needs 64 bits.
TEST(GfxSurface, BlendingPerDepth)
{
    struct Case {
        int bytes;
        uint32_t under, over;
        uint8_t alpha;
        uint32_t expect;
    };
    const Case cases[] = {
        // 5-6-5 white over black at 128: red 15, green 31, blue 15.
        {2, 0x0000, 0xFFFF, 128, (15u << 11) | (31u << 5) | 15u},
        {4, 0x000000, 0xFFFFFF, 200, 0xC7C7C7},
        {4, 0xFFFFFF, 0x000000, 200, 0x373737},
        {3, 0x000000, 0xFFFFFF, 200, 0xC7C7C7},
        {3, 0xFFFFFF, 0x000000, 200, 0x373737},
        {4, 0x102030, 0x102030, 77, 0x102030},
        {4, 0x000000, 0xFFFFFF, 0, 0x000000},
        {2, 0xFFFF, 0x0000, 1, 0xF7DE},  // floor: each channel drops by one step
    };
    for (const Case& c : cases) {
        auto s = makeSurface(c.bytes, 3, 1);
        s->drawHLine(0, 0, 3, c.under, 0xFF, 255);
        s->drawHLine(1, 0, 2, c.over, 0xFF, c.alpha);
        s->drawBar(GfxRect(2, 0, 1, 1), c.over, GFX_NO_BACKGROUND, FILL_SOLID, c.alpha);
        s->drawPixel(0, 0, c.under, 255);
        s->drawPixel(0, 0, c.over, c.alpha);
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(s->getPixel(x, 0), c.expect)
                << std::hex << c.over << " over " << c.under << " at alpha " << std::dec << int(c.alpha)
                << ", " << c.bytes << " bytes, x " << x;
        }
    }
}

TEST(GfxSurface, BlendingWithRedInTheTopByte)
{
    // A 32-bit layout whose red mask is the top byte: the blend product is far beyond 32 bits.
    SDL_Surface* raw = SDL_CreateRGBSurface(0, 2, 1, 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0);
    ASSERT_NE(raw, nullptr);
    GfxSurface s(raw, true);
    s.drawPixel(0, 0, 0x000000FF, 255);
    s.drawPixel(0, 0, 0xFFFFFF00, 200);
    EXPECT_EQ(s.getPixel(0, 0), 0xC7C7C700u);  // bits outside the colour masks become 0
    s.drawPixel(1, 0, 0xFFFFFF00, 255);
    s.drawPixel(1, 0, 0x00000000, 200);
    EXPECT_EQ(s.getPixel(1, 0), 0x37373700u);
}

// Over random pixels, colours and alphas every writer blends exactly as the per-channel rule
// o + floor((n - o) * a / 256) on the unshifted masks, computed here in the widest arithmetic.
TEST(GfxSurface, BlendingMatchesTheChannelRuleInEveryLayout)
{
    struct Layout {
        int bits;
        uint32_t r, g, b;
    };
    const Layout layouts[] = {
        {16, 0xF800, 0x07E0, 0x001F},
        {16, 0x7C00, 0x03E0, 0x001F},
        {24, 0xFF0000, 0x00FF00, 0x0000FF},
        {24, 0x0000FF, 0x00FF00, 0xFF0000},
        {32, 0xFF0000, 0x00FF00, 0x0000FF},
        {32, 0xFF000000, 0x00FF0000, 0x0000FF00},
        {32, 0x000000FF, 0x0000FF00, 0x00FF0000},
        {32, 0xFFFFFF00, 0x000000F0, 0x0000000F},
    };
    auto rule = [](uint32_t o, uint32_t n, uint32_t a, const Layout& l) {
        uint32_t result = 0;
        for (uint32_t m : {l.r, l.g, l.b}) {
            __int128 oc = o & m, nc = n & m;
            __int128 d = (nc - oc) * a;
            __int128 q = d >= 0 ? d / 256 : -((-d + 255) / 256);
            result |= uint32_t(oc + q) & m;
        }
        return result;
    };
    std::mt19937 rng(12);
    for (const Layout& l : layouts) {
        SDL_Surface* raw = SDL_CreateRGBSurface(0, 64, 3, l.bits, l.r, l.g, l.b, 0);
        ASSERT_NE(raw, nullptr);
        GfxSurface s(raw, true);
        const uint32_t all = l.bits == 32 ? 0xFFFFFFFF : (uint32_t(1) << l.bits) - 1;
        for (int round = 0; round < 200; ++round) {
            const uint32_t n = rng() & all;
            const uint8_t a = uint8_t(rng() % 255);
            uint32_t olds[64];
            for (int x = 0; x < 64; ++x) {
                olds[x] = rng() & all;
                for (int y = 0; y < 3; ++y) {
                    s.drawPixel(x, y, olds[x], 255);
                }
            }
            s.drawHLine(0, 0, 64, n, 0xFF, a);
            s.drawBar(GfxRect(0, 1, 64, 1), n, GFX_NO_BACKGROUND, FILL_GRAY50_ALT, a);
            for (int x = 0; x < 64; ++x) {
                s.drawPixel(x, 2, n, a);
                const uint32_t expect = a == 0 ? olds[x] : rule(olds[x], n, a, l);
                ASSERT_EQ(s.getPixel(x, 0), expect)
                    << std::hex << "masks " << l.r << " " << l.g << " " << l.b << ": " << n << " over "
                    << olds[x] << " at alpha " << std::dec << int(a) << " (span)";
                ASSERT_EQ(s.getPixel(x, 1), (x & 1) == 0 ? expect : olds[x]) << "bar at x " << x;
                ASSERT_EQ(s.getPixel(x, 2), rule(olds[x], n, a, l))
                    << std::hex << "masks " << l.r << " " << l.g << " " << l.b << ": " << n << " over "
                    << olds[x] << std::dec << " (pixel)";
            }
        }
    }
}

TEST(GfxSurface, EightBitBlendGoesThroughThePalette)
{
    auto s = makeSurface(1, 2, 1);
    s->drawPixel(0, 0, 0, 255);
    // White over black at 64 is (63, 63, 63), nearest to entry 19 (3C3C3C).
    s->drawPixel(0, 0, 15, 64);
    EXPECT_EQ(s->getPixel(0, 0), 19u);
    // Red over black at 160 is (159, 0, 0), nearest to entry 103 (AA0000).
    s->drawHLine(1, 0, 2, 4, 0xFF, 160);
    EXPECT_EQ(s->getPixel(1, 0), 103u);
}

TEST(GfxSurface, BitmapBitsAndBackground)
{
    // Two lines of 2 bytes: 1000 0001 0110 0000 / 1111 1111 0000 0001.
    const uint8_t bits[] = {0x81, 0x60, 0xFF, 0x01};
    for (int bytes : DEPTHS) {
        const uint32_t on = gfxtest::white(bytes), bg = 1;
        auto s = makeSurface(bytes, 20, 4);
        // The rectangle starts above the bitmap (nothing there) and ends with its last line.
        s->drawBitmap(GfxRect(0, 0, 20, 3), 2, 1, 2, bits, on, GFX_NO_BACKGROUND, 255);
        EXPECT_EQ(row(*s, 1, 0, 20, on), "..#......#.##.......") << bytes << " bytes";
        EXPECT_EQ(row(*s, 2, 0, 20, on), "..########.......#..") << bytes << " bytes";
        EXPECT_EQ(row(*s, 0, 0, 20, on) + row(*s, 3, 0, 20, on), std::string(40, '.'));

        // With a background, clear bits inside the rectangle take it; the rectangle limits both.
        auto t = makeSurface(bytes, 20, 4);
        t->drawBitmap(GfxRect(3, 1, 4, 1), 2, 1, 2, bits, on, int32_t(bg), 255);
        EXPECT_EQ(row(*t, 1, 0, 20, on), "...????.............") << bytes << " bytes";
        EXPECT_EQ(t->getPixel(3, 1), bg);
        EXPECT_EQ(countSet(*t), 4);
    }
}

TEST(GfxSurface, TranslucentBitmap)
{
    const uint8_t bits[] = {0xA0};
    auto s = makeSurface(4, 4, 2);
    // Set bits blend the colour in; clear bits blend the background, or are skipped without one.
    s->drawBitmap(GfxRect(0, 0, 4, 1), 0, 0, 1, bits, 0xFFFFFF, GFX_NO_BACKGROUND, 128);
    s->drawBitmap(GfxRect(0, 1, 4, 1), 0, 1, 1, bits, 0xFFFFFF, 0x0000FF, 128);
    EXPECT_EQ(row(*s, 0, 0, 4, 0x7F7F7F), "#.#.");
    EXPECT_EQ(row(*s, 1, 0, 4, 0x7F7F7F), "#?#?");
    EXPECT_EQ(s->getPixel(1, 1), 0x00007Fu);
}

TEST(GfxSurface, BitmapReadsNothingOutsideItsBits)
{
    // A rectangle larger than the bitmap on the left, top and right: only the bitmap's own
    // pixels are drawn (the sanitizer build catches a read before or after the bits).
    const uint8_t bits[] = {0xFF, 0xFF};
    for (int bytes : DEPTHS) {
        const uint32_t on = gfxtest::white(bytes);
        auto s = makeSurface(bytes, 30, 5);
        s->drawBitmap(GfxRect(0, 0, 30, 2), 10, 1, 1, bits, on, 1, 255);
        EXPECT_EQ(row(*s, 1, 0, 30, on), "..........########............") << bytes << " bytes";
        EXPECT_EQ(countSet(*s), 8) << bytes << " bytes";
        s->drawBitmap(GfxRect(0, 0, 30, 5), 10, 1, 0, bits, on, 1, 255);
        s->drawBitmap(GfxRect(0, 0, 30, 5), 10, 1, 1, nullptr, on, 1, 255);
        EXPECT_EQ(countSet(*s), 8) << bytes << " bytes";
    }
}

TEST(GfxSurface, BlitPlacesSourceOriginAtXY)
{
    for (int bytes : DEPTHS) {
        auto src = makeSurface(bytes, 8, 8);
        for (int i = 0; i < 8; ++i) {
            src->drawPixel(i, i, uint32_t(i + 1), 255);
        }
        struct Case {
            int x, y;
            GfxRect source;
            int expectCount;
        };
        const Case cases[] = {
            {0, 0, {0, 0, 8, 8}, 7},      {2, 1, {0, 0, 8, 8}, 6},
            {-3, -3, {0, 0, 8, 8}, 5},    {-3, 0, {4, 0, 4, 8}, 3},
            {100000, 0, {0, 0, 8, 8}, 0}, {INT_MIN, INT_MIN, {0, 0, 8, 8}, 0},
            {-65536, 0, {0, 0, 8, 8}, 0}, {0, 0, {6, 6, 100, 100}, 1},
            {0, 0, {-4, -4, 6, 6}, 2},    {INT_MAX, INT_MAX, {0, 0, 8, 8}, 0},
        };
        for (const Case& c : cases) {
            auto dst = makeSurface(bytes, 10, 7);
            EXPECT_EQ(dst->blitSurface(c.x, c.y, src->getSurface(), c.source), 0);
            EXPECT_EQ(countSet(*dst), c.expectCount) << c.x << "," << c.y << " " << c.source << ", " << bytes;
            // Every pixel that arrived sits where the source's origin at (x, y) puts it.
            for (int y = 0; y < 7; ++y) {
                for (int x = 0; x < 10; ++x) {
                    uint32_t v = dst->getPixel(x, y);
                    if (v != 0) {
                        EXPECT_EQ(int64_t(v), int64_t(x) - c.x + 1) << c.x << "," << c.y << " " << c.source;
                        EXPECT_EQ(int64_t(x) - c.x, int64_t(y) - c.y);
                    }
                }
            }
        }
        EXPECT_EQ(src->blitSurface(0, 0, nullptr, GfxRect(0, 0, 1, 1)), -1);
    }
}

TEST(GfxSurface, BlitGivesUpAndRetakesLocks)
{
    // An RLE-accelerated surface must be locked for pixel work, and must not be locked for SDL's blitter.
    auto dst = makeSurface(4, 8, 8);
    ASSERT_EQ(SDL_SetColorKey(dst->getSurface(), SDL_SRCCOLORKEY | SDL_RLEACCEL, 0x123456), 0);
    auto scratch = makeSurface(4, 8, 8);
    ASSERT_EQ(scratch->blitSurface(0, 0, dst->getSurface(), GfxRect(0, 0, 8, 8)), 0);  // encodes it
    ASSERT_TRUE(SDL_MUSTLOCK(dst->getSurface()));
    ASSERT_TRUE(dst->lock());
    ASSERT_TRUE(dst->lock());
    EXPECT_EQ(dst->getLockCount(), 2);
    auto src = makeSurface(4, 2, 2);
    src->drawPixel(0, 0, 0xFF, 255);
    EXPECT_EQ(dst->blitSurface(3, 3, src->getSurface(), GfxRect(0, 0, 2, 2)), 0) << SDL_GetError();
    EXPECT_EQ(dst->getLockCount(), 2);
    EXPECT_EQ(dst->getSurface()->locked, 2u);
    EXPECT_EQ(dst->getPixel(3, 3), 0xFFu);
    dst->unlock();
    dst->unlock();
    dst->unlock();  // one too many: nothing to give back
    EXPECT_EQ(dst->getLockCount(), 0);
    EXPECT_EQ(dst->getSurface()->locked, 0u);

    // Surfaces that need no lock count nothing.
    auto plain = makeSurface(2, 4, 4);
    EXPECT_TRUE(plain->lock());
    EXPECT_EQ(plain->getLockCount(), 0);
    plain->unlock();
}

TEST(GfxSurface, CreationAndClipRect)
{
    SDL_Surface* proto = gfxtest::makeSdlSurface(2, 1, 1);
    GfxSurface s(40, 30, *proto->format);
    EXPECT_EQ(s.getSurface()->w, 40);
    EXPECT_EQ(s.getSurface()->format->Rmask, 0xF800u);
    EXPECT_EQ(s.computeClipRect(GfxRect(-5, 20, 100, 100)), GfxRect(0, 20, 40, 10));
    EXPECT_TRUE(s.isVisible(GfxRect(39, 29, 1, 1)));
    EXPECT_FALSE(s.isVisible(GfxRect(40, 0, 5, 5)));
    EXPECT_TRUE(s.isClipped(GfxRect(39, 29, 2, 1)));
    EXPECT_FALSE(s.isClipped(GfxRect(0, 0, 40, 30)));
    // A memory surface is not on a display: an update does nothing.
    s.update(GfxRect(0, 0, 40, 30));
    EXPECT_THROW(GfxSurface(20000, 10, *proto->format), GraphicsIOException);
    SDL_FreeSurface(proto);
}

}  // namespace
