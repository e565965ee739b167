// Tests of the simulation run: series digits and weights, fight rules, order keys, the host and
// Dravo runs, seed control and the Zorq hook.
#include "game/simrun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/gameconfig.h"
#include "game/hostconfig.h"
#include "game/hull.h"
#include "game/shiplist.h"
#include "game/simrules.h"
#include "game/vcrdb.h"
#include "game/vcrdravo.h"
#include "game/vcrplayer.h"
#include "tests/game/shiplist_helpers.h"
#include "util/random.h"

using shiplisttest::GameDir;
using testsupport::ShipListFixture;

namespace {

// Fixture for tests that touch the global ship list and the global config. Both outlive a single
// test, so SetUp loads them afresh and TearDown puts the default config back. Hull assignments are
// not part of that reset in TearDown; a test that makes them clears them itself.
class SimRunTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        // The ship list files must be in the game directory before loadShipList runs. The config
        // comes last, so a test starts from the defaults whatever ran before it.
        m_dir.write(ShipListFixture());
        loadShipList();
        setDefaultConfig();
    }
    void TearDown() override { setDefaultConfig(); }

    // Sets a global option from its text form. The value stays in force until the next
    // setDefaultConfig, which TearDown calls at the latest.
    static void setOption(const char* name, const char* value) { assignOption(findOption(name), value); }

   private:
    GameDir m_dir;
};

// Adds an armed ship that attacks by default: four beams of type 5, a crew of 100 and agg_Kill.
// The state's own addShip returns an index, which is turned into a reference here so that callers
// can go on adjusting the ship. The callers finish with that reference before they add another
// ship.
GSimShip& addShip(GSimState& state, int id, int owner, int agg = GSimShip::agg_Kill)
{
    GSimShip& s = state.getShip(state.addShip());
    s.setId(id);
    s.setOwner(owner);
    s.setAggressiveness(agg);
    s.setBeamType(5);
    s.setNumBeams(4);
    s.setCrew(100);
    return s;
}

// Gives access to the battles of a run as the classic database type and records a failure if the
// run produced something else. The reference points into the database that the result holds, so
// with a temporary result it may be used only within the same expression.
GClassicVcrDatabase& classic(const GSimBattleResult& result)
{
    GClassicVcrDatabase* db = dynamic_cast<GClassicVcrDatabase*>(result.battles.ptr());
    EXPECT_NE(nullptr, db);
    return *db;
}

// Runs one run of a copy of the setup; the copy is returned through `out` when given.
GSimBattleResult runOnce(const GSimState& setup, const GSimOptions& options, int32_t index = 0,
                         GSimState* out = nullptr)
{
    // The run changes owners, damage, ammo and counters, so it works on a copy. Tests can then run
    // one setup many times, with other options or another series index.
    GSimState copy(setup);
    GSimBattleResult result;
    // The index has to be in place before the run, because the run's controlled choices are digits
    // taken from it.
    result.init(index);
    ProgressMonitor monitor;
    runSimulation(copy, options, result, monitor);
    if (out != nullptr) {
        // Hands over the state as the run left it, which is how tests see damage, losses and
        // counters. The setup itself stays as it was.
        out->swap(copy);
    }
    return result;
}

/*
 *  GSimBattleResult
 */

TEST(SimBattleResult, InitDigitsAndRescale)
{
    // A series starts with a length of 110, one run per seed, and a weight of 1 out of 1. Every
    // n-way choice then multiplies the length by n, so the index works like a number with mixed
    // digit bases: 1234 yields the digits 1, 2 and 1 below.
    GSimBattleResult r;
    r.init(1234);
    EXPECT_EQ(1, r.this_battle_weight);
    EXPECT_EQ(1, r.total_battle_weight);
    EXPECT_EQ(110, r.series_length);
    EXPECT_EQ(1234, r.series_index);
    EXPECT_EQ(nullptr, r.battles.ptr());

    // (index / length) % n, then the length grows.
    EXPECT_EQ(1, r.getSeriesDigit(2));  // 1234 / 110 = 11
    EXPECT_EQ(220, r.series_length);
    // 5 % 3 gives the digit 2, and the length becomes 220 x 3 = 660 for the next choice.
    EXPECT_EQ(2, r.getSeriesDigit(3));  // 1234 / 220 = 5
    EXPECT_EQ(660, r.series_length);
    EXPECT_EQ(1, r.getSeriesDigit(2));  // 1234 / 660 = 1
    EXPECT_EQ(1320, r.series_length);

    // Numerator and denominator are multiplied separately: 1 x 59 out of 1 x 100.
    r.multiplyWeight(59, 100);
    EXPECT_EQ(59, r.this_battle_weight);
    EXPECT_EQ(100, r.total_battle_weight);
    // Rescaling keeps the ratio and changes the total: 59 x 10000 / 100 = 5900.
    r.rescale(10000);
    EXPECT_EQ(5900, r.this_battle_weight);
    EXPECT_EQ(10000, r.total_battle_weight);
    // 5900 x 3 / 10000 is 1.77, which is cut to 1. Rescaling to a small total therefore loses
    // precision.
    r.rescale(3);  // integer arithmetic
    EXPECT_EQ(1, r.this_battle_weight);
    EXPECT_EQ(3, r.total_battle_weight);
}

// Follows the series length up to the limit of a signed 64-bit number, using the largest 32-bit
// index. The length must stop growing there without wrapping, and later choices must not divide by
// it.
TEST(SimBattleResult, LongSeriesNeitherWrapNorDivideByZero)
{
    GSimBattleResult r;
    // 2147483647 / 110 is 19522578, a number of 25 binary digits, so the first 25 choices read
    // real digits and the remaining ones in the loop read 0.
    const int32_t index = 2147483647;
    r.init(index);
    int64_t length = 110;
    int k = 0;
    // 110 x 2^56 still fits in 64 bits; every digit is the binary digit of index / 110.
    for (; k < 56; ++k) {
        EXPECT_EQ(int((index / length) % 2), r.getSeriesDigit(2)) << k;
        length *= 2;
        // Stops at the first wrong length, since the digits expected afterwards are worked out
        // from it.
        ASSERT_EQ(length, r.series_length) << k;
    }
    // 110 is more than 64 = 2^6, so 110 x 2^56 must lie above 2^62. This shows that the loop
    // really came close to the limit.
    EXPECT_GT(r.series_length, int64_t(1) << 62);
    // The next factor does not fit: no series end, and every later choice is 0.
    EXPECT_EQ(0, r.getSeriesDigit(2));
    // A length of 0 marks a series without an end. It has to stay 0 whatever the number of
    // alternatives, so getSeriesDigit must test for it before dividing.
    EXPECT_EQ(0, r.series_length);
    for (int n : {2, 3, 7}) {
        EXPECT_EQ(0, r.getSeriesDigit(n));
        EXPECT_EQ(0, r.series_length);
    }
}

