// Tests of the classic simulation fights: sides, bonuses, planets, balancing, playing, write-back.
#include "game/simfight.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/gameconfig.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/simoptions.h"
#include "game/simplanet.h"
#include "game/simship.h"
#include "game/vcrdb.h"
#include "game/vcrplayer.h"
#include "tests/game/shiplist_helpers.h"
#include "util/random.h"

using shiplisttest::GameDir;
using testsupport::ShipListFixture;

namespace {

// Fixture values used below: engine 9 costs 109, torpedo t costs 50 + t; hull 3 is a carrier of
// mass 103 with 6 bays and 4 beams (picture 50), hull 4 a torpedo ship of mass 104 with 3
// launchers and 2 beams.
class SimFightTest : public ::testing::Test {
   protected:
    // The fixture files must be on disk before loadShipList() reads them. Setting the default
    // configuration last gives each test the same option values to start from, whatever an earlier
    // test assigned.
    void SetUp() override
    {
        m_dir.write(ShipListFixture());
        loadShipList();
        setDefaultConfig();
    }
    // setOption() changes configuration that is shared by the whole test program, so the defaults
    // are put back here and tests in other files do not inherit values such as a changed
    // PlayerRace.
    void TearDown() override { setDefaultConfig(); }

    // Values are passed as text, and a comma list fills an option that has several entries: "0,10"
    // sets the entry for level 1 to 0 and the one for level 2 to 10.
    static void setOption(const char* name, const char* value) { assignOption(findOption(name), value); }

    // Clearing all bytes means that a field which the code under test leaves alone reads as 0, so
    // the tests can check for untouched words. The battle type has to be in place before bonuses
    // are added, because the engine-shield bonus depends on it: 0 is ship against ship, 1 is ship
    // against planet.
    static TVcrRecord emptyRecord(int battleType)
    {
        TVcrRecord r;
        std::memset(&r, 0, sizeof r);
        r.battleType = int16_t(battleType);
        return r;
    }

