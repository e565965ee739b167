// The pictures of the resource set.
#include "tools/mkpics/pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "tools/mkpics/picturecanvas.h"

namespace {

// Standard palette indices used here.
const uint8_t BLACK = 0;
const uint8_t WHITE = 15;
// Grey ramp 16 (near black) .. 31 (white).
const uint8_t GREY = 16;
// Blue ramp 64 (black) .. 79 (white).
const uint8_t BLUE = 64;
// Fire ramp 32 (black) .. 63 (near white).
const uint8_t FIRE = 32;
// Green ramp 128 (near black) .. 143 (bright).
const uint8_t GREEN = 128;

// Offsets are added after scaling, so ox and oy are in target pixels. In a 60 x 40 ship sx and sy
// are both 0.5, and the plan point (72, 25) becomes (36, 12.5); fractions are kept for the polygon
// calls.
std::vector<PicturePoint> scaled(std::initializer_list<PicturePoint> pts, double sx, double sy, double ox = 0,
                                 double oy = 0)
{
    std::vector<PicturePoint> v;
    for (const PicturePoint& p : pts) {
        v.push_back({ox + p.x * sx, oy + p.y * sy});
    }
    return v;
}

// Smooth value noise on a lattice, 0..1, the same on every run.
double latticeValue(int x, int y, unsigned seed)
{
    // Unsigned arithmetic wraps modulo 2^32, so negative lattice coordinates hash as well as
    // positive ones.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double smoothNoise(double x, double y, unsigned seed)
{
    // Rounding must go down, not towards zero: x = -0.25 gives ix = -1 and fx = 0.75, whereas a
    // plain cast would give cell 0 and a negative fraction.
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    // The weights have slope 0 at both ends of a cell, which hides the lattice lines; a fraction
    // of 0.25 becomes 0.15625.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = latticeValue(ix, iy, seed), b = latticeValue(ix + 1, iy, seed);
    const double c = latticeValue(ix, iy + 1, seed), d = latticeValue(ix + 1, iy + 1, seed);
    // Blends along x on the upper and lower edge of the cell first, then between the two along y.
    // A point on a lattice corner gets exactly that corner's value.
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Adds four layers of smoothNoise, each twice as fine and half as strong as the one before. Each
// layer takes its own seed, so seeds fewer than 4 apart share layers.
double fractalNoise(double x, double y, unsigned seed)
{
    double sum = 0, amplitude = 0.5;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amplitude * smoothNoise(x, y, seed + unsigned(octave));
        x *= 2;
        y *= 2;
        amplitude /= 2;
    }
    // The weights 0.5 + 0.25 + 0.125 + 0.0625 sum to 0.9375; dividing by that brings the result
    // back to 0..1.
    return sum / 0.9375;
}

uint8_t ramp(uint8_t first, int steps, double level)
{
    return uint8_t(first + std::clamp(int(std::lround(level * (steps - 1))), 0, steps - 1));
}

// Soft round glow: filled circles of falling radius, each faintly blended over the last.
void glow(GfxPixmap& pix, int cx, int cy, int radius, int r, int g, int b, int strength)
{
    // The step is at least 1 because radius / 12 is 0 for radii below 12 and the loop would not
    // end. Radius 30 steps by 2 and draws 15 circles; the centre lies in all of them, the edge
    // just in the first, hence the soft falloff.
    for (int k = radius; k > 0; k -= std::max(1, radius / 12)) {
        drawFilledCircle(pix, pen(mapColor(pix, r, g, b), 1, uint8_t(strength)), cx, cy, k);
    }
}

}  // namespace

Ptr<GfxPixmap> drawWindowTile()
{
    // Dark blue cloth with a fine diagonal weave that repeats every 8 pixels, so the 32-pixel
    // tile joins its neighbours without a seam.
    Ptr<GfxPixmap> pix = newIndexedPicture(32, 32, BLUE + 5);
    // Lines start left of the tile and run past its right side so that the corners are covered
    // too; the drawing calls have to clip them. Each line moves one pixel per row, so 32 rows
    // shift it by a multiple of the 8-pixel period and it continues in the tile below.
    for (int k = -32; k < 64; k += 8) {
        drawLine(*pix, pen(BLUE + 4), k, 0, k + 31, 31);
        // The opposite diagonal is offset by 4 and drawn second, so the lighter thread lies on top
        // at the crossings.
        drawLine(*pix, pen(BLUE + 6), k + 4, 0, k + 4 - 31, 31);
    }
    return pix;
}

Ptr<GfxPixmap> drawCheckBox(bool ticked)
{
    Ptr<GfxPixmap> pix = newIndexedPicture(22, 22, TRANSPARENT_PIXEL);
    // The dark 14 x 14 square shows as a one-pixel frame once the white 12 x 12 square covers its
    // middle.
    drawSolidBar(*pix, GfxRect(4, 4, 14, 14), GREY + 2);
    drawSolidBar(*pix, GfxRect(5, 5, 12, 12), WHITE);
    // Grey along the inner top and left edges makes the box look sunken.
    drawHLine(*pix, pen(GREY + 10), 5, 5, 16);
    drawVLine(*pix, pen(GREY + 10), 5, 5, 16);
    if (ticked) {
        const GfxContext tick = pen(GREEN + 5, 2);
        // Both strokes share the point (10, 14), which closes the corner of the tick.
        drawLine(*pix, tick, 7, 11, 10, 14);
        drawLine(*pix, tick, 10, 14, 15, 7);
    }
    return pix;
}

Ptr<GfxPixmap> drawRadioButton(bool on)
{
    Ptr<GfxPixmap> pix = newIndexedPicture(22, 22, TRANSPARENT_PIXEL);
    // Discs are stacked from large to small: the white one of radius 7 leaves a dark ring of the
    // first, so the order can't change.
    drawFilledCircle(*pix, pen(GREY + 2), 11, 11, 8);
    drawFilledCircle(*pix, pen(WHITE), 11, 11, 7);
    drawCircle(*pix, pen(GREY + 10), 11, 11, 6);
    if (on) {
        drawFilledCircle(*pix, pen(BLACK), 11, 11, 4);
    }
    return pix;
}

Ptr<GfxPixmap> drawShip(int width, int height)
{
    // Drawn on a 120 x 80 plan and scaled to the box.
    Ptr<GfxPixmap> pix = newIndexedPicture(width, height, TRANSPARENT_PIXEL);
    // Each axis has its own factor, so a box that isn't 3:2 stretches the ship instead of leaving
    // a margin.
    const double sx = width / 120.0, sy = height / 80.0;
    GfxPixmap& p = *pix;

    // Fins, then the hull over them.
    fillPolygon(p, pen(GREY + 6), scaled({{14, 32}, {6, 12}, {20, 12}, {36, 30}}, sx, sy));
    fillPolygon(p, pen(GREY + 4), scaled({{16, 50}, {8, 68}, {22, 68}, {38, 52}}, sx, sy));
    // Kept in a variable because the same points are filled here and outlined later, after the
    // band.
    const auto hull = scaled(
        {{8, 34}, {22, 27}, {72, 25}, {100, 31}, {117, 40}, {100, 48}, {72, 54}, {22, 53}, {8, 46}}, sx, sy);
    fillPolygon(p, pen(GREY + 8), hull);
    // A lighter strip over the upper hull and a darker one over the lower hull suggest light from
    // above.
    fillPolygon(p, pen(GREY + 11), scaled({{22, 27}, {72, 25}, {100, 31}, {110, 36}, {22, 35}}, sx, sy));
    fillPolygon(p, pen(GREY + 5), scaled({{22, 47}, {100, 47}, {100, 48}, {72, 54}, {22, 53}}, sx, sy));
    // Bridge with its windows.
    const auto bridge = scaled({{46, 26}, {55, 15}, {76, 15}, {84, 26}}, sx, sy);
    fillPolygon(p, pen(GREY + 10), bridge);
    strokePolygon(p, pen(GREY + 2), bridge);
    for (int i = 0; i < 4; ++i) {
        const int x = int(std::lround((58 + 5 * i) * sx)), y = int(std::lround(19 * sy));
        // Sizes are held to at least one pixel so that the windows survive in small ships: at
        // width 40, int(2 * sx) would be 0. Index 57 is FIRE + 25.
        drawSolidBar(p, GfxRect(x, y, std::max(1, int(2 * sx)), std::max(1, int(2 * sy))), 57);
    }
    // A blue band along the hull.
    fillPolygon(p, pen(98), scaled({{24, 39}, {104, 39}, {108, 41}, {24, 42}}, sx, sy));
    // The outline comes after all hull fills, which would otherwise paint over parts of it.
    strokePolygon(p, pen(GREY + 1), hull);
    // The engine block and its exhaust.
    const auto engine = scaled({{2, 33}, {10, 33}, {10, 48}, {2, 48}}, sx, sy);
    fillPolygon(p, pen(GREY + 3), engine);
    // The flame overlaps the engine's left edge, so it is drawn after it; the smaller, brighter
    // core goes on top.
    fillPolygon(p, pen(FIRE + 14), scaled({{0, 36}, {3, 36}, {3, 45}, {0, 45}}, sx, sy));
    fillPolygon(p, pen(FIRE + 26), scaled({{0, 38}, {2, 38}, {2, 43}, {0, 43}}, sx, sy));
    return pix;
}

Ptr<GfxPixmap> drawPlanet(int diameter)
{
    // Ocean and land from fractal noise, lit from the upper left, a thin bright rim of air.
    const int size = diameter + 1;
    Ptr<GfxPixmap> pix = newIndexedPicture(size, size, TRANSPARENT_PIXEL);
    const double c = diameter / 2.0, r = diameter / 2.0;
    // Direction towards the light, close to unit length, so its product with the surface normal is
    // nearly the cosine of the angle between them. Since y grows downwards, the negative x and y
    // point to the upper left, and positive z towards the viewer.
    const double lx = -0.55, ly = -0.55, lz = 0.63;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double nx = (x + 0.5 - c) / r, ny = (y + 0.5 - c) / r;
            const double d2 = nx * nx + ny * ny;
            // Pixels outside the disc stay transparent; the test also keeps the square root below
            // real.
            if (d2 > 1) {
                continue;
            }
            const double nz = std::sqrt(1 - d2);
            // The 0.12 lifts the shading a little before clamping. In the middle of the disc the
            // normal is (0, 0, 1) and the light 0.12 + 0.88 * 0.63 = 0.67.
            const double light = std::clamp(0.12 + 0.88 * (nx * lx + ny * ly + nz * lz), 0.0, 1.0);
            // The divisor grows from 1.0 in the middle to 1.4 at the rim, which bends the pattern
            // around the ball, and the + 2 keeps the noise coordinates positive. The seed is fixed
            // and nx, ny don't depend on the size, so planets of all diameters show the same map.
            const double height = fractalNoise((nx / (1.4 - nz * 0.4) + 2) * 2.2, (ny + 2) * 2.2, 5);
            uint8_t color;
            // Polar ice starts between 0.76 and 0.86 of the radius from the equator, depending on
            // the noise, which frays its edge.
            if (std::abs(ny) > 0.86 - 0.1 * height) {
                color = ramp(GREY + 6, 10, light);
            } else if (height > 0.55) {
                // Higher ground is brighter: the factor goes from 0.7 at the shore to 0.97 at
                // height 1.
                color = ramp(GREEN + 1, 12, light * (0.7 + 0.6 * (height - 0.55)));
            } else {
                color = ramp(BLUE + 2, 11, light * (0.75 + 0.4 * height));
            }
            // Replaces whatever was chosen above, ice included, in the outer 3.6 percent of the
            // radius, and just on the lit side, so the night edge stays dark.
            if (d2 > 0.93 && light > 0.3) {
                color = ramp(BLUE + 8, 7, light);
            }
            drawPixel(*pix, pen(color), x, y);
        }
    }
    return pix;
}

