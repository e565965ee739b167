// The simulator's unit list on a setup of 999 ships: each list key (cursor, Insert, Delete, '.')
// handled and the screen brought up to date, with the three ship tiles following the current
// ship, at 640 x 480 x 16 on the dummy display with velmor's own resource set (resource/ beside
// bench/). A user feels more than 10 ms per key.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "arch/posix/diskdir.h"
#include "arch/posix/platform.h"
#include "gfx/surface.h"
#include "tests/client/sim/sim_helpers.h"
#include "ui/event.h"
#include "ui/eventqueue.h"
#include "ui/gui.h"
#include "ui/root.h"

namespace {

constexpr int SHIPS = 999;

struct Stage {
    bool ok = false;
    std::unique_ptr<simtest::SimGame> game;
    std::unique_ptr<simtest::SimFrame> frame;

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
        try {
            initGui(new GfxSurface(display, false),
                    openDirectoryPath(makePathName(getDirectoryPart(getProgramDirectory()), "resource")));
        } catch (std::exception& e) {
            std::fprintf(stderr, "%s: build the resource set first\n", e.what());
            return;
        }
        game = std::make_unique<simtest::SimGame>();
        frame = std::make_unique<simtest::SimFrame>(sim_state());
        frame->show(*ui_root);
        fill(SHIPS);
        ok = true;
    }

    // Brings the setup to n ships (hull 4, player 4, ids 1 to n) with the middle one current.
    void fill(int n)
    {
        GSimState& state = sim_state();
        while (state.getNumShips() > n) {
            state.removeShip(state.getNumShips() - 1);
        }
        for (int i = 0; i < state.getNumShips(); ++i) {
            state.getShip(i).setId(i + 1);
        }
        while (state.getNumShips() < n) {
            GSimShip& s = state.getShip(state.addShip());
            s.setHullType(4);
            s.setOwner(4);
            s.setId(state.getNumShips());
            s.setName(simple_string(("Ship " + std::to_string(state.getNumShips())).c_str()));
        }
        state.notifyListeners();
        frame->list.setCurrent(n / 2, +1);
        ui_root->redrawDirty();
    }

    // One key as the list gets it, then the repaint the root's loop does when no event waits.
    void press(int key)
    {
        frame->list.handleEvent(makeKeyEvent(key), false);
        ui_root->redrawDirty();
    }
};

Stage& stage()
{
    static Stage instance;
    return instance;
}

bool ready(benchmark::State& state)
{
    if (!stage().ok) {
        state.SkipWithError("no GUI");
        return false;
    }
    return true;
}

void BM_SimListCursor(benchmark::State& state)
{
    if (!ready(state)) {
        return;
    }
    stage().fill(SHIPS);
    bool down = true;
    for (auto _ : state) {
        stage().press(down ? SDLK_DOWN : SDLK_UP);
        down = !down;
    }
}
BENCHMARK(BM_SimListCursor)->Unit(benchmark::kMillisecond);

void BM_SimListPageDown(benchmark::State& state)
{
    if (!ready(state)) {
        return;
    }
    stage().fill(SHIPS);
    bool down = true;
    for (auto _ : state) {
        stage().press(down ? SDLK_PAGEDOWN : SDLK_PAGEUP);
        down = !down;
    }
}
BENCHMARK(BM_SimListPageDown)->Unit(benchmark::kMillisecond);

void BM_SimListDisable(benchmark::State& state)
{
    if (!ready(state)) {
        return;
    }
    stage().fill(SHIPS);
    for (auto _ : state) {
        stage().press('.');
    }
}
BENCHMARK(BM_SimListDisable)->Unit(benchmark::kMillisecond);

void BM_SimListDelete(benchmark::State& state)
{
    if (!ready(state)) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        stage().fill(SHIPS);
        state.ResumeTiming();
        stage().press(SDLK_DELETE);
    }
}
BENCHMARK(BM_SimListDelete)->Unit(benchmark::kMillisecond);

// Insert on 998 ships: the copy, and the hull chooser it opens, drawn and cancelled.
void BM_SimListInsertCopy(benchmark::State& state)
{
    if (!ready(state)) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        stage().fill(SHIPS - 1);
        state.ResumeTiming();
        postKey(27);
        stage().press(SDLK_INSERT);
    }
}
BENCHMARK(BM_SimListInsertCopy)->Unit(benchmark::kMillisecond);

// Insert on 999 ships: refused with a message box, drawn and closed.
void BM_SimListInsertRefused(benchmark::State& state)
{
    if (!ready(state)) {
        return;
    }
    stage().fill(SHIPS);
    for (auto _ : state) {
        postKey(13);
        stage().press(SDLK_INSERT);
    }
}
BENCHMARK(BM_SimListInsertRefused)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