   private:
    GameDir m_dir;
};

// No hull is assigned, so the ship keeps its own mass of 100 and starts at shield 100, which the
// expected values below rely on. It has no weapons yet; a fight between two such ships is not
// recorded.
GSimShip customShip(int id, int owner)
{
    GSimShip s;
    s.setId(id);
    s.setOwner(owner);
    s.setAggressiveness(GSimShip::agg_Kill);
    s.setCrew(100);
    return s;
}

// Six beams lie within the 10 - damage / 10 that the host lets a ship keep up to damage 49, so
// weapon losses only show in tests that ask for more beams or use the Dravo rules.
GSimShip beamShip(int id, int owner, int beams = 6, int type = 5)
{
    GSimShip s = customShip(id, owner);
    s.setBeamType(type);
    s.setNumBeams(beams);
    return s;
}

// The ammunition is a single count on the ship. It is taken as torpedoes here because the ship has
// launchers and no bays. Two beams of type 5 come along from beamShip().
GSimShip torpedoShip(int id, int owner, int launchers = 4, int torpedoes = 30)
{
    GSimShip s = beamShip(id, owner, 2);
    s.setTorpedoType(6);
    s.setNumLaunchers(launchers);
    s.setAmmo(torpedoes);
    return s;
}

// With bays present the same ammunition count means fighters. The bays also make the ship eligible
// as the left side of a fight in which the 360 kt balancing applies.
GSimShip carrier(int id, int owner, int bays = 6, int fighters = 40)
{
    GSimShip s = beamShip(id, owner, 2);
    s.setNumBays(bays);
    s.setAmmo(fighters);
    return s;
}

// Only buildShipSide() runs here, without addShipBonuses(), so the side shows the raw values of
// the ship: damage 12 costs no weapons yet and the five bays stay five.
TEST_F(SimFightTest, ShipSideTakesOneKindOfAmmunitionAndItsHull)
{
    GSimOptions options;
    GSimBattleResult result;
    GClassicVcrDatabase db(vcrtype_Host);
    GSimClassicFights fights(options, result, db);

    // Bays win over launchers; the launcher and ammunition words of the side stay 0.
    GSimShip both = carrier(7, 3, 5, 33);
    // The launchers are added to a ship that already has bays, and the ammunition stays at the 33
    // from carrier(). All of it has to turn up as fighters, and the torpedo type 4 has to
    // disappear from the side.
    both.setTorpedoType(4);
    both.setNumLaunchers(2);
    both.setName("Mixed");
    both.setDamage(12);
    both.setShield(80);
    both.setExperienceLevel(2);
    TVcrRecord r = emptyRecord(0);
    // Side 1 is used here and side 0 for the boat below, so both indexes of the record's arrays
    // are exercised.
    fights.buildShipSide(r, 1, both);
    const TVcrObject& o = r.object[1];
    EXPECT_EQ(33, r.fighters[1]);
    EXPECT_EQ(0, r.torpedoes[1]);
    EXPECT_EQ(0, r.launchers[1]);
    EXPECT_EQ(5, o.bays);
    EXPECT_EQ(0, o.torpType);
    EXPECT_EQ(0, o.ammunition);
    EXPECT_EQ(0, o.launcherWord);
    // The name field is 20 bytes padded with blanks and has no terminating zero, so it is compared
    // as memory: five letters and 15 blanks.
    EXPECT_EQ(0, std::memcmp(o.name, "Mixed               ", 20));
    EXPECT_EQ(12, o.damage);
    EXPECT_EQ(100, o.crew);
    EXPECT_EQ(7, o.id);
    EXPECT_EQ(3, o.owner);
    EXPECT_EQ(3, o.race);
    EXPECT_EQ(2, o.experience);
    EXPECT_EQ(80, r.shield[1]);
    // A custom ship: its own mass, picture 200, no hull.
    EXPECT_EQ(100, r.mass[1]);
    EXPECT_EQ(200, o.picture);
    EXPECT_EQ(0, o.hull);

    // A torpedo ship of a real hull, owned by a player of another race.
    setOption("PlayerRace", "1,2,3,4,5,6,7,8,9,10,2");
    GSimShip boat = customShip(8, 11);
    // The test assigns no weapons itself. Choosing the hull brings in its 3 launchers, torpedo
    // type 10, cargo and mass 104, replacing the values a custom ship had.
    boat.setHullType(4);
    TVcrRecord t = emptyRecord(0);
    fights.buildShipSide(t, 0, boat);
    EXPECT_EQ(0, t.fighters[0]);
    EXPECT_EQ(64, t.torpedoes[0]);  // the hull's cargo
    EXPECT_EQ(3, t.launchers[0]);
    EXPECT_EQ(10, t.object[0].torpType);
    EXPECT_EQ(0, t.object[0].bays);
    EXPECT_EQ(2, t.object[0].race);
    EXPECT_EQ(104, t.mass[0]);
    EXPECT_EQ(104, t.object[0].picture);
    EXPECT_EQ(4, t.object[0].hull);
}

// One row: a ship, the algorithm and battle type, options; the side after the bonuses.
struct BonusCase {
    const char* what;
    int type;        // database type
    int battleType;  // 0 ship, 1 planet
    // Called once per row inside the loop, so each row gets a new ship and no damage or friendly
    // code carries over from the row before.
    std::function<GSimShip()> ship;
    std::function<void(GSimOptions&)> options;
    // The rows are filled by position, so these expected values must keep this order, and a new
    // field needs a value in the rows at the same place.
    int mass, shield, bays, launchers, beams, beamType, fighters, torpedoes, torpType;
};

// Each row runs the two steps that prepare a ship's side and then compares the side. The worked
// numbers use whole-number division: engine 9 costs 109, so a 20 % bonus is 109 x 20 / 100 = 21
// and mass 100 becomes 121.
TEST_F(SimFightTest, BonusesAndWeaponLosses)
{
    // Level 2 has the rate 10. Under Dravo it is added to the 20 from the options before the
    // multiplication: 109 x 30 / 100 = 32, which gives mass 132.
    setOption("EModEngineShieldBonusRate", "0,10");
    // Player 1 gets 3 extra bays and player 11 gets 2. There is no entry for player 12, who uses
    // the one of player 11, so 6 bays become 8.
    setOption("ExtraFighterBays", "3,0,0,0,0,0,0,0,0,0,2");
    auto bonus20 = [](GSimOptions& o) { o.setEngineShieldBonus(20); };
    auto none = [](GSimOptions&) {};
    // Turning the option off takes away the whole set of advantages of race 1: the extra mass, the
    // shield, the bays and the protection from weapon loss.
    auto noFedBonus = [](GSimOptions& o) { o.setFedCrewBonus(false); };
    const BonusCase cases[] = {
        {"engine-shield bonus: 109 x 20 / 100 more mass", vcrtype_Host, 0, [] { return beamShip(1, 3); },
         bonus20, 121, 100, 0, 0, 6, 5, 0, 0, 0},
        {"no engine-shield bonus against a planet for the host", vcrtype_Host, 1,
         [] { return beamShip(1, 3); }, bonus20, 100, 100, 0, 0, 6, 5, 0, 0, 0},
        {"Dravo grants it against planets (AllowESBonusAgainstPlanets)", vcrtype_Dravo3, 1,
         [] { return beamShip(1, 3); }, bonus20, 121, 100, 0, 0, 6, 5, 0, 0, 0},
        {"Dravo adds the level's rate: 109 x 30 / 100", vcrtype_Dravo4, 0,
         [] {
             GSimShip s = beamShip(1, 3);
             s.setExperienceLevel(2);
             return s;
         },
         bonus20, 132, 100, 0, 0, 6, 5, 0, 0, 0},
        {"fed crew: +50 kt, +25 shield up to 100 - damage, 3 bays for the host, no losses", vcrtype_Host, 0,
         [] {
             // Here the shield limit decides: 50 + 25 would be 75, but damage 35 allows only 100 -
             // 35 = 65. The nine bays also exceed the 10 - 35 / 10 = 7 that another race could
             // keep, so the row shows that no loss is applied.
             GSimShip s = carrier(1, 1, 6, 20);
             s.setDamage(35);
             s.setShield(50);
             return s;
         },
         none, 150, 65, 9, 0, 2, 5, 20, 0, 0},
        {"fed crew under Dravo: the player's extra bays instead", vcrtype_Dravo3, 0,
         [] { return carrier(1, 1, 6, 20); }, none, 150, 100, 9, 0, 2, 5, 20, 0, 0},
        {"without the fed crew option race 1 loses weapons like anybody", vcrtype_Host, 0,
         [] {
             // Eight beams are more than the limit 10 - 45 / 10 = 6, so the loss becomes visible;
             // with the default six beams the row would pass without any loss.
             GSimShip s = beamShip(1, 1, 8);
             s.setDamage(45);
             return s;
         },
         noFedBonus, 100, 100, 0, 0, 6, 5, 0, 0, 0},
        {"extra bays of player 11 also serve player 12", vcrtype_Dravo3, 0,
         [] { return carrier(1, 12, 6, 20); }, none, 100, 100, 8, 0, 2, 5, 20, 0, 0},
        {"host weapon loss: at most 10 - 45 / 10 of each", vcrtype_Host, 0,
         [] {
             // The limit of 6 holds for each weapon kind by itself: 7 launchers and 8 beams both
             // drop to 6, while the 30 torpedoes are left alone as long as launchers remain.
             GSimShip s = torpedoShip(1, 3, 7);
             s.setNumBeams(8);
             s.setDamage(45);
             return s;
         },
         none, 100, 100, 0, 6, 6, 5, 0, 30, 6},
        {"race 2 keeps up to 15 - damage / 10", vcrtype_Host, 0,
         [] {
             // The limit is 15 - 45 / 10 = 11, above the eight beams, so nothing is lost at a
             // damage that costs other races two of them.
             GSimShip s = beamShip(1, 2, 8);
             s.setDamage(45);
             return s;
         },
         none, 100, 100, 0, 0, 8, 5, 0, 0, 0},
        {"race 2 at damage 150 keeps nothing: types and ammunition go too", vcrtype_Host, 0,
         [] {
             // The limit is 15 - 150 / 10 = 0. When a count reaches 0 its type is cleared as well,
             // and with the launchers gone the 30 torpedoes are no longer part of the side.
             GSimShip s = torpedoShip(1, 2, 4);
             s.setDamage(150);
             s.setShield(0);
             return s;
         },
         none, 100, 0, 0, 0, 0, 0, 0, 0, 0},
        {"Dravo weapon loss from the hull's maximum: 6 - 6 x 50 / 100 bays", vcrtype_Dravo3, 0,
         [] {
             // Hull 3 has 6 bays and 4 beams, and half of each goes at damage 50: 6 - 3 = 3 bays
             // and 4 - 2 = 2 beams. The 63 fighters come from the hull and are not reduced.
             GSimShip s = customShip(1, 3);
             s.setHullType(3);
             s.setDamage(50);
             return s;
         },
         none, 103, 100, 3, 0, 2, 10, 63, 0, 0},
        {"Dravo weapon loss of a custom ship from its own weapons", vcrtype_Dravo3, 0,
         [] {
             // A custom ship has no hull maximum, so its own counts are the base: 9 - 9 x 60 / 100
             // = 9 - 5 = 4 launchers and 2 - 2 x 60 / 100 = 2 - 1 = 1 beam. The lost share is
             // rounded down, in the ship's favor.
             GSimShip s = torpedoShip(1, 3, 9);
             s.setDamage(60);
             return s;
         },
         none, 100, 100, 0, 4, 1, 5, 0, 30, 6},
        {"a ship without weapons fights with shield 0", vcrtype_Host, 0, [] { return customShip(1, 3); },
         none, 100, 0, 0, 0, 0, 0, 0, 0, 0},
        {"NTP: no torpedoes, launchers stay", vcrtype_Host, 0,
         [] {
             // Only the torpedo count drops to 0. The launchers and torpedo type 6 remain in the
             // record, unlike the row above where the loss of all launchers clears the type too.
             GSimShip s = torpedoShip(1, 3);
             s.setFriendlyCode("NTP");
             return s;
         },
         none, 100, 100, 0, 4, 2, 5, 0, 0, 6},
        {"NTP: no fighters, bays stay", vcrtype_Dravo3, 0,
         [] {
             GSimShip s = carrier(1, 3);
             s.setFriendlyCode("NTP");
             return s;
         },
         none, 100, 100, 6, 0, 2, 5, 0, 0, 0},
    };
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(c.what);
        GSimOptions options;
        c.options(options);
        GSimBattleResult result;
        GClassicVcrDatabase db(c.type);
        GSimClassicFights fights(options, result, db);
        const GSimShip ship = c.ship();
        TVcrRecord r = emptyRecord(c.battleType);
        fights.buildShipSide(r, 0, ship);
        // This step modifies what buildShipSide() has just written, so it must come second: the
        // extra mass is added to a base mass and the weapon limits apply to counts already in the
        // side.
        fights.addShipBonuses(r, 0, ship);
        EXPECT_EQ(c.mass, r.mass[0]);
        EXPECT_EQ(c.shield, r.shield[0]);
        EXPECT_EQ(c.bays, r.object[0].bays);
        EXPECT_EQ(c.launchers, r.launchers[0]);
        EXPECT_EQ(c.beams, r.object[0].beamCount);
        EXPECT_EQ(c.beamType, r.object[0].beamType);
        EXPECT_EQ(c.fighters, r.fighters[0]);
        EXPECT_EQ(c.torpedoes, r.torpedoes[0]);
        EXPECT_EQ(c.torpType, r.object[0].torpType);
    }
}

