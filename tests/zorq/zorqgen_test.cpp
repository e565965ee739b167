// Tests of the Zorq battle generator: parameters, ship and planet entries, fleets, attack lists,
// dropping untargeted ships, speeds, start positions and compensation scaling.
#include "zorq/zorqgen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/gameconfig.h"
#include "game/rounding.h"
#include "game/simoptions.h"
#include "game/simstate.h"
#include "tests/zorq/zorq_helpers.h"
#include "util/random.h"
#include "zorq/zorqnullvisualizer.h"

using testsupport::ShipListFixture;
using zorqtest::shipEntry;
using zorqtest::ZorqGame;

namespace {

// Checks two stages of battle generation. buildZorqBattle turns a GSimState into one record per
// unit and a battle, while generateBattle works on battles put together by hand, where fleets and
// attack pairs are known exactly. The helpers look ships up by id, because sorting and dropping
// change a ship's index. The order of players is drawn at random, so tests compare sets or sorted
// lists wherever that order shows. Both config and zorq_parameters are globals that tests
// overwrite, so the fixture has to restore them around each test.
const double PI = 3.14159265358979323846;

class ZorqGenTest : public ::testing::Test {
   protected:
    // Parameters are reset here as well as in TearDown, so a test does not depend on what ran
    // before it outside this fixture. The fixed random state makes the drawn orders and priorities
    // repeat from run to run.
    void SetUp() override
    {
        resetZorqParameters();
        setRandomState(12345);
    }
    // Tests write straight into config and zorq_parameters. Without this, a changed value such as
    // ShipMovementSpeed[0] = 7000 would still be in force in the next test.
    void TearDown() override
    {
        resetZorqParameters();
        setDefaultConfig();
    }

    // gtest makes a new fixture object for each test, so this is constructed before SetUp and
    // destroyed after TearDown.
    ZorqGame m_game;
};

// The defaults make an armed ship that wants to fight. No hull type is set, so the entry uses the
// ship's own mass, and four beams of type 5 add 4 x 5 = 20 to its rating. Tests override what they
// examine.
GSimShip& addShip(GSimState& st, int id, int owner, int agg = GSimShip::agg_Kill)
{
    GSimShip& s = st.getShip(st.addShip());
    s.setId(id);
    s.setOwner(owner);
    s.setAggressiveness(agg);
    s.setName(simple_string("Ship ") + simple_string(std::to_string(id).c_str()));
    s.setCrew(100);
    s.setBeamType(5);
    s.setNumBeams(4);
    return s;
}

// An unarmed ship: neither beams nor ammunition.
GSimShip& addFreighter(GSimState& st, int id, int owner, int agg = GSimShip::agg_Passive)
{
    // addShip has already fitted beams, so they are taken off again afterwards. Ammunition was not
    // set there and needs no clearing.
    GSimShip& s = addShip(st, id, owner, agg);
    s.setNumBeams(0);
    s.setBeamType(0);
    return s;
}

// The first match wins, and a planet can carry the same id as a ship, so use this only where ids
// are unique in the battle. The null result is how tests recognise a dropped unit.
const ZorqShip* findById(const ZorqBattle& b, int id)
{
    for (const auto& s : b.ships) {
        if (s->data.id == id) {
            return s.get();
        }
    }
    return nullptr;
}

// Membership is found through the ship's fleet pointer, not through the fleet's ship range. The
// result is -1 both for a dropped ship and for a pointer to a fleet that is no longer listed;
// pairsOf must not be given that value.
int fleetOf(const ZorqBattle& b, int id)
{
    const ZorqShip* s = findById(b, id);
    for (std::size_t f = 0; f < b.fleets.size(); ++f) {
        if (s != nullptr && s->fleet == b.fleets[f].get()) {
            return int(f);
        }
    }
    return -1;
}

// The pairs of a fleet as (target id, priority).
std::vector<std::pair<int, int>> pairsOf(const ZorqBattle& b, int fleet)
{
    std::vector<std::pair<int, int>> result;
    // attack_list is flat, with two entries per pair: the target's ship index, then the priority.
    // first_attack and num_attacks count pairs, so first_attack 1 with num_attacks 2 covers
    // entries 2 to 5.
    const ZorqFleet::Data& d = b.fleets[std::size_t(fleet)]->data;
    for (int32_t k = d.first_attack; k < d.first_attack + d.num_attacks; ++k) {
        const int target = b.attack_list[2 * std::size_t(k)];
        // The index is turned into an id because dropping ships renumbers indices while ids stay,
        // which lets expectations be written in terms of the original units.
        result.push_back({b.ships[std::size_t(target)]->data.id, b.attack_list[2 * std::size_t(k) + 1]});
    }
    return result;
}

// For tests that look only at the battle. The records are gone when this returns, so a test that
// needs ship_index or the sort order calls buildZorqBattle itself. A null result means that there
// is no battle.
std::unique_ptr<ZorqBattle> build(GSimState& st, const GSimOptions& options = GSimOptions())
{
    std::vector<ZorqUnitRecord> records;
    return buildZorqBattle(st, options, records);
}

// A ship entry with two charged beams of type 1.
ZorqShip::Data armedEntry(int player, int id)
{
    ZorqShip::Data d = shipEntry(player, id);
    d.beams = 2;
    d.beam_type = 1;
    d.shield = 100;
    return d;
}

// A fleet's bearing in degrees, 0..360.
double bearing(const ZorqFleet& f)
{
    // atan2 yields -180 to 180, and negative results are moved up by a full turn: a fleet straight
    // down the y axis gives -90 and is reported as 270.
    double deg = std::atan2(double(f.data.y), double(f.data.x)) * 180 / PI;
    return deg < 0 ? deg + 360 : deg;
}

// Positions are whole numbers. With each coordinate rounded by up to 0.5, the radius can be off by
// about 0.71, which is why the tests compare radii with a tolerance of 1.0.
double radius(const ZorqFleet& f)
{
    return std::hypot(double(f.data.x), double(f.data.y));
}

// A battle of one fleet per (player, ids), every ship targeted by every other player's fleet.
ZorqBattle& threeFleetBattle(ZorqBattle& b, const std::vector<std::pair<int, std::vector<int>>>& fleets)
{
    // Fleets are created in list order, so fleets[i] matches entry i. A player may be listed more
    // than once to get several fleets, and the number of entries is free.
    for (const auto& [player, ids] : fleets) {
        std::vector<ZorqShip::Data> entries;
        for (int id : ids) {
            entries.push_back(shipEntry(player, id));
        }
        zorqtest::addFleetOf(b, player, entries);
    }
    // This has to wait until all fleets exist, since each one needs pairs on ships added after it.
    // A ship that no pair targets would be dropped by generateBattle and its fleet would vanish
    // from the position tests.
    zorqtest::targetEveryEnemy(b, 10);
    return b;
}

}  // namespace

