// The simulation results window as a user drives it: 1,000 runs of a two-ship classic setup from
// the window ('s' with a count), then the class list refreshed and the window redrawn, at
// 640 x 480 x 16 on the dummy display with velmor's own resource set (resource/ beside bench/).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "arch/posix/diskdir.h"
#include "arch/posix/platform.h"
#include "client/sim/simresultwindow.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/simoptions.h"
#include "game/simstate.h"
#include "gfx/surface.h"
#include "tests/support/shiplist_fixture.h"
#include "tests/support/tempdir.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "util/gamedir.h"

namespace {

// Measures the results window through whole series of 1,000 runs, from the simulation to the
// repaint. The static Stage brings up SDL on the dummy drivers, then the GUI, then the ship list,
// and finally a two-ship setup that both benchmarks share. Each iteration creates a new window on
// that setup and paints it with the timer stopped, times the series, the class list refresh and
// the redraw, then takes the window down untimed. If the display or the resources fail, the
// benchmarks report an error and measure nothing.
void addShip(GSimState& st, int id, int owner, int hull)
{
    GSimShip& s = st.getShip(st.addShip());
    s.setHullType(hull);
    s.setId(id);
    s.setOwner(owner);
    s.setAggressiveness(GSimShip::agg_Kill);
}

struct Stage {
    // Stays false when the constructor returns early; the benchmarks check it before they touch
    // ui_root.
    bool ok = false;
    testsupport::TempDir dir;
    GSimState setup;
    GSimOptions options;

    Stage()
    {
        // SDL reads the driver names when it initialises, so they have to be set before
        // SDL_Init().
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
            return;
        }
        SDL_Surface* display = SDL_SetVideoMode(640, 480, 16, SDL_SWSURFACE);
        if (display == nullptr) {
            return;
        }
        SDL_ShowCursor(SDL_DISABLE);
        try {
            initGui(new GfxSurface(display, false),
                    openDirectoryPath(makePathName(getDirectoryPart(getProgramDirectory()), "resource")));
        } catch (std::exception& e) {
            std::fprintf(stderr, "%s: build the resource set first\n", e.what());
            return;
        }
        setDefaultConfig();
        testsupport::ShipListFixture().writeTo(dir.path().string());
        // Has to come after the files are written and before loadShipList(), which gets no path of
        // its own.
        game_file_directory = openDirectoryPath(dir.path().string().c_str());
        loadShipList();
        // A carrier against a torpedo ship, fought by the host algorithm.
        addShip(setup, 1, 3, 3);
        addShip(setup, 2, 4, 4);
        options.setAlgorithm(GSimOptions::alg_Host);
        // Set last, so true means that every step above was completed.
        ok = true;
    }
};

Stage& stage()
{
    static Stage instance;
    return instance;
}

void BM_ResultsWindow1000Runs(benchmark::State& state)
{
    Stage& s = stage();
    if (!s.ok) {
        state.SkipWithError("no GUI");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<WSimResultWindow>(s.setup, s.options);
        ui_root->centerWindow(window.get());
        ui_root->add(window.get());
        // The first full paint happens off the clock, so the timed redrawDirty() deals with what
        // the series and the refresh changed.
        ui_root->redrawScreen();
        state.ResumeTiming();

        runSimulations(*window, false, 1000);
        window->getClassList().refresh();
        ui_root->redrawDirty();

        state.PauseTiming();
        if (window->getSummary().getNumRuns() != 1000) {
            state.SkipWithError("the series did not run 1,000 times");
        }
        // The root was given a plain pointer while the unique_ptr owns the window, so it is taken
        // out of the root before reset() destroys it.
        ui_root->remove(window.get());
        window.reset();
        // The timer has to run again here because the next pass begins by pausing it.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResultsWindow1000Runs)->Unit(benchmark::kMillisecond);

// The same series with seed control, as 's' runs it to its end.
void BM_ResultsWindowSeedControlled1000Runs(benchmark::State& state)
{
    Stage& s = stage();
    if (!s.ok) {
        state.SkipWithError("no GUI");
        return;
    }
    // A copy, so that the changes below do not reach the stage's options, which the other
    // benchmark uses.
    GSimOptions options = s.options;
    options.setSeedControl(true);
    options.setOnlyOneBattle(true);
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<WSimResultWindow>(s.setup, options);
        ui_root->centerWindow(window.get());
        ui_root->add(window.get());
        ui_root->redrawScreen();
        state.ResumeTiming();

        runSimulations(*window, false, 1000);
        window->getClassList().refresh();
        ui_root->redrawDirty();

        state.PauseTiming();
        ui_root->remove(window.get());
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResultsWindowSeedControlled1000Runs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
