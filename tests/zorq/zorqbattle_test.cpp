// Tests of the Zorq battle model: the random generator, the builder, init with the values ships
// derive from the configuration, the damage formulas, copying and findShip.
#include "zorq/zorqbattle.h"

#include <gtest/gtest.h>

#include <string>

#include "game/gameconfig.h"
#include "tests/zorq/zorq_helpers.h"
#include "zorq/zorqnullvisualizer.h"

using zorqtest::shipEntry;
using zorqtest::targetEveryEnemy;
using zorqtest::ZorqGame;

namespace {

// Fixture for the tests that need a ZorqGame around the battle. GoogleTest builds a new fixture
// object for every test, so m_game is constructed before the test body and destroyed after it. The
// two generator tests use plain TEST because they only touch the seed of a battle.
class ZorqBattleTest : public ::testing::Test {
   protected:
    ZorqGame m_game;
};

// Defaults the position to 0, 0 for the tests in which only the entries matter. The ships come out
// in the order of the entries, and the tests rely on that when they index b.ships.
void addFleet(ZorqBattle& b, int player, const std::vector<ZorqShip::Data>& entries, int x = 0, int y = 0)
{
    zorqtest::addFleetOf(b, player, entries, x, y);
}

}  // namespace

TEST(ZorqRandom, FollowsTheLinearCongruentialGenerator)
{
    // Expected values computed independently: seed' = seed * 134775813 + 1 (mod 2^32), result
    // ((seed' >> 16) * n mod 2^32) >> 16.
    struct Case {
        // State before the draw; nextSeed is the state that the same call must leave behind.
        uint32_t seed;
        int32_t n;
        uint32_t nextSeed;
        int32_t result;
    };
    // Worked through for seed 1 and n 100: the state becomes 134775814, its upper half is 2056,
    // and 2056 * 100 = 205600 shifted right by 16 gives 3. The seed 0x80000000 row needs unsigned
    // shifts: the product is 2^31, and a sign-extending shift would give -32768 instead of 32768.
    // In the last row 20837 * 300000 exceeds 2^32; without the wrap the result would be 95384.
    const Case cases[] = {
        {0, 100, 1, 0},
        {1, 100, 134775814, 3},
        {12345, 1000, 1655067934, 385},
        {0xFFFFFFFF, 7, 4160191484u, 6},
        {0x80000000, 65536, 2147483649u, 32768},
        {42, 1, 1365616851, 0},
        {42, 100000, 1365616851, 31794},
        // The product wraps in 32 bits.
        {42, 300000, 1365616851, 29848},
    };
    for (const Case& c : cases) {
        ZorqBattle b;
        b.seed = c.seed;
        EXPECT_EQ(b.random(c.n), c.result) << "seed " << c.seed << " n " << c.n;
        EXPECT_EQ(b.seed, c.nextSeed) << "seed " << c.seed << " n " << c.n;
    }

    // The table checks single draws; this part checks that successive draws chain, each starting
    // from the state the previous one left.
    ZorqBattle b;
    b.seed = 1;
    std::vector<int32_t> seq;
    for (int i = 0; i < 6; ++i) {
        seq.push_back(b.random(100));
    }
    EXPECT_EQ(seq, (std::vector<int32_t>{3, 86, 20, 27, 67, 31}));
    EXPECT_EQ(b.seed, 1368768587u);
}

// drawSign advances the state like random does and is true when the new state, read as a signed
// 32-bit number, is negative. From seed 0 the first state is 1, so the later draws follow the
// sequence of seed 1 in the test above: random(100) gave 86 and 67 there, the two values from the
// upper half of the range, and they are the two true entries here.
TEST(ZorqRandom, SignDrawTestsTheSignedState)
{
    ZorqBattle b;
    b.seed = 0;
    std::vector<bool> signs;
    for (int i = 0; i < 8; ++i) {
        signs.push_back(b.drawSign());
    }
    EXPECT_EQ(signs, (std::vector<bool>{false, false, true, false, false, true, false, false}));
}