Ptr<GfxPixmap> drawFighter()
{
    // One character per pixel, looked up below; the nose is at the right. Each row needs 9
    // characters, as the loop reads that many.
    static const char* const ROWS[7] = {
        ".ww......", "..www....", "e.wwwww..", "eggggggcw", "e.wwwww..", "..www....", ".ww......",
    };
    Ptr<GfxPixmap> pix = newIndexedPicture(9, 7, TRANSPARENT_PIXEL);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) {
            const char k = ROWS[y][x];
            // An int, because -1 marks a pixel to leave transparent and would turn into a valid
            // index in a uint8_t.
            const int color = k == 'w'   ? GREY + 10
                              : k == 'g' ? GREY + 13
                              : k == 'c' ? BLUE + 10
                              : k == 'e' ? FIRE + 15
                                         : -1;
            if (color >= 0) {
                drawPixel(*pix, pen(uint32_t(color)), x, y);
            }
        }
    }
    return pix;
}

Ptr<GfxPixmap> drawTorpedo()
{
    Ptr<GfxPixmap> pix = newIndexedPicture(7, 3, TRANSPARENT_PIXEL);
    const uint8_t core[7] = {FIRE + 10, FIRE + 14, FIRE + 18, FIRE + 23, FIRE + 27, FIRE + 30, FIRE + 31};
    for (int x = 0; x < 7; ++x) {
        drawPixel(*pix, pen(core[x]), x, 1);
    }
    for (int x = 2; x < 5; ++x) {
        // Gives the indices 52, 56 and 60, brighter towards the front like the core and still
        // inside the fire ramp.
        drawPixel(*pix, pen(uint8_t(FIRE + 12 + 4 * x)), x, 0);
        drawPixel(*pix, pen(uint8_t(FIRE + 12 + 4 * x)), x, 2);
    }
    return pix;
}

