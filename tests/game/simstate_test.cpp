// Tests of the simulator setup model: units, their setters and hull choice, the setup's list
// operations and change signals, the options and the null game interface.
#include "game/simstate.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/gameconfig.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/simnullif.h"
#include "game/simoptions.h"
#include "tests/game/shiplist_helpers.h"

using shiplisttest::GameDir;
using testsupport::ShipListFixture;

namespace {

// Passes the length explicitly, so the copy does not depend on where a terminator stands; as a
// std::string the text can be compared with literals and is readable in failure output.
std::string str(const simple_string& s)
{
    return std::string(s.c_str(), s.length());
}

// The fixture ship list loaded and the default host configuration, restored afterwards.
class SimModelTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        load(ShipListFixture());
        setDefaultConfig();
    }
    // MaximumDamageAndShieldFollowTheOwnersRace writes to the global configuration, so it is put
    // back for whatever runs next in this process. The ship list is not restored here; the next
    // SetUp loads it anew.
    void TearDown() override { setDefaultConfig(); }

    // Replaces the global ship list. Tests also call this midway, with units already alive, to see
    // how those units cope with a different list. The files must be written before loadShipList
    // reads them.
    void load(const ShipListFixture& fixture)
    {
        m_dir.write(fixture);
        loadShipList();
    }

   private:
    GameDir m_dir;
};

// Records the order of the setup's signals.
class SignalLog {
   public:
    // The connections are made with this object's address, so a log has to stay where it was
    // built. The tests declare it after its setup, which means it is destroyed first.
    explicit SignalLog(GSimState& state)
    {
        m_ship = state.sig_shipChange.add(this, &SignalLog::onShip);
        m_planet = state.sig_planetChange.add(this, &SignalLog::onPlanet);
        m_structure = state.sig_structureChange.add(this, &SignalLog::onStructure);
    }
    // Empties the log as it reads it, so each expectation covers just the signals since the
    // previous call; an empty result means that nothing fired.
    std::string take()
    {
        std::string r = m_log;
        m_log.clear();
        return r;
    }

   private:
    // The number is the position in the ship list, not the ship's Id: changing the Id of the ship
    // at index 1 to 3 logs "ship1".
    void onShip(int sid) { m_log += "ship" + std::to_string(sid) + " "; }
    void onPlanet() { m_log += "planet "; }
    void onStructure() { m_log += "structure "; }

    // Every entry ends in a space, which is why the expected strings do too. Declared before the
    // connections so that it is destroyed after them.
    std::string m_log;
    SignalConnection m_ship, m_planet, m_structure;
};

}  // namespace