TEST_F(ZorqBattleTest, EmptyBattle)
{
    ZorqBattle b;
    EXPECT_TRUE(b.fleets.empty());
    EXPECT_TRUE(b.ships.empty());
    EXPECT_TRUE(b.attack_list.empty());
    // Players are numbered from 1 but stored from 0, so player p is players[p - 1].
    for (int i = 0; i < NUM_OWNERS; ++i) {
        EXPECT_EQ(b.players[i].number, i + 1);
        EXPECT_EQ(b.players[i].objects, nullptr);
    }
    EXPECT_EQ(b.seed, 0u);
    EXPECT_EQ(b.initial_seed, 0u);
    EXPECT_EQ(b.time, 0);
    EXPECT_FALSE(b.is_terminated);
    EXPECT_EQ(b.getVisualizer(), nullptr);
}

// The add functions return the index of what they added. Ship indexes run through the whole battle
// and do not restart with a fleet, and a ship joins the fleet added last, so all ships of a fleet
// must be added before the next fleet.
TEST_F(ZorqBattleTest, BuilderNumbersFleetsShipsAndPairs)
{
    ZorqBattle b;
    EXPECT_EQ(b.addFleet(3), 0);
    EXPECT_EQ(b.addShip(shipEntry(3, 1)), 0);
    EXPECT_EQ(b.addShip(shipEntry(3, 2)), 1);
    EXPECT_EQ(b.addFleet(4), 1);
    EXPECT_EQ(b.addShip(shipEntry(4, 3)), 2);
    // The result is the index of the pair, not a position in attack_list, which holds two numbers
    // per pair. The numbers are stored as given: 7 and 9 match neither an index nor an id of the
    // three ships here.
    EXPECT_EQ(b.addAttack(2, 7), 0);
    EXPECT_EQ(b.addAttack(0, 9), 1);

    EXPECT_EQ(b.fleets[0]->data.player, 3);
    EXPECT_EQ(b.fleets[0]->data.first_ship, 0);
    EXPECT_EQ(b.fleets[0]->data.num_ships, 2);
    EXPECT_EQ(b.fleets[1]->data.first_ship, 2);
    EXPECT_EQ(b.fleets[1]->data.num_ships, 1);
    EXPECT_EQ(b.fleets[1]->data.speed, 0);
    EXPECT_EQ(b.fleets[1]->data.x, 0);
    EXPECT_EQ(b.fleets[1]->data.y, 0);
    EXPECT_EQ(b.attack_list, (std::vector<int16_t>{2, 7, 0, 9}));
    EXPECT_EQ(b.ships[1]->fleet, b.fleets[0].get());
    EXPECT_EQ(b.ships[2]->battle, &b);
    // Initialised at once, with index 0 until init.
    EXPECT_TRUE(b.ships[2]->status.alive);
    // This ship sits at position 2, so the 0 shows that status.index must not be used as a
    // position before init has run.
    EXPECT_EQ(b.ships[2]->status.index, 0);

    // setSeed writes both fields: seed is the running state, initial_seed the value init goes back
    // to.
    b.setSeed(77);
    EXPECT_EQ(b.seed, 77u);
    EXPECT_EQ(b.initial_seed, 77u);
}

