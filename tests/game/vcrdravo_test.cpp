// Tests of the Dravo combat algorithm: its generator, rules, capabilities, snapshots and bad input.
#include "game/vcrdravo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/gameconfig.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "tests/game/shiplist_helpers.h"

namespace {

// One side of a battle record as a test describes it.
struct Unit {
    // The defaults describe an unarmed unit at full strength, so a test sets only what matters to
    // it, and two default units have nothing to fight with.
    int owner = 1;
    int beamType = 0, beams = 0;
    int torpType = 0, launchers = 0, torpedoes = 0;
    int bays = 0, fighters = 0;
    int crew = 100, damage = 0, shield = 100, mass = 100, experience = 0;
};

// An in-memory record (fields set one by one, as normalizeVcrRecord leaves them).
TVcrRecord makeRecord(const Unit& left, const Unit& right, int seed = 1, int battleType = 0)
{
    TVcrRecord r;
    // Zeroes the whole record, so fields not set below, such as picture and hull, have a defined
    // value.
    std::memset(&r, 0, sizeof r);
    r.seed = int16_t(seed);
    r.battleType = int16_t(battleType);
    const Unit* units[2] = {&left, &right};
    for (int s = 0; s < 2; ++s) {
        const Unit& u = *units[s];
        TVcrObject& o = r.object[s];
        std::memset(o.name, ' ', sizeof o.name);
        o.owner = uint8_t(u.owner);
        o.race = uint8_t(u.owner);
        o.crew = int16_t(u.crew);
        o.damage = int16_t(u.damage);
        o.beamType = int16_t(u.beamType);
        o.beamCount = uint8_t(u.beams);
        o.torpType = int16_t(u.torpType);
        // The launcher count goes in twice, as the raw word and as the derived count further down,
        // to match a record that has been normalised. Ammunition likewise repeats the fighters,
        // while torpedoes stand only in their derived field.
        o.launcherWord = int16_t(u.launchers);
        o.bays = int16_t(u.bays);
        o.ammunition = int16_t(u.fighters);
        o.experience = uint8_t(u.experience);
        r.mass[s] = int16_t(u.mass);
        r.shield[s] = int16_t(u.shield);
        r.fighters[s] = int16_t(u.fighters);
        r.torpedoes[s] = int16_t(u.torpedoes);
        r.launchers[s] = int16_t(u.launchers);
    }
    return r;
}

// Writes every event with the battle time at which it came.
class RecordingVisualizer : public VcrVisualizer {
   public:
    std::vector<std::string> log;

    void fighterLaunched(int side, int slot) override { add("launch", {side, slot}); }
    void fighterLanded(int side, int slot) override { add("land", {side, slot}); }
    void fighterDestroyed(int side, int slot) override { add("fighter-destroyed", {side, slot}); }
    // In the expectations below, weapon is a fighter's slot or -1 for the first beam, target is an
    // enemy fighter's slot or -1 for the enemy unit, and hit is 1 or -1.
    void weaponFired(int side, int weapon, int target, int hit, int damage, int kill) override
    {
        add("fire", {side, weapon, target, hit, damage, kill});
    }
    void torpedoFired(int side, int hit, int launcher) override { add("torpedo", {side, hit, launcher}); }
    void beamStatusChanged(int side, int beam) override { add("beam", {side, beam}); }
    void launcherStatusChanged(int side, int launcher) override { add("launcher", {side, launcher}); }
    void unitDestroyed(int side) override { add("destroyed", {side}); }
    void battleFinished() override { add("finished", {}); }
    void battleInitialized() override { add("init", {}); }

    // The events of a kind, without the time.
    std::vector<std::string> only(const std::string& kind) const
    {
        std::vector<std::string> result;
        for (const std::string& line : log) {
            const size_t space = line.find(' ');
            // The blank after the kind keeps "launch" from also matching "launcher 0 1". The
            // second comparison catches events without numbers, such as "init", which have no
            // blank behind them.
            if (line.compare(space + 1, kind.size() + 1, kind + " ") == 0 || line.substr(space + 1) == kind) {
                result.push_back(line.substr(space + 1));
            }
        }
        return result;
    }

   private:
    void add(const char* kind, std::initializer_list<int> args)
    {
        // Takes the time from the global battle clock, giving lines such as "t255 destroyed 1".
        std::string line = "t" + std::to_string(getTime()) + " " + kind;
        for (int a : args) {
            line += " " + std::to_string(a);
        }
        log.push_back(line);
    }
};

class DravoTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        testsupport::ShipListFixture ships;
        // Beam 1: the hit of the shield example; beam 2: a death ray; beam 10: absurd powers.
        ships.beams[0].kill = 5;
        // Array index 0 is beam type 1. Damage 10 and kill 5 are the numbers that the hit
        // calculations further down are worked out with.
        ships.beams[0].damage = 10;
        ships.beams[1].kill = 30;
        ships.beams[1].damage = 0;
        ships.beams[9].kill = 30000;
        ships.beams[9].damage = 30000;
        // Torpedo 2: crew only.
        ships.torpedoes[1].damage = 0;
        m_dir.write(ships);
        // Must follow the write, since it reads the changed weapon values back from the files.
        loadShipList();
        setDefaultConfig();
        // Capabilities are shared by all players and not kept per object, so both SetUp and
        // TearDown clear them; otherwise one test's word would change the rules of the next.
        m_player.setCapabilities(0);
        // The player receives the recorder through a Ptr. m_vis is a bare pointer beside it for
        // reading the log, so it must not be used once the player's visualizer has been replaced.
        m_vis = new RecordingVisualizer();
        m_player.setVisualizer(Ptr<VcrVisualizer>(m_vis));
    }

    void TearDown() override
    {
        m_player.setCapabilities(0);
        m_player.setVisualizer(Ptr<VcrVisualizer>());
        setDefaultConfig();
    }

    // Plays to the end and finishes; returns the final record.
    TVcrRecord playOut(const TVcrRecord& record)
    {
        m_player.initBattle(record);
        // playCycle() returns false once the battle is over; only finishBattle() then settles the
        // outcome that getResult() reports.
        while (m_player.playCycle()) {
        }
        TVcrRecord out;
        m_player.finishBattle(out);
        return out;
    }

    const VcrPlayerDravo::State& state()
    {
        // The reference returned points into this snapshot. The next call replaces the token, so
        // older references must not be used after it, and the snapshot does not follow the player
        // as it plays on. Tests that want to change a state copy it first.
        m_token = m_player.getStatusToken();
        return static_cast<VcrPlayerDravo::StatusToken&>(*m_token).getState();
    }

    // Replaces the battle state (and keeps time and result).
    void setState(const VcrPlayerDravo::State& st)
    {
        // The player's state cannot be written directly, so the changed copy is wrapped in a new
        // token and restored like any snapshot.
        m_player.restoreStatus(Ptr<VcrStatus>(new VcrPlayerDravo::StatusToken(getTime(), vcr_result, st)));
    }

    shiplisttest::GameDir m_dir;
    // true selects the rules of version 3, false those of version 2.
    VcrPlayerDravo m_player{true};
    RecordingVisualizer* m_vis = nullptr;
    Ptr<VcrStatus> m_token;
};

