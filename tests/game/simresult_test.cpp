// Tests of the simulation result statistics: weights per class and per unit, rescaling, class order,
// per-unit items, sample databases, and statistics of real runs.
#include "game/simresult.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/simrun.h"
#include "game/simstate.h"
#include "tests/game/gamedata_helpers.h"
#include "tests/support/shiplist_fixture.h"

namespace {

using gamedatatest::ConsoleCapture;
using Summary = GSimResultSummary;

std::string str(GSimWeightSum v)
{
    return formatWeightSum(v).c_str();
}

GSimBattleResult weighted(int64_t weight, int64_t total, Ptr<GVcrDatabase> battles = Ptr<GVcrDatabase>())
{
    GSimBattleResult r;
    r.init(0);
    r.this_battle_weight = weight;
    r.total_battle_weight = total;
    r.battles = battles;
    return r;
}

// A setup of ships owned by the given players, and optionally a planet.
GSimState setup(const std::vector<int>& owners, int planetOwner = 0)
{
    GSimState s;
    for (int owner : owners) {
        s.getShip(s.addShip()).setOwner(owner);
    }
    if (planetOwner != 0) {
        s.addPlanet();
        s.getPlanet().setOwner(planetOwner);
    }
    return s;
}

// The owners after a run: 0 destroyed.
void setOwners(GSimState& s, const std::vector<int>& owners)
{
    for (size_t i = 0; i < owners.size(); ++i) {
        s.getShip(static_cast<int>(i)).setOwner(owners[i]);
    }
}

std::vector<int> owned(const Summary::ClassResult& c)
{
    std::vector<int> v;
    for (int pl = 1; pl <= 12; ++pl) {
        v.push_back(c.getNumUnits(pl));
    }
    return v;
}

std::vector<int> ownedBy(std::initializer_list<std::pair<int, int>> counts)
{
    std::vector<int> v(12, 0);
    for (auto [pl, n] : counts) {
        v[static_cast<size_t>(pl - 1)] = n;
    }
    return v;
}

void expectItem(const Summary::UnitResult& u, int item, int min, int max, const std::string& total)
{
    const Summary::Item& it = u.getItem(item);
    EXPECT_EQ(it.min, min) << "item " << item;
    EXPECT_EQ(it.max, max) << "item " << item;
    EXPECT_EQ(str(it.total), total) << "item " << item;
}

TEST(SimResultSummary, PlainRunsWithOneOutcomeMakeOneClass)
{
    Summary s;
    EXPECT_EQ(s.getTotalWeight(), 0);
    EXPECT_EQ(s.getPlanetIndex(), -1);
    EXPECT_EQ(s.getNumUnits(), 0);
    EXPECT_EQ(s.getNumClasses(), 0);

    const GSimState before = setup({3, 5}, 5);
    GSimState after(before);
    setOwners(after, {3, 0});
    for (int i = 0; i < 3; ++i) {
        s.addBattleResult(before, after, weighted(1, 1));
    }
    EXPECT_EQ(s.getNumRuns(), 3);
    EXPECT_EQ(s.getTotalWeight(), 1);
    EXPECT_EQ(str(s.getCumulativeWeight()), "3");
    EXPECT_EQ(s.getNumUnits(), 3);
    EXPECT_EQ(s.getPlanetIndex(), 2);
    ASSERT_EQ(s.getNumClasses(), 1);
    EXPECT_EQ(str(s.getClass(0).getWeight()), "3");
    EXPECT_EQ(owned(s.getClass(0)), ownedBy({{3, 1}, {5, 1}}));
    EXPECT_EQ(s.getClass(0).getNumUnits(0), 0);
}

TEST(SimResultSummary, HeavierRunRescalesWhatWasThere)
{
    // Two plain runs, then the first run of a series with weight 59 of 100.
    const GSimState before = setup({1, 2});
    GSimState won(before), lost(before);
    setOwners(won, {1, 0});
    setOwners(lost, {0, 2});
    won.getShip(0).setDamage(10);
    lost.getShip(1).setDamage(30);

    Summary s;
    s.addBattleResult(before, won, weighted(1, 1));
    s.addBattleResult(before, won, weighted(1, 1));
    ConsoleCapture log;
    s.addBattleResult(before, lost, weighted(59, 100));

    ASSERT_EQ(log.lines().size(), 1u) << log.all();
    EXPECT_EQ(log.lines()[0].level, Console::Warning);
    EXPECT_EQ(log.lines()[0].text, "Simulator: changing weight from 1 to 100");
    EXPECT_EQ(s.getTotalWeight(), 100);
    ASSERT_EQ(s.getNumClasses(), 2);
    EXPECT_EQ(str(s.getClass(0).getWeight()), "200");
    EXPECT_EQ(str(s.getClass(1).getWeight()), "59");
    EXPECT_EQ(str(s.getCumulativeWeight()), "259");
    // The weighted totals are on the new scale too; min and max are values and stay.
    expectItem(s.getUnit(0), Summary::item_Damage, 0, 10, "2000");
    expectItem(s.getUnit(1), Summary::item_Damage, 0, 30, "1770");
}

TEST(SimResultSummary, LighterRunIsBroughtToTheScale)
{
    const GSimState before = setup({1, 2});
    GSimState after(before);
    setOwners(after, {1, 0});

    Summary s;
    s.addBattleResult(before, after, weighted(41, 100));
    ConsoleCapture log;
    s.addBattleResult(before, after, weighted(1, 1));

    ASSERT_EQ(log.lines().size(), 1u) << log.all();
    EXPECT_EQ(log.lines()[0].level, Console::Warning);
    EXPECT_EQ(log.lines()[0].text, "Simulator: incoming fight weight 1, expecting 100");
    EXPECT_EQ(s.getTotalWeight(), 100);
    EXPECT_EQ(str(s.getClass(0).getWeight()), "141");
    EXPECT_EQ(str(s.getCumulativeWeight()), "141");
}

TEST(SimResultSummary, ClassMovesUpOnlyWhenStrictlyHeavier)
{
    // Outcome A: player 1 wins; B: player 2 wins; C: both destroyed.
    const GSimState before = setup({1, 2});
    GSimState a(before), b(before), c(before);
    setOwners(a, {1, 0});
    setOwners(b, {0, 2});
    setOwners(c, {0, 0});
    const GSimState* outcome[] = {&a, &b, &c};

    struct Step {
        int outcome;
        int weight;
        const char* order;  // the classes after the step, heaviest first: outcome letter and weight
    };
    const Step steps[] = {
        {0, 2, "A2"},        // the first class
        {1, 1, "A2 B1"},     // a lighter class goes last
        {2, 1, "A2 B1 C1"},  // a new class of equal weight stays last
        {2, 1, "A2 C2 B1"},  // C catches up with A: stays below it
        {1, 2, "B3 A2 C2"},  // B jumps over both lighter ones
        {2, 1, "B3 C3 A2"},  // C passes A, draws level with B and stays below it
        {0, 5, "A7 B3 C3"},  // A jumps to the top
    };
    Summary s;
    for (const Step& st : steps) {
        s.addBattleResult(before, *outcome[st.outcome], weighted(st.weight, 10));
        std::string order;
        for (int i = 0; i < s.getNumClasses(); ++i) {
            const Summary::ClassResult& k = s.getClass(i);
            const char name = k.getNumUnits(1) ? 'A' : k.getNumUnits(2) ? 'B' : 'C';
            order += (i ? " " : "") + std::string(1, name) + str(k.getWeight());
        }
        EXPECT_EQ(order, st.order) << "after adding outcome " << st.outcome << " with weight " << st.weight;
    }
}

TEST(SimResultSummary, OwnerChangesCountAsSurvivedCapturedOrNeither)
{
    // Ship 0 survives, ship 1 is destroyed, ship 2 is captured by player 4, the planet is taken
    // by player 4; only ships 0 and 2 and the planet fought.
    const GSimState before = setup({4, 6, 6}, 6);
    GSimState after(before);
    setOwners(after, {4, 0, 4});
    after.getPlanet().setOwner(4);
    after.getShip(0).setNumFights(2);
    after.getShip(2).setNumFights(1);
    after.getPlanet().setNumFights(1);

    Summary s;
    s.addBattleResult(before, after, weighted(1, 1));
    s.addBattleResult(before, after, weighted(1, 1));

    struct Expected {
        int survived, captured, fought;
    };
    const Expected expected[] = {{2, 0, 2}, {0, 0, 0}, {0, 2, 2}, {0, 2, 2}};
    ASSERT_EQ(s.getNumUnits(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.getUnit(i).getNumSurvived(), expected[i].survived) << "unit " << i;
        EXPECT_EQ(s.getUnit(i).getNumCaptured(), expected[i].captured) << "unit " << i;
        EXPECT_EQ(s.getUnit(i).getNumFought(), expected[i].fought) << "unit " << i;
    }
    // The destroyed ship counts in no class; player 4 owns the rest.
    ASSERT_EQ(s.getNumClasses(), 1);
    EXPECT_EQ(owned(s.getClass(0)), ownedBy({{4, 3}}));
}

TEST(SimResultSummary, UnitDestroyedInEveryRunCountsNowhere)
{
    const GSimState before = setup({7, 8});
    GSimState a(before), b(before);
    setOwners(a, {7, 0});
    setOwners(b, {0, 0});
    Summary s;
    s.addBattleResult(before, a, weighted(1, 1));
    s.addBattleResult(before, b, weighted(1, 1));
    EXPECT_EQ(s.getUnit(1).getNumSurvived(), 0);
    EXPECT_EQ(s.getUnit(1).getNumCaptured(), 0);
    ASSERT_EQ(s.getNumClasses(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(s.getClass(i).getNumUnits(8), 0);
    }
    EXPECT_EQ(owned(s.getClass(1)), ownedBy({}));
}

TEST(SimResultSummary, ShipItemsKeepRangeAndWeightedTotal)
{
    // A torpedo ship, a carrier and a beam ship; three runs of weights 5, 3 and 2 of 10.
    GSimState before = setup({1, 2, 3});
    GSimShip& torp = before.getShip(0);
    torp.setNumLaunchers(3);
    torp.setTorpedoType(4);
    torp.setAmmo(40);
    GSimShip& carrier = before.getShip(1);
    carrier.setNumBays(6);
    carrier.setAmmo(50);
    GSimShip& beams = before.getShip(2);
    beams.setNumBeams(4);
    beams.setAmmo(7);  // no launchers and no bays: not ammunition

    struct Run {
        int weight;
        int torpAmmo, torpHits, torpDamage, torpShield, torpCrew;
        int carrierAmmo, carrierMin;
        int beamAmmo;
    };
    const Run runs[] = {
        {5, 30, 6, 20, 80, 100, 42, 40, 7},
        {3, 40, 0, 0, 100, 120, 20, 11, 2},
        {2, 12, 15, 45, 0, 90, 50, 50, 7},
    };
    Summary s;
    for (const Run& r : runs) {
        GSimState after(before);
        after.getShip(0).setAmmo(r.torpAmmo);
        after.getShip(0).setTorpedoHits(r.torpHits);
        after.getShip(0).setDamage(r.torpDamage);
        after.getShip(0).setShield(r.torpShield);
        after.getShip(0).setCrew(r.torpCrew);
        after.getShip(0).setMinFighters(99);  // no bays: not counted
        after.getShip(1).setAmmo(r.carrierAmmo);
        after.getShip(1).setMinFighters(r.carrierMin);
        after.getShip(1).setTorpedoHits(99);  // no launchers: not counted
        after.getShip(2).setAmmo(r.beamAmmo);
        s.addBattleResult(before, after, weighted(r.weight, 10));
    }

    const Summary::UnitResult& t = s.getUnit(0);
    expectItem(t, Summary::item_TorpedoesFired, 0, 28, std::to_string(5 * 10 + 3 * 0 + 2 * 28));
    expectItem(t, Summary::item_FightersLost, 0, 0, "0");
    expectItem(t, Summary::item_Damage, 0, 45, std::to_string(5 * 20 + 2 * 45));
    expectItem(t, Summary::item_Shield, 0, 100, std::to_string(5 * 80 + 3 * 100));
    expectItem(t, Summary::item_Crew, 90, 120, std::to_string(5 * 100 + 3 * 120 + 2 * 90));
    expectItem(t, Summary::item_TorpedoHits, 0, 15, std::to_string(5 * 6 + 2 * 15));
    expectItem(t, Summary::item_MinFighters, 0, 0, "0");

    const Summary::UnitResult& c = s.getUnit(1);
    expectItem(c, Summary::item_TorpedoesFired, 0, 0, "0");
    expectItem(c, Summary::item_FightersLost, 0, 30, std::to_string(5 * 8 + 3 * 30));
    expectItem(c, Summary::item_TorpedoHits, 0, 0, "0");
    expectItem(c, Summary::item_MinFighters, 11, 50, std::to_string(5 * 40 + 3 * 11 + 2 * 50));
    expectItem(c, Summary::item_Crew, 10, 10, "100");

    const Summary::UnitResult& b = s.getUnit(2);
    expectItem(b, Summary::item_TorpedoesFired, 0, 0, "0");
    expectItem(b, Summary::item_FightersLost, 0, 0, "0");
    expectItem(b, Summary::item_Shield, 100, 100, "1000");
}

TEST(SimResultSummary, PlanetItemsCountDefenseAndBaseFighters)
{
    GSimState before = setup({}, 9);
    GSimPlanet& p = before.getPlanet();
    p.setDefense(60);
    p.setBeamTech(5);
    p.setBaseFighters(20);

    GSimState fought(before);
    fought.getPlanet().setDefense(45);
    fought.getPlanet().setBaseFighters(12);
    fought.getPlanet().setDamage(30);
    fought.getPlanet().setShield(5);
    fought.getPlanet().setTorpedoHits(4);
    fought.getPlanet().setMinFighters(3);
    fought.getPlanet().setNumFights(1);
    // A run without a fight leaves the planet's lowest-fighters counter at its start value.
    GSimState idle(before);
    idle.resetRunCounters();

    Summary s;
    s.addBattleResult(before, fought, weighted(1, 1));
    s.addBattleResult(before, idle, weighted(1, 1));

    ASSERT_EQ(s.getPlanetIndex(), 0);
    const Summary::UnitResult& u = s.getUnit(0);
    EXPECT_EQ(u.getNumSurvived(), 2);
    EXPECT_EQ(u.getNumFought(), 1);
    expectItem(u, Summary::item_TorpedoesFired, 0, 0, "0");
    expectItem(u, Summary::item_FightersLost, 0, 8, "8");
    expectItem(u, Summary::item_Damage, 0, 30, "30");
    expectItem(u, Summary::item_Shield, 5, 100, "105");
    expectItem(u, Summary::item_Crew, 0, 15, "15");
    expectItem(u, Summary::item_TorpedoHits, 0, 4, "4");
    expectItem(u, Summary::item_MinFighters, 3, INT32_MAX, std::to_string(3LL + INT32_MAX));
}

TEST(SimResultSummary, SampleIsTheLatestRunOfItsClass)
{
    const GSimState before = setup({1, 2});
    GSimState a(before), b(before);
    setOwners(a, {1, 0});
    setOwners(b, {0, 2});
    Ptr<GVcrDatabase> first(new GClassicVcrDatabase(vcrtype_Host));
    Ptr<GVcrDatabase> second(new GClassicVcrDatabase(vcrtype_Host));
    Ptr<GVcrDatabase> third(new GClassicVcrDatabase(vcrtype_Host));

    Summary s;
    s.addBattleResult(before, a, weighted(1, 1, first));
    s.addBattleResult(before, b, weighted(1, 1, second));
    EXPECT_EQ(s.getClass(0).getSample().ptr(), first.ptr());
    EXPECT_EQ(s.getClass(1).getSample().ptr(), second.ptr());
    s.addBattleResult(before, a, weighted(1, 1, third));
    EXPECT_EQ(s.getClass(0).getSample().ptr(), third.ptr());
    EXPECT_EQ(s.getClass(1).getSample().ptr(), second.ptr());
}

TEST(SimResultSummary, WeightSumsDoNotOverflow64Bits)
{
    // Runs near the top of the 64-bit range: sums and weighted totals need more than 64 bits.
    const int64_t total = 4000000000000000000;  // 4e18
    const GSimState before = setup({1, 2});
    GSimState after(before);
    setOwners(after, {1, 0});
    after.getShip(0).setCrew(2000000000);

    Summary s;
    for (int i = 0; i < 10; ++i) {
        s.addBattleResult(before, after, weighted(3000000000000000000, total));
    }
    EXPECT_EQ(str(s.getCumulativeWeight()), "30000000000000000000");
    EXPECT_EQ(str(s.getClass(0).getWeight()), "30000000000000000000");
    expectItem(s.getUnit(0), Summary::item_Crew, 2000000000, 2000000000, "60000000000000000000000000000");

    // A larger scale multiplies those sums without overflowing on the way (multiplication first,
    // then the truncating division): 3e19 * 9e18 / 4e18 = 6.75e19.
    ConsoleCapture log;
    s.addBattleResult(before, after, weighted(1, 9000000000000000000));
    EXPECT_EQ(log.lines().at(0).text,
              "Simulator: changing weight from 4000000000000000000 to 9000000000000000000");
    EXPECT_EQ(s.getTotalWeight(), 9000000000000000000);
    EXPECT_EQ(str(s.getClass(0).getWeight()), "67500000000000000001");
    EXPECT_EQ(str(s.getCumulativeWeight()), "67500000000000000001");
    expectItem(s.getUnit(0), Summary::item_Crew, 2000000000, 2000000000, "135000000000000000002000000000");
}

TEST(SimResultSummary, RescaleTruncatesTowardZero)
{
    // Scale 3 to 7: a class weight of 2 becomes 14 / 3 = 4; a negative total -5 (ammunition gained)
    // becomes -35 / 3 = -11.
    GSimState before = setup({1, 2});
    before.getShip(0).setNumBays(2);
    before.getShip(0).setAmmo(10);
    GSimState after(before);
    after.getShip(0).setAmmo(15);
    setOwners(after, {1, 0});

    Summary s;
    s.addBattleResult(before, after, weighted(1, 3));
    GSimState other(before);
    setOwners(other, {0, 2});
    s.addBattleResult(before, other, weighted(1, 3));
    s.addBattleResult(before, other, weighted(1, 3));
    ConsoleCapture log;
    s.addBattleResult(before, other, weighted(0, 7));
    EXPECT_EQ(str(s.getClass(0).getWeight()), "4");
    EXPECT_EQ(str(s.getClass(1).getWeight()), "2");
    EXPECT_EQ(str(s.getCumulativeWeight()), "6");
    expectItem(s.getUnit(0), Summary::item_FightersLost, -5, 0, "-11");
}

TEST(SimResultSummary, FormatWeightSumCoversTheWholeRange)
{
    const struct {
        GSimWeightSum value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-7, "-7"},
        {static_cast<GSimWeightSum>(INT64_MAX) + 1, "9223372036854775808"},
        {-(static_cast<GSimWeightSum>(1) << 126) * 2, "-170141183460469231731687303715884105728"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(str(c.value), c.text);
    }
}

// Real runs over the fixture ship list.
class SimResultRun : public ::testing::Test {
   protected:
    void SetUp() override
    {
        testsupport::ShipListFixture().writeTo(m_game.gameDir());
        loadHostConfiguration();
        loadShipList();
    }

    // A custom ship of the owner: beams of type 10, crew, kill mission.
    static void customShip(GSimShip& s, int id, int owner, int beams, int crew, int aggressiveness)
    {
        s.setId(id);
        s.setOwner(owner);
        s.setBeamType(beams ? 10 : 0);
        s.setNumBeams(beams);
        s.setCrew(crew);
        s.setAggressiveness(aggressiveness);
    }

    // Runs the setup as the results window does, `count` times, with series index = run count.
    void run(const GSimState& setupState, const GSimOptions& options, Summary& summary, int count)
    {
        ProgressMonitor monitor;
        for (int i = 0; i < count; ++i) {
            GSimState copy(setupState);
            GSimBattleResult result;
            result.init(summary.getNumRuns());
            runSimulation(copy, options, result, monitor);
            summary.addBattleResult(setupState, copy, result);
            m_lastSeriesLength = result.series_length;
        }
    }

    int64_t m_lastSeriesLength = 0;

   private:
    gamedatatest::ScratchGame m_game;
};

TEST_F(SimResultRun, RunThatCapturesAShip)
{
    // A warship against a heavy hull with a crew of one and neither weapons nor shield: the first
    // hit kills the crew long before the hull breaks.
    GSimState setupState;
    customShip(setupState.getShip(setupState.addShip()), 1, 6, 10, 300, GSimShip::agg_Kill);
    customShip(setupState.getShip(setupState.addShip()), 2, 7, 0, 1, GSimShip::agg_Passive);
    setupState.getShip(1).setMass(1000);
    GSimOptions options;
    options.setAlgorithm(GSimOptions::alg_Host);
    options.setSeedControl(true);

    Summary s;
    run(setupState, options, s, 3);

    ASSERT_EQ(s.getNumRuns(), 3);
    const Summary::UnitResult& victim = s.getUnit(1);
    EXPECT_EQ(victim.getNumCaptured(), 3);
    EXPECT_EQ(victim.getNumSurvived(), 0);
    EXPECT_EQ(victim.getNumFought(), 3);
    // A captured ship gets a crew of 10 from its captor.
    expectItem(victim, Summary::item_Crew, 10, 10, "30");
    EXPECT_EQ(s.getUnit(0).getNumSurvived(), 3);
    ASSERT_EQ(s.getNumClasses(), 1);
    EXPECT_EQ(owned(s.getClass(0)), ownedBy({{6, 2}}));
    // The sample is the latest run's database with its one battle.
    ASSERT_NE(s.getClass(0).getSample().ptr(), nullptr);
    EXPECT_EQ(s.getClass(0).getSample()->getNumBattles(), 1);
}

TEST_F(SimResultRun, BalancedSeriesAddsUpToOneRunPerSeed)
{
    // A carrier (left, attacking) against a passive ship of more than 140 kt, one battle per run,
    // with the 360 kt balance: a series of 110 seeds times the two balance choices, weighted 41 and
    // 59 of 100.
    GSimState setupState;
    GSimShip& heavy = setupState.getShip(setupState.addShip());
    customShip(heavy, 1, 7, 6, 300, GSimShip::agg_Passive);
    heavy.setMass(300);
    GSimShip& carrier = setupState.getShip(setupState.addShip());
    customShip(carrier, 2, 6, 4, 200, GSimShip::agg_Kill);
    carrier.setNumBays(6);
    carrier.setAmmo(40);
    GSimOptions options;
    options.setAlgorithm(GSimOptions::alg_Host);
    options.setSeedControl(true);
    options.setOnlyOneBattle(true);
    options.setBalancingMode(GSimOptions::bal_360kt);

    Summary s;
    run(setupState, options, s, 220);

    EXPECT_EQ(m_lastSeriesLength, 220);
    EXPECT_EQ(s.getTotalWeight(), 100);
    // Every seed's two branches weigh 41 + 59 = 100: the whole series weighs 110 runs.
    EXPECT_EQ(str(s.getCumulativeWeight()), "11000");
    GSimWeightSum sum = 0;
    for (int i = 0; i < s.getNumClasses(); ++i) {
        sum += s.getClass(i).getWeight();
        if (i > 0) {
            EXPECT_GE(s.getClass(i - 1).getWeight(), s.getClass(i).getWeight());
        }
    }
    EXPECT_EQ(str(sum), "11000");
    EXPECT_EQ(s.getUnit(0).getNumFought(), 220);
    EXPECT_EQ(s.getUnit(1).getNumFought(), 220);
}

TEST_F(SimResultRun, CarrierThatLostAllItsBaysKeepsItsFighters)
{
    // A race-2 carrier at damage 150 keeps none of its bays under the host's weapon loss
    // (15 - 150 / 10 = 0) and fights without fighters. Like an "NTP" ship it keeps what it
    // carries: only what the fight used is taken, so none of its 40 fighters count as lost.
    GSimState setupState;
    GSimShip& carrier = setupState.getShip(setupState.addShip());
    customShip(carrier, 1, 2, 2, 300, GSimShip::agg_Kill);
    carrier.setNumBays(6);
    carrier.setAmmo(40);
    carrier.setDamage(150);
    carrier.setShield(0);
    carrier.setMass(400);
    customShip(setupState.getShip(setupState.addShip()), 2, 6, 4, 300, GSimShip::agg_Kill);
    GSimOptions options;
    options.setAlgorithm(GSimOptions::alg_Host);
    options.setSeedControl(true);

    ProgressMonitor monitor;
    Summary s;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        GSimState copy(setupState);
        GSimBattleResult result;
        result.init(s.getNumRuns());
        runSimulation(copy, options, result, monitor);
        ASSERT_NE(result.battles.ptr(), nullptr);
        ASSERT_GE(result.battles->getNumBattles(), 1);
        const GVcrEntry& e = *static_cast<GClassicVcrDatabase&>(*result.battles).getEntry(0);
        const int side = e.getRecord().object[0].id == 1 ? 0 : 1;
        ASSERT_EQ(e.getRecord().object[side].id, 1);
        EXPECT_EQ(e.getRecord().object[side].bays, 0);
        EXPECT_EQ(e.getRecord().fighters[side], 0);
        EXPECT_EQ(copy.getShip(0).getAmmo(), 40);
        s.addBattleResult(setupState, copy, result);
    }
    EXPECT_EQ(s.getUnit(0).getNumFought(), 3);
    expectItem(s.getUnit(0), Summary::item_FightersLost, 0, 0, "0");
    expectItem(s.getUnit(0), Summary::item_TorpedoesFired, 0, 0, "0");
}

}  // namespace
