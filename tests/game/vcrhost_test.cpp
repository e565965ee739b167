// Tests of the classic host combat algorithm: random tables, hand-checked battles, the rules'
// edge cases, snapshots and fast-forward.
#include "game/vcrhost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/gameconfig.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "tests/game/shiplist_helpers.h"
#include "tests/support/shiplist_fixture.h"

namespace {

// Logs every event with the battle time; shots at a unit also note the target's shield, damage
// and crew as they stand after the hit.
class LogVisualizer : public VcrVisualizer {
   public:
    // One line per event: the time, the kind, then the arguments, all separated by single blanks.
    // Tests compare these lines as text or read them back with sscanf, so a change of format
    // breaks both.
    std::vector<std::string> events;

    void fighterLaunched(int side, int slot) override { add("launch", {side, slot}); }
    void fighterLanded(int side, int slot) override { add("land", {side, slot}); }
    void fighterDestroyed(int side, int slot) override { add("shotdown", {side, slot}); }
    void weaponFired(int side, int weapon, int target, int hit, int damage, int kill) override
    {
        // A negative target means the shot went at the enemy unit, so that unit's state is
        // appended. A shot at a fighter passes -1 and gets no suffix.
        add("fire", {side, weapon, target, hit, damage, kill}, target < 0 ? 1 - side : -1);
    }
    void torpedoFired(int side, int hit, int launcher) override
    {
        add("torpedo", {side, hit, launcher}, 1 - side);
    }
    void beamStatusChanged(int side, int beam) override
    {
        // The callback carries no charge, so the new one is read from the player. A beam that has
        // just fired therefore logs 0, as in "192 beam 1 0 0".
        add("beam", {side, beam, m_player->getBeamStatus(side, beam)});
    }
    void launcherStatusChanged(int side, int launcher) override
    {
        add("launcher",
            {side, launcher, m_player->getLauncherStatus(side, launcher), m_player->getNumTorpedoes(side)});
    }
    void unitDestroyed(int side) override { add("destroyed", {side}); }
    void battleFinished() override { add("finished", {}); }
    void battleInitialized() override { add("init", {}); }

    // The events of one kind.
    std::vector<std::string> only(const std::string& kind) const
    {
        std::vector<std::string> result;
        for (const std::string& e : events) {
            // The kind begins after the first blank and must match as a whole word, ended by a
            // blank or the end of the line. Without that test "launch" would also pick up the
            // "launcher" lines.
            const size_t start = e.find(' ') + 1;
            if (e.compare(start, kind.size(), kind) == 0 &&
                (e.size() == start + kind.size() || e[start + kind.size()] == ' ')) {
                result.push_back(e);
            }
        }
        return result;
    }

   private:
    // With a unit given, the line ends in its shield, damage and crew, for example "192 fire 1 -1
    // -1 1 1000 21 -> 0/629/83".
    void add(const char* kind, std::vector<int> args, int unit = -1)
    {
        std::ostringstream s;
        s << getTime() << ' ' << kind;
        for (int a : args) {
            s << ' ' << a;
        }
        if (unit >= 0) {
            s << " -> " << m_player->getShield(unit) << '/' << m_player->getDamage(unit) << '/'
              << m_player->getCrew(unit);
        }
        events.push_back(s.str());
    }
};

// A ship battle of two units without weapons: mass 100, crew 100, shield 100, owners 1 and 3 (races
// 1 and 3 by default).
TVcrRecord battle(int seed = 1)
{
    // Zeroing first matters: tests compare records byte by byte, and the fields not set below
    // stand for no weapons, no damage and a ship battle.
    TVcrRecord r{};
    r.seed = int16_t(seed);
    r.mass[0] = r.mass[1] = 100;
    r.shield[0] = r.shield[1] = 100;
    for (int s = 0; s < 2; ++s) {
        // The name field takes 20 bytes without a terminator, so both literals are padded with
        // blanks to that width.
        std::memcpy(r.object[s].name, s == 0 ? "Left                " : "Right               ", 20);
        r.object[s].crew = 100;
        r.object[s].id = int16_t(s + 1);
        r.object[s].owner = uint8_t(s == 0 ? 1 : 3);
        r.object[s].race = r.object[s].owner;
    }
    return r;
}

void setBeams(TVcrRecord& r, int side, int type, int count)
{
    r.object[side].beamType = int16_t(type);
    r.object[side].beamCount = uint8_t(count);
}

// The launcher count is stored twice in a record, in the object and in the launchers array. Both
// get the same value here; a test that wants them to differ changes one afterwards.
void setTorpedoes(TVcrRecord& r, int side, int type, int launchers, int torpedoes)
{
    r.object[side].torpType = int16_t(type);
    r.object[side].launcherWord = int16_t(launchers);
    r.launchers[side] = int16_t(launchers);
    r.torpedoes[side] = int16_t(torpedoes);
}

// The fighter count likewise goes both into the object and into the fighters array.
void setBays(TVcrRecord& r, int side, int bays, int fighters)
{
    r.object[side].bays = int16_t(bays);
    r.object[side].ammunition = int16_t(fighters);
    r.fighters[side] = int16_t(fighters);
}

// The right side becomes a planet.
void makePlanet(TVcrRecord& r)
{
    // Just the battle type changes. Mass, crew, owner and weapons stay as they were, so this can
    // be called before or after the weapon helpers.
    r.battleType = 1;
}

// The fields are compared one by one so that padding inside Side cannot make equal states look
// different.
bool sameSide(const VcrPlayerHost::Side& a, const VcrPlayerHost::Side& b)
{
    return std::memcmp(a.beam_charge, b.beam_charge, sizeof(a.beam_charge)) == 0 &&
           std::memcmp(a.launcher_charge, b.launcher_charge, sizeof(a.launcher_charge)) == 0 &&
           std::memcmp(a.fighter_status, b.fighter_status, sizeof(a.fighter_status)) == 0 &&
           std::memcmp(a.fighter_x, b.fighter_x, sizeof(a.fighter_x)) == 0 && a.object_x == b.object_x &&
           a.damage_limit == b.damage_limit;
}

// Includes the position in the random tables, so two states count as equal only if they would also
// draw the same numbers next.
bool sameState(const VcrPlayerHost::State& a, const VcrPlayerHost::State& b)
{
    return std::memcmp(&a.record, &b.record, sizeof(a.record)) == 0 && sameSide(a.side[0], b.side[0]) &&
           sameSide(a.side[1], b.side[1]) && a.random == b.random;
}

// Plays battles with one VcrPlayerHost and a logging visualizer, using a ship list whose first two
// beams have round, easily traced values. Tests call initBattle, then playCycle until it returns
// false, then finishBattle, which delivers the final record and result. The battle time, the
// configuration and the statistics are global, so SetUp and TearDown restore the default
// configuration around each test.
class HostBattle : public ::testing::Test {
   protected:
    void SetUp() override
    {
        setDefaultConfig();
        testsupport::ShipListFixture fixture;
        // Beam 1 destroys a 100 kt ship with one shot; beam 2 has damage 25 and kill 10.
        fixture.beams[0].damage = 1000;
        fixture.beams[1].kill = 10;
        fixture.beams[1].damage = 25;
        m_game.write(fixture);
        loadShipList();
        // The player holds the logger through the Ptr, and m_log is a plain pointer for reading
        // the events. A test that installs another visualizer must not use m_log afterwards.
        m_log = new LogVisualizer();
        m_player.setVisualizer(Ptr<VcrVisualizer>(m_log));
    }

