// Simulation runs per second: a 2-ship classic setup and a ship-against-planet setup, as series of
// seed-controlled runs the way the results window runs them (a fresh copy of the setup per run).
#include <benchmark/benchmark.h>

#include "arch/posix/diskdir.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/simrun.h"
#include "tests/support/shiplist_fixture.h"
#include "tests/support/tempdir.h"
#include "util/gamedir.h"

namespace {

// Times series of 1,000 simulated battles on two fixed setups, each under two algorithms.
// runSeries() first calls game(), whose static Game sets the configuration and loads a ship list
// written to a temporary directory. It then has the given function build the setup once and runs
// every battle on a copy of it. The registered benchmarks differ only in the build function and
// the algorithm they pass.
class Game {
   public:
    Game()
    {
        setDefaultConfig();
        testsupport::ShipListFixture().writeTo(m_dir.path().string());
        // loadShipList() takes no argument, so this global has to name the directory with the
        // written files before the call.
        game_file_directory = openDirectoryPath(m_dir.path().string().c_str());
        loadShipList();
    }

   private:
    testsupport::TempDir m_dir;
};

Game& game()
{
    // Built on the first call only, so the benchmarks share one loaded ship list.
    static Game g;
    return g;
}

GSimShip& addShip(GSimState& st, int id, int owner, int hull)
{
    GSimShip& s = st.getShip(st.addShip());
    s.setId(id);
    s.setOwner(owner);
    s.setAggressiveness(GSimShip::agg_Kill);
    s.setHullType(hull);
    return s;
}

// A carrier against a torpedo ship.
void twoShips(GSimState& st)
{
    addShip(st, 1, 3, 3);
    addShip(st, 2, 4, 4);
}

// A torpedo ship against a planet with a starbase.
void shipAndPlanet(GSimState& st)
{
    addShip(st, 1, 3, 4);
    st.addPlanet();
    GSimPlanet& p = st.getPlanet();
    p.setOwner(6);
    p.setDefense(80);
    p.setBaseDefense(60);
    p.setBeamTech(5);
    p.setBaseFighters(10);
}

void runSeries(benchmark::State& bm, void (*build)(GSimState&), int algorithm)
{
    // Called for its side effect: the ship list must be loaded before build() assigns hull types.
    game();
    GSimState setup;
    build(setup);
    GSimOptions options;
    options.setAlgorithm(algorithm);
    options.setSeedControl(true);
    options.setRandomLeftRight(true);
    ProgressMonitor monitor;
    const int runsPerSeries = 1000;
    for (auto _ : bm) {
        for (int32_t index = 0; index < runsPerSeries; ++index) {
            // A battle works on its own copy, so no run starts from what an earlier one left
            // behind.
            GSimState copy(setup);
            GSimBattleResult result;
            // The index restarts at 0 for each iteration, so every iteration covers the same runs
            // 0 to 999.
            result.init(index);
            runSimulation(copy, options, result, monitor);
            benchmark::DoNotOptimize(result.this_battle_weight);
        }
    }
    // Five iterations count as 5,000 items, which makes the reported item rate battles per second.
    bm.SetItemsProcessed(bm.iterations() * runsPerSeries);
    bm.SetLabel("1000-run series per iteration; items = runs");
}

void BM_SeriesTwoShipsHost(benchmark::State& bm)
{
    runSeries(bm, twoShips, GSimOptions::alg_Host);
}
void BM_SeriesTwoShipsDravo3(benchmark::State& bm)
{
    runSeries(bm, twoShips, GSimOptions::alg_Dravo3);
}
void BM_SeriesShipAndPlanetHost(benchmark::State& bm)
{
    runSeries(bm, shipAndPlanet, GSimOptions::alg_Host);
}
void BM_SeriesShipAndPlanetDravo3(benchmark::State& bm)
{
    runSeries(bm, shipAndPlanet, GSimOptions::alg_Dravo3);
}

}  // namespace

BENCHMARK(BM_SeriesTwoShipsHost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesTwoShipsDravo3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesShipAndPlanetHost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesShipAndPlanetDravo3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
