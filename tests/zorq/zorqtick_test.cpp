// Tests of the Zorq combat tick: draw order, target choice timing, beams, torpedoes, fighters,
// hits, deaths, fleet movement, status tokens and the event counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/gameconfig.h"
#include "tests/zorq/zorq_helpers.h"
#include "zorq/zorqbattle.h"
#include "zorq/zorqcounters.h"
#include "zorq/zorqnullvisualizer.h"
#include "zorq/zorqstatustoken.h"

using zorqtest::addFleetOf;
using zorqtest::LogVisualizer;
using zorqtest::shipEntry;
using zorqtest::targetEveryEnemy;
using zorqtest::ZorqGame;

namespace {

// GoogleTest builds a new fixture object for each test, so m_game is constructed before every test
// body and destroyed after it. A test that needs other ship data builds a second ZorqGame in its
// own body.
class ZorqTickTest : public ::testing::Test {
   protected:
    ZorqGame m_game;
};

// Copies by length rather than up to a terminator, and gives the tests a std::string that
// EXPECT_EQ can compare and print.
std::string str(const simple_string& s)
{
    return std::string(s.c_str(), s.length());
}

bool contains(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

// A ship with `beams` charged beams of type 1 (shield 100).
ZorqShip::Data beamShip(int player, int id, int beams)
{
    ZorqShip::Data d = shipEntry(player, id);
    // The charge depends on this value: at 100 the beams are ready in the first tick, while the
    // recharge test uses 99 to make every charge start at 0.
    d.shield = 100;
    d.beams = int16_t(beams);
    d.beam_type = 1;
    return d;
}

// The seed after k plain draws from `seed`.
uint32_t seedAfter(uint32_t seed, int k)
{
    ZorqBattle scratch;
    scratch.seed = seed;
    for (int i = 0; i < k; ++i) {
        scratch.random(1);
    }
    return scratch.seed;
}

// Counts by walking the object lists instead of reading ftrs_out, so that the two can be checked
// against each other. All players' lists are searched, and torpedoes and fighters of other ships
// are skipped.
int countAliveFighters(const ZorqBattle& b, const ZorqShip* owner)
{
    int n = 0;
    for (const ZorqPlayer& p : b.players) {
        for (const ZorqObject* o = p.objects; o; o = o->next) {
            if (o->kind == ZorqObject::kind_Fighter && o->owner == owner) {
                ++n;
            }
        }
    }
    return n;
}

}  // namespace

TEST_F(ZorqTickTest, InterceptionDrawsOnePerPairOfPlayersWithFighters)
{
    // Unarmed ships: nobody chooses a target, nothing recharges; a tick draws only the fleet
    // order and the first player, plus one sign per pair of players that have launched fighters.
    for (int flagged = 0; flagged <= 4; ++flagged) {
        ZorqBattle b;
        for (int p = 1; p <= 4; ++p) {
            addFleetOf(b, p, {shipEntry(p, p)}, 1000 * p, 0);
        }
        targetEveryEnemy(b);
        b.setSeed(99);
        // Declared after the battle it is bound to, so it is destroyed first.
        ZorqNullVisualizer vis(b);
        b.init();
        // The flags are set by hand with no fighter in flight, which shows that the flag alone
        // decides the draws.
        for (int p = 0; p < flagged; ++p) {
            b.players[p].has_fighters = true;
        }
        b.playCycle();
        // n flagged players form n * (n - 1) / 2 pairs: 0, 0, 1, 3 and 6 for n = 0 to 4. Three
        // flagged players thus give 2 + 3 = 5 draws.
        EXPECT_EQ(b.seed, seedAfter(99, 2 + flagged * (flagged - 1) / 2))
            << flagged << " players with fighters";
    }
}

TEST_F(ZorqTickTest, BeamsFireFleetByFleetFromADrawnFleetOn)
{
    // Three fleets of one charged beam ship each, in range of one another. Nothing recharges and
    // init draws nothing, so the tick's first draw picks the fleet that fires first.
    std::vector<int> firstFleets;
    for (uint32_t k = 1; k <= 12; ++k) {
        // The unsigned product wraps modulo 2^32, which is well defined and spreads the twelve
        // seeds over the whole range.
        const uint32_t seed = k * 0x9E3779B9u;
        ZorqBattle b;
        addFleetOf(b, 1, {beamShip(1, 1, 1)}, 0, 0);
        addFleetOf(b, 2, {beamShip(2, 2, 1)}, 5000, 0);
        addFleetOf(b, 3, {beamShip(3, 3, 1)}, 2500, 4000);
        targetEveryEnemy(b);
        b.setSeed(seed);
        LogVisualizer vis(b);
        b.init();
        b.playCycle();

        ZorqBattle scratch;
        scratch.seed = seed;
        // Repeats the tick's first draw on a separate battle, so the expected start is known
        // without looking into b.
        const int r = scratch.random(3);
        firstFleets.push_back(r);
        std::vector<std::string> shooters;
        for (const std::string& e : vis.only("beam")) {
            // An event reads "beam #0 at ...", so the two characters after "beam " are the
            // shooter. This holds for one-digit ship numbers only.
            shooters.push_back(e.substr(5, 2));
        }
        // With one ship per fleet, ship and fleet numbers agree. For r = 2 the order is #2, #0,
        // #1. The comparison also demands exactly one shot from each ship.
        const std::vector<std::string> expected = {"#" + std::to_string(r), "#" + std::to_string((r + 1) % 3),
                                                   "#" + std::to_string((r + 2) % 3)};
        EXPECT_EQ(shooters, expected) << "seed " << seed;
    }
    // The seeds cover every start.
    for (int r = 0; r < 3; ++r) {
        EXPECT_NE(std::find(firstFleets.begin(), firstFleets.end(), r), firstFleets.end()) << r;
    }
}

// There is no enemy in these battles, so no shot or launch can add draws or use up charge.
TEST_F(ZorqTickTest, RechargeDrawsForEveryWeaponBelowFullCharge)
{
    // Shield 99: every charge starts at 0. 2 bays + 3 beams + 4 launchers (with torpedoes) per
    // tick, then the fleet order and the first player.
    ZorqBattle b;
    ZorqShip::Data d = shipEntry(1, 1);
    d.shield = 99;
    d.bays = 2;
    d.beams = 3;
    d.beam_type = 1;
    d.launchers = 4;
    d.torp_type = 1;
    d.torpedoes = 5;
    addFleetOf(b, 1, {d});
    b.setSeed(5);
    ZorqNullVisualizer vis(b);
    b.init();
    b.playCycle();
    EXPECT_EQ(b.seed, seedAfter(5, 9 + 2));

    // Without torpedoes the launchers do not recharge.
    ZorqBattle b2;
    // The torpedo count decides, not the type: torp_type stays 1, yet the four launcher draws
    // disappear and 11 draws become 7.
    d.torpedoes = 0;
    addFleetOf(b2, 1, {d});
    b2.setSeed(5);
    ZorqNullVisualizer vis2(b2);
    b2.init();
    b2.playCycle();
    EXPECT_EQ(b2.seed, seedAfter(5, 5 + 2));
}

TEST_F(ZorqTickTest, TargetsAreChosenAgainEveryThirtyTicksBeforeLaunching)
{
    // Fleet 0 (a carrier with a beam) may attack #1 (priority 200) or #2 (priority 0) of one enemy
    // fleet far out of every range. #1 is the better target even against the bonus of the current
    // enemy.
    ZorqBattle b;
    ZorqShip::Data carrier = beamShip(1, 1, 1);
    carrier.bays = 1;
    carrier.max_fighters_out = 5;
    addFleetOf(b, 1, {carrier}, 0, 0);
    addFleetOf(b, 2, {shipEntry(2, 2), shipEntry(2, 3)}, 90000, 0);
    // A fleet's targets are a slice of one shared attack list, given by its first entry and its
    // length. Fleet 0 owns entries 0 and 1, in the order of the addAttack calls. Fleet 1 starts
    // behind them with no entries.
    b.fleets[0]->data.first_attack = 0;
    b.fleets[0]->data.num_attacks = 2;
    b.addAttack(1, 200);
    b.addAttack(2, 0);
    b.fleets[1]->data.first_attack = 2;
    b.fleets[1]->data.num_attacks = 0;
    LogVisualizer vis(b);
    b.init();
    ZorqFleet& f = *b.fleets[0];
    ASSERT_EQ(f.status.enemy, b.ships[1].get());

    // Replaces the choice made by init with the worse target, so that the next choice shows as a
    // change of pointer.
    f.status.enemy = b.ships[2].get();
    // Plays the ticks of time 0 to 29 and stops with time at 30. The forced enemy must survive all
    // of them, so the tick of time 0 does not choose again either.
    while (b.time < 30) {
        b.playCycle();
        ASSERT_EQ(f.status.enemy, b.ships[2].get()) << "time " << b.time;
    }
    EXPECT_EQ(str(battleStatistics()), "");

    // One fighter aboard, bay charged: it is launched in the tick of time 30, after the new choice.
    b.ships[0]->status.ftrs_in = 1;
    b.ships[0]->status.bay_charge[0] = 1000;
    b.ships[0]->status.cdn = 0;
    b.playCycle();
    EXPECT_EQ(f.status.enemy, b.ships[1].get());
    ASSERT_NE(b.players[0].objects, nullptr);
    // The fighter takes over the fleet's enemy at launch. If launching came before the choice,
    // this would still be #2.
    EXPECT_EQ(b.players[0].objects->enemy, b.ships[1].get());
    EXPECT_EQ(str(battleStatistics()), "Target change in flight: 1\n");
}

// The lower score wins. At speed 1 the scores are 800 for #2 and 1333 for #1. At speed 0 the
// distances become 100 and 20, the latter raised to 50, giving 13.3 for #1 and 20 for #2, so the
// choice flips.
TEST_F(ZorqTickTest, SpeedZeroMeasuresTargetsByAHundredthOfTheirDistance)
{
    // Target #1 at 10000 (priority 500), target #2 at 2000 (priority 0). By distance / speed
    // (speed 1) #2 scores better (100*2000/250 against 100*10000/750); by distance * 0.01 (50 at
    // least) #1 does (100*100/750 against 100*50/250).
    struct Case {
        int speed;
        int expected;
    };
    // Speed -5 must behave like 0. At speed 40 the distances become 250 and 50, so #2 scores 20
    // against 33.3 and wins as at speed 1.
    for (const Case& c : {Case{1, 2}, Case{0, 1}, Case{-5, 1}, Case{40, 2}}) {
        ZorqBattle b;
        addFleetOf(b, 1, {beamShip(1, 1, 1)}, 0, 0, c.speed);
        ZorqShip::Data t1 = shipEntry(2, 2);
        t1.shield = 100;
        ZorqShip::Data t2 = shipEntry(2, 3);
        t2.shield = 100;
        addFleetOf(b, 2, {t1}, 10000, 0);
        addFleetOf(b, 2, {t2}, 2000, 0);
        b.fleets[0]->data.first_attack = 0;
        b.fleets[0]->data.num_attacks = 2;
        b.addAttack(1, 500);
        b.addAttack(2, 0);
        b.fleets[1]->data.first_attack = 2;
        b.fleets[2]->data.first_attack = 2;
        ZorqNullVisualizer vis(b);
        b.init();
        // No tick is played: init already makes the first choice. The expected number is a ship
        // index, and ships are numbered in the order they were added.
        EXPECT_EQ(b.fleets[0]->status.enemy, b.ships[c.expected].get()) << "speed " << c.speed;
    }
}

TEST_F(ZorqTickTest, ABeamAtAFighterKeepsTheShipFromFiringAtShips)
{
    // With odds of 0 every shot misses, so nothing is destroyed and the log shows only where the
    // beam was aimed.
    config.BeamHitOdds[0] = 0;
    for (bool withFighter : {true, false}) {
        ZorqBattle b;
        addFleetOf(b, 1, {beamShip(1, 1, 2)}, 0, 0);
        ZorqShip::Data carrier = shipEntry(2, 2);
        carrier.shield = 100;
        carrier.bays = 1;
        carrier.fighters = withFighter ? 1 : 0;
        carrier.max_fighters_out = 2;
        addFleetOf(b, 2, {carrier}, 5000, 0);
        targetEveryEnemy(b);
        LogVisualizer vis(b);
        b.init();
        b.playCycle();
        const std::vector<std::string> beams = vis.only("beam");
        // The carrier launches before beams fire, so the fighter is a target in the same tick. The
        // ship has two charged beams, but the single event shows that the second did not go on to
        // fire at #1.
        if (withFighter) {
            EXPECT_EQ(beams, std::vector<std::string>{"beam #0 at fighter@1 miss"});
        } else {
            EXPECT_EQ(beams, std::vector<std::string>{"beam #0 at #1 miss"});
        }
    }
}

TEST_F(ZorqTickTest, ABeamHitOnAFighterRemovesIt)
{
    ZorqBattle b;
    addFleetOf(b, 1, {beamShip(1, 1, 1)}, 0, 0);
    ZorqShip::Data carrier = shipEntry(2, 2);
    carrier.shield = 100;
    carrier.bays = 1;
    carrier.fighters = 3;
    carrier.max_fighters_out = 2;
    addFleetOf(b, 2, {carrier}, 5000, 0);
    targetEveryEnemy(b);
    LogVisualizer vis(b);
    b.init();
    b.playCycle();
    // The order matters: launch, beam and removal all fall into the tick of time 0.
    EXPECT_EQ(vis.events, (std::vector<std::string>{"0 launch fighter@1 by #1", "0 beam #0 at fighter@1 hit",
                                                    "0 remove fighter@1 explodes"}));
    EXPECT_EQ(b.players[1].objects, nullptr);
    EXPECT_EQ(b.ships[1]->status.ftrs_out, 0);
    // One bay launches one of the three fighters. After the hit ftrs_out is back at 0 but ftrs_in
    // stays at 2: a fighter shot down is lost, not returned.
    EXPECT_EQ(b.ships[1]->status.ftrs_in, 2);
    EXPECT_EQ(b.ships[0]->status.beam_charge[0], 0);
}

// The miss produces no event at launch. The torpedo stays an object until it reaches its target in
// the tick of time 2, where it vanishes without a hit.
TEST_F(ZorqTickTest, AMissedTorpedoStillFliesAndCountsOnArrival)
{
    config.TorpHitOdds[0] = 0;
    ZorqBattle b;
    ZorqShip::Data boat = shipEntry(1, 1);
    boat.shield = 100;
    boat.launchers = 1;
    boat.torp_type = 1;
    boat.torpedoes = 1;
    addFleetOf(b, 1, {boat}, 0, 0);
    addFleetOf(b, 2, {shipEntry(2, 2)}, 2500, 0);
    targetEveryEnemy(b);
    LogVisualizer vis(b);
    b.init();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(b.playCycle());
    }
    EXPECT_EQ(vis.events,
              (std::vector<std::string>{"0 launch torpedo@1 by #0", "2 remove torpedo@1 quietly"}));
    // The whole text is compared, so any other counter, or a count left over from an earlier test,
    // would fail here.
    EXPECT_EQ(str(battleStatistics()), "Torp missing: 1\n");
    EXPECT_EQ(b.ships[1]->status.damage, 0);
    EXPECT_EQ(b.ships[0]->status.torps, 0);
}

