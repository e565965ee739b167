// Battles per second of the classic host combat algorithm with a null visualizer, and its cost
// per tick.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "arch/posix/diskdir.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/vcrhost.h"
#include "tests/support/shiplist_fixture.h"
#include "tests/support/tempdir.h"
#include "util/gamedir.h"

// Counts allocations, so that the tick loop can be shown to make none.
static std::atomic<long> allocations{0};

// The replacements pair malloc with free, which the compiler cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n)
{
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

struct SideSpec {
    int crew, mass, beamType, beams, torpType, launchers, torpedoes, bays, fighters;
};

TVcrRecord makeBattle(int seed, const SideSpec& left, const SideSpec& right, bool planet = false)
{
    TVcrRecord r{};
    r.seed = int16_t(seed);
    r.battleType = planet ? 1 : 0;
    const SideSpec* specs[2] = {&left, &right};
    for (int s = 0; s < 2; ++s) {
        const SideSpec& p = *specs[s];
        TVcrObject& o = r.object[s];
        o.crew = int16_t(p.crew);
        o.owner = uint8_t(s == 0 ? 1 : 3);
        o.beamType = int16_t(p.beamType);
        o.beamCount = uint8_t(p.beams);
        o.torpType = int16_t(p.torpType);
        o.bays = int16_t(p.bays);
        r.mass[s] = int16_t(p.mass);
        r.shield[s] = 100;
        r.launchers[s] = int16_t(p.launchers);
        r.torpedoes[s] = int16_t(p.torpedoes);
        r.fighters[s] = int16_t(p.fighters);
    }
    return r;
}

// Typical battles of 300 to 1,000 ticks: beam ships, torpedo ships, carriers, a planet.
const std::vector<TVcrRecord>& typicalBattles()
{
    static const std::vector<TVcrRecord> battles = {
        makeBattle(11, {300, 400, 6, 6, 0, 0, 0, 0, 0}, {350, 420, 5, 8, 0, 0, 0, 0, 0}),
        makeBattle(27, {250, 380, 7, 4, 8, 4, 40, 0, 0}, {300, 400, 6, 8, 0, 0, 0, 0, 0}),
        makeBattle(42, {500, 600, 5, 4, 0, 0, 0, 3, 40}, {600, 900, 8, 8, 0, 0, 0, 0, 0}),
        makeBattle(63, {500, 900, 4, 4, 0, 0, 0, 4, 30}, {600, 1000, 4, 3, 0, 0, 0, 5, 30}),
        makeBattle(76, {300, 380, 8, 6, 7, 3, 30, 0, 0}, {280, 360, 6, 4, 9, 4, 40, 0, 0}),
        makeBattle(95, {350, 400, 6, 6, 5, 4, 50, 0, 0}, {50, 300, 6, 5, 0, 0, 0, 9, 50}, true),
        makeBattle(104, {420, 900, 9, 8, 0, 0, 0, 0, 0}, {500, 520, 5, 4, 0, 0, 0, 3, 40}),
        makeBattle(118, {240, 500, 3, 5, 6, 5, 60, 0, 0}, {260, 700, 7, 7, 0, 0, 0, 0, 0}),
        makeBattle(33, {400, 300, 7, 7, 0, 0, 0, 0, 0}, {400, 300, 7, 7, 0, 0, 0, 0, 0}),
        makeBattle(58, {350, 700, 6, 5, 8, 4, 50, 0, 0}, {380, 700, 8, 6, 6, 3, 40, 0, 0}),
    };
    return battles;
}

// A battle that lasts to the time limit, with beams, torpedoes and fighters.
const TVcrRecord& longBattle()
{
    static const TVcrRecord battle =
        makeBattle(7, {30000, 30000, 6, 2, 7, 2, 40, 1, 20}, {30000, 30000, 7, 2, 6, 2, 40, 1, 20});
    return battle;
}

class Setup {
   public:
    Setup()
    {
        setDefaultConfig();
        testsupport::ShipListFixture().writeTo(m_dir.path().string());
        game_file_directory = openDirectoryPath(m_dir.path().string().c_str());
        loadShipList();
        m_player.setVisualizer(Ptr<VcrVisualizer>(new VcrNullVisualizer()));
    }
    ~Setup() { m_player.setVisualizer(Ptr<VcrVisualizer>()); }

    VcrPlayerHost& player() { return m_player; }

   private:
    testsupport::TempDir m_dir;
    VcrPlayerHost m_player;
};

Setup& setup()
{
    static Setup s;
    return s;
}

// Whole battles: initialise, optionally fast-forward, play to the end, finish. Items are battle
// ticks, the skipped ones included.
void BM_HostBattles(benchmark::State& state)
{
    VcrPlayerHost& player = setup().player();
    const std::vector<TVcrRecord>& battles = typicalBattles();
    const bool fastForward = state.range(0) != 0;
    long battlesPlayed = 0;
    long ticks = 0;
    long tickAllocations = 0;
    TVcrRecord out;
    for (auto _ : state) {
        for (const TVcrRecord& r : battles) {
            player.initBattle(r);
            if (fastForward) {
                player.playFastForward();
            }
            const long before = allocations;
            while (player.playCycle()) {
            }
            tickAllocations += allocations - before;
            ticks += getTime();
            player.finishBattle(out);
            benchmark::DoNotOptimize(out);
        }
        battlesPlayed += long(battles.size());
    }
    state.counters["battles/s"] = benchmark::Counter(double(battlesPlayed), benchmark::Counter::kIsRate);
    state.counters["ticks/battle"] = double(ticks) / double(battlesPlayed);
    state.counters["allocs/tick"] = double(tickAllocations) / double(ticks);
    state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_HostBattles)->Arg(0)->Arg(1)->ArgName("fastforward");

// The first N ticks of the long battle: the ticks per second (items) stay the same for every N.
void BM_HostTicks(benchmark::State& state)
{
    VcrPlayerHost& player = setup().player();
    const TVcrRecord& r = longBattle();
    const int n = int(state.range(0));
    long ticks = 0;
    for (auto _ : state) {
        player.initBattle(r);
        for (int i = 0; i < n && player.playCycle(); ++i) {
        }
        ticks += getTime();
    }
    state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_HostTicks)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