    void TearDown() override
    {
        // The logger is detached before the fixture goes away. The configuration is reset because
        // tests such as Race5TriplesTheBeamKill change the global one.
        m_player.setVisualizer(Ptr<VcrVisualizer>());
        setDefaultConfig();
    }

    // Plays until the battle ends; returns the ticks played.
    int playToEnd()
    {
        // The call that returns false is not counted, so the return value equals the battle time
        // if play began at time 0. The limit check keeps a broken end condition from hanging the
        // test run.
        int ticks = 0;
        while (m_player.playCycle()) {
            ++ticks;
            if (ticks > VcrPlayerHost::TIME_LIMIT) {
                ADD_FAILURE() << "the battle does not end";
                break;
            }
        }
        return ticks;
    }

    // Plays a whole battle; returns the final record.
    TVcrRecord fight(const TVcrRecord& r)
    {
        m_player.initBattle(r);
        playToEnd();
        TVcrRecord out{};
        m_player.finishBattle(out);
        return out;
    }

    // The reference points into the token held by m_token, and the next call replaces that token.
    // A caller that needs a state for longer must copy it, as the fast-forward tests do. The cast
    // to a reference throws if the token is of another type.
    const VcrPlayerHost::State& stateNow()
    {
        m_token = m_player.getStatusToken();
        return dynamic_cast<VcrPlayerHost::StatusToken&>(*m_token).getState();
    }

    shiplisttest::GameDir m_game;
    VcrPlayerHost m_player;
    LogVisualizer* m_log = nullptr;
    Ptr<VcrStatus> m_token;
};

// Battles with many kinds of events, for the snapshot and consistency tests.
std::vector<TVcrRecord> richBattles()
{
    // The order of these battles is part of the contract: WholeBattlesEndAsExpected pairs them by
    // index with its table of end states, and a changed weapon, mass or seed changes those numbers
    // too.
    std::vector<TVcrRecord> result;

    // Carrier against torpedo ship.
    TVcrRecord a = battle(17);
    setBeams(a, 0, 5, 4);
    setBays(a, 0, 6, 40);
    setBeams(a, 1, 6, 6);
    setTorpedoes(a, 1, 7, 3, 30);
    a.mass[0] = 300;
    a.mass[1] = 250;
    a.object[0].crew = 400;
    a.object[1].crew = 250;
    result.push_back(a);

    // Two carriers: dogfights.
    TVcrRecord b = battle(88);
    // EventsAgreeWithTheStatistics recognises this battle by its seed 88 and demands a dogfight in
    // it.
    setBeams(b, 0, 4, 3);
    setBays(b, 0, 8, 60);
    setBeams(b, 1, 3, 2);
    setBays(b, 1, 10, 80);
    b.mass[0] = 400;
    b.mass[1] = 500;
    b.shield[1] = 60;
    result.push_back(b);

    // Ship against a planet with fighters and beams.
    TVcrRecord c = battle(119);
    setBeams(c, 0, 8, 8);
    setTorpedoes(c, 0, 6, 4, 40);
    makePlanet(c);
    setBeams(c, 1, 7, 5);
    setBays(c, 1, 9, 15);
    c.mass[0] = 350;
    c.mass[1] = 200;
    c.object[1].crew = 15;
    result.push_back(c);

    return result;
}

}  // namespace

TEST(HostRandomTables, MatchTheirText)
{
    std::ifstream in("data/host_tables.txt");
    ASSERT_TRUE(in) << "data/host_tables.txt";
    std::stringstream text;
    text << in.rdbuf();

    // "Table T20 (values 1..20):" opens a table; "| 1-20 | 9, 8, ... |" is a row of entries.
    std::map<std::string, std::vector<int>> tables;
    std::map<std::string, std::pair<int, int>> ranges;
    std::string current;
    std::string line;
    while (std::getline(text, line)) {
        // Seven characters plus the terminator fill the buffer, which is why the pattern reads
        // "%7s".
        char name[8];
        int low, high, first, last;
        // sscanf returns the number of converted values, so 3 identifies a heading and 2 a row.
        // Other lines of the text match neither pattern and are skipped.
        if (std::sscanf(line.c_str(), "Table %7s (values %d..%d):", name, &low, &high) == 3) {
            current = name;
            ranges[current] = {low, high};
        } else if (std::sscanf(line.c_str(), "| %d-%d |", &first, &last) == 2) {
            // A row before the first heading belongs to no table and fails the test.
            ASSERT_FALSE(current.empty());
            std::vector<int>& t = tables[current];
            // A row must continue exactly where the previous one stopped. After "1-20" the table
            // has 20 entries, so the next row must begin with 21; a missing or repeated row is
            // caught here.
            ASSERT_EQ(size_t(first), t.size() + 1) << line;
            // The search starts at 1 to pass over the bar that opens the line. The entries then
            // lie between the second bar and the third.
            const size_t from = line.find('|', 1) + 1;
            const size_t to = line.find('|', from);
            ASSERT_NE(to, std::string::npos) << line;
            std::stringstream values(line.substr(from, to - from));
            std::string v;
            while (std::getline(values, v, ',')) {
                // stoi skips the blank after each comma, so "9, 8" gives 9 and 8.
                t.push_back(std::stoi(v));
            }
            // The last number of the row label must agree with the entries read so far, which
            // catches a value lost or added inside the row.
            ASSERT_EQ(size_t(last), t.size()) << line;
        }
    }

    const struct {
        const char* name;
        const uint8_t* table;
    } compiled[] = {{"T20", VcrPlayerHost::random_t20},
                    {"T99", VcrPlayerHost::random_t99},
                    {"T17", VcrPlayerHost::random_t17}};
    // Exactly three tables are expected, so one that is added to the text without a compiled
    // counterpart fails too.
    ASSERT_EQ(tables.size(), 3u);
    for (const auto& c : compiled) {
        SCOPED_TRACE(c.name);
        const std::vector<int>& t = tables[c.name];
        ASSERT_EQ(t.size(), size_t(VcrPlayerHost::RANDOM_SIZE));
        // The text counts entries from 1 and the array from 0, hence the i + 1 in the message. The
        // range check uses the limits stated in the table's heading.
        for (int i = 0; i < VcrPlayerHost::RANDOM_SIZE; ++i) {
            EXPECT_EQ(int(c.table[i]), t[i]) << "entry " << i + 1;
            EXPECT_GE(t[i], ranges[c.name].first);
            EXPECT_LE(t[i], ranges[c.name].second);
        }
    }
}

