// Drawing with a pen: lines of every thickness and pattern, rectangles, boxes and circles.
#include "gfx/draw.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

#include "gfx/clip.h"
#include "gfx/context.h"
#include "tests/gfx/memsurface.h"

namespace {

using gfxtest::countSet;
using gfxtest::makeSurface;
using gfxtest::picture;
using gfxtest::row;

// Draws lines, rectangles, boxes and circles with a pen on small in-memory surfaces and compares
// the pixels with expected ones, mostly written as text pictures where # is a lit pixel and |
// separates rows. Many tests repeat their cases for each number of bytes per pixel listed here,
// using the white of that depth. Others draw a large shape whole and again through a small window,
// or use coordinates near the limits of int, where careless sums would overflow.
const int DEPTHS[] = {1, 2, 3, 4};

// Fields not set here keep the defaults of GfxContext, such as alpha 255 and a solid fill pattern.
GfxContext pen(uint32_t color, int thickness = 1, uint8_t pattern = 0xFF)
{
    GfxContext ctx;
    ctx.color = int(color);
    ctx.lineThickness = thickness;
    ctx.linePattern = pattern;
    return ctx;
}

// Any non-zero pixel counts as lit, so this works only on a surface whose background is still 0.
// The set drops drawing order, which lets lines drawn from either end compare equal.
std::set<std::pair<int, int>> litPixels(GfxCanvas& can)
{
    std::set<std::pair<int, int>> result;
    SDL_Surface* s = can.getSurface();
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (can.getPixel(x, y) != 0) {
                result.insert({x, y});
            }
        }
    }
    return result;
}

TEST(GfxContext, DefaultsAndPatternHelpers)
{
    GfxContext ctx;
    EXPECT_EQ(ctx.color, -1);
    EXPECT_EQ(ctx.bgColor, -2);
    EXPECT_EQ(ctx.lineThickness, 1);
    EXPECT_EQ(ctx.linePattern, 0xFF);
    EXPECT_TRUE(isSolidPattern(ctx.fillPattern));
    EXPECT_EQ(ctx.alpha, 255);
    EXPECT_EQ(ctx.font, nullptr);

    uint8_t p[8];
    copyPattern(p, FILL_DIAGONAL);
    shiftPattern(p, 1);
    const uint8_t shifted[8] = {0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11, 0x88};
    EXPECT_TRUE(std::equal(p, p + 8, shifted));
    // Shifting back by the same amount must restore the pattern exactly, so bits pushed out at one
    // end have to come in at the other.
    shiftPattern(p, -1);
    EXPECT_TRUE(std::equal(p, p + 8, FILL_DIAGONAL));
    EXPECT_FALSE(isSolidPattern(p));
    setPattern(p, 0xFF);
    EXPECT_TRUE(isSolidPattern(p));
    clearPattern(p);
    // The OR is 0 only if both bytes are; the six bytes between them are not looked at.
    EXPECT_EQ(p[0] | p[7], 0);
}

// The free line functions take inclusive ends in either order.
TEST(GfxDraw, StraightLinesAreInclusive)
{
    struct Case {
        int x1, x2, thickness;
        uint8_t pattern;
        const char* expect;  // rows 0 to 4 of a 16 x 5 surface, the line on row 2
    };
    // With pattern 0xF0 a line starting at 2 lights 2, 3 and 8 to 11, since the pattern follows
    // the surface's columns and not the line's start. Thickness 2 covers rows 1 and 2, so the
    // extra row goes above the line, and thickness 0 draws nothing. An inclusive end of INT_MAX
    // has no int one past it, so it must be clipped before any step to an exclusive end.
    const Case cases[] = {
        {5, 5, 1, 0xFF,
         "................|................|.....#..........|................|................"},
        {7, 3, 1, 0xFF,
         "................|................|...#####........|................|................"},
        {0, 15, 1, 0xF0,
         "................|................|####....####....|................|................"},
        {2, 15, 3, 0xF0,
         "................|..##....####....|..##....####....|..##....####....|................"},
        {2, 3, 2, 0xFF,
         "................|..##............|..##............|................|................"},
        {2, 9, 0, 0xFF,
         "................|................|................|................|................"},
        {INT_MIN, INT_MAX, 1, 0xFF,
         "................|................|################|................|................"},
        {INT_MIN, INT_MAX, 5, 0xFF,
         "################|################|################|################|################"},
    };
    for (int bytes : DEPTHS) {
        const uint32_t on = gfxtest::white(bytes);
        for (const Case& c : cases) {
            auto h = makeSurface(bytes, 16, 5);
            drawHLine(*h, pen(on, c.thickness, c.pattern), c.x1, 2, c.x2);
            EXPECT_EQ(picture(*h, on), c.expect)
                << "hline " << c.x1 << ".." << c.x2 << " thickness " << c.thickness << " pattern "
                << int(c.pattern) << ", " << bytes << " bytes";

            // The same line standing up: the picture transposed.
            auto v = makeSurface(bytes, 5, 16);
            // The fixed coordinate comes first here, but second in drawHLine.
            drawVLine(*v, pen(on, c.thickness, c.pattern), 2, c.x1, c.x2);
            std::string transposed;
            // Reading column x from top to bottom as row x undoes the turn, so the same expected
            // strings serve both directions. The pattern then has to follow y.
            for (int x = 0; x < 5; ++x) {
                if (x > 0) {
                    transposed += '|';
                }
                transposed += gfxtest::column(*v, x, 0, 16, on);
            }
            EXPECT_EQ(transposed, c.expect)
                << "vline " << c.x1 << ".." << c.x2 << " thickness " << c.thickness << " pattern "
                << int(c.pattern) << ", " << bytes << " bytes";
        }
    }
}