// One row: a planet and algorithm; the right side built from it.
struct PlanetCase {
    const char* what;
    int type;
    // These are the inputs. A beam tech of 0 means that the planet has no starbase; the base
    // defense and the base fighters are then ignored, as the row with beam tech 0 and base defense
    // 50 shows.
    int defense, baseDefense, beamTech, torpTech, baseFighters, damage, shield;
    // The expected numbers are rounded square roots. For the host and defense 100 alone, 10
    // fighters and bays are sqrt(100), beam type 7 is sqrt(100 / 2), 6 beams are sqrt(33) and the
    // mass is 100 + 100. A starbase with 50 defense and 5 fighters raises this to sqrt(150 / 3) =
    // 7 beams, 10 + 5 fighters and mass 250.
    int fighters, crew, beamType, beams, bays, mass, sideShield, sideDamage, torpType, launchers, torpedoes;
};

// The host and Dravo rows differ in more than the rounding: the host puts the fighter count into
// the crew field where Dravo leaves 0, and damage takes away part of the defense only in the Dravo
// row. There, 80 remaining defense gives sqrt(80) = 9 fighters and mass 180.
TEST_F(SimFightTest, PlanetSide)
{
    const PlanetCase cases[] = {
        {"host, defense 100, no starbase",
         vcrtype_Host,
         100,
         0,
         0,
         1,
         0,
         0,
         100,
         10,
         10,
         7,
         6,
         10,
         200,
         100,
         0,
         0,
         0,
         0},
        {"host with starbase: its fighters, beam tech and defense count",
         vcrtype_Host,
         100,
         50,
         9,
         1,
         5,
         0,
         80,
         15,
         15,
         9,
         7,
         15,
         250,
         80,
         0,
         0,
         0,
         0},
        {"host: starbase defense and fighters only with a starbase",
         vcrtype_Host,
         100,
         50,
         0,
         1,
         5,
         0,
         80,
         10,
         10,
         7,
         6,
         10,
         200,
         80,
         0,
         0,
         0,
         0},
        {"host: beams from (d + sd) / 3 in whole numbers: sqrt(7 / 3) gives 1",
         vcrtype_Host,
         7,
         0,
         0,
         1,
         0,
         0,
         100,
         3,
         3,
         2,
         1,
         3,
         107,
         100,
         0,
         0,
         0,
         0},
        {"host: no defense at all: no shield, beam type at least 1",
         vcrtype_Host,
         0,
         0,
         0,
         1,
         0,
         0,
         100,
         0,
         0,
         1,
         0,
         0,
         100,
         0,
         0,
         0,
         0,
         0},
        {"host: at most 10 beams of type 10",
         vcrtype_Host,
         1000,
         200,
         10,
         1,
         0,
         0,
         100,
         32,
         32,
         10,
         10,
         32,
         1300,
         100,
         0,
         0,
         0,
         0},
        {"Dravo: damage 20 keeps 80 of 100 defense",
         vcrtype_Dravo3,
         100,
         0,
         0,
         1,
         0,
         20,
         70,
         9,
         0,
         6,
         5,
         9,
         180,
         70,
         20,
         0,
         0,
         0},
        {"Dravo with starbase: +5 bays even without fighters",
         vcrtype_Dravo3,
         100,
         60,
         8,
         1,
         0,
         0,
         100,
         10,
         0,
         8,
         7,
         15,
         260,
         100,
         0,
         0,
         0,
         0},
    };
    for (const PlanetCase& c : cases) {
        SCOPED_TRACE(c.what);
        GSimOptions options;
        GSimBattleResult result;
        GClassicVcrDatabase db(c.type);
        GSimClassicFights fights(options, result, db);
        GSimPlanet p;
        p.setOwner(4);
        p.setId(77);
        p.setDefense(c.defense);
        p.setBaseDefense(c.baseDefense);
        p.setBeamTech(c.beamTech);
        p.setTorpedoTech(c.torpTech);
        p.setBaseFighters(c.baseFighters);
        p.setDamage(c.damage);
        p.setShield(c.shield);
        TVcrRecord r = emptyRecord(1);
        // No side index is passed because a planet is always the right side of the record, hence
        // the index 1 in the checks.
        fights.buildPlanetSide(r, p);
        const TVcrObject& o = r.object[1];
        EXPECT_EQ(c.fighters, r.fighters[1]);
        EXPECT_EQ(c.crew, o.crew);
        EXPECT_EQ(c.beamType, o.beamType);
        EXPECT_EQ(c.beams, o.beamCount);
        EXPECT_EQ(c.bays, o.bays);
        EXPECT_EQ(c.mass, r.mass[1]);
        EXPECT_EQ(c.sideShield, r.shield[1]);
        EXPECT_EQ(c.sideDamage, o.damage);
        EXPECT_EQ(c.torpType, o.torpType);
        EXPECT_EQ(c.launchers, r.launchers[1]);
        EXPECT_EQ(c.torpedoes, r.torpedoes[1]);
        EXPECT_EQ(77, o.id);
        EXPECT_EQ(4, o.owner);
        EXPECT_EQ(1, o.picture);
        EXPECT_EQ(0, o.hull);
    }
}