// A ship with one full torpedo launcher and everything in range at once.
Unit torpedoBoat()
{
    Unit u;
    u.torpType = 1;
    u.launchers = 1;
    // One shot leaves 4, which the generator test counts.
    u.torpedoes = 5;
    return u;
}

}  // namespace

// The first draw of a battle is the first torpedo's hit code: (13489 - 259 x seed) mod 65536
// div 655, drawn again while it is 100 or more.
TEST_F(DravoTest, RandomGeneratorStartsFromTheSeed)
{
    // Units start 58000 m apart, so a range of 100000 lets the torpedo go in the first tick,
    // before other draws can come in between.
    config.TorpFiringRange[0] = 100000;
    struct Case {
        // Seed -1 works out as 13489 + 259 = 13748, and div 655 this is 20 again.
        int seed;
        int odds;
        const char* torpedo;
    } cases[] = {
        {0, 65, "torpedo 0 20 0"},     // state 13489 gives 20
        {-1, 65, "torpedo 0 20 0"},    // the seed counts as 65535
        {5872, 65, "torpedo 0 32 0"},  // state 65505 gives 100 and is drawn again: 21518 gives 32
        {0, 20, "torpedo 0 20 0"},     // odds 20 hit on 0..20
        {0, 19, "torpedo 0 -21 0"},    // a miss reports -1 - r
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        config.TorpHitOdds[0] = int16_t(c.odds);
        // The recorder keeps collecting across battles, so each case needs an empty log.
        m_vis->log.clear();
        m_player.initBattle(makeRecord(torpedoBoat(), Unit(), c.seed));
        ASSERT_TRUE(m_player.playCycle());
        EXPECT_EQ(m_vis->only("torpedo"), std::vector<std::string>{c.torpedo});
        // The torpedo is used up whether it hits or misses: 5 - 1 = 4 in each case.
        EXPECT_EQ(m_player.getNumTorpedoes(0), 4);
    }
}

TEST_F(DravoTest, CheckBattleClampsWhatItCannotPlay)
{
    // Makes level 2 the highest legal one, so the cases can test it and level 3 on either side of
    // the limit.
    config.NumExperienceLevels = 2;
    struct Case {
        const char* what;
        // The cases change one field each and sit on both sides of a limit: 20 beams, 20 launchers
        // and 50 bays still pass, one more does not.
        void (*change)(TVcrRecord&);
        uint16_t capabilities;
        // True when checkBattle() has to alter the record to make it playable. Owner 0 expects
        // false, although the owner is replaced, because such a battle can be played.
        bool changed;
    } cases[] = {
        {"20 beams", [](TVcrRecord& r) { r.object[0].beamCount = 20; }, 0, false},
        {"21 beams", [](TVcrRecord& r) { r.object[0].beamCount = 21; }, 0, true},
        {"20 launchers", [](TVcrRecord& r) { r.launchers[1] = 20; }, 0, false},
        {"21 launchers", [](TVcrRecord& r) { r.launchers[1] = 21; }, 0, true},
        {"50 bays", [](TVcrRecord& r) { r.object[1].bays = 50; }, 0, false},
        {"51 bays", [](TVcrRecord& r) { r.object[1].bays = 51; }, 0, true},
        {"beam type 11", [](TVcrRecord& r) { r.object[0].beamType = 11; }, 0, true},
        {"torpedo type -1", [](TVcrRecord& r) { r.object[1].torpType = -1; }, 0, true},
        {"owner 0", [](TVcrRecord& r) { r.object[0].owner = 0; }, 0, false},
        {"level 2 without capability", [](TVcrRecord& r) { r.object[0].experience = 2; }, 0, true},
        {"level 2 with capability", [](TVcrRecord& r) { r.object[0].experience = 2; }, vcrcap_Experience,
         false},
        {"level 3 above the levels", [](TVcrRecord& r) { r.object[0].experience = 3; }, vcrcap_Experience,
         true},
    };
    // Both sides carry beams, torpedoes and fighters, so a bad weapon type belongs to a weapon
    // that is really there.
    Unit armed;
    armed.beamType = 3;
    armed.beams = 4;
    armed.torpType = 4;
    armed.launchers = 2;
    armed.torpedoes = 10;
    armed.bays = 3;
    armed.fighters = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m_player.setCapabilities(c.capabilities));
        TVcrRecord r = makeRecord(armed, armed);
        c.change(r);
        // Checked on a copy: initBattle() below has to get the record with its bad value still in
        // it.
        TVcrRecord checked = r;
        EXPECT_EQ(m_player.checkBattle(checked), c.changed);
        EXPECT_LE(checked.object[0].beamCount, 20);
        EXPECT_LE(checked.launchers[1], 20);
        EXPECT_LE(checked.object[1].bays, 50);
        EXPECT_GE(checked.object[0].owner, 1);
        EXPECT_LE(checked.object[0].owner, 12);

        m_vis->log.clear();
        m_player.initBattle(r);
        // initBattle() does not play a repaired record. What checkBattle() would have changed
        // makes the battle invalid, without an "init" event, and playCycle() and finishBattle()
        // leave that result alone.
        EXPECT_EQ(m_player.getResult(), c.changed ? vcrres_Invalid : vcrres_None);
        EXPECT_EQ(m_vis->only("init").size(), c.changed ? 0u : 1u);
        if (c.changed) {
            EXPECT_FALSE(m_player.playCycle());
            TVcrRecord out;
            m_player.finishBattle(out);
            EXPECT_EQ(m_player.getResult(), vcrres_Invalid);
        }
    }
    TVcrRecord r = makeRecord(armed, armed);
    r.object[0].owner = 0;
    r.object[1].owner = 200;
    m_player.checkBattle(r);
    // Owners outside the legal range, whether 0 or 200, end up as 12.
    EXPECT_EQ(r.object[0].owner, 12);
    EXPECT_EQ(r.object[1].owner, 12);
}