// Both weapons get the same figures, kill 5 and explosive 2, so only the way they are passed on
// can make the logged hits differ. The fighter's arrive swapped, as expl 5 kill 2, and the
// torpedo's as expl 2 kill 5.
TEST_F(ZorqTickTest, FighterAndTorpedoPassKillAndExplosiveInOppositePlaces)
{
    testsupport::ShipListFixture fixture;
    fixture.torpedoes[0].kill = 5;
    fixture.torpedoes[0].damage = 2;
    ZorqGame game(fixture);
    config.AllowAlternativeCombat = 1;
    config.FighterBeamKill[0] = 5;
    config.FighterBeamExplosive[0] = 2;
    config.TorpHitOdds[0] = 100;

    ZorqBattle b;
    ZorqShip::Data carrier = shipEntry(1, 1);
    carrier.shield = 100;
    carrier.bays = 1;
    carrier.fighters = 1;
    carrier.max_fighters_out = 1;
    ZorqShip::Data boat = shipEntry(1, 2);
    boat.shield = 100;
    boat.launchers = 1;
    boat.torp_type = 1;
    boat.torpedoes = 1;
    addFleetOf(b, 1, {carrier, boat}, 0, 0);
    ZorqShip::Data target = shipEntry(2, 3);
    // Large enough for the target to survive all three hits, so that it is still there in the
    // second tick.
    target.crew = 10000;
    target.mass = 10000;
    addFleetOf(b, 2, {target}, 1500, 0);
    targetEveryEnemy(b);
    LogVisualizer vis(b);
    b.init();
    b.playCycle();
    b.playCycle();
    const std::vector<std::string> hits = vis.only("hit");
    ASSERT_EQ(hits.size(), 3u);
    // Tick 0 and 1: the fighter's strikes; tick 1: the torpedo.
    EXPECT_EQ(hits[0], "hit #2 expl 5 kill 2 flag 1");
    // Only the presence of the torpedo's hit is checked, which leaves its order relative to the
    // fighter's second strike open.
    EXPECT_TRUE(contains(hits, "hit #2 expl 2 kill 5 flag 2"));
}

