// Tests of the Zorq branch of a simulation run: the hook, fates and capturers, the write-back into
// ships and the planet, the tick limit, and the starbase's torpedo store.
#include "zorq/zorqsim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/gameconfig.h"
#include "game/rounding.h"
#include "game/simbattleresult.h"
#include "game/simoptions.h"
#include "game/simresult.h"
#include "game/simrun.h"
#include "game/simstate.h"
#include "tests/zorq/zorq_helpers.h"
#include "util/random.h"
#include "zorq/zorqcounters.h"
#include "zorq/zorqgen.h"
#include "zorq/zorqnullvisualizer.h"
#include "zorq/zorqvcrdb.h"

using testsupport::ShipListFixture;
using zorqtest::shipEntry;
using zorqtest::ZorqGame;

namespace {

// Runs whole simulations through the installed hook and compares what ended up in the GSimState
// with the battle stored in the result database. The usual path is to set up units, call run,
// which changes the state in place, and then match each unit against its battle ship by id and
// kind. Further tests take single steps by themselves: choosing a capturer, ending a battle
// undecided, and paying for torpedoes from a starbase's store. Battles depend only on the setup
// and the seed, so stored ones are replayed to verify counters and results.
class ZorqSimTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        resetZorqParameters();
        setRandomState(4711);
        // Both settings are needed to reach the Zorq code: the hook supplies the function to run,
        // and the algorithm option makes runSimulation choose it.
        installZorqSimulation();
        m_options.setAlgorithm(GSimOptions::alg_Zorq);
    }
    // Tests here change config entries such as PlanetsHaveTubes and BeamFiringRange. The Zorq
    // parameters are reset at the start of each test instead.
    void TearDown() override { setDefaultConfig(); }

    // One run of the Zorq algorithm on `state` through runSimulation; returns its database.
    GZorqVcrDatabase& run(GSimState& state)
    {
        m_result.init(0);
        ProgressMonitor monitor;
        runSimulation(state, m_options, m_result, monitor);
        // The cast fails with null if another algorithm filled the result, which would show that
        // the hook or the option did not take effect.
        GZorqVcrDatabase* db = dynamic_cast<GZorqVcrDatabase*>(m_result.battles.ptr());
        EXPECT_NE(nullptr, db);
        return *db;
    }

    ZorqGame m_game;
    GSimOptions m_options;
    GSimBattleResult m_result;
};

// No weapons are fitted, so a ship from here is harmless until the caller adds beams or a hull
// with weapons.
GSimShip& addShip(GSimState& st, int id, int owner, int agg = GSimShip::agg_Kill)
{
    GSimShip& s = st.getShip(st.addShip());
    s.setId(id);
    s.setOwner(owner);
    s.setAggressiveness(agg);
    s.setCrew(100);
    return s;
}

// A heavy beam ship that nothing in these tests can hurt much.
GSimShip& addWarship(GSimState& st, int id, int owner)
{
    GSimShip& s = addShip(st, id, owner);
    s.setNumBeams(10);
    s.setBeamType(10);
    s.setMass(2000);
    s.setCrew(1000);
    return s;
}

// An unarmed, unshielded ship.
GSimShip& addVictim(GSimState& st, int id, int owner, int crew, int damage = 0)
{
    // The low mass makes hits do more damage, and being passive and unarmed it cannot affect the
    // attacker. Tests choose crew and damage to decide whether it dies by loss of crew or by
    // destruction.
    GSimShip& s = addShip(st, id, owner, GSimShip::agg_Passive);
    s.setCrew(crew);
    s.setDamage(damage);
    s.setShield(0);
    s.setMass(50);
    return s;
}

const ZorqShip* battleShip(GZorqVcrDatabase& db, int id, bool planet = false)
{
    // Anything other than exactly one battle gives null, so callers must check before use. Ships
    // and planets are looked up separately because their ids may coincide.
    return db.getNumBattles() == 1 ? db.getEntry(0).battle.findShip(id, planet) : nullptr;
}

// A battle of single-ship fleets for capturer tests: ship i belongs to players[i]. Every ship is
// alive and unhit until the test says otherwise.
void buildCapturerBattle(ZorqBattle& b, const std::vector<int>& players)
{
    for (std::size_t i = 0; i < players.size(); ++i) {
        zorqtest::addFleetOf(b, players[i], {shipEntry(players[i], int(i))});
        // The engine's init is not run on this battle, so the flag that chooseCapturer looks at
        // has to be set by hand. The ship's id equals its index.
        b.ships[i]->status.alive = true;
    }
    b.setSeed(99);
}