TEST(ZorqParameters, DefaultsAndReset)
{
    // The position in this table is the index into values, so the order matters. If NUM_VALUES
    // grew without a new entry here, the missing element would be compared as 0.
    const int32_t expected[ZorqParameters::NUM_VALUES] = {1,    1, 8,  1,  20, 20,  20, 26000, 10000, 1000,
                                                          5000, 0, 30, 90, 90, 500, 0,  0,     75,    999};
    // A value and the flag are spoiled first, so that a reset that did nothing would be noticed.
    // The number 3 occurs nowhere in the expected table.
    zorq_parameters.values[ZorqParameters::zp_MaxFleetSize] = 3;
    zorq_parameters.flag = false;
    resetZorqParameters();
    for (int i = 0; i < ZorqParameters::NUM_VALUES; ++i) {
        EXPECT_EQ(expected[i], zorq_parameters.values[i]) << "index " << i;
    }
    EXPECT_TRUE(zorq_parameters.flag);
}

TEST_F(ZorqGenTest, ShipEntryFromCustomShip)
{
    GSimState st;
    GSimShip& s = addShip(st, 12, 3);
    s.setName("Alpha");
    s.setMass(150);
    s.setNumLaunchers(2);
    s.setTorpedoType(6);
    s.setAmmo(30);
    s.setCrew(77);
    s.setDamage(10);
    s.setShield(80);
    s.setFriendlyCode("abc");

    const ZorqUnitRecord r = makeZorqShipRecord(s);
    const ZorqShip::Data& e = r.entry;
    EXPECT_EQ(&s, r.unit);
    // The name field is filled up with blanks to its full size and holds no terminating zero, so
    // the string has to be built with an explicit length.
    EXPECT_EQ(std::string("Alpha               "), std::string(e.name, sizeof e.name));
    EXPECT_EQ(12, e.id);
    EXPECT_EQ(3, e.player);
    EXPECT_EQ(77, e.crew);
    EXPECT_EQ(10, e.damage);
    EXPECT_EQ(80, e.shield);
    EXPECT_EQ(4, e.beams);
    EXPECT_EQ(5, e.beam_type);
    EXPECT_EQ(2, e.launchers);
    EXPECT_EQ(6, e.torp_type);
    // A single ammunition count feeds both fields. With launchers the 30 become torpedoes and
    // fighters stay 0; the carrier test shows the opposite case.
    EXPECT_EQ(30, e.torpedoes);
    EXPECT_EQ(0, e.fighters);
    EXPECT_EQ(150, e.mass);
    EXPECT_EQ(0, e.flags);
    EXPECT_EQ(0, e.fate);
    EXPECT_EQ(1, e.max_fighters_out);  // no bays, at least 1
    // Beams times beam type, launchers times torpedo type, and the mass: 20 + 12 + 150 = 182.
    EXPECT_EQ(4 * 5 + 2 * 6 + 150, e.rating);
    // Each launcher counts 90 and each beam 30, giving 180 + 120 = 300, which is under the limit
    // of 500.
    EXPECT_EQ(2 * 90 + 4 * 30, e.compensation);
    EXPECT_EQ(1099, r.sort_key);  // not numeric, armed: 1000 + 100, capped
}

TEST_F(ZorqGenTest, ShipEntryFromCarrierHullWithFedBonus)
{
    // Player 1 (race 1) gets the fed bonus and the configured 3 extra bays; a real hull's mass
    // counts, not the ship's own.
    GSimState st;
    // Owner 1 matters here, because the extra bays and the mass bonus depend on the player. The
    // hull brings 6 bays and the player adds 3, so 9 are expected, with at most twice that many
    // fighters out.
    GSimShip& s = addShip(st, 1, 1);
    s.setHullType(3);  // 6 bays, 4 beams, mass 103
    s.setMass(999);
    s.setAmmo(40);
    s.setFriendlyCode("250");

    const ZorqUnitRecord r = makeZorqShipRecord(s);
    const ZorqShip::Data& e = r.entry;
    EXPECT_EQ(3, e.hull);
    EXPECT_EQ(40, e.fighters);
    EXPECT_EQ(0, e.torpedoes);
    EXPECT_EQ(9, e.bays);
    EXPECT_EQ(18, e.max_fighters_out);
    // The 999 set on the ship is ignored. The hull's 103 counts, and the bonus adds 50 to it.
    EXPECT_EQ(103 + 50, e.mass);
    EXPECT_EQ(4 * 5 + 9 * 8 + 153, e.rating);
    EXPECT_EQ(500, e.compensation);  // 4 x 30 + 9 x 90, capped
    // A numeric friendly code is the key itself, and an armed ship adds 100: 250 + 100.
    EXPECT_EQ(350, r.sort_key);
}