// Multiplies twelve weights of 59 or 41 out of 100. The exact total would be 100^12 = 10^24, far
// beyond 64 bits, so the ratio must survive although the total stops growing.
TEST(SimBattleResult, WeightsOfManyChoicesKeepTheirRatio)
{
    GSimBattleResult r;
    r.init(0);
    double p = 1.0;
    for (int i = 0; i < 12; ++i) {
        const int64_t w = i % 2 == 0 ? 59 : 41;
        r.multiplyWeight(w, 100);
        p *= w / 100.0;
        ASSERT_GT(r.total_battle_weight, 0) << i;
        ASSERT_GE(r.this_battle_weight, 0) << i;
        // The tolerance is relative to p, because p shrinks to about 0.0002 after twelve choices
        // and a fixed tolerance would soon say little.
        EXPECT_NEAR(p, double(r.this_battle_weight) / double(r.total_battle_weight), p * 1e-9) << i;
    }
    // Nine choices of 100 fit; later ones only scale the weight.
    EXPECT_EQ(int64_t(1000000000000000000), r.total_battle_weight);

    // Rescaling large totals does not overflow either.
    GSimBattleResult s;
    s.init(0);
    for (int i = 0; i < 9; ++i) {
        // Nine choices bring the total to 100^9 = 10^18 and the weight to 50^9 = 1953125000000000.
        s.multiplyWeight(50, 100);
    }
    s.rescale(int64_t(4) * 1000000000000000000);
    // The total grows by a factor of four, and so must the weight. Multiplying weight and new
    // total directly would give about 7.8 x 10^33, which no 64-bit number can hold.
    EXPECT_EQ(int64_t(4) * 1953125000000000, s.this_battle_weight);
}

/*
 *  Fight rules
 */

struct AttackCase {
    const char* what;
    // Changes the baseline of the test loop: ship a of player 3 and ship b of player 4, both set
    // to agg_Kill, under the default config. A case that changes nothing tests that baseline.
    std::function<void(GSimShip& a, GSimShip& b, GSimOptions& o)> setup;
    // Covers one direction, a attacking b. Whether b would attack a is not asked here.
    bool aAttacksB;
};

// Runs canAttack over a table in which a case differs from an attacking baseline by little more
// than the condition it names, so a failure points at one rule.
TEST_F(SimRunTest, CanAttack)
{
    using S = GSimShip;
    const AttackCase cases[] = {
        {"kill attacks without an enemy relation", [](S&, S&, GSimOptions&) {}, true},
        {"passive never attacks", [](S& a, S&, GSimOptions&) { a.setAggressiveness(S::agg_Passive); }, false},
        {"no fuel never attacks", [](S& a, S&, GSimOptions&) { a.setAggressiveness(S::agg_NoFuel); }, false},
        {"primary enemy is the target's owner", [](S& a, S&, GSimOptions&) { a.setAggressiveness(4); }, true},
        {"primary enemy is somebody else", [](S& a, S&, GSimOptions&) { a.setAggressiveness(5); }, false},
        {"somebody else, but the target's owner is an enemy",
         [](S& a, S&, GSimOptions& o) {
             // A positive aggressiveness is a player number, the primary enemy. 5 is not b's
             // owner, so an attack now depends on the enemy relation alone.
             a.setAggressiveness(5);
             // The first argument is the player who holds the enmity, the second its target:
             // player 3 regards player 4 as an enemy. The next case sets the reverse pair and
             // expects no attack.
             o.enemies().set(3, 4, true);
         },
         true},
        {"the enmity of the other side does not count",
         [](S& a, S&, GSimOptions& o) {
             a.setAggressiveness(5);
             o.enemies().set(4, 3, true);
         },
         false},
        {"allies do not attack", [](S&, S&, GSimOptions& o) { o.alliances().set(3, 4, true); }, false},
        {"same owner", [](S&, S& b, GSimOptions&) { b.setOwner(3); }, false},
        {"destroyed target", [](S&, S& b, GSimOptions&) { b.setOwner(0); }, false},
        {"disabled attacker", [](S& a, S&, GSimOptions&) { a.setFlags(GSimObject::fl_Disabled); }, false},
        {"disabled target", [](S&, S& b, GSimOptions&) { b.setFlags(GSimObject::fl_Disabled); }, false},
        {"cloaked attacker while cloaked ships may attack",
         [](S& a, S&, GSimOptions&) { a.setFlags(GSimObject::fl_Cloaked); }, true},
        {"cloaked attacker while they may not",
         [](S& a, S&, GSimOptions&) {
             a.setFlags(GSimObject::fl_Cloaked);
             // The config is global, so a case can change it without having it passed in. The loop
             // restores the defaults before the next case.
             config.AllowCloakedShipsAttack = 0;
         },
         false},
        {"cloaked target", [](S&, S& b, GSimOptions&) { b.setFlags(GSimObject::fl_Cloaked); }, false},
        {"target without fuel", [](S&, S& b, GSimOptions&) { b.setAggressiveness(S::agg_NoFuel); }, false},
        {"passive target", [](S&, S& b, GSimOptions&) { b.setAggressiveness(S::agg_Passive); }, true},
        {"equal codes abc keep them apart",
         [](S& a, S& b, GSimOptions&) {
             // Two ships with the same friendly code leave each other alone, even when set to
             // kill. One differing character, as in the next case, is enough to lift this.
             a.setFriendlyCode("abc");
             b.setFriendlyCode("abc");
         },
         false},
        {"different codes",
         [](S& a, S& b, GSimOptions&) {
             a.setFriendlyCode("abc");
             b.setFriendlyCode("abd");
         },
         true},
        {"equal codes NTP do not",
         [](S& a, S& b, GSimOptions&) {
             a.setFriendlyCode("NTP");
             b.setFriendlyCode("NTP");
         },
         true},
        {"nor mkt",
         [](S& a, S& b, GSimOptions&) {
             a.setFriendlyCode("mkt");
             b.setFriendlyCode("mkt");
         },
         true},
        {"nor lfm",
         [](S& a, S& b, GSimOptions&) {
             a.setFriendlyCode("lfm");
             b.setFriendlyCode("lfm");
         },
         true},
        {"nor ???", [](S&, S&, GSimOptions&) {}, true},
        {"but ntp in lower case does",
         [](S& a, S& b, GSimOptions&) {
             // The exception for NTP depends on upper case. In lower case it is an ordinary code,
             // and a match keeps the ships apart.
             a.setFriendlyCode("ntp");
             b.setFriendlyCode("ntp");
         },
         false},
    };
    for (const AttackCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes config changes of the previous case. Ships and options need no such step, as they
        // are created anew in the loop.
        setDefaultConfig();
        GSimShip a, b;
        a.setOwner(3);
        b.setOwner(4);
        a.setAggressiveness(GSimShip::agg_Kill);
        b.setAggressiveness(GSimShip::agg_Kill);
        GSimOptions o;
        // Applied after the baseline, so that a case can override owners and aggressiveness.
        c.setup(a, b, o);
        EXPECT_EQ(c.aAttacksB, canAttack(a, b, o));
    }
}