TEST(SimModel, DefaultsOfUnitsSetupAndOptions)
{
    const GSimShip ship;
    EXPECT_EQ(ship.getId(), 1);
    EXPECT_EQ(str(ship.getName()), "?");
    EXPECT_EQ(str(ship.getFriendlyCode()), "???");
    EXPECT_EQ(ship.getDamage(), 0);
    EXPECT_EQ(ship.getShield(), 100);
    EXPECT_EQ(ship.getOwner(), 12);
    EXPECT_EQ(ship.getExperienceLevel(), 0);
    EXPECT_EQ(ship.getFlags(), 0);
    EXPECT_EQ(ship.getStoredValue1(), 0);
    EXPECT_EQ(ship.getStoredValue2(), 0);
    EXPECT_FALSE(ship.isChanged());
    EXPECT_EQ(ship.getCrew(), 10);
    EXPECT_EQ(ship.getHullType(), 0);
    // Hull number 0 stands for a custom ship, so a new unit needs no entry in the ship list.
    EXPECT_TRUE(ship.isCustomShip());
    EXPECT_EQ(ship.getMass(), 100);
    // These six weapon values all start at zero, so a single sum is compared.
    EXPECT_EQ(ship.getBeamType() + ship.getNumBeams() + ship.getTorpedoType() + ship.getNumLaunchers() +
                  ship.getNumBays() + ship.getAmmo(),
              0);
    EXPECT_EQ(ship.getEngineType(), 9);
    EXPECT_EQ(ship.getAggressiveness(), 0);
    EXPECT_EQ(ship.asShip(), &ship);
    EXPECT_EQ(ship.asPlanet(), nullptr);

    const GSimPlanet planet;
    EXPECT_EQ(planet.getDefense(), 10);
    EXPECT_EQ(planet.getBaseDefense(), 10);
    EXPECT_EQ(planet.getBeamTech(), 0);
    EXPECT_FALSE(planet.hasBase());
    EXPECT_EQ(planet.getTorpedoTech(), 1);
    EXPECT_EQ(planet.getBaseFighters(), 0);
    // Torpedo types count from 1, and NUM_TORPS itself is a valid type.
    for (int t = 1; t <= NUM_TORPS; ++t) {
        EXPECT_EQ(planet.getNumBaseTorpedoes(t), 0);
    }
    EXPECT_EQ(planet.asPlanet(), &planet);
    EXPECT_EQ(planet.asShip(), nullptr);
    EXPECT_EQ(planet.getOwner(), 12);

    const GSimState state;
    EXPECT_EQ(state.getNumShips(), 0);
    EXPECT_FALSE(state.hasPlanet());
    EXPECT_FALSE(state.isStructureChanged());

    const GSimOptions o;
    EXPECT_EQ(o.getEngineShieldBonus(), 0);
    EXPECT_TRUE(o.hasFedCrewBonus());
    EXPECT_FALSE(o.hasRandomLeftRight());
    EXPECT_TRUE(o.hasHonorAlliances());
    EXPECT_FALSE(o.hasOnlyOneBattle());
    EXPECT_FALSE(o.hasSeedControl());
    EXPECT_EQ(o.getBalancingMode(), 0);
    EXPECT_EQ(o.getAlgorithm(), 3);
    for (int p = 1; p <= 12; ++p) {
        EXPECT_EQ(o.alliances().getMask(p), 0);
        EXPECT_EQ(o.enemies().getMask(p), 0);
    }
}

TEST_F(SimModelTest, EverySetterMarksTheUnitChanged)
{
    using ShipSetter = std::function<void(GSimShip&)>;
    // Values such as Id 1, shield 100 and owner 12 are what a new ship already has, so the mark
    // must come from the call itself and not from a difference in value. setHullType is the
    // exception: choosing the current hull again is a no-op, so it gets 2 instead of the default
    // 0.
    const std::vector<std::pair<const char*, ShipSetter>> shipSetters = {
        {"setId", [](GSimShip& s) { s.setId(1); }},
        {"setName", [](GSimShip& s) { s.setName("?"); }},
        {"setFriendlyCode", [](GSimShip& s) { s.setFriendlyCode("???"); }},
        {"setDamage", [](GSimShip& s) { s.setDamage(0); }},
        {"setShield", [](GSimShip& s) { s.setShield(100); }},
        {"setOwner", [](GSimShip& s) { s.setOwner(12); }},
        {"setExperienceLevel", [](GSimShip& s) { s.setExperienceLevel(0); }},
        {"setFlags", [](GSimShip& s) { s.setFlags(0); }},
        {"setStoredValue1", [](GSimShip& s) { s.setStoredValue1(0); }},
        {"setStoredValue2", [](GSimShip& s) { s.setStoredValue2(0); }},
        {"setMinFighters", [](GSimShip& s) { s.setMinFighters(0); }},
        {"setTorpedoHits", [](GSimShip& s) { s.setTorpedoHits(0); }},
        {"setNumFights", [](GSimShip& s) { s.setNumFights(0); }},
        {"setCrew", [](GSimShip& s) { s.setCrew(10); }},
        {"setHullType", [](GSimShip& s) { s.setHullType(2); }},
        {"setMass", [](GSimShip& s) { s.setMass(100); }},
        {"setBeamType", [](GSimShip& s) { s.setBeamType(0); }},
        {"setNumBeams", [](GSimShip& s) { s.setNumBeams(0); }},
        {"setTorpedoType", [](GSimShip& s) { s.setTorpedoType(0); }},
        {"setNumLaunchers", [](GSimShip& s) { s.setNumLaunchers(0); }},
        {"setNumBays", [](GSimShip& s) { s.setNumBays(0); }},
        {"setAmmo", [](GSimShip& s) { s.setAmmo(0); }},
        {"setEngineType", [](GSimShip& s) { s.setEngineType(9); }},
        {"setAggressiveness", [](GSimShip& s) { s.setAggressiveness(0); }},
    };
    for (const auto& [name, set] : shipSetters) {
        SCOPED_TRACE(name);
        // A fresh unit for each setter; on a shared one, the mark left by the first setter would
        // hide a later setter that sets none.
        GSimShip ship;
        set(ship);
        EXPECT_TRUE(ship.isChanged());
    }

    using PlanetSetter = std::function<void(GSimPlanet&)>;
    const std::vector<std::pair<const char*, PlanetSetter>> planetSetters = {
        {"setOwner", [](GSimPlanet& p) { p.setOwner(12); }},
        {"setDefense", [](GSimPlanet& p) { p.setDefense(10); }},
        {"setBaseDefense", [](GSimPlanet& p) { p.setBaseDefense(10); }},
        {"setBeamTech", [](GSimPlanet& p) { p.setBeamTech(0); }},
        {"setTorpedoTech", [](GSimPlanet& p) { p.setTorpedoTech(1); }},
        {"setBaseFighters", [](GSimPlanet& p) { p.setBaseFighters(0); }},
        {"setNumBaseTorpedoes", [](GSimPlanet& p) { p.setNumBaseTorpedoes(10, 0); }},
    };
    for (const auto& [name, set] : planetSetters) {
        SCOPED_TRACE(name);
        GSimPlanet planet;
        set(planet);
        EXPECT_TRUE(planet.isChanged());
    }
}