TEST_F(ZorqGenTest, ShipEntryBonusesAndLimits)
{
    struct Case {
        const char* what;
        int owner, level, bays, ammo, launchers;
        const char* fcode;
        int expectBays, expectMass, expectTorps, expectFighters;
    };
    // Engine 5 costs 105 money. Player 12 reads player 1's values; player 2's extra bays are set
    // to -20 below.
    config.AllowEngineShieldBonus = 1;
    // The base rate of 20 percent and the level modifier add up. Level 2 reads element 1 of the
    // modifier arrays, so its rate is 30 percent: 105 x 30 / 100 = 31.5, cut to 31. At level 0 the
    // 20 percent give 21.
    config.EngineShieldBonusRate = 20;
    config.EModEngineShieldBonusRate[1] = 10;
    config.EModExtraFighterBays[1] = 4;
    // With 5 bays this would make -15, so the case needs the lower limit of 0. The upper limit is
    // reached by player 1, where 49 + 3 = 52 is cut to 50.
    config.ExtraFighterBays[1] = -20;
    // Switched off so that player 1 and player 12 show only the engine bonus. Otherwise the other
    // bonus would mix into their expected mass of 121.
    config.AllowFedCombatBonus = 0;
    const Case cases[] = {
        {"engine bonus at level 0", 3, 0, 0, 0, 0, "abc", 0, 100 + 105 * 20 / 100, 0, 0},
        {"engine bonus with level modifier", 3, 2, 0, 0, 0, "abc", 0, 100 + 105 * 30 / 100, 0, 0},
        {"level adds extra bays", 3, 2, 4, 10, 0, "abc", 8, 100 + 31, 0, 10},
        {"bays at most 50", 1, 0, 49, 10, 0, "abc", 50, 121, 0, 10},
        {"negative extra bays stop at 0", 2, 0, 5, 10, 0, "abc", 0, 121, 0, 10},
        {"player 12 uses player 1's extra bays", 12, 0, 2, 10, 0, "abc", 5, 121, 0, 10},
        {"NTP enters without torpedoes", 3, 0, 0, 30, 3, "NTP", 0, 121, 0, 0},
        {"NTP enters without fighters", 3, 0, 4, 30, 0, "NTP", 4, 121, 0, 0},
        {"launchers take the ammunition", 3, 0, 4, 30, 3, "abc", 4, 121, 30, 0},
    };
    for (const Case& c : cases) {
        GSimState st;
        // The mass is not set, so the expected values start from the 100 that a new ship has and
        // add the engine bonus to it.
        GSimShip& s = addShip(st, 1, c.owner);
        s.setEngineType(5);
        s.setExperienceLevel(c.level);
        s.setNumBays(c.bays);
        s.setAmmo(c.ammo);
        s.setNumLaunchers(c.launchers);
        // The type is kept consistent with the launchers, since the number of launchers decides
        // whether the ammunition enters as torpedoes or as fighters.
        s.setTorpedoType(c.launchers ? 4 : 0);
        s.setFriendlyCode(c.fcode);
        const ZorqShip::Data e = makeZorqShipRecord(s).entry;
        EXPECT_EQ(c.expectBays, e.bays) << c.what;
        EXPECT_EQ(c.expectMass, e.mass) << c.what;
        EXPECT_EQ(c.expectTorps, e.torpedoes) << c.what;
        EXPECT_EQ(c.expectFighters, e.fighters) << c.what;
    }
}

TEST_F(ZorqGenTest, ShipEntryValuesBeyondSixteenBitsSaturate)
{
    GSimState st;
    GSimShip& s = addShip(st, 1, 3);
    s.setMass(32767);
    // Stored in 16 bits without a limit, 40000 fighters would turn into -25536 and a crew of 70000
    // into 4464. Both must stop at 32767 instead.
    s.setAmmo(40000);
    s.setNumBays(2);
    s.setCrew(70000);
    const ZorqShip::Data e = makeZorqShipRecord(s).entry;
    EXPECT_EQ(32767, e.mass);
    EXPECT_EQ(32767, e.fighters);
    EXPECT_EQ(32767, e.crew);
}

TEST_F(ZorqGenTest, ShipWhoseHullTheShipListLacksKeepsItsOwnMass)
{
    GSimState st;
    GSimShip& s = addShip(st, 1, 3);
    // The hull is set while the larger ship list is in force. Only afterwards does a list of 10
    // hulls replace it, which leaves the ship with a hull number that can no longer be looked up.
    s.setHullType(12);
    s.setMass(140);
    ShipListFixture small;
    small.hulls.resize(10);
    // References to the removed hulls are cleared from the per-player table, so the smaller list
    // is consistent in itself and the ship is the only thing that still names hull 12.
    for (auto& row : small.truehull) {
        for (int& h : row) {
            h = h > 10 ? 0 : h;
        }
    }
    // Declared after m_game and destroyed before it, at the end of the test body. The entry must
    // be made while this object is alive.
    ZorqGame smallerGame(small);
    const ZorqShip::Data e = makeZorqShipRecord(s).entry;
    EXPECT_EQ(12, e.hull);
    EXPECT_EQ(140, e.mass);
}