// A ship with one full beam against an unarmed ship of mass 0: the units close in by 75 m each per
// tick from 58000 m; at tick 255 (19900 m) the beam is in range (20000 m) and its one hit
// destroys the target, whose crew stays as it was.
TEST_F(DravoTest, HandComputedBattle)
{
    Unit left;
    left.beamType = 3;
    left.beams = 1;
    Unit right;
    // The divisor for a hit is mass + 1. Mass 0 makes it 1, the smallest playable value, so damage
    // is not thinned out and one hit is enough.
    right.mass = 0;
    right.shield = 0;
    right.crew = 100;
    TVcrRecord out = playOut(makeRecord(left, right));
    EXPECT_EQ(getTime(), 255);
    EXPECT_EQ(m_player.getResult(), vcrres_RightDestroyed);
    EXPECT_EQ(out.object[1].damage, 100);
    EXPECT_EQ(out.object[1].crew, 100);
    EXPECT_EQ(out.object[0].crew, 100);
    EXPECT_EQ(m_vis->only("fire"), std::vector<std::string>{"fire 0 -1 -1 1 33 23"});
    EXPECT_EQ(m_vis->only("destroyed"), std::vector<std::string>{"destroyed 1"});
    // After 253 steps of 150 m the distance is 20050, still out of range; after 254 it is 19900.
    EXPECT_EQ(m_player.getDistance(), 19900);

    // A battle that cannot be played after it starts at time 0 too, not at this one's end.
    Unit weightless;
    // Mass -5 makes the divisor -4, so the battle is refused, and the clock must not keep the 255
    // of the battle before.
    weightless.mass = -5;
    m_player.initBattle(makeRecord(left, weightless));
    EXPECT_EQ(m_player.getResult(), vcrres_Invalid);
    EXPECT_EQ(getTime(), 0);
}

// The hit that destroys a unit takes no crew; every hit before it does.
TEST_F(DravoTest, DestroyingHitKeepsTheCrewOfBeforeIt)
{
    Unit left;
    left.beamType = 3;
    left.beams = 1;
    Unit right;
    // Without a shield the first hit already reaches hull and crew. A crew of 200 lasts through
    // the hits needed to wreck the hull, so the battle does not end in a capture.
    right.shield = 0;
    right.crew = 200;
    m_player.initBattle(makeRecord(left, right));
    std::vector<int> crewBefore;
    do {
        // Noted before each tick, so that the crew just before the fatal one can be looked up
        // afterwards.
        crewBefore.push_back(m_player.getCrew(1));
    } while (m_player.playCycle());
    TVcrRecord out;
    m_player.finishBattle(out);
    ASSERT_EQ(m_player.getResult(), vcrres_RightDestroyed);
    // With fewer shots there would be no ordinary hits to compare the last one with.
    ASSERT_GE(m_vis->only("fire").size(), 3u);
    // The last entry is the check that found the battle over; the one before is the final tick.
    ASSERT_GE(crewBefore.size(), 2u);
    const int crewBeforeLastTick = crewBefore[crewBefore.size() - 2];
    // Shows that the earlier hits did take crew; otherwise the equality below would hold for a
    // battle in which nobody is ever killed.
    EXPECT_LT(crewBeforeLastTick, 200);
    EXPECT_EQ(out.object[1].crew, crewBeforeLastTick);
}

// Without AllowAlternativeCombat a 100-kt ship hit by damage 10, kill 5 with both shield
// scalings 80 loses (80 x 10 + 80 x 5 + 50) div 101 + 1 = 13 shield points.
TEST_F(DravoTest, ShieldLossOfOneHit)
{
    config.BeamFiringRange[0] = 100000;
    // Options are indexed by owner - 1. The scaling that counts is that of the unit being hit, so
    // entry 1 goes with the right unit's owner 2, while the range in entry 0 belongs to the
    // shooter.
    config.ShieldKillScaling[1] = 80;
    Unit left;
    left.beamType = 1;
    left.beams = 1;
    Unit right;
    right.owner = 2;
    m_player.initBattle(makeRecord(left, right));
    ASSERT_TRUE(m_player.playCycle());
    EXPECT_EQ(m_vis->only("fire"), std::vector<std::string>{"fire 0 -1 -1 1 10 5"});
    EXPECT_EQ(m_player.getShield(1), 87);
    EXPECT_EQ(m_player.getDamage(1), 0);
    EXPECT_EQ(m_player.getCrew(1), 100);
}

// With AllowAlternativeCombat values scale with mass + 1: damage 10, kill 5 against mass 9 (scale
// 10) and shield 10 (100 points): v = 80 x 10 = 800, e = 700 x 100 div 800 = 87, the hull takes
// 87 x 800 = 69600 (70 percent), the crew 87 x 80 x 5 = 34800 points (35 crew), and a crew below
// 50 x scale points is taken.
TEST_F(DravoTest, AlternativeCombatHit)
{
    config.AllowAlternativeCombat = 1;
    config.BeamFiringRange[0] = 100000;
    Unit left;
    left.beamType = 1;
    left.beams = 1;
    struct Case {
        // Crew points are crew x 100 x scale. A crew of 50 has 50000 points; minus 34800 this
        // leaves 15200, shown as 15. A crew of 35 keeps only 200, below the limit of 50 x 10 =
        // 500, so the unit is captured and the crew reads 0.
        int crew;
        bool captured;
        int crewAfter;
    } cases[] = {{50, false, 15}, {35, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crew);
        Unit right;
        right.mass = 9;
        right.shield = 10;
        right.crew = c.crew;
        m_player.initBattle(makeRecord(left, right));
        ASSERT_TRUE(m_player.playCycle());
        EXPECT_EQ(m_player.getShield(1), 0);
        EXPECT_EQ(m_player.getDamage(1), 70);
        EXPECT_EQ(m_player.getCrew(1), c.crewAfter);
        // The capture shows up when the next tick is asked for: playCycle() refuses it, while the
        // ship with 15 crew fights on.
        EXPECT_EQ(m_player.playCycle(), !c.captured);
        if (c.captured) {
            TVcrRecord out;
            m_player.finishBattle(out);
            EXPECT_EQ(m_player.getResult(), vcrres_RightCaptured);
            EXPECT_EQ(out.object[1].damage, 70);
            EXPECT_EQ(out.object[1].crew, 0);
            EXPECT_EQ(out.shield[1], 0);
        }
    }
}

