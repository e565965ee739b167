// Battles per second of the Dravo combat algorithm (version-3 rules) with a null visualizer, and
// its cost per tick.
#include <benchmark/benchmark.h>

#include <vector>

#include "arch/posix/diskdir.h"
#include "game/gameconfig.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/vcrdravo.h"
#include "tests/support/shiplist_fixture.h"
#include "tests/support/tempdir.h"
#include "util/gamedir.h"

namespace {

// The battles below fill these fields by position, so reordering them would silently change every
// battle.
struct SideSpec {
    int owner, crew, mass, beamType, beams, torpType, launchers, torpedoes, bays, fighters;
};

// Fields not set here stay zero. The values are narrowed to the record's 8-bit and 16-bit fields
// without a check, so a mass, for example, must not exceed 32767; the largest used here is 30000.
TVcrRecord makeBattle(int seed, const SideSpec& left, const SideSpec& right, bool planet = false)
{
    TVcrRecord r{};
    r.seed = int16_t(seed);
    r.battleType = planet ? 1 : 0;
    const SideSpec* specs[2] = {&left, &right};
    for (int s = 0; s < 2; ++s) {
        const SideSpec& p = *specs[s];
        TVcrObject& o = r.object[s];
        o.owner = uint8_t(p.owner);
        o.crew = int16_t(p.crew);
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

// Typical battles of 300 to 1,000 ticks: beam ships, torpedo ships, carriers against each other
// and a planet.
const std::vector<TVcrRecord>& typicalBattles()
{
    // Built once, on the first call. In the second battle the left side reads as owner 3, crew
    // 250, mass 380, four beams of type 7, four launchers of torpedo type 8 with 40 torpedoes, and
    // no bays or fighters.
    static const std::vector<TVcrRecord> battles = {
        makeBattle(11, {1, 300, 200, 6, 6, 0, 0, 0, 0, 0}, {2, 350, 220, 5, 8, 0, 0, 0, 0, 0}),
        makeBattle(27, {3, 250, 380, 7, 4, 8, 4, 40, 0, 0}, {4, 300, 400, 6, 8, 0, 0, 0, 0, 0}),
        makeBattle(42, {5, 500, 500, 5, 4, 0, 0, 0, 8, 60}, {6, 350, 420, 8, 8, 0, 0, 0, 0, 0}),
        makeBattle(63, {7, 500, 500, 4, 4, 0, 0, 0, 8, 60}, {8, 600, 560, 4, 3, 0, 0, 0, 10, 80}),
        makeBattle(76, {9, 300, 380, 8, 6, 7, 3, 30, 0, 0}, {10, 280, 360, 6, 4, 9, 4, 40, 0, 0}),
        makeBattle(95, {11, 350, 400, 6, 6, 5, 4, 50, 0, 0}, {1, 50, 300, 6, 5, 0, 0, 0, 9, 50}, true),
        makeBattle(104, {2, 420, 460, 9, 8, 0, 0, 0, 0, 0}, {3, 500, 520, 5, 4, 0, 0, 0, 10, 70}),
        makeBattle(118, {4, 240, 340, 3, 5, 6, 5, 60, 0, 0}, {5, 260, 360, 7, 7, 0, 0, 0, 0, 0}),
    };
    return battles;
}

// Holds what the benchmarks share: a temporary game directory with a ship list, and one player.
// Members are destroyed in reverse order, so the player goes before the directory.
class Setup {
   public:
    Setup()
    {
        // The order matters: the ship list must be on disk and game_file_directory must point to
        // it before loadShipList runs.
        setDefaultConfig();
        testsupport::ShipListFixture().writeTo(m_dir.path().string());
        game_file_directory = openDirectoryPath(m_dir.path().string().c_str());
        loadShipList();
        m_player.setCapabilities(0);
        m_player.setVisualizer(Ptr<VcrVisualizer>(new VcrNullVisualizer()));
    }
    // Detaches the visualizer while the player is still whole, as the body runs before the members
    // are destroyed.
    ~Setup() { m_player.setVisualizer(Ptr<VcrVisualizer>()); }

    VcrPlayerDravo& player() { return m_player; }

   private:
    testsupport::TempDir m_dir;
    VcrPlayerDravo m_player{true};
};

// Created on first use, which both benchmarks make before their timed loops, so loading the ship
// list is not measured. They share the player, and each battle starts afresh with initBattle.
Setup& setup()
{
    static Setup s;
    return s;
}

// Whole battles: initialise, play to the end, finish.
void BM_DravoBattles(benchmark::State& state)
{
    VcrPlayerDravo& player = setup().player();
    const std::vector<TVcrRecord>& battles = typicalBattles();
    long battlesPlayed = 0;
    long ticks = 0;
    TVcrRecord out;
    for (auto _ : state) {
        for (const TVcrRecord& r : battles) {
            player.initBattle(r);
            // playCycle does the work in the condition and returns false once the battle is over.
            // The time is read before finishBattle, while it still belongs to this battle.
            while (player.playCycle()) {
            }
            ticks += getTime();
            player.finishBattle(out);
            benchmark::DoNotOptimize(out);
        }
        battlesPlayed += long(battles.size());
    }
    // The first counter is divided by the measured time, the second is a plain average. Items are
    // ticks, so the items per second are the inverse of the cost per tick.
    state.counters["battles/s"] = benchmark::Counter(double(battlesPlayed), benchmark::Counter::kIsRate);
    state.counters["ticks/battle"] = double(ticks) / double(battlesPlayed);
    state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_DravoBattles);

// The first N ticks of a long battle (alternative combat, so that two huge carriers with beams
// and torpedoes wear each other down slowly); the items (ticks) per second stay the same for
// every N.
void BM_DravoTicks(benchmark::State& state)
{
    VcrPlayerDravo& player = setup().player();
    const TVcrRecord r = makeBattle(7, {1, 700, 30000, 6, 20, 7, 20, 2000, 50, 3000},
                                    {2, 700, 30000, 7, 20, 6, 20, 2000, 50, 3000});
    // This is a global setting, so it is put back to 0 after the loop; otherwise it would leak
    // into benchmarks that run later.
    config.AllowAlternativeCombat = 1;
    const int n = int(state.range(0));
    long ticks = 0;
    for (auto _ : state) {
        player.initBattle(r);
        // The count is tested first, so at most n cycles are played. The battle is left
        // unfinished, and the next initBattle starts it over.
        for (int i = 0; i < n && player.playCycle(); ++i) {
        }
        ticks += getTime();
    }
    config.AllowAlternativeCombat = 0;
    // A battle that ends before n ticks would make the sizes incomparable. With n = 2000 and 10
    // iterations at least 20000 ticks are needed; battles ending at tick 1500 would give 15000 and
    // report an error.
    if (ticks < long(n) * long(state.iterations())) {
        state.SkipWithError("the battle ended early");
    }
    state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_DravoTicks)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