TEST_F(ZorqTickTest, HitAppliesShieldHullAndCrewDamageWithTheWeakerSideMass)
{
    // #0 (player 1, strength 100, one ship) fires one full beam of type 1 (kill 21, damage 31) at
    // #1 (player 2, two ships): explosive 31, kill 21, flag 31; shield 20, mass 140, crew 50.
    // Shield damage (80*31) / (m+1), hull damage from its integer form * 80 / (m+1), crew
    // 21*80 / (m+1), all with +1.5 / +0.5 and truncation.
    struct Case {
        int compensation;  // of each of player 2's ships
        double shield, damage, crew;
    };
    // First case in full: 2480 / 111 + 1.5 = 23.8, cut to 23. The shield absorbs 20, so 3/23 of
    // the rest gets through. Hull is 23 * 80 / 111 + 1.5 = 18.1, cut to 18, and crew is 1680 / 111
    // + 0.5 = 15.6, cut to 15.
    const Case cases[] = {
        // strength 400: m = 140 * 1100 / 1400 = 110; s = 23 > 20, g = 3/23; hull 18; crew 15.
        {200, 0, 18.0 * 3 / 23, 50 - 15.0 * 3 / 23},
        // strength 1500: (100 + 1000) * 2 < 2500, m = 70; s = 36, g = 16/36; hull 42; crew 24.
        {750, 0, 42.0 * 16 / 36, 50 - 24.0 * 16 / 36},
        // player 2 is weaker: m = 140, s = 19 < 20: the shield takes it all.
        {20, 1, 0, 50},
    };
    for (const Case& c : cases) {
        ZorqBattle b;
        ZorqShip::Data a = beamShip(1, 1, 1);
        a.compensation = 100;
        addFleetOf(b, 1, {a}, 0, 0);
        ZorqShip::Data t1 = shipEntry(2, 2);
        t1.shield = 20;
        t1.mass = 140;
        t1.crew = 50;
        // Both ships of player 2 carry this value and strength is their sum, so 200 here makes a
        // strength of 400.
        t1.compensation = int16_t(c.compensation);
        ZorqShip::Data t2 = shipEntry(2, 3);
        t2.compensation = int16_t(c.compensation);
        addFleetOf(b, 2, {t1, t2}, 5000, 0);
        b.fleets[0]->data.first_attack = 0;
        b.fleets[0]->data.num_attacks = 2;
        // The priority of 100 against 0 draws the beam to #1, the ship whose values are checked.
        b.addAttack(1, 100);
        b.addAttack(2, 0);
        b.fleets[1]->data.first_attack = 2;
        LogVisualizer vis(b);
        b.init();
        b.playCycle();
        const std::string where = "compensation " + std::to_string(c.compensation);
        EXPECT_EQ(vis.only("hit"), std::vector<std::string>{"hit #1 expl 31 kill 21 flag 31"}) << where;
        const ZorqShip::Status& st = b.ships[1]->status;
        EXPECT_DOUBLE_EQ(st.shield, c.shield) << where;
        EXPECT_DOUBLE_EQ(st.damage, c.damage) << where;
        EXPECT_DOUBLE_EQ(st.crew, c.crew) << where;
        EXPECT_EQ(st.last_hit_by, b.ships[0].get()) << where;
    }
}

