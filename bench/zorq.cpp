// Zorq engine throughput: whole battles played with a null visualizer, ticks per second, and how
// the cost of a tick grows with the number of ships and objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "tests/zorq/zorq_helpers.h"
#include "zorq/zorqbattle.h"
#include "zorq/zorqnullvisualizer.h"

namespace {

constexpr int NUM_VARIANTS = 8;

zorqtest::ZorqGame& game()
{
    static zorqtest::ZorqGame g;
    return g;
}

struct Prepared {
    std::unique_ptr<ZorqBattle> battle;
    std::unique_ptr<ZorqNullVisualizer> vis;
};

std::vector<Prepared> prepare(int players, int shipsPerPlayer)
{
    game();
    std::vector<Prepared> result;
    for (int v = 1; v <= NUM_VARIANTS; ++v) {
        Prepared p;
        p.battle = std::make_unique<ZorqBattle>();
        zorqtest::buildStandardBattle(*p.battle, players, shipsPerPlayer, uint32_t(v));
        p.vis = std::make_unique<ZorqNullVisualizer>(*p.battle);
        result.push_back(std::move(p));
    }
    return result;
}

// Plays each prepared battle from init to its end; reports battles and ticks per second, ticks per
// battle and the average number of objects in flight per tick.
void playBattles(benchmark::State& state, int players, int shipsPerPlayer)
{
    std::vector<Prepared> battles = prepare(players, shipsPerPlayer);
    int64_t ticks = 0;
    int64_t objectTicks = 0;
    int64_t battlesPlayed = 0;
    for (auto _ : state) {
        for (Prepared& p : battles) {
            p.battle->init();
            while (!p.battle->playCycle()) {
            }
            ticks += p.battle->time;
            ++battlesPlayed;
        }
    }
    // Object counts, measured outside the timed loop.
    for (Prepared& p : battles) {
        p.battle->init();
        do {
            for (const ZorqPlayer& pl : p.battle->players) {
                for (const ZorqObject* o = pl.objects; o; o = o->next) {
                    ++objectTicks;
                }
            }
        } while (!p.battle->playCycle());
    }
    int64_t measuredTicks = 0;
    for (Prepared& p : battles) {
        measuredTicks += p.battle->time;
    }
    state.counters["ticks/s"] = benchmark::Counter(double(ticks), benchmark::Counter::kIsRate);
    state.counters["battles/s"] = benchmark::Counter(double(battlesPlayed), benchmark::Counter::kIsRate);
    state.counters["ticks/battle"] = double(measuredTicks) / NUM_VARIANTS;
    state.counters["objects/tick"] = double(objectTicks) / double(measuredTicks);
    state.counters["ships"] = players * shipsPerPlayer;
}

void BM_ZorqTenAgainstTen(benchmark::State& state)
{
    playBattles(state, 2, 10);
}
BENCHMARK(BM_ZorqTenAgainstTen)->Unit(benchmark::kMillisecond);

void BM_ZorqThreePlayers(benchmark::State& state)
{
    playBattles(state, 3, 10);
}
BENCHMARK(BM_ZorqThreePlayers)->Unit(benchmark::kMillisecond);

// Growth: two players with 5 to 80 ships each.
void BM_ZorqShipsPerSide(benchmark::State& state)
{
    playBattles(state, 2, int(state.range(0)));
}
BENCHMARK(BM_ZorqShipsPerSide)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