// One row for a ship and a planet. Here the expected value covers both directions: a fight takes
// place if either the ship attacks or the planet does.
struct PlanetRuleCase {
    const char* what;
    std::function<void(GSimShip& s, GSimPlanet& p, GSimOptions& o)> setup;
    bool fight;
};

TEST_F(SimRunTest, CanFightPlanet)
{
    using S = GSimShip;
    using P = GSimPlanet;
    using O = GSimOptions;
    // Gives the planet the code that makes it attack. The cases using it mostly make the ship
    // passive or fuelless, so that a fight can come only from the planet's side.
    auto nuk = [](P& p) { p.setFriendlyCode("NUK"); };
    const PlanetRuleCase cases[] = {
        {"a killer attacks", [](S&, P&, O&) {}, true},
        {"a passive ship does not", [](S& s, P&, O&) { s.setAggressiveness(S::agg_Passive); }, false},
        {"primary enemy the planet's owner", [](S& s, P&, O&) { s.setAggressiveness(4); }, true},
        {"primary enemy another player", [](S& s, P&, O&) { s.setAggressiveness(6); }, false},
        {"primary enemy another player, planet owner an enemy",
         [](S& s, P&, O& o) {
             s.setAggressiveness(6);
             o.enemies().set(3, 4, true);
         },
         true},
        {"allied", [](S&, P&, O& o) { o.alliances().set(3, 4, true); }, false},
        {"same owner", [](S&, P& p, O&) { p.setOwner(3); }, false},
        {"disabled planet", [](S&, P& p, O&) { p.setFlags(GSimObject::fl_Disabled); }, false},
        {"cloaked ship", [](S& s, P&, O&) { s.setFlags(GSimObject::fl_Cloaked); }, false},
        {"equal codes abc",
         [](S& s, P& p, O&) {
             s.setFriendlyCode("abc");
             p.setFriendlyCode("abc");
         },
         false},
        {"equal codes ATT do not keep apart",
         [](S& s, P& p, O&) {
             // The ship is set to kill and the planet carries an attack code. Equal ATT codes do
             // not count as an agreement the way equal abc codes do.
             s.setFriendlyCode("ATT");
             p.setFriendlyCode("ATT");
         },
         true},
        {"NUK attacks a passive ship",
         [nuk](S& s, P& p, O&) {
             s.setAggressiveness(S::agg_Passive);
             nuk(p);
         },
         true},
        {"NUK attacks a ship without fuel",
         [nuk](S& s, P& p, O&) {
             s.setAggressiveness(S::agg_NoFuel);
             // Owner 5 keeps the exemption for race 3 out of this case. The baseline ship has two
             // beams, and a later case shows that race 3 is spared with beams and without fuel.
             s.setOwner(5);
             nuk(p);
         },
         true},
        {"ATT spares ships without fuel",
         [](S& s, P& p, O&) {
             // This is where ATT and NUK differ: NUK also attacks a ship without fuel, ATT needs a
             // target that has some.
             s.setAggressiveness(S::agg_NoFuel);
             p.setFriendlyCode("ATT");
         },
         false},
        {"ATT attacks a passive ship with fuel",
         [](S& s, P& p, O&) {
             s.setAggressiveness(S::agg_Passive);
             p.setFriendlyCode("ATT");
         },
         true},
        {"NUK spares its allies",
         [nuk](S& s, P& p, O& o) {
             s.setAggressiveness(S::agg_Passive);
             nuk(p);
             // The alliance is the one offered by the planet's owner, player 4, to player 3,
             // because the planet is the attacker. The earlier allied case sets the pair the other
             // way round for an attacking ship.
             o.alliances().set(4, 3, true);
         },
         false},
        {"rebels are safe",
         [nuk](S& s, P& p, O&) {
             s.setAggressiveness(S::agg_Passive);
             s.setOwner(10);
             nuk(p);
         },
         false},
        {"unless planets attack rebels",
         [nuk](S& s, P& p, O&) {
             s.setAggressiveness(S::agg_Passive);
             s.setOwner(10);
             nuk(p);
             // Lifts the exemption for owner 10; everything else equals the previous case.
             config.PlanetsAttackRebels = 1;
         },
         true},
        {"klingons are safe",
         [nuk](S& s, P& p, O&) {
             s.setAggressiveness(S::agg_Passive);
             s.setOwner(5);
             // PlayerRace is indexed from zero, so entry 4 belongs to player 5. The exemption goes
             // by race: player 5 is spared here because it plays race 4.
             config.PlayerRace[4] = 4;
             nuk(p);
         },
         false},
        {"race 3 without fuel but with beams is safe",
         [nuk](S& s, P& p, O&) {
             s.setAggressiveness(S::agg_NoFuel);
             s.setOwner(5);
             config.PlayerRace[4] = 3;
             nuk(p);
         },
         false},
        {"race 3 without fuel and without beams is not",
         [nuk](S& s, P& p, O&) {
             s.setAggressiveness(S::agg_NoFuel);
             s.setOwner(5);
             // The exemption of race 3 without fuel depends on having beams, so removing the
             // baseline's two beams makes the ship a target again.
             s.setNumBeams(0);
             config.PlayerRace[4] = 3;
             nuk(p);
         },
         true},
        {"a hull with function 11 for its owner is safe",
         [nuk](S& s, P& p, O&) {
             s.setAggressiveness(S::agg_Passive);
             s.setHullType(6);
             // The player mask uses the player number itself as the bit: 1 << 3 is player 3, the
             // ship's owner. This differs from PlayerRace, which is indexed by the number minus
             // one.
             getHull(6).setHullAssignment(11, 1 << 3, true);
             nuk(p);
         },
         false},
        {"not when imperial assault is off",
         [nuk](S& s, P& p, O&) {
             s.setAggressiveness(S::agg_Passive);
             s.setHullType(6);
             getHull(6).setHullAssignment(11, 1 << 3, true);
             // The protection needs both the hull function and this option. The assignment stays
             // in place here and no longer helps.
             config.AllowImperialAssault = 0;
             nuk(p);
         },
         true},
        {"nor for another owner",
         [nuk](S& s, P& p, O&) {
             s.setAggressiveness(S::agg_Passive);
             s.setHullType(6);
             // Bit 5 gives the function to player 5, while the ship belongs to player 3.
             getHull(6).setHullAssignment(11, 1 << 5, true);
             nuk(p);
         },
         true},
    };
    for (const PlanetRuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        setDefaultConfig();
        // Assignments live in the global hull list, which the cases clear separately from the
        // config. Otherwise an assignment for player 3 would still protect the ship in the
        // following case.
        getHull(6).clearAssignments();
        GSimShip s;
        s.setOwner(3);
        s.setAggressiveness(GSimShip::agg_Kill);
        s.setNumBeams(2);
        s.setBeamType(3);
        GSimPlanet p;
        p.setOwner(4);
        GSimOptions o;
        c.setup(s, p, o);
        EXPECT_EQ(c.fight, canFightPlanet(s, p, o));
        EXPECT_EQ(c.fight, canFight(s, p, o));
        // canFight must give the same answer for both argument orders and agree with
        // canFightPlanet, which takes the ship first.
        EXPECT_EQ(c.fight, canFight(p, s, o));
    }
    // Keeps the last case's assignment from reaching other tests that use hull 6.
    getHull(6).clearAssignments();
}