TEST_F(ZorqTickTest, AFleetKeepsItsDestroyedEnemyUntilItMoves)
{
    // Looks at the fleet from inside the callback, because by the end of the tick the pointer is
    // already cleared. The base method is still called so that the event reaches the log.
    class Watch : public LogVisualizer {
       public:
        using LogVisualizer::LogVisualizer;
        void shipDestroyed(int ship) override
        {
            LogVisualizer::shipDestroyed(ship);
            enemyAtDeath = the_battle.fleets[0]->status.enemy;
        }
        // Starts as null so that the comparison below also fails if the callback never runs.
        ZorqShip* enemyAtDeath = nullptr;
    };
    ZorqBattle b;
    addFleetOf(b, 1, {beamShip(1, 1, 1)}, 0, 0);
    ZorqShip::Data victim = shipEntry(2, 2);
    victim.crew = 1;
    addFleetOf(b, 2, {victim}, 5000, 0);
    targetEveryEnemy(b);
    Watch vis(b);
    b.init();
    // The kill leaves one side only, so this first tick already reports the end of the battle.
    EXPECT_TRUE(b.playCycle());
    EXPECT_TRUE(contains(vis.events, "0 destroyed #1"));
    EXPECT_EQ(vis.enemyAtDeath, b.ships[1].get());
    // Movement comes after the deaths within the tick, and it is there that the fleet drops its
    // dead enemy.
    EXPECT_EQ(b.fleets[0]->status.enemy, nullptr);
    EXPECT_FALSE(b.fleets[1]->status.alive);
}

