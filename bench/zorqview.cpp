// The Zorq views on the dummy display: seeking in a battle of 1037 ticks (10 ships against 10)
// backwards from its end and forwards from its start, and one animation step with drawing at
// 640 x 480, in the flat and the isometric view. Times are per seek or step; max_ms is the
// slowest one seen.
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
#include "ui/gui.h"
#include "zorq/view/zorqdistancedisplay.h"
#include "zorq/view/zorqflatvisualizer.h"
#include "zorq/view/zorqisovisualizer.h"
#include "zorq/view/zorqshipdisplay.h"
#include "zorq/view/zorqshownships.h"
#include "zorq/view/zorqtimedisplay.h"
#include "zorq/zorqvcrdb.h"

namespace {

using Clock = std::chrono::steady_clock;

// The display, the real resource set when the build has made it (fonts, pictures), and the
// fixture game.
struct Stage {
    Stage()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
        SDL_Surface* s = SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
        screen = Ptr<GfxCanvas>(new GfxSurface(s, false));
        try {
            initGui(screen, openDirectoryPath(benchResourceDir()));
            withResources = true;
        } catch (std::exception&) {
            setStandardPalette(s);
            ui_screen_bpp = 32;
        }
    }


    Ptr<GfxCanvas> screen;
    bool withResources = false;
    zorqtest::ZorqGame game;
};

Stage& stage()
{
    static Stage s;
    return s;
}

// The generator's 10 against 10, twice as far apart: 1037 ticks.
std::unique_ptr<ZorqVcrEntry> longBattle()
{
    ZorqBattle b;
    zorqtest::buildStandardBattle(b, 2, 10, 1);
    for (auto& f : b.fleets) {
        f->data.x *= 2;
        f->data.y *= 2;
    }
    auto e = std::make_unique<ZorqVcrEntry>(b);
    e->header.duration = 1037;
    return e;
}

class BothCards : public ZorqShownShips {
   public:
    bool getShownShips(int& left, int& right) override
    {
        left = 0;
        right = 10;
        return true;
    }
};

// A view over the battle as the play screen builds it: overlays and two cards.
struct View {
    View(bool iso, ZorqVcrEntry& entry)
    {
        const GfxRect area(0, 0, 640, 480);
        if (iso) {
            vis = std::make_unique<ZorqIsoVisualizer>(entry.battle, area);
        } else {
            vis = std::make_unique<ZorqFlatVisualizer>(entry.battle, area);
        }
        vis->reset(true);
        GfxSpriteManager3D& m = vis->getSprites();
        m.add(Ptr<GfxSprite3D>(new ZorqTimeDisplay(area, entry, entry.header.duration)));
        m.add(Ptr<GfxSprite3D>(new ZorqDistanceDisplay(area, entry.battle, cards)));
        m.add(Ptr<GfxSprite3D>(new ZorqShipDisplay(GfxPoint(39, 450), entry.battle, 0, 280)));
        m.add(Ptr<GfxSprite3D>(new ZorqShipDisplay(GfxPoint(321, 450), entry.battle, 10, 280)));
        vis->setShipMarked(0, true);
        vis->setShipMarked(10, true);
    }
    BothCards cards;
    std::unique_ptr<ZorqFancyVisualizer> vis;
};

void report(benchmark::State& state, double maxSeconds)
{
    state.counters["max_ms"] = maxSeconds * 1000;
    if (!stage().withResources) {
        state.SetLabel("without the resource set");
    }
}

// From the end (snapshots taken on the way) back to every tick in turn.
void BM_SeekBackwardFromEnd(benchmark::State& state)
{
    stage();
    auto entry = longBattle();
    View view(state.range(0) != 0, *entry);
    view.vis->seek(INT32_MAX);
    const int32_t end = entry->battle.time;
    int32_t t = end;
    double worst = 0;
    for (auto _ : state) {
        view.vis->seek(end);
        view.vis->getSprites().draw(*stage().screen);
        t = t > 0 ? t - 1 : end - 1;
        const auto start = Clock::now();
        view.vis->seek(t);
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(s);
        worst = std::max(worst, s);
        view.vis->getSprites().draw(*stage().screen);
    }
    report(state, worst);
}

// From the start forwards to every tick in turn; with range(1) the view has no snapshots yet
// (the first seek of a new screen), else it has those of a first play to the end.
void BM_SeekForwardFromStart(benchmark::State& state)
{
    stage();
    const bool iso = state.range(0) != 0;
    const bool fresh = state.range(1) != 0;
    auto entry = longBattle();
    std::unique_ptr<View> view = std::make_unique<View>(iso, *entry);
    view->vis->seek(INT32_MAX);
    const int32_t end = entry->battle.time;
    int32_t t = 0;
    double worst = 0;
    for (auto _ : state) {
        if (fresh) {
            view.reset();
            entry->battle.setVisualizer(nullptr);
            view = std::make_unique<View>(iso, *entry);
        } else {
            view->vis->seek(0);
        }
        view->vis->getSprites().draw(*stage().screen);
        // Large targets more often than not: the far end is the slow case.
        t = t < end ? t + 97 : 1;
        const int32_t target = std::min(t, end);
        const auto start = Clock::now();
        view->vis->seek(target);
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(s);
        worst = std::max(worst, s);
        view->vis->getSprites().draw(*stage().screen);
    }
    report(state, worst);
}

// One animation step with drawing, over the busy part of the battle.
void BM_AnimateStep(benchmark::State& state)
{
    stage();
    auto entry = longBattle();
    View view(state.range(0) != 0, *entry);
    view.vis->seek(100);
    GfxCanvas& can = *stage().screen;
    view.vis->getSprites().redrawAll(can);
    double worst = 0;
    for (auto _ : state) {
        if (entry->battle.time >= 1000) {
            view.vis->seek(100);
            view.vis->getSprites().redrawAll(can);
        }
        const auto start = Clock::now();
        view.vis->animate(can);
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(s);
        worst = std::max(worst, s);
    }
    report(state, worst);
}

}  // namespace

BENCHMARK(BM_SeekBackwardFromEnd)
    ->ArgName("iso")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeekForwardFromStart)
    ->ArgNames({"iso", "fresh"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnimateStep)->ArgName("iso")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