// Left has no weapons (so no shield); right has one beam of damage 1000 at full charge. The right
// beam can fire from tick 191 (distance 198). With seed 1 a tick draws: beams at fighters skip 1,
// [right beam T20 from tick 191], recharge T99. Tick 191's T20 is entry 26 (10: no shot), tick
// 192's is entry 29 (2: shot). The hit on 101 (mass + 1): shield used up, damage 0 + 1 + 63440/101
// = 629, crew -(-100 + 1680/101 = -83.4) = 83.
TEST_F(HostBattle, OneBeamAgainstAnUnarmedShip)
{
    // The left side stays without weapons, and beam type 1 has damage 1000 from SetUp, so a single
    // hit decides the battle.
    TVcrRecord r = battle(1);
    setBeams(r, 1, 1, 1);
    TVcrRecord out = fight(r);

    EXPECT_EQ(m_player.getResult(), vcrres_LeftDestroyed);
    EXPECT_EQ(getTime(), 192);
    EXPECT_EQ(out.object[0].damage, 629);
    EXPECT_EQ(out.object[0].crew, 83);
    EXPECT_EQ(out.shield[0], 0);
    EXPECT_EQ(out.shield[1], 100);
    EXPECT_EQ(out.object[1].damage, 0);
    const std::vector<std::string> expected = {
        "0 init",
        "192 fire 1 -1 -1 1 1000 21 -> 0/629/83",
        "192 beam 1 0 0",
        "192 destroyed 0",
    };
    // The complete list is compared. It thus also fixes that the left side does nothing and that
    // finishBattle, called by fight, adds no "finished" line here.
    EXPECT_EQ(m_log->events, expected);
}

// Nothing can happen: the ships approach for 275 ticks to distance 30, and the battle ends at the
// time limit.
TEST_F(HostBattle, TwoUnarmedShipsTimeOut)
{
    TVcrRecord out = fight(battle(5));
    // Each ship moves one unit per tick: 30 + 275 = 305 on the left and 610 - 275 = 335 on the
    // right. getDistance counts in hundredths of a unit, so the gap of 30 reads 3000. Both shields
    // end at 0 although the record says 100, because unarmed ships enter without one.
    EXPECT_EQ(m_player.getResult(), vcrres_Timeout);
    EXPECT_EQ(getTime(), 2000);
    EXPECT_EQ(m_player.getObjectX(0), 305);
    EXPECT_EQ(m_player.getObjectX(1), 335);
    EXPECT_EQ(m_player.getDistance(), 3000);
    EXPECT_EQ(out.shield[0], 0);
    EXPECT_EQ(out.shield[1], 0);
    EXPECT_EQ(m_log->events, std::vector<std::string>{"0 init"});
}