TEST(GfxDraw, LinePoints)
{
    typedef std::set<std::pair<int, int>> Points;
    // The steps at x = 3, 7 and 10 fit an error that starts at 2, grows by 3 per column and gives
    // back 10 when it passes 10: 2, 5, 8, 11 brings the first step at x = 3.
    const Points shallow = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1},
                            {6, 1}, {7, 2}, {8, 2}, {9, 2}, {10, 3}};
    Points steep;
    for (auto [x, y] : shallow) {
        steep.insert({y, x});
    }
    // Going down from the left end: the minor coordinate steps towards the right end's y.
    Points falling;
    // The line from (0, 3) to (10, 0) is the shallow one mirrored in y, so (3, 1) becomes (3, 2).
    for (auto [x, y] : shallow) {
        falling.insert({x, 3 - y});
    }
    struct Case {
        int x1, y1, x2, y2;
        Points expect;
    };
    // Swapping the ends must give the same points, so the result may not depend on which end the
    // caller names first.
    const Case cases[] = {
        {0, 0, 10, 3, shallow},
        {10, 3, 0, 0, shallow},
        {0, 0, 3, 10, steep},
        {3, 10, 0, 0, steep},
        {0, 3, 10, 0, falling},
        // Ties go to x. Below a major delta of 4 the error starts at 0, so the minor axis
        // moves only after it has passed the delta.
        {0, 0, 3, 3, {{0, 0}, {1, 0}, {2, 1}, {3, 2}}},
        {0, 0, 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    };
    for (int bytes : DEPTHS) {
        for (const Case& c : cases) {
            auto s = makeSurface(bytes, 12, 12);
            drawLine(*s, pen(gfxtest::white(bytes)), c.x1, c.y1, c.x2, c.y2);
            EXPECT_EQ(litPixels(*s), c.expect)
                << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2 << ", " << bytes << " bytes";
        }
    }
}

TEST(GfxDraw, ThickAndPatternedLines)
{
    const uint32_t on = 0xFFFFFF;
    // Thickness 3 on (0, 0, 10, 3): a column of three pixels centred on each point.
    auto s = makeSurface(4, 12, 7);
    // The point (3, 2) lights rows 1 to 3, so row 1 holds the middle of the points at x 0 to 2 and
    // the top of those at 3 to 6, which makes seven lit pixels.
    drawLine(*s, pen(on, 3), 0, 1, 10, 4);
    EXPECT_EQ(picture(*s, on),
              "###.........|#######.....|##########..|...########.|.......####.|..........#.|............");
    // Pattern 0xCC: the points with x & 7 in {0, 1, 4, 5}, anchored to the surface.
    auto p = makeSurface(4, 12, 7);
    drawLine(*p, pen(on, 3, 0xCC), 0, 1, 10, 4);
    EXPECT_EQ(picture(*p, on),
              "##..........|##..##......|##..##..##..|....##..##..|........##..|............|............");
}