// Predicts the next draw of a battle with this seed by using a separate battle, so that the one
// under test is not advanced.
int32_t drawFrom(uint32_t seed, int32_t n)
{
    ZorqBattle scratch;
    scratch.seed = seed;
    return scratch.random(n);
}

}  // namespace

TEST_F(ZorqSimTest, InstallerSetsTheRunHook)
{
    // The setter returns the previous hook, so exchanging it for null is a way of reading it. It
    // is put back afterwards, or later runs in the same program would have no hook.
    const SimZorqRun installed = setSimZorqRun(nullptr);
    EXPECT_EQ(&runZorqSimulation, installed);
    setSimZorqRun(installed);
}

TEST_F(ZorqSimTest, NoBattleLeavesAnEmptyZorqDatabaseAndTheUnits)
{
    GSimState st;
    addWarship(st, 1, 3).setAggressiveness(GSimShip::agg_Passive);
    addWarship(st, 2, 4).setAggressiveness(GSimShip::agg_Passive);
    GZorqVcrDatabase& db = run(st);
    EXPECT_EQ(0, db.getNumBattles());
    EXPECT_EQ(3, st.getShip(0).getOwner());
    EXPECT_EQ(4, st.getShip(1).getOwner());
    EXPECT_EQ(1000, st.getShip(0).getCrew());
}

TEST_F(ZorqSimTest, CrewKilledMeansCapturedByTheLastHitter)
{
    // Heavy enough that one beam hit does little damage but kills the one crewman.
    GSimState st;
    addWarship(st, 1, 3);
    // The single crewman dies at the first hit, while the mass of 300 keeps that hit from
    // destroying the ship by damage. Only a ship lost through its crew can be captured.
    addVictim(st, 2, 4, 1).setMass(300);
    GZorqVcrDatabase& db = run(st);
    ASSERT_EQ(1, db.getNumBattles());
    const ZorqShip* victim = battleShip(db, 2);
    const ZorqShip* winner = battleShip(db, 1);
    ASSERT_NE(nullptr, victim);
    ASSERT_NE(nullptr, winner);
    EXPECT_FALSE(victim->status.alive);
    // A fate above 0 is the number of the capturing player, 0 means that the unit survived, and -1
    // that it was destroyed.
    EXPECT_EQ(3, victim->data.fate);
    EXPECT_EQ(0, winner->data.fate);

    const GSimShip& v = st.getShip(1);
    EXPECT_EQ(3, v.getOwner());
    // A captured ship does not keep its dead crew of 0 but gets 10, and it becomes passive. Damage
    // is taken over from the battle, rounded to a whole number.
    EXPECT_EQ(10, v.getCrew());
    EXPECT_EQ(GSimShip::agg_Passive, v.getAggressiveness());
    EXPECT_EQ(toNearestInt(victim->status.damage), v.getDamage());
    EXPECT_EQ(0, v.getShield());
    const GSimShip& w = st.getShip(0);
    EXPECT_EQ(3, w.getOwner());
    EXPECT_EQ(GSimShip::agg_Kill, w.getAggressiveness());
    EXPECT_EQ(toNearestInt(winner->status.shield), w.getShield());
    EXPECT_EQ(toNearestInt(winner->status.crew), w.getCrew());
}

TEST_F(ZorqSimTest, DestroyedShipHasNoOwnerInsteadOfPlayerMinusOne)
{
    // Damage 99 and a huge crew: the first hit destroys it by damage, nobody can capture it.
    GSimState st;
    addWarship(st, 1, 3);
    // One point below 100 damage, so the first hit is enough, and far more crew than such a hit
    // can kill. The ship starts as a fighting one, so finding it passive afterwards proves that
    // the write-back changed it.
    addVictim(st, 2, 4, 30000, 99).setAggressiveness(GSimShip::agg_Kill);
    GZorqVcrDatabase& db = run(st);
    const ZorqShip* victim = battleShip(db, 2);
    ASSERT_NE(nullptr, victim);
    EXPECT_FALSE(victim->status.alive);
    EXPECT_EQ(-1, victim->data.fate);
    const GSimShip& v = st.getShip(1);
    // The battle's fate of -1 must not be copied as an owner. Owner 0 marks a destroyed unit.
    EXPECT_EQ(0, v.getOwner());
    EXPECT_EQ(GSimShip::agg_Passive, v.getAggressiveness());
    EXPECT_EQ(toNearestInt(victim->status.crew), v.getCrew());
}