// The first beam shot (damage 25, kill 10 at full charge) on targets of several shields and masses.
TEST_F(HostBattle, FirstBeamHitOnTheTarget)
{
    // The divisor in the notes below is the target's mass plus 1. Mass 159 is chosen because it
    // makes 2000/160 exactly 12.5, so the sum ends on a half and shows the rounding: -99 + 12.5 =
    // -86.5 and -98 + 12.5 = -85.5 both become -86.
    const struct {
        int shield, mass, damage;
        bool planet;
        int wantShield, wantDamage, wantCrew, wantBeamType;
    } cases[] = {
        // -99 + 2000/101 (19.8) = -79.2 -> shield 79
        {100, 100, 0, false, 79, 0, 100, 0},
        // 1 + 19.8 = 20.8 -> -21 left; damage 1 + 1680/101 (16.6) -> 18; crew -100 + 7.9 -> 92
        {0, 100, 0, false, 0, 18, 92, 0},
        // -9 + 19.8 -> 11 used up beyond the shield; damage 1 + 880/101 (8.7) -> 10
        {10, 100, 0, false, 0, 10, 92, 0},
        // halves go to the even neighbour: -99 + 12.5 -> -86, -98 + 12.5 -> -86
        {100, 159, 0, false, 86, 0, 100, 0},
        {99, 159, 0, false, 86, 0, 100, 0},
        // a planet loses no crew, and its beam type drops to 10 - 18 / 10 = 9 ...
        {0, 100, 0, true, 0, 18, 100, 9},
        // ... or becomes the attacker's from 10 - 103 / 10 = 0
        {0, 100, 85, true, 0, 103, 100, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("shield " + std::to_string(c.shield) + " mass " + std::to_string(c.mass) + " damage " +
                     std::to_string(c.damage) + (c.planet ? " planet" : ""));
        TVcrRecord r = battle(3);
        setBeams(r, 0, 2, 1);
        // The target keeps its shield with a launcher that has no torpedoes.
        setTorpedoes(r, 1, 1, 1, 0);
        if (c.planet) {
            makePlanet(r);
            // Type 10 with no beams lets the change of the beam type show while the planet cannot
            // shoot back.
            setBeams(r, 1, 10, 0);
        }
        r.shield[1] = int16_t(c.shield);
        r.object[1].damage = int16_t(c.damage);
        r.mass[1] = int16_t(c.mass);
        m_player.initBattle(r);
        m_log->events.clear();
        // Play stops after the tick of the first shot, so the state read below contains one hit
        // and nothing later. The loop also stops if the battle ends early, which the next
        // assertion reports as a missing shot.
        while (m_player.playCycle() && m_log->only("fire").empty()) {
        }
        ASSERT_EQ(m_log->only("fire").size(), 1u);
        // Reads as: left side, by a beam (-1), at the unit (-1), hit, damage 25, kill 10. The time
        // and the state after the arrow are left out because they vary between the cases.
        EXPECT_NE(m_log->only("fire")[0].find(" fire 0 -1 -1 1 25 10 -> "), std::string::npos)
            << m_log->only("fire")[0];
        const VcrPlayerHost::State& s = stateNow();
        EXPECT_EQ(s.record.shield[1], c.wantShield);
        EXPECT_EQ(s.record.object[1].damage, c.wantDamage);
        EXPECT_EQ(s.record.object[1].crew, c.wantCrew);
        // For the ship cases the expected type is 0, the value the target started with, since the
        // hit changes the beam type of planets but not of ships.
        EXPECT_EQ(s.record.object[1].beamType, c.wantBeamType);
    }
}

TEST_F(HostBattle, Race5TriplesTheBeamKill)
{
    // Index 0 is player 1, the owner of the left side. The kill of beam 2 goes from 10 to 30 while
    // its damage stays 25.
    config.PlayerRace[0] = 5;
    TVcrRecord r = battle(3);
    setBeams(r, 0, 2, 1);
    setTorpedoes(r, 1, 1, 1, 0);
    m_player.initBattle(r);
    while (m_player.playCycle() && m_log->only("fire").empty()) {
    }
    ASSERT_EQ(m_log->only("fire").size(), 1u);
    EXPECT_NE(m_log->only("fire")[0].find(" fire 0 -1 -1 1 25 30 -> "), std::string::npos)
        << m_log->only("fire")[0];
}

TEST_F(HostBattle, DestroyingAPlanetGivesItTheAttackersBeamType)
{
    TVcrRecord r = battle(9);
    setBeams(r, 0, 1, 1);
    makePlanet(r);
    setBeams(r, 1, 10, 2);
    // Beam 1 does damage 1000, far beyond what a planet of mass 100 withstands. Its type then
    // falls from 10 to the attacker's 1, while the crew remains 100 because hits do not kill a
    // planet's crew.
    TVcrRecord out = fight(r);
    EXPECT_EQ(m_player.getResult(), vcrres_RightDestroyed);
    EXPECT_GE(out.object[1].damage, 100);
    EXPECT_EQ(out.object[1].beamType, 1);
    EXPECT_EQ(out.object[1].crew, 100);
}

TEST_F(HostBattle, UnplayableRecords)
{
    // Each entry spoils one field of a record that is otherwise valid. Most values lie just
    // outside the accepted range: seeds run from 0 to 119, and weapon counts and types end at 10.
    const struct {
        const char* what;
        void (*change)(TVcrRecord&);
    } cases[] = {
        {"seed 120", [](TVcrRecord& r) { r.seed = 120; }},
        {"seed -1", [](TVcrRecord& r) { r.seed = -1; }},
        {"11 beams", [](TVcrRecord& r) { r.object[1].beamCount = 11; }},
        {"11 launchers", [](TVcrRecord& r) { r.launchers[0] = 11; }},
        {"beam type 11", [](TVcrRecord& r) { r.object[0].beamType = 11; }},
        {"beam type -1", [](TVcrRecord& r) { r.object[1].beamType = -1; }},
        {"torpedo type 11", [](TVcrRecord& r) { r.object[1].torpType = 11; }},
        {"torpedo type -3", [](TVcrRecord& r) { r.object[0].torpType = -3; }},
        {"mass -1", [](TVcrRecord& r) { r.mass[1] = -1; }},
        {"mass -32768", [](TVcrRecord& r) { r.mass[0] = -32768; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both sides carry beams and launchers, so a bad type belongs to a weapon that the ship
        // really has.
        TVcrRecord r = battle(7);
        setBeams(r, 0, 3, 4);
        setBeams(r, 1, 3, 4);
        setTorpedoes(r, 0, 2, 2, 10);
        setTorpedoes(r, 1, 2, 2, 10);
        c.change(r);

        // checkBattle corrects this copy in place. finishBattle is later expected to hand out
        // exactly the corrected record, so a refused battle still yields usable data while its
        // result stays vcrres_Invalid.
        TVcrRecord checked = r;
        EXPECT_TRUE(m_player.checkBattle(checked));
        // Cleared for each case so that the empty log at the end speaks for this record alone,
        // without even an "init" line.
        m_log->events.clear();
        m_player.initBattle(r);
        EXPECT_EQ(m_player.getResult(), vcrres_Invalid);
        EXPECT_EQ(getTime(), 0);
        EXPECT_FALSE(m_player.playCycle());
        TVcrRecord out{};
        m_player.finishBattle(out);
        EXPECT_EQ(m_player.getResult(), vcrres_Invalid);
        EXPECT_EQ(std::memcmp(&out, &checked, sizeof(out)), 0);
        EXPECT_TRUE(m_log->events.empty());
    }
}

TEST_F(HostBattle, CheckClampsWithoutComplaintWhereItCan)
{
    // The highest accepted values together with mass 0: seed 119, ten beams of type 10 and ten
    // launchers of type 10 raise no complaint. Owners outside the range, here 0 and 13, silently
    // become 12.
    TVcrRecord r = battle(119);
    setBeams(r, 0, 10, 10);
    setTorpedoes(r, 1, 10, 10, 5);
    r.mass[0] = 0;
    r.object[0].owner = 0;
    r.object[1].owner = 13;
    EXPECT_FALSE(m_player.checkBattle(r));
    EXPECT_EQ(r.object[0].owner, 12);
    EXPECT_EQ(r.object[1].owner, 12);
    EXPECT_EQ(r.seed, 119);

    r = battle(0);
    // Several faults in one record are all corrected in a single call. Counts that are too high
    // drop to 10, an unknown beam type removes the beams by setting type and count to 0, and the
    // bad seed 500 becomes 1.
    r.object[1].beamCount = 200;
    r.launchers[1] = 20;
    r.object[0].beamType = 99;
    r.object[0].beamCount = 4;
    r.seed = 500;
    EXPECT_TRUE(m_player.checkBattle(r));
    EXPECT_EQ(r.object[1].beamCount, 10);
    EXPECT_EQ(r.launchers[1], 10);
    EXPECT_EQ(r.object[0].beamType, 0);
    EXPECT_EQ(r.object[0].beamCount, 0);
    EXPECT_EQ(r.seed, 1);
}

TEST_F(HostBattle, Seed119StartsLikeSeed0)
{
    std::vector<std::vector<std::string>> logs;
    // Seed 1 is the counterexample: its different log shows that the seed matters, so the equality
    // of the other two means something.
    for (int seed : {0, 119, 1}) {
        TVcrRecord r = battle(seed);
        setBeams(r, 0, 4, 5);
        setBeams(r, 1, 5, 4);
        setTorpedoes(r, 1, 3, 2, 10);
        m_log->events.clear();
        m_player.initBattle(r);
        if (seed == 119) {
            // The position wraps at once: 119 entries already used is the same as none.
            EXPECT_EQ(stateNow().random, 0);
        }
        playToEnd();
        logs.push_back(m_log->events);
    }
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_NE(logs[0], logs[2]);
}

// Entries 1..119 are drawn in turn, wrapping from 119 to 1: 2 x beams per approaching tick
// (beams at fighters, recharge) whether or not the enemy has bays; bays add the launch draw.
TEST_F(HostBattle, DrawsPerTickDuringTheApproach)
{
    for (int enemyBays : {0, 3}) {
        SCOPED_TRACE("enemy bays " + std::to_string(enemyBays));
        TVcrRecord r = battle(100);
        // Seven beams draw twice each, which gives 14 per tick, and three bays without fighters
        // add a single draw. From seed 100 without bays, tick 2 stands at 100 + 28 = 128, which is
        // 9 after wrapping.
        setBeams(r, 0, 4, 7);
        setBays(r, 1, enemyBays, 0);
        // The launcher arms the right side in both runs, so that they differ in the bays alone.
        setTorpedoes(r, 1, 1, 1, 0);
        m_player.initBattle(r);
        // After 100 ticks the ships are still 580 - 200 = 380 apart, too far for beams, so no
        // draws for shots disturb the count.
        for (int tick = 1; tick <= 100; ++tick) {
            ASSERT_TRUE(m_player.playCycle());
            const int perTick = 14 + (enemyBays > 0 ? 1 : 0);
            // Both sides are reduced by 119 because the wrap point may appear as 0 or as 119.
            EXPECT_EQ(stateNow().random % 119, (100 + perTick * tick) % 119) << "tick " << tick;
        }
    }
}

TEST_F(HostBattle, StartingShields)
{
    // An unarmed ship enters without shield whatever the record says.
    TVcrRecord r = battle(1);
    // One beam is enough to keep the shield, and a full shield means charged weapons. Launcher 9
    // shows the starting status 75 although the ship has no launchers, so charges are set for
    // unused slots too.
    setBeams(r, 1, 1, 1);
    m_player.initBattle(r);
    EXPECT_EQ(m_player.getShield(0), 0);
    EXPECT_EQ(m_player.getShield(1), 100);
    EXPECT_EQ(m_player.getBeamStatus(1, 0), 100);
    EXPECT_EQ(m_player.getLauncherStatus(1, 9), 75);

    // The shield is limited by the damage, and below 100 the weapons start empty.
    r = battle(1);
    setBeams(r, 0, 1, 1);
    // A bay counts as armament even with no fighters in it, so the right side keeps its shield of
    // 100.
    setBays(r, 1, 1, 0);
    // The shield may be at most 100 minus the damage, here 70. Being below 100, it makes the beams
    // start at 0.
    r.object[0].damage = 30;
    m_player.initBattle(r);
    EXPECT_EQ(m_player.getShield(0), 70);
    EXPECT_EQ(m_player.getShield(1), 100);
    EXPECT_EQ(m_player.getBeamStatus(0, 0), 0);

    // Damage above 100 would make the shield negative.
    r.object[0].damage = 120;
    m_player.initBattle(r);
    // 100 - 120 would be -20 and is raised to 0. The ship is also beyond its damage limit, so no
    // tick is played.
    EXPECT_EQ(m_player.getShield(0), 0);
    EXPECT_FALSE(m_player.playCycle());
}

TEST_F(HostBattle, PlanetWithoutCrewHasNoShieldAndFightsOn)
{
    TVcrRecord r = battle(4);
    setBeams(r, 0, 3, 2);
    makePlanet(r);
    setBeams(r, 1, 3, 3);
    r.object[1].crew = 0;
    // The large mass keeps each hit small, so the planet lasts long enough to show that missing
    // crew does not end the battle.
    r.mass[1] = 3000;
    m_player.initBattle(r);
    EXPECT_EQ(m_player.getShield(1), 0);
    EXPECT_EQ(m_player.getObjectX(1), 570);
    const int ticks = playToEnd();
    // After 341 ticks the distance is 540 - 341 = 199, one more than the 198 at which a beam could
    // first fire in OneBeamAgainstAnUnarmedShip. A longer battle has therefore reached beam range.
    EXPECT_GT(ticks, 341);
    EXPECT_EQ(m_player.getCrew(1), 0);
    EXPECT_GT(m_player.getDamage(1), 0);
    // Only the ship moved, until 30 units before the planet.
    EXPECT_EQ(m_player.getObjectX(1), 570);
    // The ship starts at 30 and stops at 540, which is 30 short of the planet, so it makes at most
    // 510 steps.
    EXPECT_EQ(m_player.getObjectX(0), 30 + std::min(ticks, 510));
}

TEST_F(HostBattle, Race2DamageLimitAndCapture)
{
    // Player 2 is race 2 by default.
    const struct {
        int rightOwner;
        int damage, crew;
        bool plays;
        int32_t result;
    } cases[] = {
        // Damage 150 does not stop a race-2 ship; 151 does.
        {3, 150, 100, true, 0},
        {3, 151, 100, false, vcrres_LeftDestroyed},
        // Crew 0 at damage 120: beyond the enemy's limit 100 it is destroyed ...
        {3, 120, 0, false, vcrres_LeftDestroyed},
        // ... within a race-2 enemy's limit it is captured.
        {2, 120, 0, false, vcrres_LeftCaptured},
        {3, 99, 0, false, vcrres_LeftCaptured},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("right owner " + std::to_string(c.rightOwner) + " damage " + std::to_string(c.damage) +
                     " crew " + std::to_string(c.crew));
        TVcrRecord r = battle(2);
        r.object[0].owner = 2;
        r.object[1].owner = uint8_t(c.rightOwner);
        setBeams(r, 0, 3, 1);
        setBeams(r, 1, 3, 1);
        r.object[0].damage = int16_t(c.damage);
        r.object[0].crew = int16_t(c.crew);
        m_player.initBattle(r);
        // The end conditions are tested before a tick is played. A record that already meets one
        // returns false at once, and finishBattle then settles who was destroyed or captured.
        EXPECT_EQ(m_player.playCycle(), c.plays);
        if (!c.plays) {
            TVcrRecord out{};
            m_player.finishBattle(out);
            EXPECT_EQ(m_player.getResult(), c.result);
        }
    }
}

TEST_F(HostBattle, PlanetBattleResults)
{
    // In a planet battle the left ship is destroyed at damage 100 even of race 2, and by crew loss.
    const struct {
        int owner, damage, crew, planetDamage;
        int32_t result;
    } cases[] = {
        {2, 100, 50, 0, vcrres_LeftDestroyed},
        {1, 0, 0, 0, vcrres_LeftDestroyed},
        {1, 0, 50, 100, vcrres_RightDestroyed},
        {1, 0, 50, 99, vcrres_Timeout},
    };
    for (const auto& c : cases) {
        TVcrRecord r = battle(2);
        makePlanet(r);
        r.object[0].owner = uint8_t(c.owner);
        r.object[0].damage = int16_t(c.damage);
        r.object[0].crew = int16_t(c.crew);
        r.object[1].damage = int16_t(c.planetDamage);
        // No tick is played, so finishBattle judges the record as it was given. Planet damage 99
        // leaves both sides standing, which counts as a timeout even at time 0.
        m_player.initBattle(r);
        TVcrRecord out{};
        m_player.finishBattle(out);
        EXPECT_EQ(m_player.getResult(), c.result) << c.owner << " " << c.damage << " " << c.crew;
    }
}

TEST_F(HostBattle, LaunchersCountOnWithoutTorpedoesAndWrap)
{
    // The torpedo step begins at tick 141 (distance 298) with the full-shield charge 30.
    TVcrRecord r = battle(6);
    setTorpedoes(r, 0, 5, 2, 0);
    m_player.initBattle(r);
    EXPECT_EQ(m_player.getNumTorpedoes(0), 0);
    // Ticks 141 to 365 are 225 steps of charging. The status shown is two and a half times the
    // charge, cut to a whole number: 30 gave 75 in StartingShields, and 255 gives 637.
    for (int tick = 1; tick <= 365; ++tick) {
        ASSERT_TRUE(m_player.playCycle());
    }
    // 30 + 225 = 255
    EXPECT_EQ(m_player.getLauncherStatus(0, 0), 637);
    // The charge is one byte, so the next step takes 255 to 0.
    ASSERT_TRUE(m_player.playCycle());
    EXPECT_EQ(m_player.getLauncherStatus(0, 1), 0);
    // Two launchers report a change in each of the ticks 141 to 366, which are 226 ticks.
    EXPECT_EQ(m_log->only("launcher").size(), 2u * 226);
    EXPECT_TRUE(m_log->only("torpedo").empty());
}

// Every battle ends, the statistics agree with the events, and fighters still out are taken in.
TEST_F(HostBattle, EventsAgreeWithTheStatistics)
{
    for (const TVcrRecord& r : richBattles()) {
        SCOPED_TRACE("seed " + std::to_string(r.seed));
        m_log->events.clear();
        m_player.initBattle(r);
        // The minimum starts from the fighters on board after initBattle, so a side that never
        // launches compares with its full count.
        int minFighters[2] = {m_player.getNumFighters(0), m_player.getNumFighters(1)};
        int outbound[2] = {0, 0};
        size_t seen = 0;
        while (m_player.playCycle()) {
            for (; seen < m_log->events.size(); ++seen) {
                const std::string& e = m_log->events[seen];
                int time, side, slot;
                if (std::sscanf(e.c_str(), "%d launch %d %d", &time, &side, &slot) == 3) {
                    ++outbound[side];
                }
            }
            for (int s = 0; s < 2; ++s) {
                minFighters[s] = std::min(minFighters[s], m_player.getNumFighters(s));
            }
        }
        // Hits are counted from the log to have a figure that does not come from the statistics. A
        // negative code is a miss.
        int hits[2] = {0, 0};
        for (const std::string& e : m_log->only("torpedo")) {
            int time, side, code, launcher;
            ASSERT_EQ(std::sscanf(e.c_str(), "%d torpedo %d %d %d", &time, &side, &code, &launcher), 4);
            if (code >= 0) {
                ++hits[side];
            }
        }
        TVcrRecord out{};
        // finishBattle comes before the checks because it takes in the fighters still out and sets
        // the result. Status 0 in all slots afterwards means that none is left in flight.
        m_player.finishBattle(out);
        EXPECT_NE(m_player.getResult(), 0);
        for (int s = 0; s < 2; ++s) {
            EXPECT_EQ(vcr_statistics[s].torpedo_hits, hits[s]);
            EXPECT_EQ(vcr_statistics[s].min_fighters, minFighters[s]);
            EXPECT_EQ(vcr_statistics[s].fights, 1);
            // Every fighter that left is back, destroyed, or counted in the final record.
            for (int slot = 0; slot < VcrPlayerHost::MAX_FIGHTERS; ++slot) {
                EXPECT_EQ(m_player.getFighterStatus(s, slot), 0);
            }
        }
        if (r.seed == 88) {
            // The two carriers meet in dogfights.
            bool dogfight = false;
            // A weapon of -1 is a beam and a target of -1 is the unit, so two values of 0 or more
            // mean one fighter shooting at another.
            for (const std::string& e : m_log->only("fire")) {
                int time, side, weapon, target;
                if (std::sscanf(e.c_str(), "%d fire %d %d %d", &time, &side, &weapon, &target) == 4 &&
                    weapon >= 0 && target >= 0) {
                    dogfight = true;
                }
            }
            EXPECT_TRUE(dogfight);
        }
    }
}

// Beams at fighters take the nearest fighter in flight below 600, the lowest slot among equals.
TEST_F(HostBattle, BeamsShootTheNearestFighter)
{
    // The first two cases give slots 4 and 6 the same distance but list them in opposite order,
    // which shows that the slot number breaks the tie.
    const struct {
        std::vector<std::pair<int, int>> fighters;  // slot, x
        const char* want;
    } cases[] = {
        // The left unit stands at 101 when its beams fire.
        {{{4, 161}, {6, 41}, {7, 171}, {2, 701}}, "1 fire 0 -1 4 1 2 2|1 shotdown 1 4|1 beam 0 0 0"},
        {{{6, 41}, {4, 161}}, "1 fire 0 -1 4 1 2 2|1 shotdown 1 4|1 beam 0 0 0"},
        {{{9, 46}, {4, 161}}, "1 fire 0 -1 9 1 2 2|1 shotdown 1 9|1 beam 0 0 0"},
        {{{2, 701}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        TVcrRecord r = battle(1);
        setBeams(r, 0, 3, 1);
        // One bay and no fighters on board: the fighters in flight are placed by hand below, and
        // no launch can add another.
        setBays(r, 1, 1, 0);
        m_player.initBattle(r);
        VcrPlayerHost::State st = stateNow();
        // The tick moves the ship to 101 before it fires. Fighters at 161 and 41 are then both 60
        // away, the one at 171 is 70 away and the one at 46 is 55 away. The one at 701 is exactly
        // 600 away and so already out of reach.
        st.side[0].object_x = 100;
        for (const auto& [slot, x] : c.fighters) {
            st.side[1].fighter_status[slot] = 1;
            st.side[1].fighter_x[slot] = x;
        }
        // The left beam's T20 is entry 10 (2: it fires if it finds a target).
        st.random = 9;
        // Restoring an edited state is how a test starts from a position that normal play would
        // hardly reach. The random position counts the entries already used, so 9 makes entry 10
        // the next one.
        m_player.restoreStatus(Ptr<VcrStatus>(new VcrPlayerHost::StatusToken(0, 0, st)));
        m_log->events.clear();
        ASSERT_TRUE(m_player.playCycle());
        std::string got;
        for (const std::string& e : m_log->events) {
            // Launches and landings in the same tick are left out, as they say nothing about the
            // choice of target.
            if (e.find(" launch ") == std::string::npos && e.find(" land ") == std::string::npos) {
                got += (got.empty() ? "" : "|") + e;
            }
        }
        EXPECT_EQ(got, c.want);
    }
}

// A left fighter shot down in a dogfight still draws against further enemy fighters at its place:
// T99 of 50 and more shoots those down without a shot being reported.
TEST_F(HostBattle, DogfightAfterTheLeftFighterIsGone)
{
    TVcrRecord r = battle(1);
    // A bay on each side accounts for the two launch draws noted below; with no fighters on board
    // nothing is launched.
    setBays(r, 0, 1, 0);
    setBays(r, 1, 1, 0);
    m_player.initBattle(r);
    VcrPlayerHost::State st = stateNow();
    // Both move to x 300 before the dogfights.
    st.side[0].fighter_status[0] = 1;
    st.side[0].fighter_x[0] = 296;
    // Fighters in flight move 4 units per tick towards the enemy, so 296 + 4 and 304 - 4 meet at
    // 300.
    for (int slot : {0, 1, 2}) {
        st.side[1].fighter_status[slot] = 1;
        st.side[1].fighter_x[slot] = 304;
    }
    // Draws: two launch T20 (entries 18, 19), then T99 entries 20 (16), 21 (50) and 22 (64).
    st.random = 17;
    m_player.restoreStatus(Ptr<VcrStatus>(new VcrPlayerHost::StatusToken(0, 0, st)));
    m_log->events.clear();
    ASSERT_TRUE(m_player.playCycle());
    const std::vector<std::string> want = {"1 fire 1 0 0 1 2 2", "1 shotdown 0 0", "1 shotdown 1 1",
                                           "1 shotdown 1 2"};
    // The draw 16 is below 50, so the right fighter 0 wins, with a shot reported. The draws 50 and
    // 64 then remove the right fighters 1 and 2 without a "fire" line, and the right fighter 0
    // survives.
    EXPECT_EQ(m_log->events, want);
}

// Whole battles against their end state, which an independent reading of the rules computed: result
// and time | left shield, damage, crew, fighters, torpedoes, beam type | the same for the right |
// minimum fighters and torpedo hits, left then right.
TEST_F(HostBattle, WholeBattlesEndAsExpected)
{
    std::vector<TVcrRecord> battles = richBattles();

    // Race 2 against race 5, torpedoes on both sides.
    TVcrRecord d = battle(33);
    // Owners 2 and 5 stand for the races of the same numbers under the default configuration.
    d.object[0].owner = 2;
    d.object[1].owner = 5;
    setBeams(d, 0, 9, 6);
    setTorpedoes(d, 0, 5, 5, 30);
    setBeams(d, 1, 9, 6);
    setTorpedoes(d, 1, 8, 4, 25);
    d.mass[0] = 200;
    d.mass[1] = 220;
    d.shield[1] = 80;
    battles.push_back(d);

    // Played after a fast-forward.
    TVcrRecord e = battle(50);
    // The same armament, masses and seed as one run of FastForwardEqualsThePlayedTicks, which
    // shows that skipping the opening does not alter the battle.
    setBeams(e, 0, 6, 9);
    setTorpedoes(e, 0, 4, 3, 20);
    setBeams(e, 1, 7, 10);
    e.mass[0] = e.mass[1] = 200;
    battles.push_back(e);

    // A planet without crew.
    TVcrRecord f = battle(4);
    setBeams(f, 0, 3, 2);
    makePlanet(f);
    setBeams(f, 1, 3, 3);
    f.object[1].crew = 0;
    f.mass[1] = 3000;
    battles.push_back(f);

    // The second line, for instance, says result 1 at time 276; the left side ends with shield 0,
    // damage 101, crew 100, 2 fighters, no torpedoes and beam type 4. In the third line the
    // planet's beam type has become the attacker's 8, although it began as 7.
    const char* const expected[] = {
        "2 187 | 26 0 400 24 0 5 | 0 100 200 0 24 6 | 5 0 0 2",
        "1 276 | 0 101 100 2 0 4 | 0 29 100 15 0 3 | 0 0 1 0",
        "2 309 | 100 0 100 0 31 8 | 0 114 15 0 0 8 | 0 7 0 0",
        "8 152 | 100 0 100 0 25 9 | 0 61 0 0 25 9 | 0 5 0 0",
        "8 180 | 100 0 100 0 15 6 | 0 47 0 0 0 7 | 0 4 0 0",
        "1 733 | 0 106 10 0 0 3 | 0 8 0 0 0 3 | 0 0 0 0",
    };
    // The table is read by index, so a battle added without its line must stop the test here.
    ASSERT_EQ(battles.size(), std::size(expected));
    for (size_t n = 0; n < battles.size(); ++n) {
        m_player.initBattle(battles[n]);
        // Index 4 is the battle with seed 50 added above. The order of the list and this number
        // belong together.
        if (n == 4) {
            m_player.playFastForward();
            EXPECT_EQ(getTime(), 138);
        }
        playToEnd();
        TVcrRecord out{};
        m_player.finishBattle(out);
        std::ostringstream line;
        line << m_player.getResult() << " " << getTime();
        for (int s = 0; s < 2; ++s) {
            line << " | " << out.shield[s] << " " << out.object[s].damage << " " << out.object[s].crew << " "
                 << out.fighters[s] << " " << out.torpedoes[s] << " " << out.object[s].beamType;
        }
        line << " | " << vcr_statistics[0].min_fighters << " " << vcr_statistics[0].torpedo_hits << " "
             << vcr_statistics[1].min_fighters << " " << vcr_statistics[1].torpedo_hits;
        EXPECT_EQ(line.str(), expected[n]) << "battle " << n;
    }
}

// Restoring a snapshot and playing on gives exactly the ticks that followed it the first time.
TEST_F(HostBattle, SnapshotRestoreReplaysTheSameTicks)
{
    for (const TVcrRecord& r : richBattles()) {
        SCOPED_TRACE("seed " + std::to_string(r.seed));
        m_log->events.clear();
        m_player.initBattle(r);
        // Entry i is the length of the log after i ticks, with entry 0 taken right after
        // initBattle. It marks where the events that follow a snapshot begin.
        std::vector<size_t> logAt = {m_log->events.size()};
        while (m_player.playCycle()) {
            logAt.push_back(m_log->events.size());
        }
        const int ticks = int(logAt.size()) - 1;
        TVcrRecord firstEnd{};
        m_player.finishBattle(firstEnd);
        const int32_t firstResult = m_player.getResult();
        const std::vector<std::string> full = m_log->events;
        // The fixed snapshot at tick 137 must lie inside the battle.
        ASSERT_GT(ticks, 150);

        // The points cover both ends, their neighbours and the middle. A snapshot at the last tick
        // must still lead to the same result with nothing left to play.
        for (int at : {0, 1, 137, ticks / 2, ticks - 1, ticks}) {
            SCOPED_TRACE("snapshot at " + std::to_string(at));
            m_player.initBattle(r);
            for (int i = 0; i < at; ++i) {
                ASSERT_TRUE(m_player.playCycle());
            }
            Ptr<VcrStatus> token = m_player.getStatusToken();
            EXPECT_EQ(token->getTime(), at);

            // Play somewhere else, even to the end, then go back.
            playToEnd();
            // Finishing changes the result and takes in fighters, so the restore has to undo more
            // than the ticks; the result must be 0 again.
            TVcrRecord ignored{};
            m_player.finishBattle(ignored);
            m_player.restoreStatus(token);
            EXPECT_EQ(getTime(), at);
            EXPECT_EQ(m_player.getResult(), 0);

            m_log->events.clear();
            playToEnd();
            TVcrRecord end{};
            m_player.finishBattle(end);
            EXPECT_EQ(getTime(), ticks);
            EXPECT_EQ(m_player.getResult(), firstResult);
            EXPECT_EQ(std::memcmp(&end, &firstEnd, sizeof(end)), 0);
            // The log was cleared after the restore, so it must equal the tail of the first log
            // from this tick on.
            EXPECT_EQ(m_log->events, std::vector<std::string>(full.begin() + logAt[at], full.end()));
        }
    }
}

// Without a visualizer, or with one that ignores everything, the battle runs exactly as watched.
TEST_F(HostBattle, UnwatchedBattlesEndAsWatchedOnes)
{
    for (const TVcrRecord& r : richBattles()) {
        SCOPED_TRACE("seed " + std::to_string(r.seed));
        std::vector<std::string> ends;
        // The logging run comes first and is the reference for the other two. These visualizers
        // replace the fixture's logger, so m_log is not used in this test.
        for (int watcher = 0; watcher < 3; ++watcher) {
            if (watcher == 0) {
                m_player.setVisualizer(Ptr<VcrVisualizer>(new LogVisualizer()));
            } else if (watcher == 1) {
                m_player.setVisualizer(Ptr<VcrVisualizer>(new VcrNullVisualizer()));
            } else {
                m_player.setVisualizer(Ptr<VcrVisualizer>());
            }
            m_player.initBattle(r);
            std::ostringstream end;
            for (int tick = 0; m_player.playCycle(); ++tick) {
                // Samples from the middle of the battle reveal runs that drift apart and still end
                // alike. The random position is the most telling one, since a single extra draw
                // shifts it.
                if (tick % 50 == 0) {
                    const VcrPlayerHost::State& s = stateNow();
                    end << tick << ":" << s.random << "/" << int(s.side[0].beam_charge[0]) << "/"
                        << int(s.side[1].beam_charge[1]) << "/" << s.record.shield[0] << " ";
                }
            }
            TVcrRecord out{};
            m_player.finishBattle(out);
            end << getTime() << " " << m_player.getResult() << " ";
            // Writing out each byte of the record makes the comparison cover fields that no getter
            // shows.
            const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&out);
            for (size_t i = 0; i < sizeof(out); ++i) {
                end << int(bytes[i]) << ",";
            }
            for (int side = 0; side < 2; ++side) {
                end << " " << vcr_statistics[side].min_fighters << "/" << vcr_statistics[side].torpedo_hits;
            }
            ends.push_back(end.str());
        }
        EXPECT_EQ(ends[1], ends[0]);
        EXPECT_EQ(ends[2], ends[0]);
    }
}

TEST_F(HostBattle, FastForwardEqualsThePlayedTicks)
{
    for (int seed : {1, 50, 118}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TVcrRecord r = battle(seed);
        setBeams(r, 0, 6, 9);
        setTorpedoes(r, 0, 4, 3, 20);
        setBeams(r, 1, 7, 10);
        r.mass[0] = r.mass[1] = 200;

        m_player.initBattle(r);
        m_log->events.clear();
        // After 138 ticks the ships are 580 - 276 = 304 apart, just before the launchers begin to
        // charge at tick 141. Nothing reportable has happened by then, which is what allows these
        // ticks to be skipped.
        for (int i = 0; i < 138; ++i) {
            ASSERT_TRUE(m_player.playCycle());
        }
        EXPECT_TRUE(m_log->events.empty());
        // Copied, because stateNow is called again further down.
        const VcrPlayerHost::State played = stateNow();
        playToEnd();
        const std::vector<std::string> playedLog = m_log->events;
        const int playedTime = getTime();

        m_player.initBattle(r);
        m_log->events.clear();
        m_player.playFastForward();
        EXPECT_EQ(getTime(), 138);
        // Skipping must also advance the random position. Nineteen beams draw 38 numbers per tick,
        // 5244 in 138 ticks, so seed 1 arrives at 5245, which is entry 9 after wrapping.
        EXPECT_TRUE(sameState(stateNow(), played));
        playToEnd();
        EXPECT_EQ(m_log->events, playedLog);
        EXPECT_EQ(getTime(), playedTime);
    }
}

TEST_F(HostBattle, FastForwardOnlyForTheQuietOpening)
{
    // Each change breaks one condition of the quiet opening. A shield of 99, for example, makes
    // the weapons start empty, so they would charge during the ticks to be skipped.
    const struct {
        const char* what;
        void (*change)(TVcrRecord&);
    } cases[] = {
        {"planet", [](TVcrRecord& r) { makePlanet(r); }},
        {"bays", [](TVcrRecord& r) { setBays(r, 1, 2, 10); }},
        {"shield 99", [](TVcrRecord& r) { r.shield[0] = 99; }},
        {"no crew", [](TVcrRecord& r) { r.object[1].crew = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TVcrRecord r = battle(1);
        setBeams(r, 0, 6, 9);
        setBeams(r, 1, 7, 10);
        c.change(r);
        m_player.initBattle(r);
        // The refusal must be complete: neither the time nor any part of the compared state may
        // move, so that normal play can follow from tick 1.
        const VcrPlayerHost::State before = stateNow();
        m_player.playFastForward();
        EXPECT_EQ(getTime(), 0);
        EXPECT_TRUE(sameState(stateNow(), before));
    }

    // Only right at the start.
    TVcrRecord r = battle(1);
    setBeams(r, 0, 6, 9);
    setBeams(r, 1, 7, 10);
    m_player.initBattle(r);
    // One tick played is enough to rule the jump out, and the time stays at 1.
    ASSERT_TRUE(m_player.playCycle());
    m_player.playFastForward();
    EXPECT_EQ(getTime(), 1);
}

TEST_F(HostBattle, WeaponTypeZeroWithACountDoesNoHarm)
{
    // Only a record that skipped normalisation has these; the weapons fire without power.
    TVcrRecord r = battle(12);
    setBeams(r, 0, 0, 3);
    setTorpedoes(r, 0, 0, 2, 5);
    setBeams(r, 1, 3, 2);
    fight(r);
    // Type 0 lies within the accepted range, so the record is not refused, and the battle reaches
    // a proper result.
    EXPECT_NE(m_player.getResult(), vcrres_Invalid);
    EXPECT_NE(m_player.getResult(), vcrres_None);
}

TEST_F(HostBattle, GettersAndCapabilities)
{
    EXPECT_TRUE(m_player.setCapabilities(0));
    // This algorithm has no optional capabilities, so any bit it is asked for must be refused,
    // while the empty word is accepted.
    EXPECT_FALSE(m_player.setCapabilities(1));
    EXPECT_EQ(std::string(m_player.getAlgorithmName().c_str()), "Host");

    TVcrRecord r = battle(1);
    setBays(r, 0, 0, 30);  // fighters without bays do not count
    setTorpedoes(r, 1, 2, 0, 30);
    r.torpedoes[1] = 30;  // torpedoes without launchers do not count
    setBeams(r, 1, 1, 1);
    m_player.initBattle(r);
    EXPECT_EQ(m_player.getNumFighters(0), 0);
    EXPECT_EQ(m_player.getNumTorpedoes(1), 0);
    // The starting positions are 30 and 610, so 580 units appear as 58000.
    EXPECT_EQ(m_player.getDistance(), 58000);
    EXPECT_EQ(m_player.getObjectX(0), 30);
    EXPECT_EQ(m_player.getObjectX(1), 610);
}

TEST_F(HostBattle, RestoringAnotherAlgorithmsSnapshotIsAnInternalError)
{
    // A plain VcrStatus has a time but no host state, so the player has nothing to restore from
    // it.
    Ptr<VcrStatus> foreign(new VcrStatus(3));
    // EXPECT_DEATH runs the call in a child process and matches its error output. The pattern
    // accepts any line number, so edits to the player's source do not break the test.
    EXPECT_DEATH(m_player.restoreStatus(foreign), "game/vcrhost:[0-9]+: INTERNAL ERROR: t\n");
}