TEST_F(SimModelTest, NamesAndCodesAreCutToTheirFieldsAndLoseTrailingSpaces)
{
    GSimShip ship;
    // The name field holds 20 characters, and the cut falls right after the "t" of "twenty".
    ship.setName("A name longer than twenty");
    EXPECT_EQ(str(ship.getName()), "A name longer than t");
    ship.setName("Alpha   ");
    EXPECT_EQ(str(ship.getName()), "Alpha");
    ship.setFriendlyCode("ab");
    EXPECT_EQ(str(ship.getFriendlyCode()), "ab");
    // Friendly codes hold three characters. A shorter one, like "ab" above, reads back without
    // padding.
    ship.setFriendlyCode("wxyz");
    EXPECT_EQ(str(ship.getFriendlyCode()), "wxy");
}

TEST_F(SimModelTest, ChoosingAHullLoadsItsWeaponsCrewAndMass)
{
    // Fixture hulls: 2 no weapons, 3 carrier (6 bays, 4 beams), 4 torpedo boat (3 launchers, 2
    // beams); crew 50+h, mass 100+h, cargo 60+h.
    GSimShip ship;
    // Coming from a custom ship with beam type 0, the four beams get type 10. Ammo is filled to
    // the cargo capacity, 60+3 = 63, and crew and mass become 50+3 and 100+3.
    ship.setHullType(3);
    EXPECT_EQ(ship.getHullType(), 3);
    EXPECT_EQ(ship.getNumBeams(), 4);
    EXPECT_EQ(ship.getBeamType(), 10);
    EXPECT_EQ(ship.getNumBays(), 6);
    EXPECT_EQ(ship.getAmmo(), 63);
    EXPECT_EQ(ship.getNumLaunchers(), 0);
    EXPECT_EQ(ship.getTorpedoType(), 0);
    EXPECT_EQ(ship.getCrew(), 53);
    EXPECT_EQ(ship.getMass(), 103);

    // A beam type chosen before is kept; so is a torpedo type.
    ship.setBeamType(4);
    // Hull 3 has no launchers, yet the type is stored, and the change to hull 4 below picks it up.
    ship.setTorpedoType(6);
    ship.setHullType(4);
    EXPECT_EQ(ship.getNumBeams(), 2);
    EXPECT_EQ(ship.getBeamType(), 4);
    EXPECT_EQ(ship.getNumBays(), 0);
    EXPECT_EQ(ship.getNumLaunchers(), 3);
    EXPECT_EQ(ship.getTorpedoType(), 6);
    EXPECT_EQ(ship.getAmmo(), 64);

    // A torpedo hull fills in torpedo type 10 when none was chosen.
    ship.setTorpedoType(0);
    ship.setHullType(2);
    EXPECT_EQ(ship.getNumBeams(), 0);
    // Losing all beams does not clear the beam type; 4 is still there for the next armed hull.
    EXPECT_EQ(ship.getBeamType(), 4);
    // Ammo is 0 although this hull has cargo room for 62, because it has neither bays nor
    // launchers to use it.
    EXPECT_EQ(ship.getNumLaunchers() + ship.getTorpedoType() + ship.getNumBays() + ship.getAmmo(), 0);
    EXPECT_EQ(ship.getCrew(), 52);
    ship.setHullType(4);
    EXPECT_EQ(ship.getTorpedoType(), 10);

    // The same hull again changes nothing, not even the changed mark.
    ship.setCrew(7);
    // setCrew has just marked the ship, so the mark must be cleared for the check below to mean
    // anything.
    ship.setChanged(false);
    ship.setHullType(4);
    EXPECT_FALSE(ship.isChanged());
    // Had the hull been loaded again, the crew would be back at 54.
    EXPECT_EQ(ship.getCrew(), 7);

    // Custom ship: only the hull number changes.
    ship.setHullType(0);
    EXPECT_TRUE(ship.isChanged());
    EXPECT_TRUE(ship.isCustomShip());
    EXPECT_EQ(ship.getCrew(), 7);
    // Launchers and mass are still those of hull 4, and the crew is the 7 set by hand.
    EXPECT_EQ(ship.getNumLaunchers(), 3);
    EXPECT_EQ(ship.getMass(), 104);
}