TEST_F(SimRunTest, CanFightEitherWayAndNeverTwoPlanets)
{
    GSimOptions o;
    GSimShip a, b;
    a.setOwner(3);
    b.setOwner(4);
    a.setAggressiveness(GSimShip::agg_Passive);
    b.setAggressiveness(GSimShip::agg_Passive);
    EXPECT_FALSE(canFight(a, b, o));
    b.setAggressiveness(GSimShip::agg_Kill);
    // Attacking is one-sided while fighting is mutual. Passive a does not attack, yet the pair
    // fights in either argument order because b does.
    EXPECT_FALSE(canAttack(a, b, o));
    EXPECT_TRUE(canFight(a, b, o));
    EXPECT_TRUE(canFight(b, a, o));

    GSimPlanet p, q;
    p.setOwner(3);
    q.setOwner(4);
    // NUK is the code with which a planet attacks ships. Even when both planets carry it, there is
    // no fight between them.
    p.setFriendlyCode("NUK");
    q.setFriendlyCode("NUK");
    EXPECT_FALSE(canFight(p, q, o));
}

/*
 *  Order keys
 */

TEST_F(SimRunTest, OrderKeys)
{
    // Expected keys for both orders. The weapons flag matters to the Dravo key, the aggressiveness
    // to the host key.
    struct Row {
        const char* code;
        int agg;
        bool weapons;
        int host, dravo;
    };
    // A three-digit code is its own key, but the host order treats 000 like a code without a
    // number. Other codes give 1000 or 1015 in host order, depending on aggressiveness, and 1000
    // with weapons or 1002 without in Dravo order. "12" has too few digits to count as a number.
    const Row rows[] = {
        {"123", -1, true, 123, 123},    {"000", -1, true, 1000, 0},    {"000", 0, true, 1015, 0},
        {"999", 0, true, 999, 999},     {"abc", -1, true, 1000, 1000}, {"abc", 0, true, 1015, 1000},
        {"abc", 13, false, 1015, 1002}, {"abc", 5, false, 1000, 1002}, {"12", -1, true, 1000, 1000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.code) + " agg " + std::to_string(r.agg));
        GSimShip s;
        s.setFriendlyCode(r.code);
        s.setAggressiveness(r.agg);
        if (r.weapons) {
            // A single fighter bay is enough to make the ship count as armed.
            s.setNumBays(1);
        }
        EXPECT_EQ(r.host, getHostOrderKey(s));
        EXPECT_EQ(r.dravo, getDravoOrderKey(s));
    }

    GSimPlanet p;
    p.setFriendlyCode("NUK");
    EXPECT_EQ(0, getDravoOrderKey(p));
    p.setFriendlyCode("ATT");
    EXPECT_EQ(0, getDravoOrderKey(p));
    // With planet attacks switched off, ATT loses its special key 0 and the planet falls back to
    // the ordinary key 1001.
    config.AllowPlanetAttacks = 0;
    EXPECT_EQ(1001, getDravoOrderKey(p));
    // A planet without defense meets later: 1003 instead of 1001.
    p.setDefense(0);
    EXPECT_EQ(1003, getDravoOrderKey(p));
    // A numeric code takes precedence over the defense, which is still 0 here. The leading zero
    // does not matter: 042 gives 42.
    p.setFriendlyCode("042");
    EXPECT_EQ(42, getDravoOrderKey(p));
}