TEST_F(ZorqGenTest, PlanetEntries)
{
    struct Case {
        const char* what;
        int defense, baseDefense, beamTech, torpTech, baseFighters;
        bool tubes, alternative;
        int beams, beamType, launchers, torpType, torps, bays, fighters, mass;
    };
    // Stored torpedoes: 4 of type 3 (cost 53) are worth 212, that is 3 of type 7 (cost 57).
    const Case cases[] = {
        {"defense 100 without starbase", 100, 60, 0, 3, 7, false, false, 6, 7, 0, 7, 0, 10, 10, 200},
        {"defense 100 with starbase", 100, 60, 9, 3, 7, true, false, 7, 9, 6, 7, 6 * 3 + 3, 15, 17, 260},
        {"beams at most 10", 1000, 0, 0, 1, 0, false, false, 10, 10, 0, 10, 0, 32, 32, 1100},
        {"beams at most 20 in the alternative rules", 1000, 0, 0, 1, 0, false, true, 18, 10, 0, 10, 0, 32, 32,
         1100},
        {"no defense, starbase weapons", 0, 30, 4, 2, 0, false, false, 3, 4, 0, 2, 4, 5, 0, 130},
        {"nothing at all", 0, 0, 0, 1, 0, false, false, 0, 0, 0, 0, 0, 0, 0, 100},
    };
    // The mass is 100 plus defense, plus base defense if there is a starbase: 100 + 100 + 60 =
    // 260, but 200 without one. Bays are the rounded root of the defense, plus 5 for a starbase:
    // 10 becomes 15, and a defense of 1000 gives 32. Starbase fighters are added to the root as
    // well: 10 + 7 = 17.
    for (const Case& c : cases) {
        config.PlanetsHaveTubes = c.tubes;
        config.AllowAlternativeCombat = c.alternative;
        GSimState st;
        st.addPlanet();
        GSimPlanet& p = st.getPlanet();
        p.setId(44);
        p.setOwner(5);
        p.setDefense(c.defense);
        p.setBaseDefense(c.baseDefense);
        // A beam tech of 0 stands for a planet without starbase. That is why the first row ignores
        // its base defense of 60 and its 7 base fighters.
        p.setBeamTech(c.beamTech);
        p.setTorpedoTech(c.torpTech);
        p.setBaseFighters(c.baseFighters);
        // The store is filled in every row, yet only rows with a starbase get torpedoes. The value
        // is converted to the planet's own type: with type 7 at 57 money, 212 buys 3, and each of
        // the 6 launchers adds 3 more, 21 in total.
        p.setNumBaseTorpedoes(3, 4);
        const ZorqUnitRecord r = makeZorqPlanetRecord(p);
        const ZorqShip::Data& e = r.entry;
        EXPECT_EQ(c.beams, e.beams) << c.what;
        EXPECT_EQ(c.beamType, e.beam_type) << c.what;
        EXPECT_EQ(c.launchers, e.launchers) << c.what;
        EXPECT_EQ(c.torpType, e.torp_type) << c.what;
        EXPECT_EQ(c.torps, e.torpedoes) << c.what;
        EXPECT_EQ(c.bays, e.bays) << c.what;
        EXPECT_EQ(c.fighters, e.fighters) << c.what;
        EXPECT_EQ(c.mass, e.mass) << c.what;
        EXPECT_EQ(ZorqShip::FLAG_PLANET, e.flags) << c.what;
        EXPECT_EQ(100, e.shield) << c.what;
        EXPECT_EQ(0, e.crew) << c.what;
        EXPECT_EQ(0, e.hull) << c.what;
        EXPECT_EQ(44, e.id) << c.what;
        EXPECT_EQ(5, e.player) << c.what;
        // Twice the bays, kept between 1 and 50: 15 bays allow 30, 32 bays are cut from 64 to 50,
        // and a planet without bays still gets 1.
        EXPECT_EQ(std::min(50, std::max(1, 2 * c.bays)), e.max_fighters_out) << c.what;
    }
    // Rating and compensation of the starbase case: 7 x 9 + 6 x 7 + 15 x 8 + 260; 6 x 90 + 7 x 30
    // + 15 x 90 capped at 500.
    config.PlanetsHaveTubes = 1;
    config.AllowAlternativeCombat = 0;
    GSimState st;
    st.addPlanet();
    GSimPlanet& p = st.getPlanet();
    p.setDefense(100);
    p.setBaseDefense(60);
    p.setBeamTech(9);
    p.setTorpedoTech(3);
    const ZorqUnitRecord r = makeZorqPlanetRecord(p);
    EXPECT_EQ(63 + 42 + 120 + 260, r.entry.rating);
    EXPECT_EQ(500, r.entry.compensation);
    EXPECT_EQ(1099, r.sort_key);
}

TEST_F(ZorqGenTest, NoBattleWithoutTwoOwnersOrAnybodyToFight)
{
    {
        GSimState st;
        addShip(st, 1, 3);
        EXPECT_EQ(nullptr, build(st)) << "one ship";
    }
    {
        GSimState st;
        addShip(st, 1, 3);
        addShip(st, 2, 3);
        EXPECT_EQ(nullptr, build(st)) << "two ships of the same owner";
    }
    {
        // Both may fight, but neither can hurt the other: every pair has priority 0.
        GSimState st;
        addFreighter(st, 1, 3, GSimShip::agg_Kill);
        addFreighter(st, 2, 4, GSimShip::agg_Kill);
        EXPECT_EQ(nullptr, build(st)) << "two unarmed ships";
    }
    {
        GSimState st;
        // These ships are armed, so lack of weapons cannot be the reason for the missing battle.
        // It is missing because neither side is willing to attack.
        addShip(st, 1, 3, GSimShip::agg_Passive);
        addShip(st, 2, 4, GSimShip::agg_Passive);
        EXPECT_EQ(nullptr, build(st)) << "two passive ships";
    }
}