Ptr<GfxPixmap> drawStarField(int width, int height, unsigned seed, int hueShift)
{
    Ptr<GfxPixmap> pix = newColorPicture(width, height);
    GfxPixmap& p = *pix;
    // Deep blue at the top to nearly black at the bottom.
    for (int y = 0; y < height; ++y) {
        // t stays below 1, so the bottom row comes close to the end colour (10, 4, 10) without
        // quite reaching it.
        const double t = double(y) / height;
        drawHLine(p, pen(mapColor(p, int(6 + 4 * t), int(8 - 4 * t), int(26 - 16 * t))), 0, y, width - 1);
    }
    // Nebula: faint glows along a band, tinted by the shift.
    PictureRandom rnd(seed);
    for (int i = 0; i < 14; ++i) {
        // Nebula and stars draw from the same generator, so adding or dropping one call changes
        // everything that follows it.
        const int cx = rnd.next(width);
        // The last term tilts the band upwards to the right: in a 640 x 480 picture it is 0 at the
        // left edge and about 160 at the right. Multiplying before dividing keeps the integer
        // precision.
        const int cy = height / 3 + rnd.next(height / 2) - cx * height / (3 * width);
        const int radius = 30 + rnd.next(height / 4);
        // The shift goes fully into red and half of it comes out of blue: with 40 the bases are
        // 100 and 70 instead of 60 and 90.
        glow(p, cx, cy, radius, 60 + hueShift + rnd.next(40), 20 + rnd.next(30),
             90 - hueShift / 2 + rnd.next(50), 5);
    }
    // Stars: mostly faint points, a few bright ones with a cross.
    const int stars = width * height / 500;
    for (int i = 0; i < stars; ++i) {
        const int x = rnd.next(width), y = rnd.next(height);
        const int level = 70 + rnd.next(150);
        const int tint = rnd.next(3);
        // Tint 0 leans to red, 2 to blue, and 1 stays grey.
        const uint32_t color = mapColor(p, level + (tint == 0 ? 30 : 0), level, level + (tint == 2 ? 35 : 0));
        drawPixel(p, pen(color), x, y);
        if (rnd.next(40) == 0) {
            const uint32_t dim = mapColor(p, level / 2, level / 2, level / 2 + 20);
            // For a star on the border an arm lies one pixel outside the picture, so this relies
            // on drawPixel ignoring such points.
            drawPixel(p, pen(dim), x - 1, y);
            drawPixel(p, pen(dim), x + 1, y);
            drawPixel(p, pen(dim), x, y - 1);
            drawPixel(p, pen(dim), x, y + 1);
            drawPixel(p, pen(mapColor(p, 255, 255, 255)), x, y);
        }
    }
    return pix;
}