TEST_F(ZorqTickTest, TorpedoesOfADestroyedShipGoToItsFleet)
{
    ZorqBattle b;
    ZorqShip::Data lost = shipEntry(1, 1);
    // Without crew the ship is destroyed in the first tick, with no shot needed. The enemy stands
    // far out of range, so nothing else changes the torpedo counts.
    lost.crew = 0;
    lost.torp_type = 3;
    lost.torpedoes = 41;
    ZorqShip::Data keeper = shipEntry(1, 2);
    keeper.torp_type = 3;
    ZorqShip::Data other = shipEntry(1, 3);
    other.torp_type = 4;
    addFleetOf(b, 1, {lost, keeper, other}, 0, 0);
    addFleetOf(b, 2, {beamShip(2, 4, 1)}, 90000, 0);
    targetEveryEnemy(b);
    LogVisualizer vis(b);
    b.init();
    b.playCycle();
    EXPECT_FALSE(b.ships[0]->status.alive);
    // 41 torpedoes of type 3 over the fleet's 3 ships: 13 each for the type-3 ship.
    EXPECT_EQ(b.ships[1]->status.torps_pending, 13);
    EXPECT_EQ(b.ships[2]->status.torps_pending, 0);
    EXPECT_EQ(b.players[0].num_live_ships, 2);
    EXPECT_EQ(b.players[0].strength, 200);
    b.playCycle();
    // Pending torpedoes come aboard one per tick: 13 pending and 0 aboard become 12 and 1.
    EXPECT_EQ(b.ships[1]->status.torps_pending, 12);
    EXPECT_EQ(b.ships[1]->status.torps, 1);
}