TEST_F(ZorqGenTest, FleetsFollowOwnerKeyGroupAndPlanetFlag)
{
    GSimState st;
    // With 100 added for being armed, the keys are 350, 399 and 400. The first two share the same
    // hundreds and form one fleet, while the third starts another although it belongs to the same
    // owner.
    addShip(st, 1, 3).setFriendlyCode("250");
    addShip(st, 2, 3).setFriendlyCode("299");
    addShip(st, 3, 3).setFriendlyCode("300");
    addShip(st, 4, 5);
    st.addPlanet();
    st.getPlanet().setOwner(5);
    st.getPlanet().setId(9);
    st.getPlanet().setDefense(50);
    const std::unique_ptr<ZorqBattle> b = build(st);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(5u, b->ships.size());
    EXPECT_EQ(4u, b->fleets.size());
    EXPECT_EQ(fleetOf(*b, 1), fleetOf(*b, 2));
    EXPECT_NE(fleetOf(*b, 2), fleetOf(*b, 3));
    EXPECT_NE(fleetOf(*b, 4), fleetOf(*b, 9));
    for (const auto& f : b->fleets) {
        // A fleet owns a contiguous range of the ship list, and each ship points back to its
        // fleet. Both directions have to agree, since code may reach a fleet either way.
        for (int i = f->data.first_ship; i < f->data.first_ship + f->data.num_ships; ++i) {
            EXPECT_EQ(f.get(), b->ships[std::size_t(i)]->fleet);
            EXPECT_EQ(f->data.player, b->ships[std::size_t(i)]->data.player);
        }
    }
}

TEST_F(ZorqGenTest, FleetsHoldAtMostTheConfiguredNumberOfShips)
{
    zorq_parameters.values[ZorqParameters::zp_MaxFleetSize] = 2;
    GSimState st;
    for (int id = 1; id <= 5; ++id) {
        addShip(st, id, 3);
    }
    addShip(st, 6, 4);
    const std::unique_ptr<ZorqBattle> b = build(st);
    ASSERT_NE(nullptr, b);
    std::vector<int> sizes;
    for (const auto& f : b->fleets) {
        sizes.push_back(f->data.num_ships);
    }
    // Five ships of player 3 split into 2, 2 and 1, and player 4 adds a fleet of 1. The order of
    // the owners is drawn, so only the sorted sizes can be compared.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ((std::vector<int>{1, 1, 2, 2}), sizes);
}

TEST_F(ZorqGenTest, RecordsAreSortedByRankKeyIdAndPlanetFirst)
{
    GSimState st;
    // With 100 added for being armed, the keys of player 4 are 110 for id 4 and 150 for ids 3 and
    // 7 and the planet. For player 2, id 9 has 120 and id 5, whose code is not numeric, has 1099.
    addShip(st, 7, 4).setFriendlyCode("050");
    addShip(st, 3, 4).setFriendlyCode("050");
    addShip(st, 5, 2).setFriendlyCode("xyz");
    addShip(st, 4, 4).setFriendlyCode("010");
    addShip(st, 9, 2).setFriendlyCode("020");
    st.addPlanet();
    GSimPlanet& p = st.getPlanet();
    p.setOwner(4);
    p.setId(3);
    p.setFriendlyCode("050");
    p.setDefense(20);
    std::vector<ZorqUnitRecord> records;
    const std::unique_ptr<ZorqBattle> b = buildZorqBattle(st, GSimOptions(), records);
    ASSERT_NE(nullptr, b);
    std::vector<std::string> order;
    for (const ZorqUnitRecord& r : records) {
        // The label joins owner, kind and id, as in 4p3. The kind is needed because player 4 has
        // both a planet and a ship with id 3.
        order.push_back(std::to_string(r.unit->getOwner()) + (r.unit->asPlanet() ? "p" : "s") +
                        std::to_string(r.unit->getId()));
    }
    // The owners' relative order is drawn; within an owner the key, then the id, then planets
    // before ships.
    const std::vector<std::string> four = {"4s4", "4p3", "4s3", "4s7"};
    const std::vector<std::string> two = {"2s9", "2s5"};
    std::vector<std::string> expected;
    // The first label reveals which owner was drawn to come first. The order inside each owner's
    // block must be the same in both cases.
    if (order.front()[0] == '4') {
        expected = four;
        expected.insert(expected.end(), two.begin(), two.end());
    } else {
        expected = two;
        expected.insert(expected.end(), four.begin(), four.end());
    }
    EXPECT_EQ(expected, order);
    // Every kept record knows its ship.
    for (const ZorqUnitRecord& r : records) {
        // A dropped unit would have a negative index here, so the test has to stop before using it
        // as a subscript.
        ASSERT_GE(r.ship_index, 0);
        const ZorqShip& s = *b->ships[std::size_t(r.ship_index)];
        EXPECT_EQ(r.unit->getId(), s.data.id);
        EXPECT_EQ(r.unit->asPlanet() != nullptr, s.isPlanet());
    }
}