TEST_F(SimFightTest, DravoPlanetTubesUseTheStarbaseStore)
{
    // This option is what gives the planet torpedoes at all; the Dravo rows of the PlanetSide test
    // leave it at its default and expect no launchers.
    setOption("PlanetsHaveTubes", "Yes");
    setOption("PlanetaryTorpsPerTube", "3");
    GSimOptions options;
    GSimBattleResult result;
    GClassicVcrDatabase db(vcrtype_Dravo3);
    GSimClassicFights fights(options, result, db);
    GSimPlanet p;
    p.setOwner(4);
    p.setDefense(100);
    // Both defenses count towards the tubes, 100 + 100 = 200. The starbase must also exist, which
    // the beam tech below provides, for its store to be used.
    p.setBaseDefense(100);
    p.setBeamTech(5);
    p.setTorpedoTech(9);
    // 10 x 51 + 4 x 58 = 742 of money, 12 torpedoes of type 9 (cost 59).
    p.setNumBaseTorpedoes(1, 10);
    p.setNumBaseTorpedoes(8, 4);
    TVcrRecord r = emptyRecord(1);
    fights.buildPlanetSide(r, p);
    EXPECT_EQ(9, r.object[1].torpType);  // raised to the torpedo tech
    EXPECT_EQ(7, r.launchers[1]);        // sqrt(200 x 0.25)
    EXPECT_EQ(7 * 3 + 12, r.torpedoes[1]);

    // The store is now worth 1000 x 51 + 4 x 58 = 51232, enough for 868 torpedoes of cost 59. With
    // the 21 from the tubes that is far above 255, where the count is capped.
    p.setNumBaseTorpedoes(1, 1000);
    fights.buildPlanetSide(r, p);
    EXPECT_EQ(255, r.torpedoes[1]);
}