// Owner 12 uses player 11's options but counts as race 12.
TEST_F(DravoTest, OwnerTwelveTakesPlayerElevensOptionsButNotItsRace)
{
    // Entry 10 belongs to player 11.
    config.BeamFiringRange[10] = 100000;
    config.PlayerRace[10] = 5;
    Unit left;
    left.beamType = 1;
    left.beams = 1;

    left.owner = 11;
    m_player.initBattle(makeRecord(left, Unit()));
    ASSERT_TRUE(m_player.playCycle());
    EXPECT_EQ(m_vis->only("fire"), std::vector<std::string>{"fire 0 -1 -1 1 10 15"});  // race 5: kill x 3

    // Player 11's odds of 0 make owner 12 miss, and the shot in the first tick shows that it has
    // player 11's range too. The kill stays at 5 instead of 15, because race 5's bonus goes to
    // owner 11 alone.
    config.BeamHitOdds[10] = 0;
    left.owner = 12;
    m_vis->log.clear();
    m_player.initBattle(makeRecord(left, Unit()));
    ASSERT_TRUE(m_player.playCycle());
    EXPECT_EQ(m_vis->only("fire"), std::vector<std::string>{"fire 0 -1 -1 -1 10 5"});
}

TEST_F(DravoTest, EndOfBattleResults)
{
    // None of these battles gets as far as a tick, hence time 0 throughout; the outcome follows
    // from the starting values alone.
    Unit unarmed;
    struct Case {
        const char* what;
        int leftDamage, rightDamage, rightOwner, rightCrew, battleType;
        // Outcomes of the two sides are bits and can be combined, as when one ship is wrecked and
        // the other has no crew.
        int32_t result;
        // Race 2 fights on up to 149.5 percent damage, but a unit that ends at 120 still counts as
        // destroyed, and its damage is written back as 100.
        int finalRightDamage;
    } cases[] = {
        {"nobody can fight", 0, 0, 1, 100, 0, vcrres_Stalemate, 0},
        {"race 2 that took 120 percent", 0, 120, 2, 100, 0, vcrres_RightDestroyed, 100},
        {"left wrecked, right crewless", 100, 0, 1, 0, 0, vcrres_LeftDestroyed | vcrres_RightCaptured, 0},
        {"planet without crew is not captured", 0, 0, 1, 0, 1, vcrres_Stalemate, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unit left, right;
        left.damage = c.leftDamage;
        right.damage = c.rightDamage;
        right.owner = c.rightOwner;
        right.crew = c.rightCrew;
        TVcrRecord out = playOut(makeRecord(left, right, 1, c.battleType));
        EXPECT_EQ(getTime(), 0);
        EXPECT_EQ(m_player.getResult(), c.result);
        EXPECT_EQ(out.object[1].damage, c.finalRightDamage);
    }
}

TEST_F(DravoTest, InitialisationValues)
{
    config.BeamRechargeBonus[0] = -10;  // kd 15: 15 x -10 div 100 = -1, truncated towards zero
    config.BeamHitBonus[0] = -10;
    config.BayRechargeBonus[1] = 3;
    config.BayRechargeRate[1] = 40;
    config.AllowAlternativeCombat = 1;
    Unit left;
    left.beamType = 1;
    left.beams = 2;
    left.shield = 100;
    // Mass 99 gives the round scale 100, against 101 for the right unit with its default mass of
    // 100.
    left.mass = 99;
    left.crew = 30;
    left.damage = 10;
    Unit right;
    right.owner = 2;
    right.bays = 5;
    right.fighters = 7;
    right.shield = 99;
    right.beams = 1;
    right.beamType = 2;
    m_player.initBattle(makeRecord(left, right));
    const VcrPlayerDravo::State& st = state();
    const VcrPlayerDravo::Side& l = st.status[0];
    const VcrPlayerDravo::Side& r = st.status[1];
    EXPECT_EQ(l.beam_recharge_rate, 7);
    EXPECT_EQ(l.beam_hit_odds, 99);
    EXPECT_EQ(l.scale, 100);
    // One percent of damage is 100 x scale points, here 10000. So 100 percent is 1000000, the
    // ship's 10 percent are 100000, and the limit of 995000 is 99.5 percent. A crew member also
    // counts 10000 points, whereas the shield is not scaled: 100 gives 10000.
    EXPECT_EQ(l.max_hit, 1000000);
    EXPECT_EQ(l.damage_limit, 995000);
    EXPECT_EQ(l.r.shield, 10000);
    EXPECT_EQ(l.r.crew, 300000);
    EXPECT_EQ(l.r.damage, 100000);
    // A full charge is given only at a shield of exactly 100; the right unit with 99 starts empty.
    EXPECT_EQ(l.r.beam_charge[0], 1000);
    // Without bays or launchers the matching rates and odds stay 0, whatever the configuration
    // says.
    EXPECT_EQ(l.bay_recharge_rate, 0);
    EXPECT_EQ(l.torp_hit_odds, 0);
    // The bonus counts per bay: 3 x 5 bays + 40 = 55.
    EXPECT_EQ(r.bay_recharge_rate, 3 * 5 + 40);
    // Limit of 149.5 percent at scale 101, against 99.5 percent for the other side.
    EXPECT_EQ(r.damage_limit, 101 * 14950);  // race 2
    EXPECT_EQ(r.r.beam_charge[0], 0);        // shield not exactly 100
    EXPECT_EQ(l.r.object_x, -29000);
    EXPECT_EQ(r.r.object_x, 29000);
    // Truncated towards zero and moved by 320: 320 - 226 = 94 on the left and 320 + 226 = 546 on
    // the right.
    EXPECT_EQ(m_player.getObjectX(0), 94);  // -29000 div 128 = -226
    EXPECT_EQ(m_player.getObjectX(1), 546);
    EXPECT_EQ(m_player.getDistance(), 58000);
    EXPECT_EQ(m_player.getShield(0), 100);
    EXPECT_EQ(m_player.getShield(1), 99);
    EXPECT_EQ(m_player.getCrew(0), 30);
    EXPECT_EQ(m_player.getDamage(0), 10);
    EXPECT_EQ(m_player.getNumFighters(1), 7);
    EXPECT_EQ(vcr_statistics[1].min_fighters, 7);
    EXPECT_EQ(vcr_statistics[0].fights, 1);

    // Has nothing to skip in this battle, so neither the clock nor the positions may move.
    m_player.playFastForward();
    EXPECT_EQ(getTime(), 0);
    // Asks for a new snapshot, since the one read above would not show a change; the references
    // taken from that one end here.
    EXPECT_EQ(state().status[0].r.object_x, -29000);
}

TEST_F(DravoTest, DogfightOddsOfBothRuleVersions)
{
    Unit left, right;
    right.owner = 2;
    struct Case {
        bool version3;
        int kl, kr, player1;
        int32_t odds, rightWins;
    } cases[] = {
        {true, 20, 20, 20, 32, 50},   // (80 x 20 + 80 x 20) div 100; 1600 div 32
        {true, 10, 30, 10, 34, 20},   // (90 x 30 + 70 x 10) div 100; 700 div 34
        {true, 0, 0, 0, 0, 0},        // no dogfights; the winner's odds are moot
        {false, 10, 30, 10, 10, 50},  // player 1's odds
        {false, 40, 30, 7, 7, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kl * 100 + c.kr);
        // Version 2 uses only player 1's value and gives both sides an even 50, so kl never
        // reaches the configuration there: in the last case 40 is ignored and 7 comes back.
        // Version 3 replaces entry 0 with kl, the left owner's value, and combines it with kr.
        config.FighterKillOdds[0] = int16_t(c.player1);
        config.FighterKillOdds[1] = int16_t(c.kr);
        if (c.version3) {
            config.FighterKillOdds[0] = int16_t(c.kl);
        }
        VcrPlayerDravo player(c.version3);
        player.initBattle(makeRecord(left, right));
        // The member keeps the snapshot alive while the reference below is in use.
        m_token = player.getStatusToken();
        const auto& st = static_cast<VcrPlayerDravo::StatusToken&>(*m_token).getState();
        EXPECT_EQ(st.dogfight_odds, c.odds);
        EXPECT_EQ(st.right_fighter_wins_odds, c.rightWins);
    }
}

// Fighters placed by hand in one 128 m cell: a left fighter fights only the first right fighter
// there; a right fighter that wins keeps its cell, one that loses leaves it.
TEST_F(DravoTest, DogfightTakesTheFirstRightFighterOfTheCell)
{
    Unit left, right;
    m_player.initBattle(makeRecord(left, right));
    VcrPlayerDravo::State st = state();
    // Status 1 is a fighter flying out, 2 one on its way back, 0 a free slot. The cell is x div
    // 128, so 129 to 255 fall into cell 1 and 256 starts cell 2.
    st.status[0].r.fighter_status[0] = 1;
    st.status[0].r.fighter_x[0] = 130;  // cell 1
    st.status[0].r.fighter_status[1] = 1;
    st.status[0].r.fighter_x[1] = 255;  // cell 1
    // Slots filled by hand bypass the launch, so this count has to be set to match them.
    st.status[0].r.launched_fighters = 2;
    st.status[1].r.fighter_status[3] = 2;
    st.status[1].r.fighter_x[3] = 200;  // cell 1
    st.status[1].r.fighter_status[5] = 1;
    st.status[1].r.fighter_x[5] = 129;  // cell 1
    st.status[1].r.fighter_status[6] = 1;
    st.status[1].r.fighter_x[6] = 256;  // cell 2
    st.status[1].r.launched_fighters = 3;
    // At 100 each meeting becomes a fight, and winner's odds of 100 or 0 settle who survives, so
    // the outcome does not hang on the generator.
    st.dogfight_odds = 100;

    st.right_fighter_wins_odds = 100;
    setState(st);
    m_vis->log.clear();
    ASSERT_TRUE(m_player.playCycle());
    // Slot 3 wins against left fighter 0, stays first in the cell and meets left fighter 1 as
    // well, so slot 5 never gets to fight.
    EXPECT_EQ(m_vis->only("fire"), (std::vector<std::string>{"fire 1 3 0 1 2 2", "fire 1 3 1 1 2 2"}));
    EXPECT_EQ(m_vis->only("fighter-destroyed"),
              (std::vector<std::string>{"fighter-destroyed 0 0", "fighter-destroyed 0 1"}));

    st.right_fighter_wins_odds = 0;
    // The local copy is unaffected by the tick just played, so this round starts from the same
    // placement with only the winner's odds changed.
    setState(st);
    m_vis->log.clear();
    ASSERT_TRUE(m_player.playCycle());
    // Slot 3 loses and leaves the cell, so left fighter 1 now meets slot 5.
    EXPECT_EQ(m_vis->only("fire"), (std::vector<std::string>{"fire 0 0 3 1 2 2", "fire 0 1 5 1 2 2"}));
    EXPECT_EQ(m_vis->only("fighter-destroyed"),
              (std::vector<std::string>{"fighter-destroyed 1 3", "fighter-destroyed 1 5"}));
    // In the neighbouring cell, so it met nobody.
    EXPECT_EQ(m_player.getFighterStatus(1, 6), 1);
}

// Beams choose the nearest enemy fighter (the lowest slot on a tie) within their range; with
// FireOnAttackFighters only outbound ones, or else the first fighter in flight at any distance.
TEST_F(DravoTest, BeamsChooseTheirFighterTarget)
{
    Unit gun;
    gun.beamType = 3;
    gun.beams = 1;
    struct Fighter {
        int slot, status, x;
    };
    // Distances to the left unit at -29000: slot 2 29000, slot 4 3000, slots 5 and 6 4000.
    const std::vector<Fighter> mixed = {{2, 1, 0}, {4, 2, -26000}, {5, 1, -25000}, {6, 1, -33000}};
    const std::vector<Fighter> returning = {{2, 2, 0}, {4, 2, -26000}};
    struct Case {
        const char* what;
        std::vector<Fighter> fighters;
        // Prefers fighters flying out. If there are none, the lowest occupied slot is taken
        // without regard to range: slot 2 at 29000 m is shot at with a range of 10, although slot
        // 4 is much nearer.
        bool attackersOnly;
        // 2999 lies just below the 3000 m of the nearest fighter.
        int range, odds;
        std::vector<std::string> fire;
        // The slot that must be empty afterwards, or -1 if no fighter is lost.
        int destroyed;
    } cases[] = {
        {"nearest of all", mixed, false, 100000, 100, {"fire 0 -1 4 1 33 23"}, 4},
        {"nearest outbound, tie", mixed, true, 100000, 100, {"fire 0 -1 5 1 33 23"}, 5},
        {"only returning ones", returning, true, 10, 100, {"fire 0 -1 2 1 33 23"}, 2},
        {"out of range", mixed, false, 2999, 100, {}, -1},
        {"a miss", mixed, false, 100000, 0, {"fire 0 -1 4 -1 33 23"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        config.FireOnAttackFighters = c.attackersOnly;
        config.BeamHitFighterRange[0] = c.range;
        config.BeamHitOdds[0] = int16_t(c.odds);
        // The enemy unit is within reach as well. The out-of-range case still expects no shot at
        // all, so a beam does not turn to the unit while its fighters are in flight.
        config.BeamFiringRange[0] = 100000;
        m_player.initBattle(makeRecord(gun, Unit()));
        VcrPlayerDravo::State st = state();
        for (const Fighter& f : c.fighters) {
            st.status[1].r.fighter_status[f.slot] = uint8_t(f.status);
            st.status[1].r.fighter_x[f.slot] = f.x;
        }
        st.status[1].r.launched_fighters = int32_t(c.fighters.size());
        setState(st);
        m_vis->log.clear();
        ASSERT_TRUE(m_player.playCycle());
        EXPECT_EQ(m_vis->only("fire"), c.fire);
        for (const Fighter& f : c.fighters) {
            EXPECT_EQ(m_player.getFighterStatus(1, f.slot) == 0, f.slot == c.destroyed) << f.slot;
        }
        // Any shot, hit or miss, empties the beam; without a target it keeps its full charge of
        // 100.
        EXPECT_EQ(m_player.getBeamStatus(0, 0), c.fire.empty() ? 100 : 0);
    }
}

// Fighters fly out, strike within their range, turn back after their strikes and land.
TEST_F(DravoTest, FighterLifeCycle)
{
    // With two strikes and a range beyond the starting distance, the fighter strikes on the way
    // out, turns back and lands soon.
    config.StrikesPerFighter[0] = 2;
    config.FighterFiringRange[0] = 100000;
    config.BayLaunchInterval[0] = 5;
    Unit carrier;
    carrier.bays = 1;
    carrier.fighters = 1;
    Unit target;
    // Heavy and well manned, so that two fighter hits cannot end the battle before the landing.
    target.crew = 30000;
    target.mass = 30000;
    m_player.initBattle(makeRecord(carrier, target));
    int landedAt = 0;
    // Ends at the first landing or with the battle. In the second case landedAt stays 0 and the
    // assertion below stops the test.
    while (landedAt == 0 && m_player.playCycle()) {
        if (!m_vis->only("land").empty()) {
            landedAt = getTime();
        }
    }
    ASSERT_NE(landedAt, 0);
    std::vector<std::string> events;
    for (const std::string& e : m_vis->log) {
        // The blanks around each word keep "launcher" events out; the time in front is cut off
        // when the line is stored.
        if (e.find(" launch ") != std::string::npos || e.find(" land ") != std::string::npos ||
            e.find(" fire ") != std::string::npos) {
            events.push_back(e.substr(e.find(' ') + 1));
        }
    }
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], "launch 0 0");
    EXPECT_EQ(events[1], "fire 0 0 -1 1 2 2");
    EXPECT_EQ(events[2], "fire 0 0 -1 1 2 2");
    EXPECT_EQ(events[3], "land 0 0");
    // The landed fighter is back in the hold and could be launched again.
    EXPECT_EQ(m_player.getNumFighters(0), 1);
}

TEST_F(DravoTest, FinishBattleTakesInFightersOfSurvivingCarriersOnly)
{
    Unit carrier;
    carrier.bays = 2;
    carrier.fighters = 5;
    for (bool wrecked : {false, true}) {
        SCOPED_TRACE(wrecked);
        m_player.initBattle(makeRecord(carrier, Unit()));
        VcrPlayerDravo::State st = state();
        // Slots with gaps between them, so that finishing has to go through the slots and cannot
        // stop at the first free one.
        for (int slot : {0, 2, 7}) {
            st.status[0].r.fighter_status[slot] = 1;
        }
        st.status[0].r.launched_fighters = 3;
        // Two fighters are left on board while three are in the air. A surviving carrier ends with
        // 2 + 3 = 5, a wrecked one with the 2 it has.
        st.record.fighters[0] = 2;
        if (wrecked) {
            // Without alternative combat one percent is 100 points, so this is 100 percent damage.
            st.status[0].r.damage = 10000;
        }
        // Marks the fighting as over, so finishBattle() settles the state just as it was placed,
        // with no tick in between.
        st.done = true;
        setState(st);
        m_vis->log.clear();
        TVcrRecord out;
        m_player.finishBattle(out);
        EXPECT_EQ(out.fighters[0], wrecked ? 2 : 5);
        EXPECT_EQ(m_vis->only("land").size(), wrecked ? 0u : 3u);
        EXPECT_EQ(m_player.getResult(), wrecked ? vcrres_LeftDestroyed : vcrres_Stalemate);
        EXPECT_EQ(m_vis->only("destroyed").size(), wrecked ? 1u : 0u);
    }
}

// Restoring a snapshot and playing on repeats exactly what followed it the first time.
TEST_F(DravoTest, SnapshotsReplayExactly)
{
    // With odds above 0 and fighters on both sides dogfights can happen, so the replay also covers
    // the random draws they need.
    config.FighterKillOdds[0] = 30;
    Unit carrier;
    carrier.beamType = 5;
    carrier.beams = 4;
    carrier.bays = 6;
    carrier.fighters = 30;
    carrier.mass = 250;
    carrier.crew = 400;
    Unit gunboat;
    gunboat.owner = 4;
    gunboat.beamType = 7;
    gunboat.beams = 6;
    gunboat.torpType = 6;
    gunboat.launchers = 3;
    gunboat.torpedoes = 20;
    gunboat.bays = 2;
    gunboat.fighters = 8;
    gunboat.mass = 300;
    gunboat.crew = 300;
    const TVcrRecord record = makeRecord(carrier, gunboat, 4321);

    m_player.initBattle(record);
    std::vector<Ptr<VcrStatus>> tokens;
    std::vector<size_t> logSizes;
    do {
        // Token i is the state before tick i, and logSizes[i] is the number of events reported up
        // to then. The last token is taken before the call that finds the battle over.
        tokens.push_back(m_player.getStatusToken());
        logSizes.push_back(m_vis->log.size());
    } while (m_player.playCycle());
    const int32_t endTime = getTime();
    TVcrRecord first;
    m_player.finishBattle(first);
    const int32_t firstResult = m_player.getResult();
    const std::vector<std::string> firstLog = m_vis->log;
    // Makes sure that the battle was long and used fighters and torpedoes; a short or quiet one
    // would prove little about snapshots.
    ASSERT_GT(endTime, 100);
    ASSERT_FALSE(m_vis->only("launch").empty());
    ASSERT_FALSE(m_vis->only("torpedo").empty());

    // Covers the start, the state after one tick, two points on the way and the finished battle,
    // from which only finishBattle() has anything to do.
    for (size_t i : {size_t(0), size_t(1), tokens.size() / 3, tokens.size() / 2, tokens.size() - 1}) {
        SCOPED_TRACE(i);
        m_player.restoreStatus(tokens[i]);
        EXPECT_EQ(getTime(), tokens[i]->getTime());
        // Cuts the log back to what had been reported at the snapshot. The replay appends to it,
        // so the whole log can be compared with the first run, times included.
        m_vis->log.assign(firstLog.begin(), firstLog.begin() + std::ptrdiff_t(logSizes[i]));
        while (m_player.playCycle()) {
        }
        TVcrRecord again;
        m_player.finishBattle(again);
        EXPECT_EQ(getTime(), endTime);
        EXPECT_EQ(m_player.getResult(), firstResult);
        // Compares raw bytes, so finishBattle() has to fill the whole record; anything it left
        // unset could differ between the two.
        EXPECT_EQ(std::memcmp(&again, &first, sizeof again), 0);
        EXPECT_EQ(m_vis->log, firstLog);
    }
}

TEST_F(DravoTest, CapabilityWordAndAlgorithmName)
{
    VcrPlayerDravo version2(false);
    EXPECT_EQ(std::string(m_player.getAlgorithmName().c_str()), "Dravo 3");
    EXPECT_EQ(std::string(version2.getAlgorithmName().c_str()), "Dravo 2");
    for (uint16_t word : {1, 2, 3}) {
        EXPECT_TRUE(m_player.setCapabilities(word));
        // Set through one player and seen by the other: the word is shared, and any capability
        // replaces the version's own name.
        EXPECT_EQ(std::string(version2.getAlgorithmName().c_str()), "Dravo 4");
    }
    // One unknown bit is enough for a refusal, even in 7, which also has the two known ones. A
    // refused word changes nothing.
    for (uint16_t word : {4, 7, 0x100, 0x8000}) {
        SCOPED_TRACE(word);
        EXPECT_FALSE(m_player.setCapabilities(word));
        EXPECT_EQ(std::string(m_player.getAlgorithmName().c_str()), "Dravo 4");  // 3 stays
    }
    EXPECT_TRUE(m_player.setCapabilities(0));
    EXPECT_EQ(std::string(m_player.getAlgorithmName().c_str()), "Dravo 3");
}

// A weapon without damage power: a normal weapon hitting for 1 damage, or with the capability a
// weapon that passes shield and hull and kills crew only (at least 1 crew point per hit).
TEST_F(DravoTest, CrewOnlyWeaponsCapability)
{
    // Both ranges exceed the starting distance, so the weapon fires in the single tick that each
    // case plays.
    config.BeamFiringRange[0] = 100000;
    config.TorpFiringRange[0] = 100000;
    Unit ray;
    ray.beamType = 2;  // kill 30, damage 0
    ray.beams = 1;
    Unit torpedoRay = torpedoBoat();
    torpedoRay.torpType = 2;  // kill 42, damage 0
    Unit target;
    target.crew = 300;
    target.owner = 2;
    struct Case {
        const char* what;
        Unit attacker;
        uint16_t capabilities;
        // Scaling of the target's owner 2. At 0 the formula gives 50 div 101 = 0, which is raised
        // to 1, so the crew falls from 300 to 299.
        int crewKill;
        int shield, crew;
    } cases[] = {
        {"beam, no capability", ray, 0, 80, 98, 300},                    // (80 x 1 + 50) div 101 + 1 = 2
        {"beam, crew only", ray, vcrcap_CrewOnlyWeapons, 80, 100, 276},  // (80 x 30 + 50) div 101 = 24
        {"beam, crew only, no kill", ray, vcrcap_CrewOnlyWeapons, 0, 100, 299},
        {"torpedo, crew only", torpedoRay, vcrcap_CrewOnlyWeapons, 80, 100,
         233},  // (80 x 84 + 50) div 101 = 67
        {"torpedo, no capability", torpedoRay, 0, 80, 98, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before initBattle(), which works out the weapons and their rules from it.
        ASSERT_TRUE(m_player.setCapabilities(c.capabilities));
        config.CrewKillScaling[1] = int16_t(c.crewKill);
        // Seed 0 makes the first draw 20, as worked out in the generator test.
        m_player.initBattle(makeRecord(c.attacker, target, 0));
        ASSERT_TRUE(m_player.playCycle());
        EXPECT_EQ(m_player.getShield(1), c.shield);
        EXPECT_EQ(m_player.getDamage(1), 0);
        EXPECT_EQ(m_player.getCrew(1), c.crew);
    }

    // Against a planet a crew-only weapon is no weapon at all.
    Unit planet;
    planet.crew = 0;
    for (uint16_t caps : {0, 1}) {
        SCOPED_TRACE(caps);
        ASSERT_TRUE(m_player.setCapabilities(caps));
        m_player.initBattle(makeRecord(ray, planet, 1, 1));
        // Without the capability the ray is an ordinary weapon and the battle goes on. With it
        // neither side can harm the other, so the first call already ends the battle.
        EXPECT_EQ(m_player.playCycle(), caps == 0);
    }
}

TEST_F(DravoTest, ExperienceCapability)
{
    config.NumExperienceLevels = 2;
    // Modifiers are indexed by level - 1, so entry 1 belongs to level 2.
    config.EModBeamHitOdds[1] = -40;
    config.EModMaxFightersLaunched[1] = 100;
    config.EModStrikesPerFighter[1] = -100;
    config.EModShieldKillScaling[1] = 5;
    Unit veteran;
    veteran.beamType = 4;
    veteran.beams = 3;
    veteran.bays = 4;
    veteran.fighters = 10;
    veteran.experience = 2;

    // Without the capability any level above 0 makes the record unplayable; it is not just
    // ignored.
    m_player.initBattle(makeRecord(veteran, Unit()));
    EXPECT_EQ(m_player.getResult(), vcrres_Invalid);

    // Level 2 of 2 levels: the highest level is legal.
    ASSERT_TRUE(m_player.setCapabilities(vcrcap_Experience));
    m_player.initBattle(makeRecord(veteran, Unit()));
    ASSERT_EQ(m_player.getResult(), vcrres_None);
    // Refers to the current snapshot, so its checks must stay in front of the next state() call.
    const VcrPlayerDravo::Side& s = state().status[0];
    EXPECT_EQ(s.beam_hit_odds, 60);
    EXPECT_EQ(s.max_fighters_launched, 50);          // 19 + 100, clamped
    EXPECT_EQ(s.strikes_per_fighter, 1);             // 7 - 100, clamped
    EXPECT_EQ(s.crew_kill_scaling, 70);              // default modifier -10
    EXPECT_EQ(s.shield_kill_scaling, 5);             // 0 + 5
    // Bonus 2 for each of the 4 bays, the rate of 52 and the modifier 2 give 62.
    EXPECT_EQ(s.bay_recharge_rate, 2 * 4 + 52 + 2);  // default rate modifier 2
    // The ship has no launchers, so no modifier can lift this above 0.
    EXPECT_EQ(s.tube_recharge_rate, 0);
    // A unit of level 0 keeps the plain values, 80 against 70 and 7 against 1, which shows that
    // modifiers go to the experienced side only.
    const VcrPlayerDravo::Side& plain = state().status[1];
    EXPECT_EQ(plain.crew_kill_scaling, 80);
    EXPECT_EQ(plain.strikes_per_fighter, 7);
}

TEST_F(DravoTest, UnplayableArithmetic)
{
    // Beam 10 (kd 60000) with the highest bonus recharges by up to 2457008: the host's random
    // divisor 65535 div n is then 0. The battle ends when the first such draw is due.
    config.BeamRechargeBonus[0] = 4095;
    Unit monster;
    monster.beamType = 10;
    monster.beams = 1;
    // A shield other than 100 leaves the beam empty, so its first recharge, and with it the
    // impossible draw, comes in the first tick.
    monster.shield = 0;
    m_player.initBattle(makeRecord(monster, Unit()));
    ASSERT_EQ(m_player.getResult(), vcrres_None);
    // The tick that hits the problem still returns true, and only the next call returns false. The
    // result is invalid already in between, so callers must not judge by the return value alone.
    EXPECT_TRUE(m_player.playCycle());
    EXPECT_EQ(m_player.getResult(), vcrres_Invalid);
    EXPECT_FALSE(m_player.playCycle());
    TVcrRecord out;
    m_player.finishBattle(out);
    EXPECT_EQ(m_player.getResult(), vcrres_Invalid);
    // Removes the extreme bonus, so that the battles below can fail only because of the mass.
    setDefaultConfig();

    // A negative mass makes the divisor mass + 1 zero or negative.
    Unit gun;
    gun.beamType = 3;
    gun.beams = 1;
    for (bool alternative : {false, true}) {
        // The divisors are 0, -1 and -32767, the last from the lowest mass that a 16-bit field can
        // hold.
        for (int mass : {-1, -2, -32768}) {
            SCOPED_TRACE(mass);
            config.AllowAlternativeCombat = alternative;
            Unit weightless;
            weightless.mass = mass;
            m_player.initBattle(makeRecord(gun, weightless));
            EXPECT_EQ(m_player.getResult(), vcrres_Invalid);
            EXPECT_FALSE(m_player.playCycle());
            EXPECT_GE(m_player.getShield(1), 0);  // the getters stay usable
            // The same with the sides exchanged, since each unit has a divisor of its own.
            m_player.initBattle(makeRecord(weightless, gun));
            EXPECT_EQ(m_player.getResult(), vcrres_Invalid);
        }
    }
}

// Mass 0, huge values and odds of 0 follow the host's 32-bit arithmetic to an end.
TEST_F(DravoTest, OddInputPlaysToAnEnd)
{
    struct Case {
        const char* what;
        bool alternative;
        int mass;
        int crew;
        int fighterKillOdds;
    } cases[] = {
        {"mass 0", false, 0, 100, 20},
        {"mass 0, alternative combat", true, 0, 100, 20},
        {"heaviest, alternative combat", true, 32767, 32767, 20},
        {"no dogfights", false, 100, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the defaults, so no setting is left over from the one before.
        setDefaultConfig();
        config.AllowAlternativeCombat = c.alternative;
        // Set for owners 1 and 2, the two units of this battle; with both at 0 the dogfight odds
        // are 0 and fighters pass each other.
        config.FighterKillOdds[0] = int16_t(c.fighterKillOdds);
        config.FighterKillOdds[1] = int16_t(c.fighterKillOdds);
        Unit a;
        a.beamType = 9;
        a.beams = 10;
        a.bays = 10;
        a.fighters = 40;
        a.torpType = 9;
        a.launchers = 5;
        a.torpedoes = 30;
        a.mass = c.mass;
        // In the heaviest case the crew would be 32767 x 100 x 32768 points, about 107 billion and
        // far beyond 32 bits, so such a battle works with wrapped values.
        a.crew = c.crew;
        Unit b = a;
        b.owner = 2;
        m_player.initBattle(makeRecord(a, b, 77));
        ASSERT_EQ(m_player.getResult(), vcrres_None);
        int ticks = 0;
        // The limit turns an endless battle into a failure instead of a hanging test. The getters
        // are called for their arithmetic alone, which must cope with whatever values come up on
        // the way.
        while (m_player.playCycle() && ++ticks < 100000) {
            m_player.getShield(0);
            m_player.getDamage(1);
            m_player.getCrew(0);
        }
        EXPECT_LT(ticks, 100000);
        TVcrRecord out;
        m_player.finishBattle(out);
        // Does not say who wins, only that the battle comes to some outcome.
        EXPECT_NE(m_player.getResult(), vcrres_None);
    }
}
