// Sprite scene redraw on the dummy display: a 640 x 480 screen with 200 sprites of 32 x 32, all,
// some or none of them moving a few pixels a frame; frames per second and bytes redrawn per frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gfx/context.h"
#include "gfx/draw.h"
#include "gfx/palette.h"
#include "gfx/pixmap.h"
#include "gfx/sprite.h"
#include "gfx/spritemanager.h"
#include "gfx/surface.h"
#include "tests/gfx/passthrough_canvas.h"

namespace {

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;
constexpr int NUM_SPRITES = 200;
constexpr int SPRITE_SIZE = 32;

// Bounces around the screen while it is one of the moving ones.
class MovingSprite : public GfxPixmapSprite3D {
   public:
    MovingSprite(int x, int y, int z, int dx, int dy, bool moving, Ptr<GfxPixmap> pixmap)
        : GfxPixmapSprite3D(x, y, z, z % 8, pixmap), m_dx(dx), m_dy(dy), m_moving(moving)
    {
    }
    void tick() override
    {
        if (!m_moving) {
            return;
        }
        int x = getRect().x + m_dx;
        int y = getRect().y + m_dy;
        if (x < 0 || x > SCREEN_W - SPRITE_SIZE) {
            m_dx = -m_dx;
            x += 2 * m_dx;
        }
        if (y < 0 || y > SCREEN_H - SPRITE_SIZE) {
            m_dy = -m_dy;
            y += 2 * m_dy;
        }
        moveTo(x, y);
    }

   private:
    int m_dx, m_dy;
    bool m_moving;
};

// A ball on a colour-keyed background, in the display's format.
Ptr<GfxPixmap> makeSpritePicture(SDL_Surface* screen, int colorIndex)
{
    Ptr<GfxPixmap> p(new GfxPixmap(SPRITE_SIZE, SPRITE_SIZE, *screen->format));
    const uint32_t key = standard_colors[0];
    drawSolidBar(*p, GfxRect(0, 0, SPRITE_SIZE, SPRITE_SIZE), key);
    GfxContext ctx;
    ctx.color = int(standard_colors[colorIndex]);
    drawFilledCircle(*p, ctx, SPRITE_SIZE / 2, SPRITE_SIZE / 2, SPRITE_SIZE / 2);
    ctx.color = int(standard_colors[15]);
    drawCircle(*p, ctx, SPRITE_SIZE / 2, SPRITE_SIZE / 2, SPRITE_SIZE / 2 - 2);
    p->setColorKey(int(key));
    Ptr<GfxPixmap> d = p->toDisplayFormat();
    return d.ptr() != nullptr ? d : p;
}

// Opens the dummy display at the depth; null when SDL cannot.
SDL_Surface* openScreen(int bpp)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return nullptr;
    }
    SDL_Surface* screen = SDL_SetVideoMode(SCREEN_W, SCREEN_H, bpp, SDL_SWSURFACE);
    if (screen != nullptr) {
        setStandardPalette(screen);
    }
    return screen;
}

void redrawScene(benchmark::State& state)
{
    const int bpp = int(state.range(0));
    const int moving = int(state.range(1));
    SDL_Surface* screen = openScreen(bpp);
    if (screen == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    GfxSurface screenCanvas(screen, false);
    gfxtest::PassThroughCanvas canvas(screenCanvas, true);

    std::vector<Ptr<GfxPixmap>> pictures;
    for (int c : {4, 9, 3, 6, 105, 43}) {
        pictures.push_back(makeSpritePicture(screen, c));
    }

    GfxSpriteManager3D scene(GfxRect(0, 0, SCREEN_W, SCREEN_H));
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 134775813 + 1;
        return int((uint64_t(seed) * uint32_t(n)) >> 32);
    };
    for (int i = 0; i < NUM_SPRITES; ++i) {
        int x = next(SCREEN_W - SPRITE_SIZE);
        int y = next(SCREEN_H - SPRITE_SIZE);
        int dx = next(7) - 3;
        int dy = next(7) - 3;
        if (dx == 0 && dy == 0) {
            dx = 2;
        }
        scene.add(Ptr<GfxSprite3D>(
            new MovingSprite(x, y, next(100), dx, dy, i < moving, pictures[size_t(i) % pictures.size()])));
    }
    // The first frame paints everything; the measured ones redraw what moved.
    scene.draw(canvas);

    int64_t frames = 0;
    canvas.reset();
    for (auto _ : state) {
        scene.tick();
        scene.draw(canvas);
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["bytes/frame"] = frames > 0 ? double(canvas.barBytes()) / double(frames) : 0.0;
    state.counters["bpp"] = bpp;
    state.counters["moving"] = moving;
}

BENCHMARK(redrawScene)
    ->ArgNames({"bpp", "moving"})
    ->ArgsProduct({{16, 32}, {NUM_SPRITES, 10, 0}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
