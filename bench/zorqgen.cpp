// Time and peak memory of the Zorq generator building the battle of a large setup: beam ships,
// carriers and torpedo boats of two players, all on kill, as many as the setup screen allows.
#include "zorq/zorqgen.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "arch/posix/diskdir.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/simoptions.h"
#include "game/simstate.h"
#include "tests/support/shiplist_fixture.h"
#include "tests/support/tempdir.h"
#include "util/gamedir.h"
#include "util/random.h"

// Heap in use (bytes allocated minus bytes freed) and its highest value since the last reset.
static std::atomic<int64_t> heap_current{0};
static std::atomic<int64_t> heap_peak{0};

// The replacements pair malloc with free, which the compiler cannot see through.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n)
{
    void* p = std::malloc(n ? n : 1);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    const int64_t now = heap_current += int64_t(malloc_usable_size(p));
    int64_t peak = heap_peak;
    while (now > peak && !heap_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void operator delete(void* p) noexcept
{
    if (p != nullptr) {
        heap_current -= int64_t(malloc_usable_size(p));
    }
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}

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
    }

   private:
    testsupport::TempDir m_dir;
};

Game& game()
{
    static Game g;
    return g;
}

// Hulls 1, 3 (carrier), 4 (torpedo boat) and 5 in turn, alternately of players 3 and 4.
void fill(GSimState& st, int count)
{
    const int hulls[4] = {1, 3, 4, 5};
    for (int i = 0; i < count; ++i) {
        GSimShip& s = st.getShip(st.addShip());
        s.setId(i + 1);
        s.setOwner(3 + i % 2);
        s.setAggressiveness(GSimShip::agg_Kill);
        s.setHullType(hulls[i % 4]);
        s.setBeamType(5);
        if (s.getNumLaunchers() != 0) {
            s.setTorpedoType(6);
        }
        s.setCrew(100);
    }
}

void BM_BuildZorqBattle(benchmark::State& bm)
{
    game();
    GSimState setup;
    fill(setup, int(bm.range(0)));
    GSimOptions options;
    setRandomState(1);
    int64_t peak = 0;
    for (auto _ : bm) {
        std::vector<ZorqUnitRecord> records;
        const int64_t before = heap_current;
        heap_peak = before;
        std::unique_ptr<ZorqBattle> battle = buildZorqBattle(setup, options, records);
        peak = std::max(peak, int64_t(heap_peak) - before);
        benchmark::DoNotOptimize(battle.get());
    }
    bm.counters["peak_heap_MB"] = double(peak) / (1024.0 * 1024.0);
    bm.SetItemsProcessed(bm.iterations() * bm.range(0));
    bm.SetLabel("items = ships");
}

}  // namespace

BENCHMARK(BM_BuildZorqBattle)->Arg(100)->Arg(ZORQ_MAX_SHIPS)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