// EXPECT_EXIT runs its block in a child process, so a failed check ends only that child. It must
// exit with code 1 and print the failed condition to stderr. The text is matched as a regular
// expression, hence the escaped parentheses; rewording a condition in the battle code means
// changing it here too.
TEST_F(ZorqBattleTest, BuilderChecksItsPreconditions)
{
    EXPECT_EXIT(
        {
            ZorqBattle b;
            b.addShip(shipEntry(1, 1));
        },
        ::testing::ExitedWithCode(1), "!fleets.empty\\(\\)");
    EXPECT_EXIT(
        {
            ZorqBattle b;
            b.addFleet(1);
            b.addShip(shipEntry(2, 1));
        },
        ::testing::ExitedWithCode(1), "ship.player == fleets.back\\(\\)->data.player");
    // Fleets can only be added while time is 0. The first addFleet passes, and setting time by
    // hand stands for a battle that has begun.
    EXPECT_EXIT(
        {
            ZorqBattle b;
            b.addFleet(1);
            b.time = 1;
            b.addFleet(2);
        },
        ::testing::ExitedWithCode(1), "time == 0");
    // Type 11 breaks the upper bound; the torpedo case below breaks the lower bound with type 0.
    // Both entries carry a weapon count above 0, so the type matters.
    EXPECT_EXIT(
        {
            ZorqBattle b;
            b.addFleet(1);
            ZorqShip::Data d = shipEntry(1, 1);
            d.beams = 1;
            d.beam_type = 11;
            b.addShip(d);
        },
        ::testing::ExitedWithCode(1), "bid > 0 && bid <= NUM_BEAMS");
    EXPECT_EXIT(
        {
            ZorqBattle b;
            b.addFleet(1);
            ZorqShip::Data d = shipEntry(1, 1);
            d.launchers = 2;
            d.torp_type = 0;
            b.addShip(d);
        },
        ::testing::ExitedWithCode(1), "tid > 0 && tid <= NUM_TORPS");
    // No visualizer is attached to this battle. The other tests construct a ZorqNullVisualizer on
    // the battle before they call init.
    EXPECT_EXIT(
        {
            ZorqBattle b;
            b.addFleet(1);
            b.addShip(shipEntry(1, 1));
            b.init();
        },
        ::testing::ExitedWithCode(1), "vis");
}

TEST_F(ZorqBattleTest, InitialChargesDependOnAFullShield)
{
    // 99 is the closest value below a full shield, so the pair shows a threshold: charges start at
    // 1000 or at 0 and are not scaled with the shield.
    for (int shield : {100, 99}) {
        ZorqBattle b;
        ZorqShip::Data d = shipEntry(1, 1);
        d.shield = int16_t(shield);
        d.beams = 3;
        d.beam_type = 1;
        d.launchers = 2;
        d.torp_type = 1;
        d.bays = 4;
        addFleet(b, 1, {d});
        // Must come before init, which needs a visualizer. Declared after b, it is also destroyed
        // before the battle it refers to.
        ZorqNullVisualizer vis(b);
        b.init();
        const int32_t expected = (shield == 100) ? 1000 : 0;
        const ZorqShip::Status& st = b.ships[0]->status;
        // Every entry of the arrays, not only those of existing weapons.
        for (int32_t c : st.beam_charge) {
            EXPECT_EQ(c, expected) << "shield " << shield;
        }
        for (int32_t c : st.launcher_charge) {
            EXPECT_EQ(c, expected) << "shield " << shield;
        }
        for (int32_t c : st.bay_charge) {
            EXPECT_EQ(c, expected) << "shield " << shield;
        }
    }
}