TEST_F(ZorqTickTest, FleetsApproachTheirEnemyAndSeparateFromNeighbours)
{
    ZorqBattle b;
    addFleetOf(b, 1, {beamShip(1, 1, 1)}, 0, 0, 75);
    addFleetOf(b, 2, {shipEntry(2, 2)}, 90000, 0, 0);
    // Two fleets of player 3 that are too close: 100 apart, standoff 3000 > 4 * 100.
    addFleetOf(b, 3, {shipEntry(3, 3)}, 0, 50000, 0);
    addFleetOf(b, 3, {shipEntry(3, 4)}, 100, 50000, 10);
    targetEveryEnemy(b);
    // Changes the slices that targetEveryEnemy made. Fleet 0 keeps its first target only, and the
    // two fleets of player 3 get none, so separation is the only thing that can move them.
    b.fleets[0]->data.num_attacks = 1;
    b.fleets[2]->data.num_attacks = 0;
    b.fleets[3]->data.num_attacks = 0;
    ZorqNullVisualizer vis(b);
    b.init();
    b.playCycle();
    EXPECT_EQ(b.fleets[0]->status.x, 75);
    EXPECT_EQ(b.fleets[0]->status.y, 0);
    // Speed 0 does not move even when pushed.
    EXPECT_EQ(b.fleets[2]->status.x, 0);
    // 100 + 0.75 * 100 * 10 / 100 = 107.5, away from the other fleet.
    EXPECT_EQ(b.fleets[3]->status.x, 108);
    EXPECT_EQ(b.fleets[3]->status.y, 50000);
}