// A line clipped by the walk gives exactly the pixels of the whole line, however far its ends.
TEST(GfxDraw, FarLinesMatchTheirVisiblePart)
{
    for (int thickness : {1, 2}) {
        const uint32_t on = 0xFFFFFF;
        auto big = makeSurface(4, 301, 9);
        drawLine(*big, pen(on, thickness, 0xEE), 0, 1, 300, 7);
        auto small = makeSurface(4, 24, 9);
        drawLine(*small, pen(on, thickness, 0xEE), -104, 1, 196, 7);  // shifted by 104, a multiple of 8
        for (int y = 0; y < 9; ++y) {
            // Column 0 of the small surface is column 104 of the big one. The line begins off the
            // left edge, so its error on entering must be what a full walk from the real start
            // would have reached; otherwise the steps fall in other columns.
            EXPECT_EQ(row(*small, y, 0, 24, on), row(*big, y, 104, 128, on))
                << "row " << y << " thickness " << thickness;
        }
        // Steep, through a clip rectangle on the big surface.
        auto tall = makeSurface(4, 9, 301);
        drawLine(*tall, pen(on, thickness), 1, 0, 7, 300);
        auto window = makeSurface(4, 9, 301);
        // The clip starts halfway down, at y = 150, so the walk has to enter with the right x and
        // error there too. Rows outside 150 to 169 must stay empty.
        GfxClipRect clip(GfxRect(0, 150, 9, 20), *window);
        drawLine(clip, pen(on, thickness), 1, 0, 7, 300);
        for (int y = 0; y < 301; ++y) {
            EXPECT_EQ(row(*window, y, 0, 9, on),
                      (y >= 150 && y < 170) ? row(*tall, y, 0, 9, on) : ".........")
                << "row " << y << " thickness " << thickness;
        }
    }
    // Ends at the far ends of the int range: one pixel per column, and done at once.
    auto s = makeSurface(2, 20, 8);
    // The distance between these ends is 4294967295, too large for a 32-bit int, so the deltas
    // need a wider type. Walking each point from the start would also take billions of steps.
    drawLine(*s, pen(0xFFFF), INT_MIN, 3, INT_MAX, 4);
    drawLine(*s, pen(0xFFFF), INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    drawLine(*s, pen(0xFFFF, 1000000), INT_MAX, INT_MIN, INT_MIN, INT_MAX - 1);
    // The first line alone lights one pixel in each of the 20 columns. The other two may add to
    // that, hence a lower bound and not an exact count.
    EXPECT_GE(countSet(*s), 20);
}

TEST(GfxDraw, Rectangles)
{
    const uint32_t on = 0xFFFF;
    struct Case {
        GfxRect r;
        const char* expect;
    };
    // A width or height of 1 shrinks the outline to a line, and a width of 0 draws nothing. The
    // last rectangle has its edges at -1 and 5 on both axes, all outside the 5 x 4 surface, and
    // its inside stays empty.
    const Case cases[] = {
        {{1, 0, 1, 3}, ".#...|.#...|.#...|....."},   {{1, 1, 3, 1}, ".....|.###.|.....|....."},
        {{0, 0, 4, 4}, "####.|#..#.|#..#.|####."},   {{1, 1, 0, 3}, ".....|.....|.....|....."},
        {{-1, -1, 7, 7}, ".....|.....|.....|....."},
    };
    for (const Case& c : cases) {
        auto s = makeSurface(2, 5, 4);
        drawRectangle(*s, pen(on), c.r);
        EXPECT_EQ(picture(*s, on), c.expect) << c.r;
    }
    // Height 2: every pixel of the outline is blended once, corners included.
    auto t = makeSurface(4, 4, 2);
    GfxContext ctx = pen(0xFFFFFF);
    ctx.alpha = 128;
    drawRectangle(*t, ctx, GfxRect(0, 0, 4, 2));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(t->getPixel(x, y), 0x7F7F7Fu) << x << "," << y;
        }
    }
}

TEST(GfxDraw, BoxesFromFarCoordinatesCoverTheSurface)
{
    for (int bytes : DEPTHS) {
        const uint32_t on = gfxtest::white(bytes);
        auto s = makeSurface(bytes, 30, 4);
        // Cut to 16 bits, -40000 would become 25536 and 40000 would become -25536, so the box must
        // be clipped at full width first. The corners are inclusive, so equal y values still give
        // one row.
        drawBox(*s, pen(on), -40000, 1, 40000, 1);
        EXPECT_EQ(row(*s, 1, 0, 30, on), std::string(30, '#')) << bytes << " bytes";
        EXPECT_EQ(countSet(*s), 30) << bytes << " bytes";
        // Corners in any order; boxes wholly beyond the 16-bit range reach nothing.
        drawBox(*s, pen(on), 2, 3, 0, 2);
        EXPECT_EQ(row(*s, 3, 0, 30, on), "###" + std::string(27, '.'));
        // 65536 cut to 16 bits is 0, so a narrowed box would show up at the left of row 0. The
        // next call does the same with y and row 3.
        drawBox(*s, pen(on), 65536, 0, 65536 + 10, 0);
        drawBox(*s, pen(on), 0, 65536 + 3, 10, 65536 + 3);
        drawBox(*s, pen(on), INT_MAX, INT_MAX, INT_MAX, INT_MAX);
        // The full row gives 30 pixels and the box over x 0 to 2, y 2 to 3 adds 6; the three far
        // boxes must add none.
        EXPECT_EQ(countSet(*s), 36) << bytes << " bytes";

        // A box uses the pen's fill pattern, a solid bar never does.
        auto p = makeSurface(bytes, 8, 2);
        GfxContext ctx = pen(on);
        copyPattern(ctx.fillPattern, FILL_GRAY50);
        drawBar(*p, ctx, GfxRect(0, 0, 8, 1));
        drawSolidBar(*p, GfxRect(0, 1, 8, 1), on);
        EXPECT_EQ(picture(*p, on), "#.#.#.#.|########") << bytes << " bytes";
    }
}