TEST_F(ZorqBattleTest, InitSetsPlayStateFromTheEntries)
{
    ZorqBattle b;
    ZorqShip::Data a = shipEntry(2, 10);
    a.shield = 80;
    a.damage = 12;
    a.crew = 250;
    a.launchers = 4;
    a.torp_type = 3;
    a.torpedoes = 33;
    a.bays = 2;
    a.fighters = 17;
    a.compensation = 40;
    ZorqShip::Data c = shipEntry(2, 11);
    c.compensation = 60;
    ZorqShip::Data e = shipEntry(2, 12);
    e.compensation = 5;
    addFleet(b, 2, {a, c, e}, 1000, -2000);
    addFleet(b, 5, {shipEntry(5, 20)}, -3000, 4000);
    // Needs both fleets in place, and must precede init, which makes the first target choice.
    targetEveryEnemy(b);
    b.setSeed(4242);
    // Moves the running state away from the initial seed, so that the check after init proves the
    // state was restored from initial_seed.
    b.seed = 1;
    b.time = 0;
    ZorqNullVisualizer vis(b);
    b.init();

    EXPECT_EQ(b.seed, 4242u);
    const ZorqShip::Status& st = b.ships[0]->status;
    EXPECT_EQ(st.shield, 80.0);
    EXPECT_EQ(st.damage, 12.0);
    EXPECT_EQ(st.crew, 250.0);
    EXPECT_TRUE(st.alive);
    // The first target choice planned the launchers: against ship #3 (mass 100, crew 100, no
    // shield) a doubled type-3 torpedo does hull 81 and kills 68 crew, so 3 torpedoes suffice:
    // (0 / 101 + 100 / 81.01) * 120 / 65 + 1 = 3.28.
    EXPECT_EQ(st.launchers_to_use, 3);
    // Fighters and torpedoes start as the full stock of the entry, with nothing in flight or
    // pending.
    EXPECT_EQ(st.ftrs_in, 17);
    EXPECT_EQ(st.torps, 33);
    EXPECT_EQ(st.ftrs_out, 0);
    EXPECT_EQ(st.cdn, 0);
    EXPECT_EQ(st.torps_pending, 0);
    // From here on status.index equals the position in b.ships, across fleets; the copy test
    // relies on this.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b.ships[i]->status.index, i);
    }

    // z offsets: three ships -100, 0, 100; one ship 0.
    EXPECT_EQ(b.ships[0]->status.z_offset, -100);
    EXPECT_EQ(b.ships[1]->status.z_offset, 0);
    EXPECT_EQ(b.ships[2]->status.z_offset, 100);
    EXPECT_EQ(b.ships[3]->status.z_offset, 0);

    EXPECT_EQ(b.players[1].num_live_ships, 3);
    // The strength is the sum of the compensation values of the player's ships: 40 + 60 + 5 = 105.
    EXPECT_EQ(b.players[1].strength, 105);
    EXPECT_EQ(b.players[4].num_live_ships, 1);
    // live_players holds player numbers, not indexes into players, packed at the front of the
    // array: 2 and 5 here.
    EXPECT_EQ(b.num_live_players, 2);
    EXPECT_EQ(b.live_players[0], 2);
    EXPECT_EQ(b.live_players[1], 5);

    EXPECT_TRUE(b.fleets[0]->status.alive);
    EXPECT_EQ(b.fleets[0]->status.x, 1000);
    EXPECT_EQ(b.fleets[0]->status.y, -2000);
    EXPECT_EQ(b.fleets[0]->status.z, 0);
    // Every fleet chose its first target.
    EXPECT_EQ(b.fleets[0]->status.enemy, b.ships[3].get());
    // This fleet has three enemies to choose from; the test leaves open which one it takes.
    EXPECT_NE(b.fleets[1]->status.enemy, nullptr);
}