TEST_F(SimRunTest, MeetingOrder)
{
    GSimState st;
    // Ids are added out of order, so that a sort which merely kept the insertion order would fail.
    addShip(st, 5, 3).setFriendlyCode("500");
    addShip(st, 2, 4).setFriendlyCode("100");
    addShip(st, 9, 5).setFriendlyCode("100");
    addShip(st, 1, 6).setFriendlyCode("xyz");
    addShip(st, 7, 7).setFriendlyCode("xyz");
    // The argument is an index, not an id: this is ship 7. Being passive, it gets the host key
    // 1015 and falls behind ship 1 with 1000.
    st.getShip(4).setAggressiveness(GSimShip::agg_Passive);

    std::vector<GSimShip*> ships;
    for (int i = 0; i < st.getNumShips(); ++i) {
        ships.push_back(&st.getShip(i));
    }
    sortByHostOrder(ships);
    std::vector<int> ids;
    for (GSimShip* s : ships) {
        ids.push_back(s->getId());
    }
    // Keys 100, 100, 500, 1000 and 1015. Ships 2 and 9 share the key 100 and are put in order by
    // id.
    EXPECT_EQ((std::vector<int>{2, 9, 5, 1, 7}), ids);

    st.addPlanet();
    st.getPlanet().setId(1);
    st.getPlanet().setFriendlyCode("xyz");
    std::vector<GSimObject*> units;
    for (int i = 0; i < st.getNumShips(); ++i) {
        units.push_back(&st.getShip(i));
    }
    // The planet starts at the front although it belongs at the end, so the sort has to move it.
    units.insert(units.begin(), &st.getPlanet());
    sortByDravoOrder(units);
    std::vector<std::string> order;
    for (GSimObject* u : units) {
        order.push_back((u->asPlanet() != nullptr ? "p" : "s") + std::to_string(u->getId()));
    }
    // Equal keys 1000 (armed ships) of ids 1 and 7, then the planet (1001).
    EXPECT_EQ((std::vector<std::string>{"s2", "s9", "s5", "s1", "s7", "p1"}), order);

    // Equal key and id: the ship before the planet.
    st.getPlanet().setFriendlyCode("100");
    // The planet now ties with ship 2 in both key 100 and id 2. It still precedes ship 9, which
    // has the same key but a higher id.
    st.getPlanet().setId(2);
    sortByDravoOrder(units);
    ASSERT_NE(nullptr, units[0]->asShip());
    EXPECT_EQ(2, units[0]->getId());
    EXPECT_NE(nullptr, units[1]->asPlanet());
}

/*
 *  Runs
 */

TEST_F(SimRunTest, PassiveShipsNeverFightAKillerAlwaysDoes)
{
    for (int alg : {GSimOptions::alg_Host, GSimOptions::alg_Dravo3}) {
        SCOPED_TRACE(alg);
        GSimOptions o;
        o.setAlgorithm(alg);
        GSimState st;
        addShip(st, 1, 3, GSimShip::agg_Passive);
        addShip(st, 2, 4, GSimShip::agg_Passive);
        GSimBattleResult r = runOnce(st, o);
        EXPECT_EQ(0, classic(r).getNumBattles());
        // A run without battles still delivers a database, and its type follows the chosen
        // algorithm.
        EXPECT_EQ(alg == GSimOptions::alg_Host ? vcrtype_Host : vcrtype_Dravo3, classic(r).getType());

        // Index 1 is the ship with id 2. One willing side is enough to start a fight.
        st.getShip(1).setAggressiveness(GSimShip::agg_Kill);
        r = runOnce(st, o);
        ASSERT_GE(classic(r).getNumBattles(), 1);
        // The unit later in meeting order meets the earlier one: in host order the killer
        // (key 1000) comes before the passive ship (1015); in Dravo order both are armed (1000)
        // and go by id.
        EXPECT_EQ(alg == GSimOptions::alg_Host ? 1 : 2, classic(r).getEntry(0)->getRecord().object[0].id);
    }
}

TEST_F(SimRunTest, EqualFriendlyCodesKeepEnemiesApartUnlessNTP)
{
    GSimOptions o;
    o.setAlgorithm(GSimOptions::alg_Host);
    GSimState st;
    addShip(st, 1, 3).setFriendlyCode("abc");
    addShip(st, 2, 4).setFriendlyCode("abc");
    EXPECT_EQ(0, classic(runOnce(st, o)).getNumBattles());
    // The same setup fights once both codes are NTP, so the matching code alone kept the ships
    // apart in the first run.
    st.getShip(0).setFriendlyCode("NTP");
    st.getShip(1).setFriendlyCode("NTP");
    EXPECT_GE(classic(runOnce(st, o)).getNumBattles(), 1);
}

TEST_F(SimRunTest, OnlyOneBattleEndsTheRunAfterTheFirstBattle)
{
    for (int alg : {GSimOptions::alg_Host, GSimOptions::alg_Dravo4}) {
        SCOPED_TRACE(alg);
        GSimOptions o;
        o.setAlgorithm(alg);
        GSimState st;
        // The first pair in meeting order does not fight; the next ones do.
        addShip(st, 1, 3, GSimShip::agg_Passive).setFriendlyCode("001");
        // The numeric codes fix the meeting order and, being different, do not act as matching
        // friendly codes.
        addShip(st, 2, 4, GSimShip::agg_Passive).setFriendlyCode("002");
        addShip(st, 3, 5).setFriendlyCode("003");
        st.addPlanet();
        st.getPlanet().setOwner(6);
        st.getPlanet().setFriendlyCode("NUK");
        const int all = classic(runOnce(st, o)).getNumBattles();
        // Makes sure that there is more than one battle to cut off. Otherwise the check with
        // onlyOneBattle would prove nothing.
        EXPECT_GT(all, 1);
        o.setOnlyOneBattle(true);
        EXPECT_EQ(1, classic(runOnce(st, o)).getNumBattles());
    }
}