TEST_F(ZorqSimTest, ShipDyingUnhitIsDestroyedWithoutCapturer)
{
    // No crew: it dies in the first tick before anybody fired at it.
    GSimState st;
    addWarship(st, 1, 3);
    addVictim(st, 2, 4, 0);
    GZorqVcrDatabase& db = run(st);
    const ZorqShip* victim = battleShip(db, 2);
    ASSERT_NE(nullptr, victim);
    EXPECT_FALSE(victim->status.alive);
    // Without a last hitter there is nobody to derive a capturer from. That is why this ship is
    // destroyed, although its crew is gone and its damage would allow a capture.
    EXPECT_EQ(nullptr, victim->status.last_hit_by);
    EXPECT_EQ(-1, victim->data.fate);
    EXPECT_EQ(0, st.getShip(1).getOwner());
}

TEST_F(ZorqSimTest, CapturedPlanetLosesDefenseStarbaseAndCode)
{
    GSimState st;
    addWarship(st, 1, 3);
    st.addPlanet();
    GSimPlanet& p = st.getPlanet();
    p.setId(7);
    p.setOwner(4);
    p.setDefense(4);
    p.setFriendlyCode("abc");
    GZorqVcrDatabase& db = run(st);
    const ZorqShip* planet = battleShip(db, 7, true);
    ASSERT_NE(nullptr, planet);
    EXPECT_FALSE(planet->status.alive);
    EXPECT_EQ(3, planet->data.fate);
    EXPECT_EQ(3, p.getOwner());
    EXPECT_EQ(0, p.getDefense());
    // A beam tech of 0 is how a planet without starbase is recognised, so this checks that the
    // capture removed the base.
    EXPECT_EQ(0, p.getBeamTech());
    EXPECT_EQ(0, p.getShield());
    EXPECT_EQ("???", std::string(p.getFriendlyCode().c_str()));
    EXPECT_EQ(toNearestInt(planet->status.damage), p.getDamage());
}

TEST_F(ZorqSimTest, SurvivingStarbaseKeepsWhatTheBattleLeft)
{
    // A planet with starbase and tubes against a carrier it outguns: it survives, loses fighters
    // from the starbase, fires torpedoes paid from the store, and its techs follow its damage.
    config.PlanetsHaveTubes = 1;
    GSimState st;
    GSimShip& carrier = addShip(st, 1, 3);
    carrier.setHullType(3);
    carrier.setAmmo(60);
    st.addPlanet();
    GSimPlanet& p = st.getPlanet();
    p.setId(7);
    p.setOwner(4);
    p.setDefense(400);
    p.setBaseDefense(150);
    p.setBeamTech(10);
    p.setTorpedoTech(10);
    p.setBaseFighters(30);
    p.setNumBaseTorpedoes(10, 40);
    p.setNumBaseTorpedoes(1, 5);
    // Taken before the run, which changes p. The expected torpedo store is computed from this copy
    // further down.
    const GSimPlanet before(p);

    GZorqVcrDatabase& db = run(st);
    const ZorqShip* planet = battleShip(db, 7, true);
    ASSERT_NE(nullptr, planet);
    ASSERT_TRUE(planet->status.alive);
    EXPECT_EQ(0, planet->data.fate);
    EXPECT_EQ(4, p.getOwner());
    EXPECT_EQ(400, p.getDefense());
    EXPECT_EQ(toNearestInt(planet->status.damage), p.getDamage());
    EXPECT_EQ(toNearestInt(planet->status.shield), p.getShield());

    const int lost = planet->data.fighters - planet->status.ftrs_in;
    EXPECT_GT(lost, 0) << "the carrier shot some down";
    // The planet enters with more fighters than the starbase holds, as its defense supplies some
    // too. Losses are all charged to the base's 30, so they could exceed that number and have to
    // stop at 0.
    EXPECT_EQ(std::max(0, 30 - lost), p.getBaseFighters());
    // Each full 10 points of damage cost one level, and at least level 1 remains: damage 25 gives
    // 75 / 10 = 7, damage 95 would give 0 and is raised to 1.
    const int tech = std::max(1, std::min(10, (100 - p.getDamage()) / 10));
    EXPECT_EQ(tech, p.getBeamTech());
    EXPECT_EQ(tech, p.getTorpedoTech());

    // The torpedoes fired are paid in the planet's own type from the store.
    const int used = planet->data.torpedoes - planet->status.torps;
    EXPECT_GT(used, 0);
    GSimPlanet expected(before);
    // The battle counts torpedoes of one type while the store holds ten types, so the use is
    // converted to money and then taken out of the store. The loop compares each type, not just
    // the total.
    spendBaseTorpedoes(expected,
                       int64_t(used) * getTorpLauncher(planet->data.torp_type).getTorpedo().getCost().money);
    for (int t = 1; t <= NUM_TORPS; ++t) {
        EXPECT_EQ(expected.getNumBaseTorpedoes(t), p.getNumBaseTorpedoes(t)) << "type " << t;
    }
    EXPECT_LT(p.getNumBaseTorpedoes(10), 40);
}

