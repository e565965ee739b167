// Simulation runs per second of a 6-ship Zorq setup (three players with two ships each), run the way
// the results window runs them: a fresh copy of the setup per run.
#include "zorq/zorqsim.h"

#include <benchmark/benchmark.h>

#include "arch/posix/diskdir.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/simrun.h"
#include "tests/support/shiplist_fixture.h"
#include "tests/support/tempdir.h"
#include "util/gamedir.h"
#include "util/random.h"
#include "zorq/zorqgen.h"

namespace {

class Game {
   public:
    Game()
    {
        setDefaultConfig();
        testsupport::ShipListFixture().writeTo(m_dir.path().string());
        game_file_directory = openDirectoryPath(m_dir.path().string().c_str());
        loadShipList();
        resetZorqParameters();
        installZorqSimulation();
    }

   private:
    testsupport::TempDir m_dir;
};

Game& game()
{
    static Game g;
    return g;
}

// Carriers, torpedo boats and beam ships of players 3, 4 and 5, all on kill.
void sixShips(GSimState& st)
{
    const int hulls[6] = {3, 4, 4, 1, 5, 3};
    for (int i = 0; i < 6; ++i) {
        GSimShip& s = st.getShip(st.addShip());
        s.setId(i + 1);
        s.setOwner(3 + i / 2);
        s.setAggressiveness(GSimShip::agg_Kill);
        s.setHullType(hulls[i]);
        s.setBeamType(4 + i);
        if (s.getNumLaunchers() != 0) {
            s.setTorpedoType(5 + i);
        }
    }
}

void BM_RunsSixShipsZorq(benchmark::State& bm)
{
    game();
    GSimState setup;
    sixShips(setup);
    GSimOptions options;
    options.setAlgorithm(GSimOptions::alg_Zorq);
    ProgressMonitor monitor;
    setRandomState(1);
    const int runsPerIteration = 100;
    for (auto _ : bm) {
        for (int32_t index = 0; index < runsPerIteration; ++index) {
            GSimState copy(setup);
            GSimBattleResult result;
            result.init(index);
            runSimulation(copy, options, result, monitor);
            benchmark::DoNotOptimize(result.battles.ptr());
        }
    }
    bm.SetItemsProcessed(bm.iterations() * runsPerIteration);
    bm.SetLabel("100 runs per iteration; items = runs");
}

}  // namespace

BENCHMARK(BM_RunsSixShipsZorq)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