TEST_F(SimFightTest, SeedsComeFromTheGeneratorOrTheSeries)
{
    GSimOptions options;
    GSimBattleResult result;
    GClassicVcrDatabase host(vcrtype_Host);
    GClassicVcrDatabase dravo(vcrtype_Dravo3);
    GSimClassicFights hostFights(options, result, host);
    GSimClassicFights dravoFights(options, result, dravo);

    // The expected numbers are drawn first, then the generator is set back to the same state for
    // the fights. The order must match: the host seed is drawn before the Dravo seed in both
    // passes. The Dravo seed is the raw number cut to 16 bits, while a host seed lies between 1
    // and 110.
    setRandomState(12345);
    const int expectHost = randomNumber(110) + 1;
    const int16_t expectDravo = int16_t(randomRaw());
    setRandomState(12345);
    EXPECT_EQ(expectHost, hostFights.drawSeed());
    EXPECT_EQ(expectDravo, dravoFights.drawSeed());

    // The option is changed after both fight objects were built and still takes effect, as does
    // result.init() below, so the fights refer to these objects instead of holding copies. They
    // must live as long as the fights.
    options.setSeedControl(true);
    // The indexes surround the wrap: 109 gives seed 110, 110 gives seed 1 again and 345 gives 345
    // % 110 + 1 = 16. Both algorithms use this formula under seed control.
    for (int index : {0, 1, 109, 110, 345}) {
        result.init(index);
        EXPECT_EQ(index % 110 + 1, hostFights.drawSeed()) << index;
        EXPECT_EQ(index % 110 + 1, dravoFights.drawSeed()) << index;
    }
}

// With seed control the balancing cannot be random, so the series is 220 long: 110 seeds without
// the bonus, then the same 110 with 360 kt more on the right. The weights 41 and 59 stand for the
// shares of these two halves, and index 220 starts over with the first.
TEST_F(SimFightTest, BalancingWithSeedControl)
{
    GSimOptions options;
    options.setBalancingMode(GSimOptions::bal_360kt);
    options.setSeedControl(true);

    // left carrier, right ship of mass m: {mass, series index, expected right mass, weight, total}
    struct Row {
        int mass, index, expectMass;
        int64_t weight, total;
    };
    // Mass 140 is the last one without the bonus and 141 the first with it. Below the limit both
    // halves of the series are the same fight, so each weighs 50 and the pair still adds up to
    // 100.
    const Row rows[] = {
        {140, 0, 140, 50, 100},   {140, 110, 140, 50, 100}, {141, 0, 141, 41, 100},
        {141, 110, 501, 59, 100}, {141, 220, 141, 41, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.mass) + " at index " + std::to_string(row.index));
        // The result belongs to one row only, because the fight stores its weights there. The
        // index has to be set with init() before the fight, which derives the seed and the
        // balancing from it.
        GSimBattleResult result;
        result.init(row.index);
        GClassicVcrDatabase db(vcrtype_Host);
        GSimClassicFights fights(options, result, db);
        GSimShip left = carrier(1, 3);
        GSimShip right = beamShip(2, 4);
        right.setMass(row.mass);
        fights.fightShips(left, right);
        ASSERT_EQ(1, db.getNumBattles());
        EXPECT_EQ(row.expectMass, db.getEntry(0)->getRecord().mass[1]);
        EXPECT_EQ(row.weight, result.this_battle_weight);
        EXPECT_EQ(row.total, result.total_battle_weight);
        EXPECT_EQ(220, result.series_length);
    }

    // A left side without bays gets no bonus for the right side either.
    GSimBattleResult result;
    // Index 110 is in the half that would add the bonus, and mass 300 is above the limit. The
    // missing bays on the left are thus the only thing that keeps the mass at 300 and the weight
    // at 50.
    result.init(110);
    GClassicVcrDatabase db(vcrtype_Host);
    GSimClassicFights fights(options, result, db);
    GSimShip left = beamShip(1, 3);
    GSimShip right = beamShip(2, 4);
    right.setMass(300);
    fights.fightShips(left, right);
    EXPECT_EQ(300, db.getEntry(0)->getRecord().mass[1]);
    EXPECT_EQ(50, result.this_battle_weight);
}