TEST_F(ZorqSimTest, AmmunitionFollowsWhatTheBattleUsedAndNtpKeepsIt)
{
    for (const char* code : {"abc", "NTP"}) {
        GSimState st;
        GSimShip& boat = addShip(st, 1, 3);
        boat.setHullType(4);  // 3 launchers, 2 beams
        boat.setTorpedoType(10);
        boat.setAmmo(50);
        boat.setFriendlyCode(code);
        addWarship(st, 2, 4).setCrew(200);
        GZorqVcrDatabase& db = run(st);
        const ZorqShip* s = battleShip(db, 1);
        ASSERT_NE(nullptr, s);
        if (std::string(code) == "NTP") {
            EXPECT_EQ(0, s->data.torpedoes);
            // The ship entered with 0 torpedoes, so copying the battle's final count would wipe
            // out its 50. With this code the ammunition has to stay untouched.
            EXPECT_EQ(50, st.getShip(0).getAmmo()) << code;
        } else {
            EXPECT_EQ(50, s->data.torpedoes);
            EXPECT_LT(s->status.torps, 50) << "it fired";
            EXPECT_EQ(s->status.torps, st.getShip(0).getAmmo()) << code;
        }
    }
}

TEST_F(ZorqSimTest, SixShipRunWritesBackEveryUnitAndReplays)
{
    GSimState setup;
    const int hulls[6] = {3, 4, 4, 1, 5, 3};
    for (int i = 0; i < 6; ++i) {
        // Integer division makes pairs: ids 1 and 2 belong to player 3, ids 3 and 4 to player 4,
        // ids 5 and 6 to player 5, who also owns the planet.
        GSimShip& s = addShip(setup, i + 1, 3 + i / 2);
        s.setHullType(hulls[i]);
        s.setBeamType(4 + i);
        // The launcher count comes from the hull, so the hull must be set before this line.
        s.setTorpedoType(s.getNumLaunchers() != 0 ? 5 + i : 0);
    }
    setup.addPlanet();
    setup.getPlanet().setOwner(5);
    setup.getPlanet().setId(77);
    setup.getPlanet().setDefense(60);

    // The run works on a copy. setup keeps the original units, both for comparing owners and for
    // starting the second run.
    GSimState st(setup);
    GZorqVcrDatabase& db = run(st);
    ASSERT_EQ(1, db.getNumBattles());
    const ZorqBattle& played = db.getEntry(0).battle;
    EXPECT_TRUE(played.is_terminated);
    EXPECT_LT(played.time, ZORQ_SIM_TICK_LIMIT);

    auto check = [&](const GSimObject& before, const GSimObject& after, bool planet) {
        const ZorqShip* s = played.findShip(before.getId(), planet);
        ASSERT_NE(nullptr, s) << before.getId();
        const int fate = s->data.fate;
        EXPECT_EQ(s->status.alive, fate == 0) << before.getId();
        // A unit can be captured by its own player, when chooseCapturer falls back to that
        // player's live ships. It is then dead in the battle, with a fate other than 0, and still
        // keeps its owner.
        if (fate == 0 || fate == before.getOwner()) {
            EXPECT_EQ(before.getOwner(), after.getOwner()) << before.getId();
        } else if (fate == -1) {
            EXPECT_EQ(0, after.getOwner()) << before.getId();
        } else {
            EXPECT_EQ(fate, after.getOwner()) << before.getId();
        }
        EXPECT_EQ(toNearestInt(s->status.damage), after.getDamage()) << before.getId();
    };
    for (int i = 0; i < 6; ++i) {
        check(setup.getShip(i), st.getShip(i), false);
    }
    check(setup.getPlanet(), st.getPlanet(), true);

    // The stored battle replays from its start to the same end.
    ZorqBattle replay(played);
    {
        ZorqNullVisualizer vis(replay);
        replay.init();
        EXPECT_TRUE(playZorqToEnd(replay));
    }
    EXPECT_EQ(played.time, replay.time);
    for (std::size_t i = 0; i < played.ships.size(); ++i) {
        // Exact equality is intended even for damage: the same seed must lead through the same
        // sequence of calculations.
        EXPECT_EQ(played.ships[i]->status.alive, replay.ships[i]->status.alive) << i;
        EXPECT_EQ(played.ships[i]->status.damage, replay.ships[i]->status.damage) << i;
    }

    // The same random state gives the same run (the next run replaces the database).
    const uint32_t firstSeed = played.initial_seed;
    setRandomState(4711);
    GSimState again(setup);
    GZorqVcrDatabase& db2 = run(again);
    ASSERT_EQ(1, db2.getNumBattles());
    EXPECT_EQ(firstSeed, db2.getEntry(0).battle.initial_seed);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(st.getShip(i).getOwner(), again.getShip(i).getOwner());
        EXPECT_EQ(st.getShip(i).getDamage(), again.getShip(i).getDamage());
        EXPECT_EQ(st.getShip(i).getAmmo(), again.getShip(i).getAmmo());
    }
}