// Dravo 4 fights honour the experience levels that the setup offers: the run's database carries
// the capability word, so the fight is played with the level, and a sample replays the same way.
TEST_F(SimRunTest, DravoFourFightsHonourExperienceLevels)
{
    // Experience is enabled by the config, not by the ship alone. TearDown resets the option.
    setOption("NumExperienceLevels", "4");
    GSimOptions o;
    o.setAlgorithm(GSimOptions::alg_Dravo4);
    GSimState st;
    addShip(st, 1, 3).setExperienceLevel(2);
    addShip(st, 2, 4);
    GSimBattleResult r = runOnce(st, o);
    GClassicVcrDatabase& db = classic(r);
    EXPECT_EQ(vcrtype_Dravo4, db.getType());
    EXPECT_EQ(vcrcap_CrewOnlyWeapons | vcrcap_Experience, db.getCapabilities());
    ASSERT_GT(db.getNumBattles(), 0);
    const GVcrEntry& e = *db.getEntry(0);
    EXPECT_NE(-1, e.getResult());
    // The ship may be on either side of the record, so it is found by its id before its level is
    // read.
    const int level = e.getRecord().object[0].id == 1 ? e.getRecord().object[0].experience
                                                       : e.getRecord().object[1].experience;
    EXPECT_EQ(2, level);

    // Dravo 3 has no experience: its database carries no word.
    o.setAlgorithm(GSimOptions::alg_Dravo3);
    EXPECT_EQ(0, classic(runOnce(st, o)).getCapabilities());
}

TEST_F(SimRunTest, MonitorCountsAttemptedPairs)
{
    // Receives the monitor's step signal and counts how often it is raised.
    struct Counter {
        int n = 0;
        void step() { ++n; }
    };
    for (int alg : {GSimOptions::alg_Host, GSimOptions::alg_Dravo2}) {
        SCOPED_TRACE(alg);
        GSimOptions o;
        o.setAlgorithm(alg);
        GSimState st;
        addShip(st, 1, 3, GSimShip::agg_Passive);
        addShip(st, 2, 4, GSimShip::agg_Passive);
        addShip(st, 3, 5).setFlags(GSimObject::fl_Disabled);
        st.addPlanet();
        st.getPlanet().setOwner(6);
        Counter c;
        ProgressMonitor monitor;
        SignalConnection conn;
        conn = monitor.sig_step.add(&c, &Counter::step);
        // Calls runSimulation directly, because runOnce uses a monitor of its own to which nothing
        // could be connected.
        GSimState copy(st);
        GSimBattleResult r;
        runSimulation(copy, o, r, monitor);
        // Host: 2 x 1 ship pairs and 2 ship-planet attempts; Dravo: 3 x 2 unit pairs. The
        // disabled ship takes no part.
        EXPECT_EQ(alg == GSimOptions::alg_Host ? 4 : 6, c.n);
        // Steps are counted for pairs that are tried, not for battles: the counter moved although
        // nobody fought.
        EXPECT_EQ(0, classic(r).getNumBattles());
    }
}

TEST_F(SimRunTest, RunCountersStartAfresh)
{
    GSimOptions o;
    o.setAlgorithm(GSimOptions::alg_Host);
    GSimState st;
    GSimShip& a = addShip(st, 1, 3);
    a.setNumLaunchers(4);
    a.setTorpedoType(6);
    a.setAmmo(20);
    // Leftovers of an imaginary earlier run. If the run did not clear them, its own hits and
    // fights would be added on top of 99.
    a.setTorpedoHits(99);
    a.setNumFights(99);
    // The large mass and, below, the crew of 3000 make the passive target hard to finish off.
    addShip(st, 2, 4, GSimShip::agg_Passive).setMass(3000);
    st.getShip(1).setCrew(3000);
    GSimState out;
    runOnce(st, o, 0, &out);
    // Two fights (the pair meets from both sides while both survive) or one.
    EXPECT_GE(out.getShip(0).getNumFights(), 1);
    EXPECT_LE(out.getShip(0).getNumFights(), 2);
    // With 20 torpedoes aboard there can be at most 20 hits, so a value of 99 or more would mean
    // that the old count was kept.
    EXPECT_LT(out.getShip(0).getTorpedoHits(), 99);
    // There are just two units, so a fight counts for both ships alike.
    EXPECT_EQ(out.getShip(0).getNumFights(), out.getShip(1).getNumFights());
}

TEST_F(SimRunTest, HostRunFightsThePlanetAfterTheShips)
{
    GSimOptions o;
    o.setAlgorithm(GSimOptions::alg_Host);
    GSimState st;
    // Passive and without beams, this ship starts no fight. It is the target of ship 2 and of the
    // planet.
    addShip(st, 1, 3, GSimShip::agg_Passive).setNumBeams(0);
    addShip(st, 2, 6);
    // Ship 2, owned by player 6, has player 3 as its primary enemy. It therefore goes for ship 1
    // and does not itself attack the planet of player 5.
    st.getShip(1).setAggressiveness(3);
    st.addPlanet();
    st.getPlanet().setOwner(5);
    st.getPlanet().setFriendlyCode("NUK");
    st.getPlanet().setDefense(5);
    // Seed control is off, so the global random state decides the fights. Fixing it makes the
    // outcome repeatable.
    setRandomState(3);
    GSimBattleResult r = runOnce(st, o);
    GClassicVcrDatabase& db = classic(r);
    ASSERT_GE(db.getNumBattles(), 2);
    // Battle type 0 is a fight between ships, 1 a fight with a planet. After the opening ship
    // fight, the rest must all be of type 1.
    EXPECT_EQ(0, db.getEntry(0)->getRecord().battleType);
    for (int i = 1; i < db.getNumBattles(); ++i) {
        EXPECT_EQ(1, db.getEntry(i)->getRecord().battleType) << i;
    }
}