// The configuration is read when a ship is added, and the derived values are stored in the ship.
// The test therefore checks them without calling init. Player arrays are indexed by player number
// - 1, and entry 1 of the EMod arrays belongs to level 2.
TEST_F(ZorqBattleTest, DerivedValuesFollowPlayerAndLevel)
{
    TGameConfig& c = config;
    // Player 1 and player 3 get distinct values; level 2 modifiers are distinct from level 1.
    c.BayRechargeRate[0] = 40;
    c.BayRechargeRate[2] = 60;
    c.BayRechargeBonus[0] = 3;
    c.BayRechargeBonus[2] = -2;
    c.EModBayRechargeRate[1] = 5;
    c.EModBayRechargeBonus[1] = 1;
    c.BeamRechargeRate[0] = 8;
    c.BeamRechargeBonus[0] = 150;
    c.EModBeamRechargeRate[1] = 2;
    c.EModBeamRechargeBonus[1] = 0;
    c.BeamHitOdds[0] = 70;
    c.BeamHitBonus[0] = -100;
    c.EModBeamHitOdds[1] = 0;
    c.EModBeamHitBonus[1] = 0;
    c.TubeRechargeRate[0] = 45;
    c.TubeRechargeBonus[0] = 10;
    c.EModTubeRechargeRate[1] = 3;
    c.TorpHitOdds[0] = 65;
    c.TorpHitBonus[0] = 0;
    c.EModTorpHitOdds[1] = 18;
    c.StrikesPerFighter[0] = 7;
    c.EModStrikesPerFighter[1] = 2;
    c.ShieldKillScaling[0] = 0;
    c.EModShieldKillScaling[1] = -5;
    c.FighterMovementSpeed[0] = 235;
    c.EModFighterMovementSpeed[1] = 0;
    c.BayLaunchInterval[0] = 3;
    c.BayLaunchInterval[2] = 9;
    c.StandoffDistance = 3500;

    ZorqShip::Data d = shipEntry(1, 1);
    d.beams = 2;
    d.beam_type = 4;  // kill 24, damage 34: K + D = 58
    d.launchers = 3;
    d.torp_type = 2;  // kill 42, damage 62: K + D = 104
    d.bays = 5;

    struct Case {
        int player;
        int level;
        int32_t bay, beamRate, beamOdds, tubeRate, torpOdds, strikes, shieldKill, interval;
    };
    // For level 2 the modifiers are added to both rate and bonus before the bonus is multiplied.
    // Bay: (40 + 5) + (3 + 1) * 5 = 65. Beam rate: 8 + 2 + 150 * 58 / 100 = 97. Tube: 45 + 3 + 10
    // = 58. Torpedo odds: 65 + 18 = 83. The shield kill scaling would be 0 - 5, hence the clamp.
    const Case cases[] = {
        // level 0: no modifier. bay 40 + 3*5; beam 150*58/100 + 8 = 95; odds -100*58/100 + 70 = 12;
        // tube 10*104/100 + 45 = 55; torp odds 65.
        {1, 0, 55, 95, 12, 55, 65, 7, 0, 3},
        // level 2 adds the second modifier entries; the shield kill scaling is clamped at 0.
        {1, 2, 45 + 4 * 5, 97, 12, 58, 83, 9, 0, 3},
        // player 12 reads player 1's values.
        {12, 0, 55, 95, 12, 55, 65, 7, 0, 3},
        // player 3 has its own bay values.
        {3, 0, 60 - 2 * 5, 95, 12, 55, 65, 7, 0, 9},
    };
    // Player 3's other values equal player 1's.
    c.BeamRechargeRate[2] = 8;
    // With these equal, a wrong value in the player 3 row points at the bay settings or at the
    // launch interval.
    c.BeamRechargeBonus[2] = 150;
    c.BeamHitOdds[2] = 70;
    c.BeamHitBonus[2] = -100;
    c.TubeRechargeRate[2] = 45;
    c.TubeRechargeBonus[2] = 10;
    c.TorpHitOdds[2] = 65;
    c.TorpHitBonus[2] = 0;
    c.StrikesPerFighter[2] = 7;
    c.ShieldKillScaling[2] = 0;
    c.FighterMovementSpeed[2] = 235;

    for (const Case& k : cases) {
        ZorqBattle b;
        ZorqShip::Data e = d;
        e.player = int16_t(k.player);
        e.level = int16_t(k.level);
        addFleet(b, k.player, {e});
        const ZorqShip& s = *b.ships[0];
        const std::string where = "player " + std::to_string(k.player) + " level " + std::to_string(k.level);
        EXPECT_EQ(s.bay_recharge_rate, k.bay) << where;
        EXPECT_EQ(s.beam_recharge_rate, k.beamRate) << where;
        EXPECT_EQ(s.beam_hit_odds, k.beamOdds) << where;
        EXPECT_EQ(s.tube_recharge_rate, k.tubeRate) << where;
        EXPECT_EQ(s.torp_hit_odds, k.torpOdds) << where;
        EXPECT_EQ(s.strikes_per_fighter, k.strikes) << where;
        EXPECT_EQ(s.shield_kill_scaling, k.shieldKill) << where;
        EXPECT_EQ(s.bay_launch_interval, k.interval) << where;
        EXPECT_EQ(s.standoff_distance, 3500) << where;
        EXPECT_EQ(s.fighter_speed, 235) << where;
    }
}