TEST_F(SimModelTest, CarrierWithoutBeamsKeepsBeamTypeNone)
{
    ShipListFixture fixture;
    // The fixture's rows count from 0 while hull numbers count from 1, so row 2 is hull 3.
    fixture.hulls[2].beams = 0;
    load(fixture);
    GSimShip ship;
    ship.setHullType(3);
    EXPECT_EQ(ship.getNumBeams(), 0);
    // Type 10 is filled in only for a hull that has beams; here the count is 0, so the type stays
    // 0.
    EXPECT_EQ(ship.getBeamType(), 0);
    EXPECT_EQ(ship.getNumBays(), 6);
}

TEST_F(SimModelTest, HullOutsideTheShipListIsAnInternalError)
{
    GSimShip ship;
    // The fixture list ends at hull 12, so 13 is the first number past it. EXPECT_EXIT runs the
    // call in a child process, which leaves this ship usable for the next check. The text is a
    // regular expression, hence the escaped parentheses.
    EXPECT_EXIT(ship.setHullType(13), ::testing::ExitedWithCode(1),
                "hid > 0 && unsigned\\(hid\\) <= hull_spec.size\\(\\)");
    EXPECT_EXIT(ship.setHullType(-1), ::testing::ExitedWithCode(1), "hid > 0");
}

TEST_F(SimModelTest, AHullThatTheCurrentShipListLacksIsNotLookedUp)
{
    GSimShip ship;
    // For a custom ship the lookup yields null instead of stopping the program, so callers have to
    // test the result.
    EXPECT_EQ(ship.findHull(), nullptr);
    ship.setHullType(12);
    ASSERT_NE(ship.findHull(), nullptr);
    EXPECT_EQ(str(ship.findHull()->getName()), "Hull 12");

    // Another game with the smallest ship list: the setup keeps hull 12, which is not there.
    ShipListFixture small;
    small.hulls.resize(MIN_HULLS);
    // The truehull table holds hull numbers, so entries that point past the shortened list are set
    // to 0 along with the removed rows.
    for (auto& row : small.truehull) {
        for (int& h : row) {
            h = h > MIN_HULLS ? 0 : h;
        }
    }
    load(small);
    EXPECT_EQ(ship.getHullType(), 12);
    // Unlike setHullType, which ends the program for an unknown hull, the lookup answers null,
    // because a setup may outlive the list it was made with.
    EXPECT_EQ(ship.findHull(), nullptr);
    // 100+12, copied into the ship when the hull was chosen, so it survives the loss of the hull.
    EXPECT_EQ(ship.getMass(), 112);
}