// A fight without seed control consumes random numbers in a fixed order: side, seed, balancing.
// Changing that order would give different fights for the same generator state.
TEST_F(SimFightTest, BalancingAndSidesDrawFromTheGeneratorInFightOrder)
{
    GSimOptions options;
    options.setBalancingMode(GSimOptions::bal_360kt);
    options.setRandomLeftRight(true);
    int bonuses = 0, swaps = 0;
    for (uint32_t state = 1; state < 200; ++state) {
        // The three draws are made here in the expected order, then the state is restored so that
        // fightShips() sees the same numbers. A value above 40 grants the bonus, which is 59 out
        // of 100 and matches the weight used with seed control.
        setRandomState(state * 7919);
        const int side = randomNumber(2);
        const int seed = randomNumber(110) + 1;
        const bool bonus = randomNumber(100) > 40;
        setRandomState(state * 7919);

        GSimBattleResult result;
        GClassicVcrDatabase db(vcrtype_Host);
        GSimClassicFights fights(options, result, db);
        GSimShip a = carrier(1, 3);
        GSimShip b = carrier(2, 4);
        // Both ships are carriers heavier than 140, so the bonus can apply whichever of them ends
        // up on the left. Their different masses show which one is on the right: after a swap it
        // is the 210 of the first ship.
        b.setMass(200);
        a.setMass(210);
        fights.fightShips(a, b);
        ASSERT_EQ(1, db.getNumBattles());
        const TVcrRecord& r = db.getEntry(0)->getRecord();
        EXPECT_EQ(side == 0 ? 2 : 1, r.object[0].id);
        EXPECT_EQ(seed, r.seed);
        EXPECT_EQ((side == 0 ? 210 : 200) + (bonus ? 360 : 0), r.mass[1]);
        // The bonus already occurs with its proper frequency through the random draw, so the
        // single fight counts fully, as 1 of 1.
        EXPECT_EQ(1, result.this_battle_weight);
        EXPECT_EQ(1, result.total_battle_weight);
        bonuses += bonus;
        swaps += side == 0;
    }
    // Both branches were seen.
    EXPECT_GT(bonuses, 0);
    // There are 199 runs, so a count strictly between 0 and 199 means that each outcome occurred
    // at least once.
    EXPECT_LT(bonuses, 199);
    EXPECT_GT(swaps, 0);
    EXPECT_LT(swaps, 199);
}

TEST_F(SimFightTest, ResultCodes)
{
    struct Row {
        int32_t result;
        int leftOwner, rightOwner;
        bool leftCaptured, rightCaptured;
    };
    // An owner of 0 marks a destroyed unit. The last rows are the less obvious ones: a stalemate,
    // an invalid result and a combination of flags remove both ships, even when one of the flags
    // says captured, while a timeout leaves both as they are.
    const Row rows[] = {
        {vcrres_LeftDestroyed, 0, 4, false, false},
        {vcrres_RightDestroyed, 3, 0, false, false},
        {vcrres_LeftCaptured, 4, 4, true, false},
        {vcrres_RightCaptured, 3, 3, false, true},
        {vcrres_Timeout, 3, 4, false, false},
        {vcrres_Stalemate, 0, 0, false, false},
        {vcrres_LeftDestroyed | vcrres_RightDestroyed, 0, 0, false, false},
        {vcrres_LeftDestroyed | vcrres_RightCaptured, 0, 0, false, false},
        {vcrres_Invalid, 0, 0, false, false},
    };
    GSimOptions options;
    GSimBattleResult result;
    GClassicVcrDatabase db(vcrtype_Host);
    GSimClassicFights fights(options, result, db);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.result);
        GSimShip left = beamShip(1, 3);
        GSimShip right = beamShip(2, 4);
        // The crew is emptied first, so that a crew of 10 afterwards can only come from the
        // capture.
        left.setCrew(0);
        right.setCrew(0);
        fights.applyResult(row.result, left, right);
        EXPECT_EQ(row.leftOwner, left.getOwner());
        EXPECT_EQ(row.rightOwner, right.getOwner());
        EXPECT_EQ(row.leftCaptured ? 10 : 0, left.getCrew());
        // The ship starts with agg_Kill, which is -1, and keeps it unless it is captured; a
        // captured ship is reset to 0 and thus no longer attacks on its old owner's orders.
        EXPECT_EQ(row.leftCaptured ? 0 : -1, left.getAggressiveness());
        EXPECT_EQ(row.rightCaptured ? 10 : 0, right.getCrew());
        EXPECT_EQ(row.rightCaptured ? 0 : -1, right.getAggressiveness());
    }

    // A captured planet loses its starbase and its code.
    GSimShip ship = beamShip(1, 3);
    GSimPlanet planet;
    planet.setOwner(4);
    planet.setBeamTech(6);
    planet.setFriendlyCode("ATT");
    fights.applyResult(vcrres_RightCaptured, ship, planet);
    EXPECT_EQ(3, planet.getOwner());
    EXPECT_EQ(0, planet.getBeamTech());
    EXPECT_EQ("???", planet.getFriendlyCode());
}