TEST_F(ZorqGenTest, AttackPrioritiesFromEnemyAndAllBonuses)
{
    // F = {O1: primary enemy player 2, armed; O2: disabled} against G = {T: player 2, kill}. With
    // the random part fixed at 0: F's pair on T gets the enemy bonus but not the all bonus (O2
    // may not fight); G's pair on O1 gets the all bonus; G's pair on O2 has priority 0, so O2 is
    // dropped.
    zorq_parameters.values[ZorqParameters::zp_PriorityRandom] = 1;
    GSimState st;
    // An aggressiveness of 2 is a player number and names that player as primary enemy. It is what
    // earns this fleet the enemy bonus.
    addShip(st, 1, 1, 2);
    addShip(st, 2, 1, GSimShip::agg_Passive).setFlags(GSimObject::fl_Disabled);
    addShip(st, 3, 2, GSimShip::agg_Kill);
    std::vector<ZorqUnitRecord> records;
    std::unique_ptr<ZorqBattle> b = buildZorqBattle(st, GSimOptions(), records);
    ASSERT_NE(nullptr, b);
    ASSERT_EQ(2u, b->ships.size());
    EXPECT_EQ(nullptr, findById(*b, 2));
    // The one bonus gives 20. Had the bonus for fighting all applied too, the priority would be
    // higher, so this also shows that the disabled ship 2 spoils it for the whole fleet.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{3, 20}}), pairsOf(*b, fleetOf(*b, 1)));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 20}}), pairsOf(*b, fleetOf(*b, 3)));
    for (const ZorqUnitRecord& r : records) {
        EXPECT_EQ(r.unit->getId() == 2, r.ship_index < 0);
    }

    // Without bonuses a fighting pair still gets priority 1.
    zorq_parameters.values[ZorqParameters::zp_PriorityEnemy] = 0;
    zorq_parameters.values[ZorqParameters::zp_PriorityAll] = 0;
    b = build(st);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{3, 1}}), pairsOf(*b, fleetOf(*b, 1)));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 1}}), pairsOf(*b, fleetOf(*b, 3)));

    // With the default random part the priority lies in the bonus plus 0..19.
    resetZorqParameters();
    // The random state runs on between the builds, so the twenty runs draw different values. Only
    // the range is checked: 20 from the bonus plus 0 to 19.
    for (int run = 0; run < 20; ++run) {
        b = build(st);
        ASSERT_NE(nullptr, b);
        const int p = pairsOf(*b, fleetOf(*b, 1)).at(0).second;
        EXPECT_GE(p, 20);
        EXPECT_LE(p, 39);
    }
}

TEST_F(ZorqGenTest, UnitsOfNoPlayerAreLeftOut)
{
    // Owner 0 marks a unit destroyed; it can fight nobody and the battle has no player 0.
    GSimState st;
    addShip(st, 1, 0);
    addShip(st, 2, 3);
    addShip(st, 3, 4);
    std::vector<ZorqUnitRecord> records;
    const std::unique_ptr<ZorqBattle> b = buildZorqBattle(st, GSimOptions(), records);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(2u, b->ships.size());
    EXPECT_EQ(nullptr, findById(*b, 1));
    // A record remains even for a unit that does not take part. Its negative ship_index tells the
    // write-back that no battle ship belongs to it.
    ASSERT_EQ(3u, records.size());
    for (const ZorqUnitRecord& r : records) {
        EXPECT_EQ(r.unit->getOwner() == 0, r.ship_index < 0);
    }

    // Two units, but only one real player. The unit of owner 0 must not count as the second side.
    GSimState alone;
    addShip(alone, 1, 0);
    addShip(alone, 2, 3);
    EXPECT_EQ(nullptr, build(alone));
}

TEST_F(ZorqGenTest, DroppedShipsRenumberShipsFleetsAndKeptPairs)
{
    // Fleet A (player 1): ids 10 and 11; fleet B (player 2): id 20; fleet C (player 3): id 30.
    // Id 10 is targeted only with priority 0, id 30 by nobody.
    ZorqBattle b;
    zorqtest::addFleetOf(b, 1, {armedEntry(1, 10), armedEntry(1, 11)});
    zorqtest::addFleetOf(b, 2, {armedEntry(2, 20)});
    zorqtest::addFleetOf(b, 3, {armedEntry(3, 30)});
    // addAttack takes a ship index and a priority and returns the index of the new pair. Here ids
    // 10, 11, 20 and 30 have indices 0 to 3. A fleet's pairs must follow each other directly, so
    // for fleet B only the first returned value is kept.
    b.fleets[0]->data.first_attack = b.addAttack(2, 5);
    b.fleets[0]->data.num_attacks = 1;
    b.fleets[1]->data.first_attack = b.addAttack(0, 0);
    b.addAttack(1, 7);
    b.fleets[1]->data.num_attacks = 2;
    b.fleets[2]->data.first_attack = b.addAttack(1, 3);
    b.fleets[2]->data.num_attacks = 1;

    std::vector<int32_t> newIndex;
    generateBattle(b, &newIndex);
    // newIndex is read by old ship index: 10 and 30 are gone, 11 moves from 1 to 0 and 20 from 2
    // to 1. Fleet C loses its only ship and disappears with its pair.
    EXPECT_EQ((std::vector<int32_t>{-1, 0, 1, -1}), newIndex);
    ASSERT_EQ(2u, b.ships.size());
    EXPECT_EQ(11, b.ships[0]->data.id);
    EXPECT_EQ(20, b.ships[1]->data.id);
    ASSERT_EQ(2u, b.fleets.size());
    EXPECT_EQ(0, b.fleets[0]->data.first_ship);
    EXPECT_EQ(1, b.fleets[0]->data.num_ships);
    EXPECT_EQ(1, b.fleets[1]->data.first_ship);
    EXPECT_EQ(1, b.fleets[1]->data.num_ships);
    EXPECT_EQ(b.fleets[0].get(), b.ships[0]->fleet);
    EXPECT_EQ(b.fleets[1].get(), b.ships[1]->fleet);
    // The kept pairs still name the ships they named before.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{20, 5}}), pairsOf(b, 0));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{11, 7}}), pairsOf(b, 1));
    // Two pairs of two entries remain. Both the pair on the dropped id 10 and the pair of the
    // removed fleet C are taken out of the list.
    EXPECT_EQ(4u, b.attack_list.size());

    // The result plays.
    ZorqNullVisualizer vis(b);
    b.init();
    EXPECT_EQ(b.ships[1].get(), b.fleets[0]->status.enemy);
    EXPECT_EQ(b.ships[0].get(), b.fleets[1]->status.enemy);
}