// The count of one engine event line ("text: n") of the latest battle; 0 without the line.
int eventCount(const std::string& text)
{
    const std::string all = battleStatistics().c_str();
    const std::string key = text + ": ";
    const std::size_t at = all.find(key);
    // Only the first matching line is read. The conversion starts right behind the colon and blank
    // and ends at the first character that is not a digit.
    return at == std::string::npos ? 0 : std::stoi(all.substr(at + key.size()));
}

TEST_F(ZorqSimTest, SeriesAgainstAPlanetFillsEveryUnitsCounters)
{
    // A carrier and a torpedo boat against a planet with starbase and tubes: all three fight in
    // every run, and no statistic is left at the "nothing seen yet" start of a planet's counter.
    config.PlanetsHaveTubes = 1;
    GSimState setup;
    GSimShip& carrier = addShip(setup, 1, 3);
    carrier.setHullType(3);
    carrier.setAmmo(60);
    GSimShip& boat = addShip(setup, 2, 3);
    boat.setHullType(4);
    boat.setTorpedoType(10);
    boat.setAmmo(40);
    setup.addPlanet();
    GSimPlanet& planet = setup.getPlanet();
    planet.setId(7);
    planet.setOwner(4);
    planet.setDefense(200);
    planet.setBaseDefense(100);
    planet.setBeamTech(6);
    planet.setTorpedoTech(6);
    planet.setBaseFighters(20);
    planet.setNumBaseTorpedoes(6, 30);

    const int runs = 6;
    GSimResultSummary summary;
    int boatHits = 0, planetHits = 0, carrierLowest = 60;
    for (int i = 0; i < runs; ++i) {
        SCOPED_TRACE(i);
        // Each run starts from fresh units, so a fight count of 1 is right in every round and
        // nothing adds up across runs except in summary.
        GSimState st(setup);
        GZorqVcrDatabase& db = run(st);
        ASSERT_EQ(1, db.getNumBattles());
        for (int u = 0; u < 3; ++u) {
            // The cast gives both branches the common base type. A ship and a planet reference
            // have no common type of their own.
            const GSimObject& unit = u < 2 ? static_cast<const GSimObject&>(st.getShip(u)) : st.getPlanet();
            EXPECT_EQ(1, unit.getNumFights()) << u;
        }
        // Whose torpedo hit: the counters add up to the battle's own count of torpedo hits.
        EXPECT_EQ(eventCount("Torp hitting unit"),
                  st.getShip(1).getTorpedoHits() + st.getPlanet().getTorpedoHits());
        EXPECT_EQ(0, st.getShip(0).getTorpedoHits());
        boatHits += st.getShip(1).getTorpedoHits();
        planetHits += st.getPlanet().getTorpedoHits();

        // Fewest fighters aboard: never more than a replay sees at the end of any tick.
        ZorqBattle replay(db.getEntry(0).battle);
        // Indexed like replay.ships. The samples are taken after init and after each tick, while
        // the counter may have seen a lower number within a tick. For that reason the checks ask
        // for at most, not for equality.
        std::vector<int32_t> lowest;
        {
            ZorqNullVisualizer vis(replay);
            replay.init();
            for (const auto& s : replay.ships) {
                lowest.push_back(s->status.ftrs_in);
            }
            bool done = false;
            while (!done) {
                done = replay.playCycle();
                for (std::size_t k = 0; k < replay.ships.size(); ++k) {
                    lowest[k] = std::min(lowest[k], replay.ships[k]->status.ftrs_in);
                }
            }
        }
        const ZorqBattle& played = db.getEntry(0).battle;
        const ZorqShip* carrierShip = played.findShip(1, false);
        const ZorqShip* planetShip = played.findShip(7, true);
        ASSERT_NE(nullptr, carrierShip);
        ASSERT_NE(nullptr, planetShip);
        // The battle sorts its ships, so the position has to come from the battle ship's own index
        // and not from the unit's place in the state.
        EXPECT_LE(st.getShip(0).getMinFighters(), lowest[std::size_t(carrierShip->status.index)]);
        EXPECT_LE(st.getPlanet().getMinFighters(), lowest[std::size_t(planetShip->status.index)]);
        EXPECT_LE(st.getPlanet().getMinFighters(), planetShip->data.fighters);
        EXPECT_GE(st.getPlanet().getMinFighters(), 0);
        carrierLowest = std::min(carrierLowest, st.getShip(0).getMinFighters());

        summary.addBattleResult(setup, st, m_result);
    }
    EXPECT_GT(boatHits, 0);
    EXPECT_GT(planetHits, 0);
    EXPECT_LT(carrierLowest, 60) << "the carrier launched";

    ASSERT_EQ(3, summary.getNumUnits());
    for (int u = 0; u < summary.getNumUnits(); ++u) {
        const GSimResultSummary::UnitResult& r = summary.getUnit(u);
        EXPECT_EQ(runs, r.getNumFought()) << "unit " << u;
        for (int item = 0; item < GSimResultSummary::NUM_ITEMS; ++item) {
            // INT32_MAX is the starting value of a minimum. Finding it in a summary would mean
            // that some unit's counter had not been filled in a run.
            EXPECT_NE(INT32_MAX, r.getItem(item).min) << "unit " << u << ", item " << item;
            EXPECT_NE(INT32_MAX, r.getItem(item).max) << "unit " << u << ", item " << item;
        }
    }
    EXPECT_GT(summary.getUnit(1).getItem(GSimResultSummary::item_TorpedoHits).max, 0);
    EXPECT_GT(summary.getUnit(2).getItem(GSimResultSummary::item_TorpedoHits).max, 0);
}