TEST_F(SimFightTest, AmmunitionChangesOnlyByWhatTheFightUsed)
{
    GSimOptions options;
    GSimBattleResult result;
    GClassicVcrDatabase db(vcrtype_Host);
    GSimClassicFights fights(options, result, db);

    // A torpedo ship fires at a sturdy beam ship.
    GSimShip boat = torpedoShip(1, 3, 4, 30);
    GSimShip target = beamShip(2, 4, 1, 1);
    // The target needs a large mass and crew to survive long enough for the boat to launch
    // torpedoes; otherwise the used count could stay at 0.
    target.setMass(2000);
    target.setCrew(2000);
    fights.fightShips(boat, target);
    ASSERT_EQ(1, db.getNumBattles());
    const GVcrEntry& e = *db.getEntry(0);
    // The side is looked up by the ship's id, so the comparison does not depend on which side the
    // boat was given.
    const int side = e.getRecord().object[0].id == 1 ? 0 : 1;
    const int used = e.getRecord().torpedoes[side] - e.getResultRecord().torpedoes[side];
    EXPECT_GT(used, 0);
    // The torpedoes spent in the fight are subtracted from what the ship carries instead of
    // copying the final count of the record. The NTP ships below depend on this: they enter with 0
    // and end with 0, so 0 are subtracted and the 40 fighters stay.
    EXPECT_EQ(30 - used, boat.getAmmo());
    EXPECT_EQ(e.getResultRecord().object[side].damage, boat.getDamage());
    EXPECT_EQ(e.getResultRecord().shield[side], boat.getShield());

    // "NTP" enters with nothing and keeps what it carries.
    for (int type : {vcrtype_Host, vcrtype_Dravo3}) {
        SCOPED_TRACE(type);
        GClassicVcrDatabase db2(type);
        GSimClassicFights fights2(options, result, db2);
        GSimShip ntpCarrier = carrier(3, 3, 6, 40);
        ntpCarrier.setFriendlyCode("NTP");
        GSimShip ntpBoat = torpedoShip(4, 4, 4, 25);
        ntpBoat.setFriendlyCode("NTP");
        fights2.fightShips(ntpCarrier, ntpBoat);
        ASSERT_EQ(1, db2.getNumBattles());
        EXPECT_EQ(0, db2.getEntry(0)->getRecord().fighters[0]);
        EXPECT_EQ(0, db2.getEntry(0)->getRecord().torpedoes[1]);
        EXPECT_EQ(40, ntpCarrier.getAmmo());
        EXPECT_EQ(25, ntpBoat.getAmmo());
    }
}

TEST_F(SimFightTest, HostPlanetWriteBack)
{
    GSimOptions options;
    GSimBattleResult result;
    GClassicVcrDatabase db(vcrtype_Host);
    GSimClassicFights fights(options, result, db);

    // The two records are filled by hand instead of playing a fight, so the losses are known
    // exactly. Only the planet's side, index 1, matters for the write-back.
    TVcrRecord before = emptyRecord(1);
    TVcrRecord after = emptyRecord(1);
    before.fighters[1] = 20;
    after.fighters[1] = 5;  // 15 lost
    after.object[1].damage = 30;
    after.shield[1] = 12;

    // With starbase: 10 fighters of the base, 5 more from the defense; everything kept at 70 %,
    // halves to the even neighbour (torpedo tech 5 x 0.7 = 3.5 gives 4).
    GSimPlanet p;
    p.setDefense(50);
    p.setBaseDefense(40);
    p.setBeamTech(7);
    p.setTorpedoTech(5);
    p.setBaseFighters(10);
    p.setDamage(10);
    fights.writeBackPlanet(p, before, after);
    // The defense is reduced by the damage before it pays for fighters: 50 x 0.7 = 35, less 5
    // gives 30. Paying first would give 45 x 0.7, which is 31 or 32.
    EXPECT_EQ(30, p.getDefense());
    EXPECT_EQ(0, p.getBaseFighters());
    EXPECT_EQ(28, p.getBaseDefense());
    EXPECT_EQ(5, p.getBeamTech());
    EXPECT_EQ(4, p.getTorpedoTech());
    EXPECT_EQ(40, p.getDamage());
    EXPECT_EQ(12, p.getShield());

    // At 50 %: 5 x 0.5 = 2.5 gives 2, and 1 x 0.5 stays at least 1. Damage beyond 100 in sum
    // destroys the starbase.
    after.object[1].damage = 50;
    GSimPlanet q;
    q.setDefense(20);
    q.setBaseDefense(5);
    q.setBeamTech(1);
    q.setTorpedoTech(3);
    q.setBaseFighters(30);
    q.setDamage(60);
    fights.writeBackPlanet(q, before, after);
    EXPECT_EQ(10, q.getDefense());
    // All 15 lost fighters come from the 30 in the base, so the defense is only halved, 20 to 10.
    // The remaining fighters are not scaled by the damage.
    EXPECT_EQ(15, q.getBaseFighters());
    EXPECT_EQ(2, q.getBaseDefense());
    // The beam tech would have stayed at 1, but 60 + 50 = 110 exceeds 100, so it becomes 0, the
    // mark of a planet without starbase. The stored damage stays at the old 60.
    EXPECT_EQ(0, q.getBeamTech());
    EXPECT_EQ(2, q.getTorpedoTech());
    EXPECT_EQ(60, q.getDamage());

    // Without starbase the fighters come out of the defense, which stops at 0.
    GSimPlanet r;
    r.setDefense(20);
    fights.writeBackPlanet(r, before, after);
    // The defense is halved to 10 first and then has to cover 15 fighters, so it ends at 0 and not
    // at -5.
    EXPECT_EQ(0, r.getDefense());
    EXPECT_EQ(0, r.getDamage());
}