TEST(GfxDraw, Circles)
{
    struct Case {
        int r;
        bool filled;
        const char* expect;
    };
    // A filled circle is the inside of the outline with the same radius, without the outline
    // itself. Radius 5 has an outline 11 pixels across but a filled disc 9 across, radius 1 fills
    // only the centre, and radius 0 fills nothing although its outline is one pixel. A null
    // picture stands for an empty surface, which is what negative radii give.
    const Case cases[] = {
        {0, false,
         ".............|.............|.............|.............|.............|.............|......#......|"
         ".............|.............|.............|.............|.............|............."},
        {1, false,
         ".............|.............|.............|.............|.............|......#......|.....#.#.....|"
         "......#......|.............|.............|.............|.............|............."},
        {5, false,
         ".............|....#####....|...#.....#...|..#.......#..|.#.........#.|.#.........#.|.#.........#.|"
         ".#.........#.|.#.........#.|..#.......#..|...#.....#...|....#####....|............."},
        {0, true,
         ".............|.............|.............|.............|.............|.............|.............|"
         ".............|.............|.............|.............|.............|............."},
        {1, true,
         ".............|.............|.............|.............|.............|.............|......#......|"
         ".............|.............|.............|.............|.............|............."},
        {5, true,
         ".............|.............|....#####....|...#######...|..#########..|..#########..|..#########..|"
         "..#########..|..#########..|...#######...|....#####....|.............|............."},
        {-3, false, nullptr},
        {-3, true, nullptr},
    };
    for (int bytes : DEPTHS) {
        const uint32_t on = gfxtest::white(bytes);
        for (const Case& c : cases) {
            auto s = makeSurface(bytes, 13, 13);
            if (c.filled) {
                drawFilledCircle(*s, pen(on), 6, 6, c.r);
            } else {
                drawCircle(*s, pen(on), 6, 6, c.r);
            }
            if (c.expect != nullptr) {
                EXPECT_EQ(picture(*s, on), c.expect)
                    << "radius " << c.r << (c.filled ? " filled" : "") << ", " << bytes << " bytes";
            } else {
                EXPECT_EQ(countSet(*s), 0);
            }
        }
    }
}

// Only the part of a circle that can be seen is walked; it is the same part as in the whole one.
TEST(GfxDraw, LargeCirclesMatchTheirVisiblePart)
{
    const uint32_t on = 0xFFFFFF;
    for (bool filled : {false, true}) {
        auto whole = makeSurface(4, 240, 240);
        auto part = makeSurface(4, 30, 20);
        if (filled) {
            drawFilledCircle(*whole, pen(on), 120, 120, 100);
            drawFilledCircle(*part, pen(on), 120 - 200, 120 - 15, 100);
        } else {
            drawCircle(*whole, pen(on), 120, 120, 100);
            drawCircle(*part, pen(on), 120 - 200, 120 - 15, 100);
        }
        for (int y = 0; y < 20; ++y) {
            EXPECT_EQ(row(*part, y, 0, 30, on), row(*whole, y + 15, 200, 230, on))
                << "row " << y << (filled ? " filled" : "");
        }
    }
    // A huge radius from far away: done at once, drawing only the arc that crosses the surface.
    auto s = makeSurface(4, 40, 40);
    // The centre lies one radius above row 20, so the circle's lowest point touches that row. At
    // 20 columns to the side the arc rises by about 20 * 20 / (2 * 1000000000), far less than a
    // pixel, so all 40 columns are lit on row 20 alone.
    drawCircle(*s, pen(on), 20, -1000000000 + 20, 1000000000);
    EXPECT_EQ(row(*s, 20, 0, 40, on), std::string(40, '#'));
    EXPECT_EQ(countSet(*s), 40);
    // Adding the radius to this centre's x, or taking it from its y, overflows an int, so the
    // bounds need wider arithmetic.
    drawCircle(*s, pen(on), INT_MAX, INT_MIN, INT_MAX);
    drawFilledCircle(*s, pen(on), INT_MIN, INT_MIN, INT_MAX);
    drawFilledCircle(*s, pen(on), 20, 20, INT_MAX);  // covers everything
    // The last disc alone fills all 40 x 40 pixels, whatever the calls before it left behind.
    EXPECT_EQ(countSet(*s), 1600);
}

}  // namespace
