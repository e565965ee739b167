// The Zorq play screen on the dummy display at 640 x 480 x 16, as the user drives it: playing a
// battle of 10 ships against 10 with both information cards (one timer tick with its drawing and
// the list's redraw; core_pct is the share of one core at one tick per 20 ms), Alt+Right from
// time 0 of a new screen, Ctrl+Left from the end, and Alt+Right on a battle that never ends by
// itself (played up to the simulator's tick limit). max_ms is the slowest case seen.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/benchresources.h"
#include "arch/posix/diskdir.h"
#include "gfx/palette.h"
#include "gfx/surface.h"
#include "io/directory.h"
#include "tests/zorq/zorq_helpers.h"
#include "ui/event.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "zorq/view/zorqplayscreen.h"
#include "zorq/zorqsim.h"
#include "zorq/zorqvcrdb.h"

namespace {

using Clock = std::chrono::steady_clock;

// One tick of the UI timer.
constexpr double TICK_SECONDS = 0.020;

// The display, the GUI on the real resource set when the build has made it, and the fixture
// game.
struct Stage {
    Stage()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
        SDL_Surface* s = SDL_SetVideoMode(640, 480, 16, SDL_SWSURFACE);
        screen = Ptr<GfxCanvas>(new GfxSurface(s, false));
        try {
            initGui(screen, openDirectoryPath(benchResourceDir()));
            ok = true;
        } catch (std::exception& e) {
            std::fprintf(stderr, "The GUI did not start: %s\n", e.what());
        }
    }


    Ptr<GfxCanvas> screen;
    bool ok = false;
    zorqtest::ZorqGame game;
};

Stage& stage()
{
    static Stage s;
    return s;
}

// The generator's 10 against 10.
std::unique_ptr<ZorqVcrEntry> tenAgainstTen()
{
    ZorqBattle b;
    zorqtest::buildStandardBattle(b, 2, 10, 1);
    return std::make_unique<ZorqVcrEntry>(b);
}

// Two beam ships standing out of each other's reach: nobody fires, nobody wins.
std::unique_ptr<ZorqVcrEntry> standoff()
{
    ZorqBattle b;
    zorqtest::buildStandardBattle(b, 2, 1, 1);
    int side = 1;
    for (auto& f : b.fleets) {
        f->data.speed = 0;
        f->data.x = side * 200000;
        f->data.y = 0;
        side = -side;
    }
    return std::make_unique<ZorqVcrEntry>(b);
}

// The event as the root's loop hands it out, followed by the loop's redraw of dirty widgets.
void dispatch(const UIEvent& e)
{
    UIRoot& root = *ui_root;
    if (!root.handleEvent(e, false)) {
        root.handleEvent(e, true);
    }
    root.redrawDirty();
}

UIEvent tickEvent()
{
    UIEvent e;
    e.type = ev_Tick;
    return e;
}

// A play screen on the root in the view, with a ship of each side on a card.
struct Screen {
    Screen(ZorqVcrEntry& entry, int view)
    {
        view_mode = view;
        screen = std::make_unique<ZorqPlayScreen>(entry);
        ui_root->add(screen.get());
        ui_root->redrawDirty();
    }
    ~Screen() { ui_root->remove(screen.get()); }
    void showCards()
    {
        ZorqPlayWidget& w = screen->getPlayWidget();
        w.onShipSelected(10);
        w.onShipSelected(0);
    }
    std::unique_ptr<ZorqPlayScreen> screen;
};

void report(benchmark::State& state, double worstSeconds)
{
    state.counters["max_ms"] = worstSeconds * 1000;
    if (!stage().ok) {
        state.SkipWithError("no GUI");
    }
}

// Playing: one timer tick each, over the whole battle again and again.
void BM_PlayTenAgainstTen(benchmark::State& state)
{
    if (!stage().ok) {
        state.SkipWithError("no GUI");
        return;
    }
    auto entry = tenAgainstTen();
    Screen s(*entry, int(state.range(0)));
    s.showCards();
    ZorqPlayWidget& w = s.screen->getPlayWidget();
    w.setRunning(true);
    double worst = 0, total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        if (!w.isRunning()) {
            w.seek(0);
            w.setRunning(true);
        }
        const auto start = Clock::now();
        dispatch(tickEvent());
        const double t = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(t);
        worst = std::max(worst, t);
        total += t;
        ++n;
    }
    report(state, worst);
    state.counters["core_pct"] = n > 0 ? 100.0 * (total / double(n)) / TICK_SECONDS : 0;
    state.counters["battle_ticks"] = entry->battle.time;
}

// Alt+Right on a screen just opened: the whole battle is replayed without snapshots.
void BM_AltRightFromStart(benchmark::State& state)
{
    if (!stage().ok) {
        state.SkipWithError("no GUI");
        return;
    }
    double worst = 0;
    for (auto _ : state) {
        auto entry = tenAgainstTen();
        Screen s(*entry, int(state.range(0)));
        s.showCards();
        const auto start = Clock::now();
        dispatch(makeKeyEvent(km_Alt | SDLK_RIGHT));
        const double t = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(t);
        worst = std::max(worst, t);
        state.counters["end_tick"] = entry->battle.time;
    }
    report(state, worst);
}

// Ctrl+Left at the end of the battle: back to the nearest snapshot and 20 ticks less.
void BM_TwentyBackFromEnd(benchmark::State& state)
{
    if (!stage().ok) {
        state.SkipWithError("no GUI");
        return;
    }
    auto entry = tenAgainstTen();
    Screen s(*entry, int(state.range(0)));
    s.showCards();
    ZorqPlayWidget& w = s.screen->getPlayWidget();
    w.seek(ZorqPlayWidget::END_OF_BATTLE);
    const int32_t end = entry->battle.time;
    double worst = 0;
    for (auto _ : state) {
        w.seek(end);
        const auto start = Clock::now();
        dispatch(makeKeyEvent(km_Ctrl | SDLK_LEFT));
        const double t = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(t);
        worst = std::max(worst, t);
    }
    report(state, worst);
}

// Alt+Right on a battle that never ends: it stops at the tick limit.
void BM_AltRightEndless(benchmark::State& state)
{
    if (!stage().ok) {
        state.SkipWithError("no GUI");
        return;
    }
    double worst = 0;
    for (auto _ : state) {
        auto entry = standoff();
        Screen s(*entry, int(state.range(0)));
        const auto start = Clock::now();
        dispatch(makeKeyEvent(km_Alt | SDLK_RIGHT));
        const double t = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(t);
        worst = std::max(worst, t);
        if (entry->battle.time != ZORQ_SIM_TICK_LIMIT) {
            state.SkipWithError("the battle did not stop at the tick limit");
        }
    }
    report(state, worst);
}

}  // namespace

BENCHMARK(BM_PlayTenAgainstTen)
    ->ArgName("iso")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltRightFromStart)
    ->ArgName("iso")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentyBackFromEnd)
    ->ArgName("iso")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AltRightEndless)
    ->ArgName("iso")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