TEST_F(ZorqSimTest, UnitsOutsideTheBattleKeepTheirCountersAndThePlanetItsFighters)
{
    // Nobody fights: the passive ship stays out, and so does the planet, whose fewest fighters are
    // then what it has aboard: sqrt(100) + 5 starbase fighters.
    for (bool otherShip : {false, true}) {
        SCOPED_TRACE(otherShip);
        GSimState st;
        GSimShip& s = addShip(st, 1, 3, GSimShip::agg_Passive);
        s.setHullType(3);
        s.setAmmo(30);
        // Run once with a single ship and the planet, and once with a ship of a third player as
        // well, so the result does not hinge on the number of units.
        if (otherShip) {
            addShip(st, 2, 5, GSimShip::agg_Passive);
        }
        st.addPlanet();
        st.getPlanet().setOwner(4);
        st.getPlanet().setDefense(100);
        // Any beam tech above 0 makes this a starbase. Without it the 5 base fighters would not
        // count towards the 15.
        st.getPlanet().setBeamTech(1);
        st.getPlanet().setBaseFighters(5);
        EXPECT_EQ(0, run(st).getNumBattles());
        EXPECT_EQ(0, st.getShip(0).getNumFights());
        EXPECT_EQ(30, st.getShip(0).getMinFighters());
        EXPECT_EQ(0, st.getPlanet().getNumFights());
        EXPECT_EQ(0, st.getPlanet().getTorpedoHits());
        EXPECT_EQ(15, st.getPlanet().getMinFighters());
    }
}

TEST_F(ZorqSimTest, EndlessBattleStopsAtTheTickLimitUndecided)
{
    // Beams reach 1000, fleets stop at the standoff distance of 3000: nobody ever fires.
    for (int32_t& r : config.BeamFiringRange) {
        r = 1000;
    }
    GSimState st;
    addWarship(st, 1, 3);
    addWarship(st, 2, 4);

    {
        std::vector<ZorqUnitRecord> records;
        // Playing the battle directly uses a copy of the state, so the full run further down
        // begins with untouched units.
        GSimState copy(st);
        std::unique_ptr<ZorqBattle> b = buildZorqBattle(copy, m_options, records);
        ASSERT_NE(nullptr, b);
        ZorqNullVisualizer vis(*b);
        b->init();
        // False reports that the limit ended the battle. It still counts as terminated, and the
        // clock stands exactly at the limit.
        EXPECT_FALSE(playZorqToEnd(*b, 500));
        EXPECT_EQ(500, b->time);
        EXPECT_TRUE(b->is_terminated);
    }

    GZorqVcrDatabase& db = run(st);
    ASSERT_EQ(1, db.getNumBattles());
    EXPECT_EQ(ZORQ_SIM_TICK_LIMIT, db.getEntry(0).battle.time);
    for (int id = 1; id <= 2; ++id) {
        const ZorqShip* s = battleShip(db, id);
        ASSERT_NE(nullptr, s);
        EXPECT_TRUE(s->status.alive);
        // Reaching the limit leaves both ships alive with fate 0, so the write-back treats them
        // like survivors and changes neither owner nor crew.
        EXPECT_EQ(0, s->data.fate);
    }
    EXPECT_EQ(3, st.getShip(0).getOwner());
    EXPECT_EQ(4, st.getShip(1).getOwner());
    EXPECT_EQ(1000, st.getShip(0).getCrew());
}