TEST_F(SimModelTest, MaximumDamageAndShieldFollowTheOwnersRace)
{
    // PlayerRace is indexed by player number minus one. Giving player 2 another race shows that
    // the limits depend on the race played and not on the player number.
    config.PlayerRace[4] = 2;  // player 5 plays race 2
    config.PlayerRace[1] = 3;  // player 2 does not
    // The expected shields fit 100 minus damage for ordinary owners (60 gives 40) and 151 minus
    // damage, capped at 100, for race 2 (60 gives 91, 0 gives 100). Owners 0 and 12 get the
    // ordinary limits.
    struct Case {
        int owner, damage, maxDamage, maxShield;
    } cases[] = {
        {5, 60, 150, 91}, {2, 60, 99, 40},  {5, 0, 150, 100},
        {1, 99, 99, 1},   {12, 0, 99, 100}, {0, 10, 99, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("owner " + std::to_string(c.owner) + " damage " + std::to_string(c.damage));
        GSimShip ship;
        ship.setOwner(c.owner);
        ship.setDamage(c.damage);
        EXPECT_EQ(ship.getMaxDamage(), c.maxDamage);
        EXPECT_EQ(ship.getMaxShield(), c.maxShield);
    }
}

TEST_F(SimModelTest, StoredTorpedoesCountedAsOneType)
{
    // Torpedo i costs 50+i.
    GSimPlanet planet;
    planet.setNumBaseTorpedoes(1, 2);
    planet.setNumBaseTorpedoes(3, 1);
    EXPECT_EQ(planet.getNumBaseTorpedoes(1), 2);
    // The stock is worth 2*51 + 53 = 155. Division by the target's cost rounds down: 155/52 and
    // 155/60 both give 2.
    EXPECT_EQ(planet.getNumBaseTorpedoesAsType(2), (2 * 51 + 53) / 52);
    EXPECT_EQ(planet.getNumBaseTorpedoesAsType(10), (2 * 51 + 53) / 60);

    ShipListFixture fixture;
    fixture.torpedoes[4].torpedoCost = 0;
    fixture.torpedoes[0].torpedoCost = 1;
    load(fixture);
    // Row 4 is type 5, whose cost is now 0. The expected 55 shows that a free torpedo counts as
    // costing 1, which avoids a division by zero.
    EXPECT_EQ(planet.getNumBaseTorpedoesAsType(5), 2 * 1 + 53);

    // Nine types of ten thousand of the dearest torpedo are worth more than 32 bits of the
    // cheapest.
    for (auto& t : fixture.torpedoes) {
        t.torpedoCost = 32767;
    }
    fixture.torpedoes[0].torpedoCost = 1;
    load(fixture);
    GSimPlanet rich;
    for (int t = 2; t <= NUM_TORPS; ++t) {
        rich.setNumBaseTorpedoes(t, 10000);
    }
    // 90000 torpedoes at 32767 are worth 2949030000, above the 32-bit signed maximum, so the
    // result is capped there instead of wrapping round.
    EXPECT_EQ(rich.getNumBaseTorpedoesAsType(1), std::numeric_limits<int32_t>::max());
    // Shows that the cap applies to the result and not to the sum: a total capped before the
    // division would give 65538 here.
    EXPECT_EQ(rich.getNumBaseTorpedoesAsType(2), 90000);
}

TEST_F(SimModelTest, TorpedoTypeOutsideOneToTenIsAnInternalError)
{
    GSimPlanet planet;
    // 0 and 11 lie just outside the range on either side; reading and writing both check the type.
    EXPECT_EXIT(planet.getNumBaseTorpedoes(0), ::testing::ExitedWithCode(1), "tech > 0 && tech <= NUM_TORPS");
    EXPECT_EXIT(planet.setNumBaseTorpedoes(11, 1), ::testing::ExitedWithCode(1),
                "tech > 0 && tech <= NUM_TORPS");
}

TEST(SimState, FindsTheSmallestUnusedShipId)
{
    GSimState state;
    EXPECT_EQ(state.findUnusedShipId(), 1);
    for (int id : {1, 2, 4}) {
        // addShip returns the list index, which getShip takes; the Id is a separate value. Ids 1,
        // 2 and 4 leave 3 as the first gap.
        state.getShip(state.addShip()).setId(id);
    }
    EXPECT_TRUE(state.hasShipId(4));
    EXPECT_FALSE(state.hasShipId(3));
    EXPECT_EQ(state.findUnusedShipId(), 3);

    GSimState full;
    // Ids are given out in descending order, so the ship at index i has Id 999-i and the search
    // cannot rely on list order.
    for (int id = 999; id >= 1; --id) {
        full.getShip(full.addShip()).setId(id);
    }
    // 0 means that no Id from 1 to 999 is free.
    EXPECT_EQ(full.findUnusedShipId(), 0);
    // Index 500 holds Id 499. Moving that ship to 1000, outside the searched range, frees exactly
    // that Id.
    full.getShip(500).setId(1000);
    EXPECT_EQ(full.findUnusedShipId(), 499);
}

TEST(SimState, DuplicatesAShipBehindItself)
{
    GSimState state;
    GSimShip& alpha = state.getShip(state.addShip());
    alpha.setName("Alpha");
    alpha.setCrew(77);
    alpha.setAggressiveness(-1);
    // Clears the structure mark left by addShip, so that the check after the duplication sees a
    // new one.
    state.notifyListeners();

    // Takes the list index of the original and the Id for the copy. The copy gets that Id and a
    // name made from it; crew and aggressiveness carry over.
    state.duplicateShip(0, 7);
    ASSERT_EQ(state.getNumShips(), 2);
    EXPECT_TRUE(state.isStructureChanged());
    EXPECT_EQ(str(state.getShip(0).getName()), "Alpha");
    EXPECT_EQ(state.getShip(0).getId(), 1);
    EXPECT_EQ(str(state.getShip(1).getName()), "Ship 7");
    EXPECT_EQ(state.getShip(1).getId(), 7);
    EXPECT_EQ(state.getShip(1).getCrew(), 77);
    EXPECT_EQ(state.getShip(1).getAggressiveness(), -1);

    // The copy lands directly behind its original, not at the end.
    state.getShip(1).setName("Beta");
    // The list goes from Alpha, Beta to Alpha, Ship 9, Beta: later ships move up by one, so
    // indexes held across this call may name another ship.
    state.duplicateShip(0, 9);
    EXPECT_EQ(str(state.getShip(1).getName()), "Ship 9");
    EXPECT_EQ(str(state.getShip(2).getName()), "Beta");

    state.removeShip(1);
    ASSERT_EQ(state.getNumShips(), 2);
    EXPECT_EQ(str(state.getShip(1).getName()), "Beta");
}

TEST(SimState, ShipIndexOutsideTheListIsAnInternalError)
{
    GSimState state;
    state.addShip();
    EXPECT_EXIT(state.getShip(1), ::testing::ExitedWithCode(1), "sid >= 0 && sid < ships.size\\(\\)");
    EXPECT_EXIT(state.getShip(-1), ::testing::ExitedWithCode(1), "sid >= 0 && sid < ships.size\\(\\)");
    // There is no planet in this setup, so asking for it ends the program; callers check hasPlanet
    // first.
    EXPECT_EXIT(state.getPlanet(), ::testing::ExitedWithCode(1), "has_planet");
}

TEST(SimState, SignalsReportEachBatchOfChangesOnce)
{
    GSimState state;
    SignalLog log(state);
    state.addShip();
    state.addShip();
    state.addShip();
    state.notifyListeners();
    // Three additions make one structure signal, and the new ships get no signals of their own.
    EXPECT_EQ(log.take(), "structure ");

    state.getShip(2).setDamage(5);
    state.getShip(0).setDamage(5);
    state.getShip(0).setShield(5);
    state.notifyListeners();
    // Ships are reported in list order, not in the order they were changed, and ship 0 appears
    // once despite its two changes.
    EXPECT_EQ(log.take(), "ship0 ship2 ");
    state.notifyListeners();
    EXPECT_EQ(log.take(), "");

    // First planet: structure; a second addPlanet resets it and marks it changed.
    state.addPlanet();
    state.getPlanet().setDefense(50);
    state.notifyListeners();
    EXPECT_EQ(log.take(), "structure planet ");
    // The planet already exists, so this is a change of the planet and not of the structure; its
    // defense falls from 50 back to 10.
    state.addPlanet();
    EXPECT_EQ(state.getPlanet().getDefense(), 10);
    state.getShip(1).setId(3);
    state.notifyListeners();
    // The planet is reported ahead of the ships, although it was also changed first here.
    EXPECT_EQ(log.take(), "planet ship1 ");

    state.removePlanet();
    state.notifyListeners();
    EXPECT_EQ(log.take(), "structure ");
    // With no planet left, removing it again is harmless and raises no signal.
    state.removePlanet();
    state.notifyListeners();
    EXPECT_EQ(log.take(), "");
    EXPECT_FALSE(state.hasPlanet());
}

TEST(SimState, CopyHasItsOwnSignals)
{
    GSimState state;
    SignalLog log(state);
    state.getShip(state.addShip()).setName("Alpha");
    state.addPlanet();
    state.getPlanet().setDefense(44);

    // The original still has unreported changes at this point and is never notified in this test,
    // so any entry in the log could only come from the copy.
    GSimState copy(state);
    EXPECT_EQ(copy.getNumShips(), 1);
    EXPECT_TRUE(copy.hasPlanet());
    EXPECT_EQ(copy.getPlanet().getDefense(), 44);
    copy.getShip(0).setName("Beta");
    copy.addShip();
    copy.notifyListeners();
    EXPECT_EQ(log.take(), "");
    EXPECT_EQ(str(state.getShip(0).getName()), "Alpha");
    EXPECT_EQ(state.getNumShips(), 1);
}

TEST(SimState, SwapExchangesEverythingAndMarksBothSetups)
{
    GSimState a, b;
    a.getShip(a.addShip()).setName("A");
    b.getShip(b.addShip()).setName("B1");
    b.addShip();
    b.addPlanet();
    b.getPlanet().setId(42);
    // Both setups report their changes before the logs are attached, so what the logs see later
    // stems from the swap alone.
    a.notifyListeners();
    b.notifyListeners();

    SignalLog logA(a), logB(b);
    a.swap(b);
    EXPECT_EQ(a.getNumShips(), 2);
    EXPECT_EQ(str(a.getShip(0).getName()), "B1");
    ASSERT_TRUE(a.hasPlanet());
    EXPECT_EQ(a.getPlanet().getId(), 42);
    EXPECT_EQ(b.getNumShips(), 1);
    EXPECT_FALSE(b.hasPlanet());
    a.notifyListeners();
    b.notifyListeners();
    // One structure signal covers the exchanged ships and the planet; there are no separate
    // entries for the units.
    EXPECT_EQ(logA.take(), "structure ");
    EXPECT_EQ(logB.take(), "structure ");
}

TEST(SimState, ResetRunCountersStartsEveryRunAfresh)
{
    GSimState state;
    GSimShip& s = state.getShip(state.addShip());
    s.setAmmo(33);
    s.setTorpedoHits(4);
    s.setNumFights(2);
    s.setMinFighters(1);
    state.addPlanet();
    state.getPlanet().setTorpedoHits(3);
    state.getPlanet().setNumFights(1);

    state.resetRunCounters();
    // The minimum starts from the ammo on board, 33, even though this custom ship has no fighter
    // bays.
    EXPECT_EQ(state.getShip(0).getMinFighters(), 33);
    EXPECT_EQ(state.getShip(0).getTorpedoHits(), 0);
    EXPECT_EQ(state.getShip(0).getNumFights(), 0);
    // A planet starts at the largest value instead, the neutral start for a running minimum.
    EXPECT_EQ(state.getPlanet().getMinFighters(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(state.getPlanet().getTorpedoHits(), 0);
    EXPECT_EQ(state.getPlanet().getNumFights(), 0);
}

TEST(SimNullInterface, KnowsOnlyPlanetNumbers)
{
    GSimulatorNullInterface game;
    GSimShip ship;
    EXPECT_EQ(str(game.getPlanetName(1)), "Planet #1");
    EXPECT_EQ(str(game.getPlanetName(437)), "Planet #437");
    EXPECT_FALSE(game.isGameLoaded());
    EXPECT_FALSE(game.updateShipFromGame(ship));
    EXPECT_FALSE(game.writeShipToGame(ship));
    EXPECT_EQ(game.getShipStatus(ship), 0);
    EXPECT_FALSE(game.jumpToShip(ship));
    // None of the refused calls above has touched the ship.
    EXPECT_FALSE(ship.isChanged());
}