namespace {

// The letters of the title as strokes on a 60 x 100 cell.
using Stroke = std::vector<PicturePoint>;

// Each stroke is a chain of points joined by straight lines, with y growing downwards. Just the
// letters listed have strokes; another character gives an empty list, and drawWord then leaves a
// gap of one cell.
std::vector<Stroke> letterStrokes(char c)
{
    // Approximates an elliptic arc by 20 segments through 21 points. Angles are in radians and,
    // with y downwards, run clockwise: -pi / 2 is the top, 0 the right.
    auto arc = [](double cx, double cy, double rx, double ry, double from, double to) {
        Stroke s;
        for (int i = 0; i <= 20; ++i) {
            const double a = from + (to - from) * i / 20;
            s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
        }
        return s;
    };
    const double pi = 3.14159265358979;
    switch (c) {
        case 'V':
            return {{{0, 0}, {30, 100}, {60, 0}}};
        case 'E':
            return {{{56, 0}, {0, 0}, {0, 100}, {56, 100}}, {{0, 50}, {44, 50}}};
        case 'L':
            return {{{0, 0}, {0, 100}, {54, 100}}};
        case 'M':
            return {{{0, 100}, {0, 0}, {30, 62}, {60, 0}, {60, 100}}};
        case 'O':
            return {arc(30, 50, 30, 50, 0, 2 * pi)};
        case 'R': {
            Stroke bowl = {{0, 100}, {0, 0}, {32, 0}};
            // Starts at (32, 0), where the top bar ends, and finishes at (32, 54), from where the
            // bowl returns to the stem.
            const Stroke round = arc(32, 27, 26, 27, -pi / 2, pi / 2);
            bowl.insert(bowl.end(), round.begin(), round.end());
            bowl.push_back({0, 54});
            return {bowl, {{28, 54}, {60, 100}}};
        }
    }
    return {};
}

void drawWord(GfxPixmap& p, const char* word, double x, double y, double scale, const GfxContext& ctx)
{
    for (const char* c = word; *c != 0; ++c) {
        for (const Stroke& s : letterStrokes(*c)) {
            // Written as i + 1 < size so that an empty stroke draws nothing; size() - 1 would wrap
            // around.
            for (std::size_t i = 0; i + 1 < s.size(); ++i) {
                strokeLine(p, ctx, {x + s[i].x * scale, y + s[i].y * scale},
                           {x + s[i + 1].x * scale, y + s[i + 1].y * scale});
            }
        }
        // Next cell: 60 units of letter and 22 of gap. The pen width in ctx is not scaled along.
        x += 82 * scale;
    }
}

}  // namespace