// The bonuses are negative enough to push the results below zero: the bay rate would be 0 - 500 *
// 3 = -1500. Recharge rates stop at 1, hit odds at 0. A ship without beams or launchers gets a
// plain 0 for their rates, so the lower bound of 1 does not apply to missing weapons.
TEST_F(ZorqBattleTest, DerivedValuesWithoutWeaponsAndTheirLowerBounds)
{
    TGameConfig& c = config;
    c.BayRechargeRate[0] = 0;
    c.BayRechargeBonus[0] = -500;
    c.BeamRechargeRate[0] = 0;
    c.BeamRechargeBonus[0] = -4095;
    c.BeamHitOdds[0] = 0;
    c.BeamHitBonus[0] = -4095;

    ZorqBattle b;
    ZorqShip::Data armed = shipEntry(1, 1);
    armed.beams = 1;
    armed.beam_type = 1;
    armed.bays = 3;
    ZorqShip::Data bare = shipEntry(1, 2);
    addFleet(b, 1, {armed, bare});
    EXPECT_EQ(b.ships[0]->bay_recharge_rate, 1);
    EXPECT_EQ(b.ships[0]->beam_recharge_rate, 1);
    EXPECT_EQ(b.ships[0]->beam_hit_odds, 0);
    EXPECT_EQ(b.ships[1]->beam_recharge_rate, 0);
    EXPECT_EQ(b.ships[1]->beam_hit_odds, 0);
    EXPECT_EQ(b.ships[1]->tube_recharge_rate, 0);
    EXPECT_EQ(b.ships[1]->torp_hit_odds, 0);
}

TEST_F(ZorqBattleTest, DamageFormulas)
{
    ZorqBattle b;
    addFleet(b, 1, {shipEntry(1, 1)});
    ZorqShip& s = *b.ships[0];
    // Overwrites what addShip derived, so the expected numbers do not depend on the configuration.
    // With shield_kill_scaling at 0, the kill value adds nothing to shield or hull damage.
    s.shield_kill_scaling = 0;
    s.shield_damage_scaling = 1;
    s.hull_damage_scaling = 80;
    s.crew_kill_scaling = 1;

    struct Case {
        bool alternative;
        int32_t expl, kill, mass;
        double shield, hull, crew0, crew1;
    };
    // The divisor is mass + 1, so mass 4 gives the 5 in the sums. Under the normal rules a result
    // is rounded and then increased by 1, and hull damage starts from the already rounded shield
    // figure: 0.6 becomes 1 + 1 = 2, then 2 * 80 / 5 + 1 = 33. The alternative rules start from
    // the raw 3 and give 48. In the last row 50001 / 5 = 10000.2 is cut to 10000 and gets no extra
    // 1.
    const Case cases[] = {
        // 1 / 5 = 0.2 becomes 1; hull 1 * 80 / 5 = 16 becomes 17; crew 0.2 rounds to 0, which
        // counts as 1 with flag 0.
        {false, 1, 1, 4, 1, 17, 1, 0},
        // 3 / 5 = 0.6 becomes 2; hull 2 * 80 / 5 = 32 -> 33; crew 3 / 5 = 0.6 -> 1.
        {false, 3, 3, 4, 2, 33, 1, 1},
        // Alternative rules: the raw values; hull is expl * 80 / 5.
        {true, 1, 1, 4, 0.2, 16, 0.2, 0.2},
        {true, 3, 3, 4, 0.6, 48, 0.6, 0.6},
        // Above 10000 the value is 10000 and is not rounded.
        {false, 50001, 1, 4, 10000, 10000, 1, 0},
    };
    for (const Case& k : cases) {
        // Switched between calls on the same ship: the formulas look at the option when they are
        // called, not when the ship is added.
        config.AllowAlternativeCombat = k.alternative;
        const std::string where = std::string(k.alternative ? "alt " : "") + std::to_string(k.expl);
        EXPECT_DOUBLE_EQ(s.shieldDamage(k.expl, k.kill, k.mass), k.shield) << where;
        EXPECT_DOUBLE_EQ(s.hullDamage(k.expl, k.kill, k.mass), k.hull) << where;
        EXPECT_DOUBLE_EQ(s.crewKilled(k.kill, k.mass, 0), k.crew0) << where;
        EXPECT_DOUBLE_EQ(s.crewKilled(k.kill, k.mass, 1), k.crew1) << where;
    }
}