TEST_F(SimRunTest, DravoRunStartsAndEndsThePlanetsTurn)
{
    GSimOptions o;
    o.setAlgorithm(GSimOptions::alg_Dravo3);

    // No fight: the planet is repaired first and keeps everything.
    GSimState st;
    st.addPlanet();
    GSimPlanet& p = st.getPlanet();
    p.setOwner(5);
    // Damage 40 and shield 10 must not carry over into the run; the planet is expected to come out
    // with 0 and 100.
    p.setDamage(40);
    p.setShield(10);
    p.setDefense(60);
    p.setBaseDefense(50);
    p.setBeamTech(8);
    p.setTorpedoTech(7);
    GSimState out;
    runOnce(st, o, 0, &out);
    EXPECT_EQ(0, out.getPlanet().getDamage());
    EXPECT_EQ(100, out.getPlanet().getShield());
    EXPECT_EQ(60, out.getPlanet().getDefense());
    EXPECT_EQ(50, out.getPlanet().getBaseDefense());
    // Without damage nothing is scaled down, so the defenses of 60 and 50 and the tech level 8
    // come back unchanged.
    EXPECT_EQ(8, out.getPlanet().getBeamTech());

    // A fight: what the planet keeps follows its damage at the end.
    p.setBaseFighters(20);
    // p still refers to the setup, which the first run did not change. The planet thus enters the
    // second run with damage 40 again and is repaired again.
    p.setFriendlyCode("NUK");
    GSimShip& s = addShip(st, 1, 3);
    // Strong beams and a mass of 3000 are there to make sure that the planet takes damage, which
    // the checks below need.
    s.setNumBeams(10);
    s.setBeamType(10);
    s.setMass(3000);
    s.setCrew(3000);
    setRandomState(77);
    GSimBattleResult r = runOnce(st, o, 0, &out);
    GClassicVcrDatabase& db = classic(r);
    ASSERT_EQ(1, db.getNumBattles());
    const GVcrEntry& e = *db.getEntry(0);
    // In a fight with a planet the ship is object 0 and the planet object 1. The fighter counts
    // below use the same index.
    const int damage = e.getResultRecord().object[1].damage;
    ASSERT_GT(damage, 0);
    // Fighters lost beyond the starbase's 20 came out of the defense first.
    const int shortfall = std::max(0, e.getRecord().fighters[1] - e.getResultRecord().fighters[1] - 20);
    const GSimPlanet& q = out.getPlanet();
    EXPECT_EQ(damage, q.getDamage());
    // What is left is proportional to the undamaged part, rounded down. With damage 30 and no
    // shortfall, 70 x 60 / 100 leaves a defense of 42.
    EXPECT_EQ((100 - damage) * (60 - shortfall) / 100, q.getDefense());
    if (damage < 100) {
        EXPECT_EQ((100 - damage) * 50 / 100, q.getBaseDefense());
        // The tech level is capped at one level per ten percent left, but not below 1. Damage 30
        // turns level 8 into 7, and damage 95 gives 5 / 10 = 0, which is raised to 1.
        EXPECT_EQ(std::max(1, std::min(8, (100 - damage) / 10)), q.getBeamTech());
        EXPECT_EQ(std::max(1, std::min(7, (100 - damage) / 10)), q.getTorpedoTech());
    } else {
        // The lower limit of 1 no longer applies to a planet with full damage: its tech level
        // drops to 0.
        EXPECT_EQ(0, q.getBeamTech());
    }
}

TEST_F(SimRunTest, SeedControlCoversEverySeedWithBothSideOrders)
{
    for (int alg : {GSimOptions::alg_Host, GSimOptions::alg_Dravo3}) {
        SCOPED_TRACE(alg);
        GSimOptions o;
        o.setAlgorithm(alg);
        o.setSeedControl(true);
        o.setRandomLeftRight(true);
        // One battle per run leaves two choices, the seed and the side order, and so a series of
        // 110 x 2 = 220 runs.
        o.setOnlyOneBattle(true);
        GSimState st;
        addShip(st, 1, 3);
        addShip(st, 2, 4);
        // Pairs of seed and left-hand ship. Duplicates collapse in the set, so 220 entries after
        // 220 runs mean that each combination came up exactly once.
        std::set<std::pair<int, int>> seen;
        for (int32_t index = 0; index < 220; ++index) {
            GSimBattleResult r = runOnce(st, o, index);
            ASSERT_EQ(1, classic(r).getNumBattles()) << index;
            const TVcrRecord& rec = classic(r).getEntry(0)->getRecord();
            seen.insert({rec.seed, rec.object[0].id});
            EXPECT_EQ(220, r.series_length);
            // Seeds and side orders are equally likely, so they lengthen the series without
            // changing a run's weight.
            EXPECT_EQ(1, r.this_battle_weight);
        }
        EXPECT_EQ(220u, seen.size());
        // The set is ordered by seed first, so its two ends show the range 1 to 110.
        EXPECT_EQ(1, seen.begin()->first);
        EXPECT_EQ(110, seen.rbegin()->first);
    }
}

// With seed control, a run must depend on the setup, the options and the series index alone. The
// setup mixes fighters, torpedoes, beams and a planet, so that different kinds of fights are
// compared.
TEST_F(SimRunTest, SeedControlReproducesARun)
{
    for (int alg : {GSimOptions::alg_Host, GSimOptions::alg_Dravo4}) {
        SCOPED_TRACE(alg);
        GSimOptions o;
        o.setAlgorithm(alg);
        o.setSeedControl(true);
        o.setRandomLeftRight(true);
        o.setBalancingMode(GSimOptions::bal_360kt);
        GSimState st;
        GSimShip& c = addShip(st, 1, 3);
        c.setNumBays(6);
        c.setAmmo(30);
        addShip(st, 2, 4).setMass(200);
        addShip(st, 3, 5).setNumLaunchers(3);
        st.getShip(2).setTorpedoType(7);
        st.getShip(2).setAmmo(20);
        st.addPlanet();
        st.getPlanet().setOwner(6);
        st.getPlanet().setFriendlyCode("NUK");

        GSimState out1, out2;
        setRandomState(1);
        GSimBattleResult r1 = runOnce(st, o, 37, &out1);
        // A different random state before the second run. If any part of the run still drew from
        // it unseeded, the results could differ.
        setRandomState(999);
        GSimBattleResult r2 = runOnce(st, o, 37, &out2);
        // Without a battle the loop below would compare nothing and pass.
        ASSERT_GT(classic(r1).getNumBattles(), 0);
        ASSERT_EQ(classic(r1).getNumBattles(), classic(r2).getNumBattles());
        for (int i = 0; i < classic(r1).getNumBattles(); ++i) {
            const GVcrEntry& e1 = *classic(r1).getEntry(i);
            const GVcrEntry& e2 = *classic(r2).getEntry(i);
            // Compares the complete records byte by byte, so even fields that no other test looks
            // at have to agree.
            EXPECT_EQ(0, std::memcmp(&e1.getRecord(), &e2.getRecord(), sizeof(TVcrRecord))) << i;
            EXPECT_EQ(0, std::memcmp(&e1.getResultRecord(), &e2.getResultRecord(), sizeof(TVcrRecord))) << i;
            EXPECT_EQ(e1.getResult(), e2.getResult());
        }
        EXPECT_EQ(r1.this_battle_weight, r2.this_battle_weight);
        EXPECT_EQ(r1.total_battle_weight, r2.total_battle_weight);
        EXPECT_EQ(r1.series_length, r2.series_length);
        for (int i = 0; i < st.getNumShips(); ++i) {
            EXPECT_EQ(out1.getShip(i).getOwner(), out2.getShip(i).getOwner());
            EXPECT_EQ(out1.getShip(i).getDamage(), out2.getShip(i).getDamage());
            EXPECT_EQ(out1.getShip(i).getAmmo(), out2.getShip(i).getAmmo());
        }
        EXPECT_EQ(out1.getPlanet().getDefense(), out2.getPlanet().getDefense());
    }
}