Ptr<GfxPixmap> drawTitle(GfxFont& subtitleFont)
{
    const int width = 480, height = 180;
    Ptr<GfxPixmap> pix = drawStarField(width, height, 271, 40);
    GfxPixmap& p = *pix;
    const double scale = 0.84;
    // Six cells less the last gap are 470 units, or 394.8 pixels at this scale, which leaves 42.6
    // on each side. A word of another length needs another count here.
    const double x = (width - (6 * 82 - 22) * scale) / 2, y = 22;
    // Shadow, body and a highlight a little up and left: brushed metal.
    drawWord(p, "VELMOR", x + 3, y + 4, scale, pen(mapColor(p, 0, 0, 10), 13));
    // The passes get narrower and lighter, so each leaves a rim of the one below visible; their
    // order matters.
    drawWord(p, "VELMOR", x, y, scale, pen(mapColor(p, 40, 60, 150), 12));
    drawWord(p, "VELMOR", x, y, scale, pen(mapColor(p, 110, 140, 220), 7));
    drawWord(p, "VELMOR", x - 1, y - 1, scale, pen(mapColor(p, 225, 235, 255), 2));

    GfxContext text = pen(mapColor(p, 200, 210, 235));
    text.bgColor = GFX_NO_BACKGROUND;
    text.font = &subtitleFont;
    text.textAlignX = 1;
    // The baseline of the letters is at 22 + 84 = 106; the subtitle goes 22 pixels below it, at
    // 128.
    outText(p, text, width / 2, int(y + 100 * scale + 22), simple_string("battle player and simulator"));
    return pix;
}