// A planet and a ship may share an id, so the id alone does not identify a unit. Id 8 exists only
// as a ship, and looking it up as a planet gives null.
TEST_F(ZorqBattleTest, FindShipMatchesIdAndPlanetFlag)
{
    ZorqBattle b;
    ZorqShip::Data planet = shipEntry(1, 7);
    planet.flags = ZorqShip::FLAG_PLANET;
    addFleet(b, 1, {planet, shipEntry(1, 7), shipEntry(1, 8)});
    EXPECT_EQ(b.findShip(7, true), b.ships[0].get());
    EXPECT_EQ(b.findShip(7, false), b.ships[1].get());
    EXPECT_EQ(b.findShip(8, true), nullptr);
    EXPECT_EQ(b.findShip(9, false), nullptr);
}

TEST_F(ZorqBattleTest, CopyPlaysOnIdenticallyWithItsOwnLinks)
{
    ZorqBattle b;
    zorqtest::buildStandardBattle(b, 2, 6, 3);
    ZorqNullVisualizer vis(b);
    b.init();
    bool hasObjects = false;
    // Plays until time 150 and on until some player has objects in play, so that the copy has
    // object lists to duplicate. hasObjects is computed anew after every cycle because only the
    // state at the moment of copying counts. The ASSERT ends the test if playCycle returns true
    // first, which also keeps the loop from running on.
    while (!hasObjects || b.time < 150) {
        ASSERT_FALSE(b.playCycle());
        hasObjects = false;
        for (const ZorqPlayer& p : b.players) {
            hasObjects = hasObjects || p.objects;
        }
    }

    auto copy = std::make_unique<ZorqBattle>(b);
    // The visualizer is not carried over; the copy gets its own before it plays.
    EXPECT_EQ(copy->getVisualizer(), nullptr);
    EXPECT_EQ(zorqtest::dumpState(*copy), zorqtest::dumpState(b));
    // True for null or for a ship owned by the copy. Equal dumps alone would not reveal a pointer
    // that still leads into the original battle, so the links are checked by address.
    auto inCopy = [&copy](const ZorqShip* s) {
        if (!s) {
            return true;
        }
        for (const auto& own : copy->ships) {
            if (own.get() == s) {
                return true;
            }
        }
        return false;
    };
    for (const auto& s : copy->ships) {
        EXPECT_EQ(s->battle, copy.get());
        EXPECT_TRUE(inCopy(s->status.last_hit_by));
        // Fleets have no index to compare, so the original's fleet is located by its position f,
        // and the copied ship must point to the copy's fleet at that same position.
        const ZorqFleet* original = b.ships[s->status.index]->fleet;
        for (std::size_t f = 0; f < b.fleets.size(); ++f) {
            if (b.fleets[f].get() == original) {
                EXPECT_EQ(s->fleet, copy->fleets[f].get());
            }
        }
    }
    for (const auto& f : copy->fleets) {
        EXPECT_TRUE(inCopy(f->status.enemy));
    }
    for (const ZorqPlayer& p : copy->players) {
        // Walks the player's linked list of objects; both links of an object must stay inside the
        // copy.
        for (const ZorqObject* o = p.objects; o; o = o->next) {
            EXPECT_TRUE(inCopy(o->enemy));
            EXPECT_TRUE(inCopy(o->owner));
        }
    }

    // The copy plays on alone, exactly like the original.
    ZorqNullVisualizer copyVis(*copy);
    // The two battles take turns, so state shared between them would be advanced by both and make
    // the dumps differ. The copied seed lets both draw the same random numbers.
    for (int i = 0; i < 100; ++i) {
        b.playCycle();
        copy->playCycle();
    }
    EXPECT_EQ(zorqtest::dumpState(*copy), zorqtest::dumpState(b));
}