TEST_F(SimRunTest, ASeriesOfBalancedFightsAddsUpToCertainty)
{
    // Every combination of the binary choices of one run's fights appears once per seed, so the
    // weights of a whole series add up to its total once per seed.
    GSimOptions o;
    o.setAlgorithm(GSimOptions::alg_Host);
    o.setSeedControl(true);
    o.setBalancingMode(GSimOptions::bal_360kt);
    GSimState st;
    // Carriers without fighters: nobody is hurt, every fight lasts to the time limit.
    GSimShip& c = addShip(st, 1, 3);
    // The bay makes the ship a carrier, but it gets no ammo and its beams are removed below, so it
    // cannot do harm.
    c.setNumBays(1);
    c.setMass(400);
    c.setNumBeams(0);
    GSimShip& d = addShip(st, 2, 4);
    d.setNumBays(1);
    d.setMass(400);
    d.setNumBeams(0);

    GSimBattleResult first = runOnce(st, o, 0);
    const int64_t length = first.series_length;
    // More than 110 means that the run made further choices beyond the seed, which is what this
    // test is about.
    ASSERT_GT(length, 110);
    int64_t sum = 0;
    for (int32_t index = 0; index < length; ++index) {
        GSimBattleResult r = runOnce(st, o, index);
        // Summing over one series makes sense only if all its runs make the same number of choices
        // and so agree on the length.
        ASSERT_EQ(length, r.series_length) << index;
        // Weights can be added only when they refer to the same total.
        r.rescale(first.total_battle_weight);
        sum += r.this_battle_weight;
    }
    // Two fights that both last to the time limit: two choices of 41 or 59 of 100 each.
    EXPECT_EQ(440, length);
    // Two choices out of 100 each give 100 x 100, and the length above is 110 x 2 x 2 = 440.
    EXPECT_EQ(10000, first.total_battle_weight);
    // Per seed, the four combinations weigh 59 x 59 + 2 x 59 x 41 + 41 x 41 = 3481 + 4838 + 1681 =
    // 10000. Over 110 seeds that is 1100000.
    EXPECT_EQ(first.total_battle_weight * 110, sum);
}

/*
 *  Zorq hook and internal errors
 */

GSimState* g_zorqState = nullptr;
int g_zorqCalls = 0;

void fakeZorqRun(GSimState& state, const GSimOptions&, GSimBattleResult& result)
{
    ++g_zorqCalls;
    g_zorqState = &state;
    result.battles = Ptr<GVcrDatabase>(new GClassicVcrDatabase(vcrtype_Host));
}

TEST_F(SimRunTest, ZorqRunGoesThroughTheInstalledHook)
{
    GSimOptions o;
    o.setAlgorithm(GSimOptions::alg_Zorq);
    GSimState st;
    GSimShip& s = addShip(st, 1, 3);
    s.setNumBays(2);
    s.setAmmo(12);
    s.setNumFights(5);
    // The hook is global. The previous one is kept so that it can be put back after the run.
    SimZorqRun previous = setSimZorqRun(&fakeZorqRun);
    g_zorqCalls = 0;
    GSimState copy(st);
    GSimBattleResult r;
    ProgressMonitor monitor;
    runSimulation(copy, o, r, monitor);
    // Restores the previous hook and, from the value returned, confirms that the test's own hook
    // was installed until now.
    EXPECT_EQ(&fakeZorqRun, setSimZorqRun(previous));
    EXPECT_EQ(1, g_zorqCalls);
    // The branch must get the caller's state itself, not a copy, or its changes would be lost.
    EXPECT_EQ(&copy, g_zorqState);
    EXPECT_NE(nullptr, r.battles.ptr());
    // The counters were reset before the branch ran.
    EXPECT_EQ(0, copy.getShip(0).getNumFights());
    // The fighter minimum starts at the current load of 12, so that it can only go down from there
    // as fighters are lost.
    EXPECT_EQ(12, copy.getShip(0).getMinFighters());
}

TEST_F(SimRunTest, UnknownAlgorithmOrMissingZorqBranchIsAnInternalError)
{
    GSimState st;
    GSimBattleResult r;
    ProgressMonitor monitor;
    GSimOptions o;
    o.setAlgorithm(5);
    // The death test runs the call in a child process, so the state and result here stay usable
    // for the second check. The text is a pattern that must occur in the child's error output.
    EXPECT_DEATH(runSimulation(st, o, r, monitor), "0");
    o.setAlgorithm(GSimOptions::alg_Zorq);
    SimZorqRun previous = setSimZorqRun(nullptr);
    EXPECT_DEATH(runSimulation(st, o, r, monitor), "g_zorqRun != nullptr");
    // The missing hook must not remain for tests that run later.
    setSimZorqRun(previous);
}

}  // namespace
