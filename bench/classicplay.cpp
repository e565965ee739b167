// The classic play window and battle list as a user feels them, at 640 x 480 x 16 on the dummy
// display with velmor's own resource set and sample game (resource/ and samples/game/ beside
// bench/): a busy display frame of a carrier battle (one battle tick with its sprites, status
// widgets and the loop's redraw), seeks in a battle of about 1,000 ticks, and one idle step of
// the list's result computation.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>

#include "arch/posix/diskdir.h"
#include "arch/posix/filestream.h"
#include "arch/posix/platform.h"
#include "client/vcr/vcrplaywindow.h"
#include "client/vcr/vcrselector.h"
#include "client/vcr/vcrweaponsprite.h"
#include "game/gamedirectory.h"
#include "game/hostconfig.h"
#include "game/racename.h"
#include "game/shiplist.h"
#include "gfx/surface.h"
#include "ui/event.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"

namespace {

struct Stage {
    bool ok = false;
    Ptr<GClassicVcrDatabase> db;

    Stage()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
            return;
        }
        SDL_Surface* display = SDL_SetVideoMode(640, 480, 16, SDL_SWSURFACE);
        if (display == nullptr) {
            return;
        }
        const simple_string build = getDirectoryPart(getProgramDirectory());
        try {
            initGui(new GfxSurface(display, false), openDirectoryPath(makePathName(build, "resource")));
            const simple_string game = makePathName(makePathName(build, "samples"), "game");
            setGameDirectory(game, game);
            loadHostConfiguration();
            loadShipList();
            loadRaceNames();
            Ptr<Stream> file = openFileStreamChecked(makePathName(game, "vcr1.dat"), open_Read);
            db = new GClassicVcrDatabase(*file);
        } catch (std::exception& e) {
            std::fprintf(stderr, "%s: build the resource set and the sample game first\n", e.what());
            return;
        }
        ok = db->getNumBattles() >= 2;
    }
};

Stage& stage()
{
    static Stage instance;
    return instance;
}

void offer(const UIEvent& e)
{
    if (!ui_root->handleEvent(e, false)) {
        ui_root->handleEvent(e, true);
    }
}

UIEvent event(int type)
{
    UIEvent e;
    e.type = type;
    return e;
}

// One display frame while a carrier battle (fighters, beams and torpedoes in flight) plays at
// delay 1, with the loop's redraw of what changed. At the end of the battle it starts again
// (not timed).
void BM_BusyFrame(benchmark::State& state)
{
    if (!stage().ok) {
        state.SkipWithError("no GUI or sample game");
        return;
    }
    frame_delay = 1;
    active_fx_sprites = 0;
    Ptr<VcrPlayer> player = createVcrPlayer(*stage().db);
    WVcrPlayWindow window(*player, *stage().db->getEntry(1), stage().db->getCapabilities());
    ui_root->add(&window);
    ui_root->redrawScreen();
    const UIEvent tick = event(ev_Tick);
    for (auto _ : state) {
        offer(tick);
        ui_root->redrawDirty();
        if (!window.getVisualizer().isRunning()) {
            state.PauseTiming();
            window.getVisualizer().start();
            state.ResumeTiming();
        }
    }
    ui_root->remove(&window);
    frame_delay = 2;
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond);

// A seek to a random time of the 981-tick battle (or past its end), with the checkpoints a
// played battle has, including the redraw of the arena and the widgets.
void BM_SeekRandom(benchmark::State& state)
{
    if (!stage().ok) {
        state.SkipWithError("no GUI or sample game");
        return;
    }
    active_fx_sprites = 0;
    Ptr<VcrPlayer> player = createVcrPlayer(*stage().db);
    WVcrPlayWindow window(*player, *stage().db->getEntry(0), stage().db->getCapabilities());
    ui_root->add(&window);
    VcrSpriteVisualizer& vis = window.getVisualizer();
    vis.seekToEnd();
    const int32_t end = getTime();
    std::mt19937 random(1);
    std::uniform_int_distribution<int32_t> target(0, end + 20);
    for (auto _ : state) {
        vis.seek(target(random), false);
    }
    state.counters["ticks"] = end;
    ui_root->remove(&window);
}
BENCHMARK(BM_SeekRandom)->Unit(benchmark::kMillisecond);

// The slowest seek: to the end of the 981-tick battle in a window that has just opened, with no
// checkpoint yet, so every tick is replayed.
void BM_SeekToEndFromTheStart(benchmark::State& state)
{
    if (!stage().ok) {
        state.SkipWithError("no GUI or sample game");
        return;
    }
    active_fx_sprites = 0;
    Ptr<VcrPlayer> player = createVcrPlayer(*stage().db);
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<WVcrPlayWindow>(*player, *stage().db->getEntry(0),
                                                       stage().db->getCapabilities());
        ui_root->add(window.get());
        state.ResumeTiming();
        window->getVisualizer().seekToEnd();
        state.PauseTiming();
        ui_root->remove(window.get());
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SeekToEndFromTheStart)->Unit(benchmark::kMillisecond);

// One idle step of the battle list's result computation (ten ticks of the 981-tick host battle)
// through the root, as the loop offers it.
void BM_IdleStep(benchmark::State& state)
{
    if (!stage().ok) {
        state.SkipWithError("no GUI or sample game");
        return;
    }
    GClassicVcrDatabase copies(vcrtype_Host);
    for (int i = 0; i < 2000; ++i) {
        copies.addEntry(stage().db->getEntry(0)->getRecord());
    }
    UIWindow window("Visual Combat Recorder", 0, 2, 5);
    WVcrSelector selector(copies);
    window.setLayout(&UIVBoxLayout::instance5);
    window.add(&selector);
    window.pack();
    ui_root->add(&window);
    ui_root->redrawScreen();
    const UIEvent idle = event(ev_Idle);
    for (auto _ : state) {
        offer(idle);
        if (selector.getDisplayStatus() != 0) {
            state.PauseTiming();
            ui_root->redrawDirty();
            selector.next();
            state.ResumeTiming();
        }
    }
    // Battles computed to their end.
    state.counters["battles"] = selector.getCurrent();
    ui_root->remove(&window);
    window.remove(&selector);
}
// Bounded so that the copies never run out (about 99 steps each).
BENCHMARK(BM_IdleStep)->Unit(benchmark::kMicrosecond)->Iterations(100000);

}  // namespace

BENCHMARK_MAIN();