TEST_F(ZorqGenTest, PairsOfPriorityZeroOnKeptShipsStay)
{
    ZorqBattle b;
    zorqtest::addFleetOf(b, 1, {shipEntry(1, 10)});
    zorqtest::addFleetOf(b, 2, {shipEntry(2, 20), shipEntry(2, 21)});
    b.fleets[0]->data.first_attack = b.addAttack(1, 0);
    b.addAttack(2, 4);
    b.fleets[0]->data.num_attacks = 2;
    b.fleets[1]->data.first_attack = b.addAttack(0, 9);
    b.fleets[1]->data.num_attacks = 1;
    generateBattle(b);
    // Id 20 is targeted only with 0 and goes; id 21 stays with its pair.
    ASSERT_EQ(2u, b.ships.size());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{21, 4}}), pairsOf(b, 0));

    ZorqBattle c;
    zorqtest::addFleetOf(c, 1, {shipEntry(1, 10)});
    zorqtest::addFleetOf(c, 2, {shipEntry(2, 20), shipEntry(2, 21)});
    c.fleets[0]->data.first_attack = c.addAttack(1, 0);
    c.addAttack(2, 4);
    c.fleets[0]->data.num_attacks = 2;
    c.fleets[1]->data.first_attack = c.addAttack(0, 9);
    // Ship 10 is targeted twice, with 9 and with 0. The 9 keeps the ship in the battle, and a kept
    // ship keeps all its pairs, so the pair of priority 0 must survive too.
    c.addAttack(0, 0);
    c.fleets[1]->data.num_attacks = 2;
    generateBattle(c);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{10, 9}, {10, 0}}), pairsOf(c, 1));
}

TEST_F(ZorqGenTest, SpeedIsTheSlowestOwnersAndZeroForAPlanet)
{
    // The arrays count from 0, so element 0 belongs to player 1 and element 1 to player 2. Player
    // 12 has to end up with 60, not with a speed of its own.
    config.ShipMovementSpeed[0] = 60;
    config.ShipMovementSpeed[1] = 50;
    ZorqBattle b;
    zorqtest::addFleetOf(b, 2, {shipEntry(2, 1)});
    zorqtest::addFleetOf(b, 12, {shipEntry(12, 2)});
    ZorqShip::Data planet = shipEntry(3, 3);
    planet.flags = ZorqShip::FLAG_PLANET;
    zorqtest::addFleetOf(b, 3, {planet});
    zorqtest::targetEveryEnemy(b, 10);
    generateBattle(b);
    EXPECT_EQ(50, b.fleets[0]->data.speed);
    EXPECT_EQ(60, b.fleets[1]->data.speed);  // player 12 reads player 1's value
    EXPECT_EQ(0, b.fleets[2]->data.speed);
}

TEST_F(ZorqGenTest, ThreePlayersStartAroundTheCentre)
{
    ZorqBattle b;
    threeFleetBattle(b, {{1, {1}}, {2, {2}}, {3, {3}}});
    generateBattle(b);
    std::set<long> angles;
    for (const auto& f : b.fleets) {
        // The radius is 26000 plus 1000 for each player, here 29000. With two players it is 28000.
        EXPECT_NEAR(29000, radius(*f), 1.0);
        angles.insert(std::lround(bearing(*f)));
    }
    // 150, 270 and 390 (= 30) degrees, in a drawn order.
    EXPECT_EQ((std::set<long>{30, 150, 270}), angles);
    // The exact positions.
    std::set<std::pair<int, int>> positions;
    for (const auto& f : b.fleets) {
        positions.insert({f->data.x, f->data.y});
    }
    std::set<std::pair<int, int>> expected;
    for (int a = 0; a < 3; ++a) {
        const double angle = (2 * a + 1) * PI / 3 + PI / 2;
        // Each coordinate is rounded separately, which the exact comparison has to reproduce. Sets
        // are used because it is drawn which player gets which angle.
        expected.insert({toNearestInt(std::cos(angle) * 29000), toNearestInt(std::sin(angle) * 29000)});
    }
    EXPECT_EQ(expected, positions);
}