TEST_F(ZorqTickTest, BattleWithoutFightersOrTorpedoesCountsOnlyTargetChanges)
{
    ZorqBattle b;
    addFleetOf(b, 1, {beamShip(1, 1, 3), beamShip(1, 2, 2)}, -20000, 0, 75);
    addFleetOf(b, 2, {beamShip(2, 3, 2), beamShip(2, 4, 4)}, 20000, 0, 75);
    targetEveryEnemy(b);
    ZorqNullVisualizer vis(b);
    b.init();
    int ticks = 0;
    while (!b.playCycle()) {
        // The limit turns a battle that never ends into a failure instead of a hang.
        ASSERT_LT(++ticks, 20000);
    }
    const std::string stats = str(battleStatistics());
    EXPECT_TRUE(stats.empty() || stats.rfind("Target change in flight: ", 0) == 0) << stats;
    // The first newline must be the last character, so the report has one line at most. An empty
    // report has no newline, hence npos.
    EXPECT_EQ(stats.find('\n'), stats.empty() ? std::string::npos : stats.size() - 1) << stats;
}

TEST_F(ZorqTickTest, FighterCountsStayInStepWithTheFightersInFlight)
{
    for (uint32_t variant = 1; variant <= 6; ++variant) {
        ZorqBattle b;
        // The first number alternates between 3 and 2 as variant runs from 1 to 6.
        zorqtest::buildStandardBattle(b, 2 + variant % 2, 6, variant);
        ZorqNullVisualizer vis(b);
        b.init();
        int ticks = 0;
        bool done = false;
        while (!done && ticks < 20000) {
            done = b.playCycle();
            ++ticks;
            for (const auto& s : b.ships) {
                // The count is compared after every tick, not just at the end, so a failure names
                // the tick in which the two went apart. Destroyed ships are left out.
                if (s->status.alive) {
                    ASSERT_EQ(s->status.ftrs_out, countAliveFighters(b, s.get()))
                        << "variant " << variant << " time " << b.time << " ship " << s->status.index;
                    ASSERT_GE(s->status.ftrs_in, 0);
                }
            }
        }
        EXPECT_TRUE(done) << "variant " << variant;
    }
}