TEST_F(ZorqSimTest, EndingUndecidedLandsFightersOfLiveCarriers)
{
    ZorqBattle b;
    zorqtest::buildStandardBattle(b, 3, 3, 5);
    ZorqNullVisualizer vis(b);
    b.init();
    int out = 0;
    // Plays until a live carrier has fighters in flight, as there would be nothing to land
    // otherwise. The limit of 400 ticks keeps the loop from running on if none is launched.
    for (int t = 0; t < 400 && out == 0; ++t) {
        b.playCycle();
        for (const auto& s : b.ships) {
            out += s->status.alive ? s->status.ftrs_out : 0;
        }
    }
    ASSERT_GT(out, 0);
    std::vector<int> expectIn;
    for (const auto& s : b.ships) {
        int landing = 0;
        for (const ZorqPlayer& p : b.players) {
            // Fighters in flight are kept in a linked list per player, mixed with other kinds of
            // objects, so both the kind and the owning ship are compared.
            for (const ZorqObject* o = p.objects; o; o = o->next) {
                landing += (o->kind == ZorqObject::kind_Fighter && o->owner == s.get()) ? 1 : 0;
            }
        }
        // Worked out before endUndecided, which empties the lists. Fighters whose carrier is dead
        // are lost and add nothing.
        expectIn.push_back(s->status.ftrs_in + (s->status.alive ? landing : 0));
    }
    endUndecided(b);
    EXPECT_TRUE(b.is_terminated);
    for (std::size_t i = 0; i < b.ships.size(); ++i) {
        EXPECT_EQ(expectIn[i], b.ships[i]->status.ftrs_in) << i;
        if (b.ships[i]->status.alive) {
            EXPECT_EQ(0, b.ships[i]->status.ftrs_out) << i;
        }
    }
    for (const ZorqPlayer& p : b.players) {
        EXPECT_EQ(nullptr, p.objects);
    }
    for (const auto& f : b.fleets) {
        EXPECT_EQ(nullptr, f->status.enemy);
    }
}

TEST_F(ZorqSimTest, CapturerPreferences)
{
    // Ship 0 is the victim (player 1); ships 1 and 2 belong to player 2, 3 to player 1, 4 to 3.
    ZorqBattle b;
    buildCapturerBattle(b, {1, 2, 2, 1, 3});
    ZorqShip& victim = *b.ships[0];
    victim.status.alive = false;

    EXPECT_EQ(nullptr, chooseCapturer(b, victim)) << "never hit";
    // The seed changes with each draw, so an unchanged seed proves that none took place. An extra
    // draw would shift all later random decisions.
    EXPECT_EQ(99u, b.seed) << "nothing drawn";

    victim.status.last_hit_by = b.ships[1].get();
    EXPECT_EQ(b.ships[1].get(), chooseCapturer(b, victim)) << "the last hitter lives";
    EXPECT_EQ(99u, b.seed);

    // The last hitter is gone: the k-th live ship of its player.
    b.ships[1]->status.alive = false;
    // Only ship 2 is left alive for player 2. A draw from a group of one can only give 0, but it
    // is made all the same and moves the seed, as checked below.
    const int32_t k = drawFrom(99, 1);
    EXPECT_EQ(0, k);
    EXPECT_EQ(b.ships[2].get(), chooseCapturer(b, victim));
    EXPECT_NE(99u, b.seed);

    // From here one group after another is emptied. The search goes from the last hitter's player
    // to the victim's own player, then to any live ship, and ends with null.
    b.ships[2]->status.alive = false;
    EXPECT_EQ(b.ships[3].get(), chooseCapturer(b, victim)) << "the victim's own player";
    b.ships[3]->status.alive = false;
    EXPECT_EQ(b.ships[4].get(), chooseCapturer(b, victim)) << "anybody alive";
    b.ships[4]->status.alive = false;
    EXPECT_EQ(nullptr, chooseCapturer(b, victim)) << "nobody alive";
}