TEST_F(ZorqGenTest, APlayersFleetsStepOutwards)
{
    // Above the usual 5000 between fleets, so the speed decides the spacing: 28000, 35000, 42000.
    // A slower fleet would leave the 5000 in force and not test the maximum.
    config.ShipMovementSpeed[0] = 7000;
    ZorqBattle b;
    threeFleetBattle(b, {{1, {1}}, {1, {2}}, {1, {3}}, {2, {4}}});
    generateBattle(b);
    // Two players: step 2000. Player 1's fleets move out by max(5000, 7000) and 1 degree each.
    const double r0 = radius(*b.fleets[0]);
    EXPECT_NEAR(28000, r0, 1.0);
    EXPECT_NEAR(35000, radius(*b.fleets[1]), 1.0);
    EXPECT_NEAR(42000, radius(*b.fleets[2]), 1.0);
    // A plain difference works only while the bearings do not straddle 360, where bearing() jumps
    // back to 0.
    EXPECT_NEAR(1.0, bearing(*b.fleets[1]) - bearing(*b.fleets[0]), 0.01);
    EXPECT_NEAR(1.0, bearing(*b.fleets[2]) - bearing(*b.fleets[1]), 0.01);
    EXPECT_NEAR(28000, radius(*b.fleets[3]), 1.0);
}

TEST_F(ZorqGenTest, PlanetOwnerStartsNearerOnBearingZero)
{
    ZorqBattle b;
    ZorqShip::Data planet = shipEntry(1, 1);
    planet.flags = ZorqShip::FLAG_PLANET;
    zorqtest::addFleetOf(b, 1, {planet});
    zorqtest::addFleetOf(b, 1, {shipEntry(1, 2)});
    zorqtest::addFleetOf(b, 2, {shipEntry(2, 3)});
    zorqtest::addFleetOf(b, 3, {shipEntry(3, 4)});
    zorqtest::targetEveryEnemy(b, 10);
    generateBattle(b);
    // n = 3, step 3000: the planet owner at 13000 on bearing 0, its next fleet 5000 further out
    // and 1 degree on; the others at 29000 on 135 and 225 degrees.
    EXPECT_EQ(13000, b.fleets[0]->data.x);
    EXPECT_EQ(0, b.fleets[0]->data.y);
    EXPECT_NEAR(18000, radius(*b.fleets[1]), 1.0);
    EXPECT_NEAR(1.0, bearing(*b.fleets[1]), 0.01);
    // The two angles lie 45 degrees to either side of 180, opposite the planet. Which player gets
    // which is drawn.
    std::set<long> others = {std::lround(bearing(*b.fleets[2])), std::lround(bearing(*b.fleets[3]))};
    EXPECT_EQ((std::set<long>{135, 225}), others);
    EXPECT_NEAR(29000, radius(*b.fleets[2]), 1.0);
}

TEST_F(ZorqGenTest, CompensationScalesTowardsTheTargetAverage)
{
    struct Case {
        int average;
        int comp1, comp2;
        int expect1, expect2;
    };
    const Case cases[] = {
        {0, 100, 300, 100, 300},    // no scaling
        {200, 100, 300, 100, 300},  // sum 400 is not below 200 x 2
        {300, 100, 300, 150, 450},  // 300 x 2 x c / 400
        {400, 100, 300, 200, 500},  // capped at the maximum
        {400, 0, 0, 0, 0},          // sum 0
    };
    // The factor comes from the sum over all ships. For 300 the sum of 400 is below 600, so 100
    // becomes 600 x 100 / 400 = 150. For 400 the second ship would get 800 x 300 / 400 = 600 and
    // is cut to 500. A sum of 0 must not be divided by.
    for (const Case& c : cases) {
        zorq_parameters.values[ZorqParameters::zp_CompAverage] = c.average;
        ZorqBattle b;
        ZorqShip::Data s1 = shipEntry(1, 1);
        s1.compensation = int16_t(c.comp1);
        ZorqShip::Data s2 = shipEntry(2, 2);
        s2.compensation = int16_t(c.comp2);
        zorqtest::addFleetOf(b, 1, {s1});
        zorqtest::addFleetOf(b, 2, {s2});
        zorqtest::targetEveryEnemy(b, 10);
        generateBattle(b);
        EXPECT_EQ(c.expect1, b.ships[0]->data.compensation) << "average " << c.average;
        EXPECT_EQ(c.expect2, b.ships[1]->data.compensation) << "average " << c.average;
    }
}

TEST_F(ZorqGenTest, SameRandomStateBuildsTheSameBattle)
{
    GSimState st;
    addShip(st, 1, 3);
    addShip(st, 2, 4).setHullType(3);
    addShip(st, 3, 5).setHullType(4);
    addShip(st, 4, 6);
    // Sets the random state first, then writes everything that the draws can influence into one
    // string: seed, order of fleets, positions and attack pairs. Comparing two strings then
    // compares the whole outcome.
    auto dump = [&](uint32_t state) {
        setRandomState(state);
        std::unique_ptr<ZorqBattle> b = build(st);
        EXPECT_NE(nullptr, b);
        std::string out = std::to_string(b->initial_seed) + ":";
        for (const auto& f : b->fleets) {
            out += " " + std::to_string(f->data.player) + "@" + std::to_string(f->data.x) + "," +
                   std::to_string(f->data.y) + "/" + std::to_string(f->data.speed);
        }
        for (int16_t v : b->attack_list) {
            out += " " + std::to_string(v);
        }
        EXPECT_EQ(b->seed, b->initial_seed);
        EXPECT_LT(b->initial_seed, 65536u);
        return out;
    };
    EXPECT_EQ(dump(777), dump(777));
    std::set<std::string> different;
    for (uint32_t s = 1; s <= 5; ++s) {
        different.insert(dump(s));
    }
    // Only some difference among the five states is asked for, since two states may well lead to
    // the same battle.
    EXPECT_GT(different.size(), 1u);
}