Ptr<GfxPixmap> drawHelpCard(GfxFont& titleFont, GfxFont& textFont)
{
    Ptr<GfxPixmap> pix = newIndexedPicture(320, 240, BLUE + 3);
    GfxPixmap& p = *pix;
    drawRectangle(p, pen(BLUE + 9), GfxRect(3, 3, 314, 234));
    drawRectangle(p, pen(BLUE + 6), GfxRect(5, 5, 310, 230));

    // One context serves the whole card: font, alignment and colour are changed between calls, so
    // each text depends on the settings made before it.
    GfxContext ctx = pen(WHITE);
    ctx.bgColor = GFX_NO_BACKGROUND;
    ctx.font = &titleFont;
    ctx.textAlignX = 1;
    outText(p, ctx, 160, 12, simple_string("Choosing a game"));
    drawHLine(p, pen(BLUE + 9), 30, 36, 289);

    struct Line {
        const char* key;
        const char* text;
    };
    const Line lines[] = {
        {"Up, Down", "choose a folder or a race"},
        {"Enter", "open the folder, or view"},
        {"", "the battles of the race"},
        {"Tab", "between folders and races"},
        {"Esc", "cancel"},
        {"F2, F3", "sound and general settings"},
        {"F4", "the battle simulator"},
        {"", ""},
        {"This card:", "arrows stretch it, Tab"},
        {"", "picks the edge, Esc closes"},
    };
    ctx.font = &textFont;
    ctx.textAlignX = 0;
    int y = 44;
    for (const Line& l : lines) {
        ctx.color = GREY + 14;
        outText(p, ctx, 16, y, simple_string(l.key));
        ctx.color = WHITE;
        outText(p, ctx, 104, y, simple_string(l.text));
        // Ten lines start at 44, so a font 19 pixels high ends at 234, the bottom row of the inner
        // frame; a taller one would run over it.
        y += textFont.getTextHeight(simple_string(""));
    }
    return pix;
}

Ptr<GfxPixmap> drawIcon()
{
    Ptr<GfxPixmap> pix = newColorPicture(32, 32);
    GfxPixmap& p = *pix;
    drawFilledCircle(p, pen(mapColor(p, 20, 30, 90)), 16, 16, 16);
    // Shifted one pixel up and left, so the dark rim left around it is wider at the lower right.
    drawFilledCircle(p, pen(mapColor(p, 40, 60, 150)), 15, 15, 13);
    const GfxContext v = pen(mapColor(p, 235, 240, 255), 4);
    strokeLine(p, v, {8, 8}, {16, 25});
    strokeLine(p, v, {16, 25}, {24, 8});
    // Sits on the upper right end of the V, so it must follow the strokes. Strength 60 instead of
    // the nebula's 5 makes its five small circles show.
    glow(p, 24, 8, 5, 255, 160, 40, 60);
    drawPixel(p, pen(mapColor(p, 255, 255, 220)), 24, 8);
    return pix;
}