TEST_F(SimFightTest, DravoPlanetWriteBack)
{
    setOption("PlanetsHaveTubes", "Yes");
    GSimOptions options;
    GSimBattleResult result;
    GClassicVcrDatabase db(vcrtype_Dravo3);
    GSimClassicFights fights(options, result, db);

    TVcrRecord before = emptyRecord(1);
    TVcrRecord after = emptyRecord(1);
    before.fighters[1] = 12;
    after.fighters[1] = 4;
    before.object[1].torpType = 3;
    before.torpedoes[1] = 10;
    after.torpedoes[1] = 4;
    after.object[1].damage = 35;
    after.shield[1] = 0;

    // 6 torpedoes of type 3 (cost 53) are 318 of money: passes take one of each stocked type
    // (51 and 55) until the money is used up.
    GSimPlanet p;
    p.setDefense(100);
    p.setBeamTech(4);
    p.setBaseFighters(5);
    p.setNumBaseTorpedoes(1, 2);
    p.setNumBaseTorpedoes(5, 10);
    fights.writeBackPlanet(p, before, after);
    EXPECT_EQ(35, p.getDamage());
    EXPECT_EQ(0, p.getShield());
    EXPECT_EQ(0, p.getBaseFighters());
    // Eight fighters were lost: five from the base and three from the defense. Unlike with the
    // host, damage 35 scales neither the defense nor the beam tech.
    EXPECT_EQ(97, p.getDefense());
    // The first two passes cost 106 each and empty type 1, leaving 318 - 212 = 106. Type 5 then
    // pays alone: 55 leaves 51, and one more is taken for that rest although it costs 55. Type 5
    // therefore loses four of its ten.
    EXPECT_EQ(0, p.getNumBaseTorpedoes(1));
    EXPECT_EQ(6, p.getNumBaseTorpedoes(5));
    EXPECT_EQ(4, p.getBeamTech());

    // Without starbase nothing is taken from the store or the defense.
    GSimPlanet q;
    q.setDefense(100);
    q.setNumBaseTorpedoes(5, 10);
    fights.writeBackPlanet(q, before, after);
    EXPECT_EQ(100, q.getDefense());
    EXPECT_EQ(10, q.getNumBaseTorpedoes(5));
}

TEST_F(SimFightTest, FightsAreRecordedAndCountedPerUnit)
{
    // A fixed generator state makes the seeds, and with them the number of hits, the same in each
    // run.
    setRandomState(1);
    GSimOptions options;
    GSimBattleResult result;
    GClassicVcrDatabase db(vcrtype_Dravo3);
    GSimClassicFights fights(options, result, db);
    GSimShip boat = torpedoShip(1, 3, 4, 60);
    GSimShip tough = beamShip(2, 4, 1, 1);
    GSimShip tough2 = beamShip(3, 5, 1, 1);
    for (GSimShip* s : {&boat, &tough, &tough2}) {
        // Heavy ships with a large crew are meant to last through the fights: the boat has to be
        // fit for a second fight after the first.
        s->setMass(500);
        s->setCrew(500);
    }
    // The statistics start from known zeros here, because they add up over several fights: the
    // boat counts two fights and its hits grow, while each opponent counts one.
    boat.setMinFighters(0);
    boat.setTorpedoHits(0);
    boat.setNumFights(0);
    tough.setNumFights(0);
    tough2.setNumFights(0);
    fights.fightShips(boat, tough);
    const int hits = boat.getTorpedoHits();
    EXPECT_GT(hits, 0);
    fights.fightShips(boat, tough2);
    EXPECT_GT(boat.getTorpedoHits(), hits);
    EXPECT_EQ(2, boat.getNumFights());
    EXPECT_EQ(1, tough.getNumFights());
    EXPECT_EQ(1, tough2.getNumFights());
    EXPECT_EQ(2, db.getNumBattles());
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(0, db.getEntry(i)->getResult());
    }
}

// The three refused fights share one database, so the single count at the end covers them all. The
// owners are checked as well, because a refused fight must not be treated like a stalemate, which
// would set them to 0.
TEST_F(SimFightTest, FightsThatCannotHappenRecordNothing)
{
    GSimOptions options;
    GSimBattleResult result;
    GClassicVcrDatabase db(vcrtype_Host);
    GSimClassicFights fights(options, result, db);
    // Neither has weapons.
    GSimShip a = customShip(1, 3);
    GSimShip b = customShip(2, 4);
    fights.fightShips(a, b);
    // Neither attacks.
    GSimShip c = beamShip(3, 3);
    GSimShip d = beamShip(4, 4);
    c.setAggressiveness(GSimShip::agg_Passive);
    d.setAggressiveness(GSimShip::agg_Passive);
    fights.fightShips(c, d);
    // A planet nobody attacks.
    GSimPlanet p;
    p.setOwner(4);
    fights.fightPlanet(c, p);
    EXPECT_EQ(0, db.getNumBattles());
    EXPECT_EQ(3, c.getOwner());
    EXPECT_EQ(4, d.getOwner());
}

TEST_F(SimFightTest, EndlessDravoFightEndsAsStalemate)
{
    // Units that stay farther apart than any of their weapons reach.
    setOption("StandoffDistance", "60000");
    GSimOptions options;
    GSimBattleResult result;
    GClassicVcrDatabase db(vcrtype_Dravo3);
    GSimClassicFights fights(options, result, db);
    GSimShip a = beamShip(1, 3);
    GSimShip b = torpedoShip(2, 4);
    fights.fightShips(a, b);
    ASSERT_EQ(1, db.getNumBattles());
    EXPECT_EQ(vcrres_Stalemate, db.getEntry(0)->getResult());
    // Neither ship can hit the other, so the only way out is the tick limit. The time at which the
    // fight stopped proves that the limit ended it.
    EXPECT_EQ(GSimClassicFights::DRAVO_TICK_LIMIT, getTime());
    // A stalemate destroys both ships, as in the table of result codes. The ammunition is still 30
    // because no torpedo was ever in range to be launched.
    EXPECT_EQ(0, a.getOwner());
    EXPECT_EQ(0, b.getOwner());
    EXPECT_EQ(30, b.getAmmo());
}

}  // namespace
