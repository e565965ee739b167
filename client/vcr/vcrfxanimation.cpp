// The generated explosion and shield-flash animations.
#include "client/vcr/vcrfxanimation.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "gfx/palette.h"
#include "ormund/assert.h"
#include "resmgr/manager.h"
#include "ui/gui.h"
#include "util/random.h"

namespace {

// Generates short animations from a burst of particles instead of loading pictures. Each painted
// step clears an 80 x 80 byte field, adds a soft spot per particle and hands the field to a
// painter, which turns every intensity into a pixel through tables built on first use. The two
// lookup functions ask the resource manager first and generate and store an animation only when it
// has none. The screen's depth is read while a frame is painted, so a stored animation keeps the
// pixel format of that moment.
constexpr int FIELD = VCR_FX_FRAME_SIZE;
// With the fading rule (80 - i) / 2 the last step still has level 3, the lowest intensity that the
// painters show.
constexpr int STEPS = 74;
// Reach of a spot to each side of its centre: 2 * 6 + 1 = 13, the size of the falloff table, so
// the two must change together.
constexpr int SPOT = 6;
// Particles start in the middle of the field, 16.16 fixed point.
constexpr int32_t START = 40 << 16;

// How far a particle's light falls off: intensity >> falloff[dx + 6][dy + 6].
const uint8_t falloff[13][13] = {
    {4, 3, 3, 3, 2, 2, 2, 2, 2, 3, 3, 3, 4}, {3, 3, 3, 2, 2, 2, 1, 2, 2, 2, 3, 3, 3},
    {3, 3, 2, 2, 2, 1, 1, 1, 2, 2, 2, 3, 3}, {3, 2, 2, 2, 1, 1, 1, 1, 1, 2, 2, 2, 3},
    {2, 2, 2, 1, 1, 1, 0, 1, 1, 1, 2, 2, 2}, {2, 2, 1, 1, 1, 0, 0, 0, 1, 1, 1, 2, 2},
    {2, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 2}, {2, 2, 1, 1, 1, 0, 0, 0, 1, 1, 1, 2, 2},
    {2, 2, 2, 1, 1, 1, 0, 1, 1, 1, 2, 2, 2}, {3, 2, 2, 2, 1, 1, 1, 1, 1, 2, 2, 2, 3},
    {3, 3, 2, 2, 2, 1, 1, 1, 2, 2, 2, 3, 3}, {3, 3, 3, 2, 2, 2, 1, 2, 2, 2, 3, 3, 3},
    {4, 3, 3, 3, 2, 2, 2, 2, 2, 3, 3, 3, 4},
};

// Position and velocity in 16.16 fixed point: a velocity of 0x4000 is a quarter pixel per step,
// and x >> 16 is the pixel column.
struct Particle {
    int32_t x, y, vx, vy;
};

// The screen's bytes per pixel decide the frames' format; without a screen, 32-bit frames.
int screenBytesPerPixel()
{
    // Callers only ask whether this is 1, so 2 and 3 bytes per pixel also lead to 32-bit frames.
    SDL_Surface* s = ui_screen.ptr() != nullptr ? ui_screen->getSurface() : SDL_GetVideoSurface();
    return s != nullptr && s->format != nullptr ? s->format->BytesPerPixel : 4;
}

// Adds one particle's spot to the field (bytes wrap at 256).
void addSpot(uint8_t* field, int px, int py, int level)
{
    // True for centres 6..73, whose whole spot lies in 0..79; the bounds tests below then do
    // nothing.
    const bool inside = px >= SPOT && py >= SPOT && px < FIELD - SPOT && py < FIELD - SPOT;
    for (int dx = -SPOT; dx <= SPOT; ++dx) {
        const uint8_t* row = falloff[dx + SPOT];
        const int x = px + dx;
        if (!inside && (x < 0 || x >= FIELD)) {
            continue;
        }
        for (int dy = -SPOT; dy <= SPOT; ++dy) {
            const int y = py + dy;
            if (!inside && (y < 0 || y >= FIELD)) {
                continue;
            }
            // Row by row, y * 80 + x, the order in which paint reads the field back.
            uint8_t& b = field[y * FIELD + x];
            // At level 30 the centre (shift 0) gains 30 and a corner (shift 4) gains 1. Spots add
            // up, so overlapping particles look brighter.
            b = uint8_t(b + (level >> row[dy + SPOT]));
        }
    }
}

// An empty frame picture in the screen's format: 8 bits with palette and key, or 32-bit ARGB.
Ptr<GfxPixmap> newFrame(bool eightBit)
{
    Ptr<GfxPixmap> pix;
    if (eightBit) {
        pix = new GfxPixmap(FIELD, FIELD, 8, 0, 0, 0, 0);
        SDL_Surface* sfc = pix->getSurface();
        SDL_SetColors(sfc, const_cast<SDL_Color*>(standard_palette), 0, 256);
        // Index 255 is what the tables give for see-through pixels, so key and tables must agree.
        pix->setColorKey(255);
        if (sfc->format->BytesPerPixel != 1) {
            assertionFailed("sfc->format->BytesPerPixel == 1", "client/vcranim", __LINE__);
        }
    } else {
        // The masks match the layout that argb packs: alpha in the top byte, then red, green and
        // blue.
        pix = new GfxPixmap(FIELD, FIELD, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
        SDL_Surface* sfc = pix->getSurface();
        if (sfc->format->BytesPerPixel != 4) {
            assertionFailed("sfc->format->BytesPerPixel == 4", "client/vcranim", __LINE__);
        }
    }
    return pix;
}

// Both arguments are cut to 8 bits, so an alpha above 255 would wrap to a faint one; the largest
// the tables pass is (63 + 64) * 2 = 254.
uint32_t argb(int alpha, int entry)
{
    const SDL_Color& c = standard_palette[entry & 0xFF];
    return (uint32_t(alpha & 0xFF) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

// Paints the field through the two colour rules: index8 (v) for 8-bit frames and pixel32 (v)
// for 32-bit frames.
template <class Index8, class Pixel32>
Ptr<GfxPixmap> paint(const uint8_t* field, Index8 index8, Pixel32 pixel32)
{
    const bool eightBit = screenBytesPerPixel() == 1;
    Ptr<GfxPixmap> pix = newFrame(eightBit);
    SDL_Surface* sfc = pix->getSurface();
    // SDL requires the lock before the pixels of a surface may be touched.
    SDL_LockSurface(sfc);
    for (int y = 0; y < FIELD; ++y) {
        // Rows are pitch bytes apart, which can be more than the width times the pixel size.
        uint8_t* row = static_cast<uint8_t*>(sfc->pixels) + y * sfc->pitch;
        const uint8_t* in = field + y * FIELD;
        if (eightBit) {
            for (int x = 0; x < FIELD; ++x) {
                row[x] = index8(in[x]);
            }
        } else {
            uint32_t* out = reinterpret_cast<uint32_t*>(row);
            for (int x = 0; x < FIELD; ++x) {
                out[x] = pixel32(in[x]);
            }
        }
    }
    SDL_UnlockSurface(sfc);
    return pix;
}

// Precomputed colour rules, one entry per intensity.
struct PainterTables {
    uint32_t explosion32[256];
    uint32_t shield32[256];
    uint8_t explosion8[256];
    uint8_t shield8[256];

    // Three bands: below 3 nothing shows, 3..63 is a colour ramp, and from 64 on the value counts
    // as saturated. For v = 40 the explosion gets palette entry 52 with alpha 208, the shield
    // entry 74 with alpha 80.
    PainterTables()
    {
        for (int v = 0; v < 256; ++v) {
            if (v < 3) {
                explosion8[v] = shield8[v] = 255;
                explosion32[v] = shield32[v] = 0;
            } else if (v <= 63) {
                explosion8[v] = uint8_t(v / 2 + 32);
                shield8[v] = uint8_t(v / 4 + 64);
                explosion32[v] = argb((v + 64) * 2, v / 2 + 32);
                shield32[v] = argb(v * 2, v / 4 + 64);
            } else {
                // A saturated explosion is solid white in 32 bits, while a saturated shield is
                // see-through: where many spots pile up, the flash has a hole.
                explosion8[v] = 63;
                shield8[v] = 255;
                explosion32[v] = 0xFFFFFFFF;
                shield32[v] = 0;
            }
        }
    }
};

const PainterTables& tables()
{
    // Built on the first call, so the constructor reads standard_palette then and not during
    // static initialisation.
    static const PainterTables t;
    return t;
}

}  // namespace

// Velocities are drawn once and stay constant, so each particle flies in a straight line. The
// field is rebuilt for each frame; nothing carries over but the positions.
Ptr<GfxAnimation> createProceduralAnimation(int a, int b, int c, int d, int count, int step,
                                            VcrFxPainter painter)
{
    Ptr<GfxAnimation> ani = new GfxAnimation();
    std::vector<Particle> particles(count > 0 ? size_t(count) : 0);
    for (Particle& p : particles) {
        p.x = p.y = START;
        p.vx = int32_t(randomNumber(uint32_t(a))) - c;
        p.vy = int32_t(randomNumber(uint32_t(b))) - d;
    }

    uint8_t field[FIELD * FIELD];
    for (int i = 1; i <= STEPS; ++i) {
        // Steps without a frame still move the particles, so a larger step gives fewer frames over
        // the same path: step 2 paints at 2, 4, ... 74, which makes 37 frames.
        if (step <= 0 || i % step != 0) {
            for (Particle& p : particles) {
                p.x += p.vx;
                p.y += p.vy;
            }
            continue;
        }
        // Brightness climbs by 2 per step to 30 at step 15, peaks at 32 at step 16, then loses 1
        // every two steps.
        const int level = i < 16 ? 2 * i : (80 - i) / 2;
        std::memset(field, 0, sizeof field);
        for (Particle& p : particles) {
            // The spot is added before the move, so step 1 shows all particles at the start point.
            addSpot(field, p.x >> 16, p.y >> 16, level);
            p.x += p.vx;
            p.y += p.vy;
        }
        // The second argument is the index of the following frame: frame 0 is added while the
        // count is 0 and points to 1.
        ani->addFrame(painter(field), ani->getNumFrames() + 1, 1);
    }
    // The last frame points past the end until this sets its successor to -1.
    ani->getFrame(ani->getNumFrames() - 1).next = -1;
    return ani;
}

Ptr<GfxPixmap> paintExplosionFrame(const uint8_t* field)
{
    const PainterTables& t = tables();
    return paint(
        field, [&t](uint8_t v) { return t.explosion8[v]; }, [&t](uint8_t v) { return t.explosion32[v]; });
}

Ptr<GfxPixmap> paintShieldFrame(const uint8_t* field)
{
    const PainterTables& t = tables();
    return paint(
        field, [&t](uint8_t v) { return t.shield8[v]; }, [&t](uint8_t v) { return t.shield32[v]; });
}

Ptr<GfxAnimation> getExplosionAnimation(int count, int step)
{
    // The key holds just count and step, so explosions with the same pair share one random burst
    // while it stays stored.
    ResId id("expl", count, step);
    Ptr<GfxAnimation> ani = resource_manager.getAnimation(id);
    if (ani.ptr() == nullptr) {
        // Large bursts reach about 1/4 pixel per step each way, some 18 pixels after 74 steps;
        // small ones half of that.
        if (count >= 32) {
            ani = createProceduralAnimation(0x7FFF, 0x7FFF, 0x4000, 0x4000, count, step, paintExplosionFrame);
        } else {
            ani = createProceduralAnimation(0x4000, 0x4000, 0x2000, 0x2000, count, step, paintExplosionFrame);
        }
        resource_manager.addAnimation(id, ani);
    }
    return ani;
}

// Adding 22 rounds to the nearest multiple of 45: 0..22 gives 0, 23..67 gives 1, 90 gives 112 / 45
// = 2, and 338..359 gives 8.
int getShieldDirection(int angle)
{
    return (angle + 22) / 45;
}

Ptr<GfxAnimation> getShieldAnimation(int angle)
{
    // Particle velocities (a, b, c, d) per direction: the flash drifts away from where it was hit.
    static const int params[9][4] = {
        {0x8000, 0x4000, 0x4000, 0},       // down
        {0x4000, 0x4000, 0x4000, 0},       // down and left
        {0x4000, 0x8000, 0x4000, 0x4000},  // left
        {0x4000, 0x4000, 0x4000, 0x4000},  // up and left
        {0x8000, 0x4000, 0x4000, 0x4000},  // up
        {0x4000, 0x4000, 0, 0x4000},       // up and right
        {0x4000, 0x8000, 0, 0x4000},       // right
        {0x4000, 0x4000, 0, 0},            // down and right
        {0x8000, 0x4000, 0x4000, 0},       // down
    };
    const int k = getShieldDirection(angle);
    // params has nine rows, so k must be 0..8; an angle of 383 would already give 9.
    if (k < 0 || k > 8) {
        std::fprintf(stderr, "huh? value is %d\n", k);
        assertionFailed("0", "client/vcranim", __LINE__);
    }
    ResId id("shield", k == 0 ? 8 : k);
    Ptr<GfxAnimation> ani = resource_manager.getAnimation(id);
    if (ani.ptr() == nullptr) {
        // Rows 0 and 8 are equal, so it does not matter which of the two directions fills the
        // shared entry.
        const int* p = params[k];
        ani = createProceduralAnimation(p[0], p[1], p[2], p[3], 16, 2, paintShieldFrame);
        resource_manager.addAnimation(id, ani);
    }
    return ani;
}