TEST_F(ZorqTickTest, DogfightsDoNotDependOnWhereTheBattleIs)
{
    // Interception meets fighters through a cell index near the centre and tries every pair far
    // out, where cells would not be exact. Two-fleet battles play alike anywhere (every rule
    // works on coordinate differences), so a far copy must give the same events.
    int dogfights = 0;
    for (uint32_t variant = 1; variant <= 12; ++variant) {
        std::vector<std::string> logs[2];
        for (int far = 0; far < 2; ++far) {
            ZorqBattle b;
            zorqtest::buildStandardBattle(b, 2, 8, variant);
            for (auto& f : b.fleets) {
                // Both fleets move by the same amount before init, so their distance is unchanged.
                // The shift stays well within the 32-bit range, whose limit is about 2147 million.
                f->data.x += far ? 600000000 : 0;
                f->data.y -= far ? 600000000 : 0;
            }
            LogVisualizer vis(b);
            b.init();
            int ticks = 0;
            while (!b.playCycle()) {
                ASSERT_LT(++ticks, 20000);
            }
            logs[far] = vis.events;
        }
        // The logs can be equal only because events carry no absolute coordinates.
        ASSERT_EQ(logs[0], logs[1]) << "variant " << variant;
        for (const std::string& e : logs[0]) {
            dogfights += e.find(" intercept ") != std::string::npos ? 1 : 0;
        }
    }
    // Without a single interception the comparison above would pass without testing the cell
    // index, so at least one is required.
    EXPECT_GT(dogfights, 0);
}

TEST_F(ZorqTickTest, StatusTokenReplaysTheTicksThatFollowedIt)
{
    ZorqBattle b;
    zorqtest::buildStandardBattle(b, 3, 8, 2);
    LogVisualizer vis(b);
    b.init();

    std::vector<std::string> firstStates;
    // Null until time 120, which also serves as the switch for recording states.
    std::unique_ptr<ZorqStatusToken> token;
    std::size_t firstEvent = 0;
    while (b.time < 400) {
        if (b.time == 120) {
            // Taken before the tick of time 120 is played, together with the log position, so both
            // mark the same moment. Recording then covers the ticks of time 120 to 399, which
            // makes 280 states.
            token = std::make_unique<ZorqStatusToken>(b);
            firstEvent = vis.events.size();
        }
        ASSERT_FALSE(b.playCycle()) << "the battle must last beyond tick 400";
        if (token) {
            firstStates.push_back(zorqtest::dumpState(b));
        }
    }
    const std::vector<std::string> firstEvents(vis.events.begin() + firstEvent, vis.events.end());
    // Fighters, torpedoes and dogfights happened in the replayed range.
    const std::string joined = [&] {
        std::string all;
        for (const std::string& e : firstEvents) {
            all += e + "\n";
        }
        return all;
    }();
    EXPECT_NE(joined.find("launch fighter"), std::string::npos);
    EXPECT_NE(joined.find("launch torpedo"), std::string::npos);
    EXPECT_NE(joined.find("intercept"), std::string::npos);
    EXPECT_NE(joined.find("destroyed"), std::string::npos);

    token->restore(b);
    EXPECT_EQ(b.time, 120);
    // The log belongs to the visualizer and is not rolled back by the token, so it is emptied by
    // hand. firstEvents is a separate copy and survives this.
    vis.events.clear();
    std::vector<std::string> secondStates;
    while (b.time < 400) {
        b.playCycle();
        secondStates.push_back(zorqtest::dumpState(b));
    }
    // Equal events need the random seed restored too, since every later draw follows from it.
    EXPECT_EQ(vis.events, firstEvents);
    // Must stop the test on a mismatch, because the loop below indexes both vectors with the same
    // i.
    ASSERT_EQ(secondStates.size(), firstStates.size());
    for (std::size_t i = 0; i < firstStates.size(); ++i) {
        // States are dumped after each tick, so entry 0 belongs to time 121.
        ASSERT_EQ(secondStates[i], firstStates[i]) << "tick " << 121 + i;
    }
}

TEST_F(ZorqTickTest, StatusTokenNeedsABattleOfTheSameShape)
{
    ZorqBattle b;
    zorqtest::buildStandardBattle(b, 2, 3, 1);
    ZorqNullVisualizer vis(b);
    b.init();
    ZorqStatusToken token(b);
    // GoogleTest runs the block in a child process, so the exit does not end the test run. The
    // battles differ only in the third argument, 3 against 4, and the pattern is matched against
    // the error output, with its parentheses escaped for the regular expression.
    EXPECT_EXIT(
        {
            ZorqBattle other;
            zorqtest::buildStandardBattle(other, 2, 4, 1);
            token.restore(other);
        },
        ::testing::ExitedWithCode(1), "battle.ships.size\\(\\) == ships.size\\(\\)");
}