TEST_F(ZorqSimTest, CapturerIsTheDrawnLiveShipOfTheGroup)
{
    ZorqBattle b;
    buildCapturerBattle(b, {1, 2, 3, 2, 2, 2});
    b.ships[0]->status.alive = false;
    b.ships[0]->status.last_hit_by = b.ships[1].get();
    b.ships[1]->status.alive = false;
    b.ships[4]->status.alive = false;
    // Live ships of player 2: 3 and 5.
    for (uint32_t seed : {1u, 2u, 3u, 1000u, 123456u}) {
        b.seed = seed;
        // The expected draw is worked out from the same seed. The result counts only live ships of
        // the group in list order, so 0 means ship 3 and 1 means ship 5; the dead ships 1 and 4
        // are passed over.
        const int32_t k = drawFrom(seed, 2);
        EXPECT_EQ(b.ships[k == 0 ? 3 : 5].get(), chooseCapturer(b, *b.ships[0])) << seed;
    }
}

TEST(ZorqSimTorpedoStore, SpendingMatchesPassByPassRemoval)
{
    // Torpedo costs 51..60, with types 2 and 5 free.
    ShipListFixture fixture;
    // The list counts from 0, so these are types 2 and 5. Free types are the awkward case, since
    // they use up no money and a pass can go on without spending any.
    fixture.torpedoes[1].torpedoCost = 0;
    fixture.torpedoes[4].torpedoCost = 0;
    ZorqGame game(fixture);
    int64_t cost[NUM_TORPS];
    for (int t = 1; t <= NUM_TORPS; ++t) {
        cost[t - 1] = getTorpLauncher(t).getTorpedo().getCost().money;
    }
    // A plain model of the rule: each pass takes one torpedo of each type that is in stock and
    // affordable, in order of type. With 100 money, the first pass takes a type 1 for 51 and a
    // free type 2. The remaining 49 buy nothing priced, but free ones still go until none is left.
    // With no money at the start nothing is taken, not even free ones.
    auto reference = [&](int32_t(&stock)[NUM_TORPS], int64_t money) {
        while (money > 0) {
            bool removed = false;
            for (int t = 0; t < NUM_TORPS; ++t) {
                if (stock[t] > 0 && cost[t] <= money) {
                    --stock[t];
                    money -= cost[t];
                    removed = true;
                }
            }
            // Without this exit, leftover money that buys nothing would keep the loop running
            // forever.
            if (!removed) {
                money = 0;
            }
        }
    };

    uint32_t r = 17;
    // A small generator of its own, so the rounds are the same each time and do not touch the
    // game's random state. The high bits are used, as the low bits of such a generator repeat
    // quickly.
    auto next = [&r](int n) {
        r = r * 1103515245u + 12345u;
        return int((r >> 16) % uint32_t(n));
    };
    for (int round = 0; round < 300; ++round) {
        int32_t stock[NUM_TORPS];
        GSimPlanet planet;
        for (int t = 0; t < NUM_TORPS; ++t) {
            // About a quarter of the types are set to empty on purpose, so that passes with gaps
            // between types are covered as well.
            stock[t] = next(4) == 0 ? 0 : next(60);
            planet.setNumBaseTorpedoes(t + 1, stock[t]);
        }
        const int64_t money = next(5000);
        reference(stock, money);
        spendBaseTorpedoes(planet, money);
        for (int t = 0; t < NUM_TORPS; ++t) {
            ASSERT_EQ(stock[t], planet.getNumBaseTorpedoes(t + 1)) << "round " << round << " type " << t + 1;
        }
    }

    // Huge stores take no time. The money lasts for 10^9 passes over types 1 (51) and 2 (free).
    GSimPlanet planet;
    planet.setNumBaseTorpedoes(1, 2000000000);
    planet.setNumBaseTorpedoes(2, 2000000000);
    // The sum needs 64 bits. Each pass costs 51 and takes one torpedo of each type, so 10^9 of
    // both go. Removing them one by one would take 10^9 passes, so the function has to work in
    // larger steps.
    spendBaseTorpedoes(planet, 51LL * 1000000000);
    EXPECT_EQ(1000000000, planet.getNumBaseTorpedoes(1));
    EXPECT_EQ(1000000000, planet.getNumBaseTorpedoes(2));
    // Money that buys none of the priced torpedoes still takes every free one.
    GSimPlanet free;
    free.setNumBaseTorpedoes(2, 2000000000);
    free.setNumBaseTorpedoes(3, 7);
    // Type 3 costs 53, so its 7 torpedoes must stay.
    spendBaseTorpedoes(free, 50);
    EXPECT_EQ(0, free.getNumBaseTorpedoes(2));
    EXPECT_EQ(7, free.getNumBaseTorpedoes(3));
}
