// The classic arena's effects: generating the 48-particle explosion and a shield flash, and one
// tick and draw of a busy arena (two units, 40 fighters, 10 beams, 5 torpedoes, 3 explosions)
// on the dummy display.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "client/vcr/vcrexplsprite.h"
#include "client/vcr/vcrfxanimation.h"
#include "client/vcr/vcrspritevisualizer.h"
#include "client/vcr/vcrweaponsprite.h"
#include "gfx/palette.h"
#include "gfx/surface.h"
#include "resmgr/manager.h"
#include "tests/client/vcr/vcr_display_helpers.h"
#include "ui/gui.h"

namespace {

// Opens the dummy display at the depth and makes it the UI screen; false when SDL cannot.
bool openScreen(int bpp)
{
    // The 1 overwrites a value already in the environment. SDL reads the variable when its video
    // subsystem starts, so this has to come before the initialisation below.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Each benchmark run comes through here, so a subsystem that is already up is kept and just
    // the video mode is set again.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    // SDL owns the surface it returns here and the caller must not free it, hence the false passed
    // to GfxSurface below; bench/gfx.cpp passes true for surfaces it created itself.
    SDL_Surface* screen = SDL_SetVideoMode(640, 480, bpp, SDL_SWSURFACE);
    if (screen == nullptr) {
        return false;
    }
    setStandardPalette(screen);
    ui_screen = new GfxSurface(screen, false);
    return true;
}

// The screen is opened before the loop and stays out of the timing. The animation goes out of
// scope inside the loop body, so its release is timed along with its generation.
void explosionAnimation(benchmark::State& state)
{
    if (!openScreen(int(state.range(0)))) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state) {
        Ptr<GfxAnimation> a =
            createProceduralAnimation(0x7FFF, 0x7FFF, 0x4000, 0x4000, 48, 1, paintExplosionFrame);
        benchmark::DoNotOptimize(a.ptr());
    }
    state.counters["bpp"] = double(state.range(0));
}

void shieldFlash(benchmark::State& state)
{
    if (!openScreen(int(state.range(0)))) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state) {
        // Direction 2, a flash drifting left.
        Ptr<GfxAnimation> a =
            createProceduralAnimation(0x4000, 0x8000, 0x4000, 0x4000, 16, 2, paintShieldFrame);
        benchmark::DoNotOptimize(a.ptr());
    }
    state.counters["bpp"] = double(state.range(0));
}

void busyArena(benchmark::State& state)
{
    if (!openScreen(int(state.range(0)))) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    // A fixed seed gives code that calls rand() the same sequence in every run, which keeps runs
    // comparable.
    std::srand(1);
    // An ellipse of colours 20 to 27 in vertical stripes, with 255 around it. Along the middle row
    // 56 * 56 / 4 = 784 is still below 800 and 57 gives 812, so it reaches 56 pixels to either
    // side and 28 up and down.
    resource_manager.addPixmap(ResId("rship"), vcrdisplaytest::picture(120, 60, [](int x, int y) {
                                   return (x - 60) * (x - 60) / 4 + (y - 30) * (y - 30) < 800 ? 20 + x % 8
                                                                                              : 255;
                               }));
    // The same shape with horizontal stripes of 40 to 47. The limit of 1000 would allow 63 pixels
    // to either side, so the picture's edges cut the ellipse off at left and right.
    resource_manager.addPixmap(ResId("lship"), vcrdisplaytest::picture(110, 70, [](int x, int y) {
                                   return (x - 55) * (x - 55) / 4 + (y - 35) * (y - 35) < 1000 ? 40 + y % 8
                                                                                               : 255;
                               }));
    resource_manager.addPixmap(ResId("vcr.ftr"), vcrdisplaytest::solidPicture(9, 7, 15));
    resource_manager.addPixmap(ResId("vcr.torpedo"), vcrdisplaytest::solidPicture(8, 4, 4));
    // The result is dropped: the call stands ahead of the timed loop and asks for the same 48 and
    // 1 as the explosion sprites below.
    getExplosionAnimation(48, 1);

    vcrdisplaytest::FakePlayer player;
    player.objectX[0] = 150;
    player.objectX[1] = 490;
    TVcrRecord record = vcrdisplaytest::shipRecord(10, 5, 10);
    // Side 1 gets the same unit and launchers as side 0, so both can fire the same weapons.
    record.object[1] = record.object[0];
    record.launchers[1] = record.launchers[0];
    {
        // The inner block ends the visualizer and the explosion pointers before the pixmaps are
        // flushed, while the player, declared outside it, outlives them.
        Ptr<VcrSpriteVisualizer> vis = new VcrSpriteVisualizer(record, nullptr, player);
        vis->battleInitialized();
        GfxSpriteManager3D& m = vis->getSpriteManager();
        for (int side = 0; side < 2; ++side) {
            for (int t = 0; t < 20; ++t) {
                // Status and position are set before the launch is announced, so the visualizer
                // finds them in place. The 20 fighters of a side start at x = 100 to 518.
                player.fighterStatus[side][t] = 1;
                player.fighterX[side][t] = 100 + 22 * t;
                vis->fighterLaunched(side, t);
            }
        }
        Ptr<GfxSprite3D> explosions[3];
        int64_t frames = 0;
        // The first draw happens outside the timing, so the loop measures a scene that has already
        // been drawn once.
        m.draw(*ui_screen);
        for (auto _ : state) {
            ++vcr_time;
            if (frames % 60 == 0) {
                for (int side = 0; side < 2; ++side) {
                    for (int t = 0; t < 20; ++t) {
                        // The row is mirrored every 60 frames to keep the fighters moving: fighter
                        // 0 is sent to 560 at frame 0, to 100 at frame 60 and back to 560 at frame
                        // 120.
                        player.fighterX[side][t] = (frames / 60) % 2 == 0 ? 560 - 22 * t : 100 + 22 * t;
                    }
                }
            }
            if (frames % 6 == 0) {
                for (int i = 0; i < 10; ++i) {
                    // Sides alternate, and ~(i / 2) gives -1 for i = 0 and 1, down to -5 for i = 8
                    // and 9, so each side fires five times with five different values.
                    vis->weaponFired(i % 2, ~(i / 2), i, 1, 1, 1);
                }
            }
            if (frames % 40 == 0) {
                for (int i = 0; i < 5; ++i) {
                    // Side 0 fires for i = 0, 2 and 4 with last arguments 0, 1 and 2; side 1 fires
                    // for i = 1 and 3 with 0 and 1.
                    vis->torpedoFired(i % 2, -1, i / 2);
                }
            }
            for (int i = 0; i < 3; ++i) {
                // The array keeps its own pointer to each sprite, so a killed one can still be
                // asked here and is then replaced. That holds the number of explosions at three,
                // centred on x = 200, 320 and 440.
                if (explosions[i].ptr() == nullptr || explosions[i]->isKilled()) {
                    explosions[i] =
                        new VcrExplSprite(200 + 120 * i, 60 + 50 * i, VcrSpriteVisualizer::z_Effect, 48, 1);
                    m.add(explosions[i]);
                }
            }
            m.tick();
            m.draw(*ui_screen);
            ++frames;
        }
        state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
        // Read inside the block, while the sprites still exist. It is the number at the end of the
        // run, not an average.
        state.counters["weapons"] = active_fx_sprites;
        state.counters["bpp"] = double(state.range(0));
    }
    resource_manager.flushPixmaps();
}

BENCHMARK(explosionAnimation)->ArgName("bpp")->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(shieldFlash)->ArgName("bpp")->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(busyArena)->ArgName("bpp")->Arg(32)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
