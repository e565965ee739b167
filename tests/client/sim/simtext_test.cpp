// The unit texts of the simulator: list lines, planet lines, experience level names.
#include "client/sim/simtext.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/client/sim/sim_helpers.h"

namespace {

using simtest::SimGame;

// The c_str() text is copied into a std::string, so the result does not depend on the temporary a
// formatter returns, and a failed EXPECT_EQ prints readable text.
std::string str(const simple_string& s)
{
    return s.c_str();
}

TEST(SimText, ShipLinesNameIdOwnerAndHull)
{
    // The ship is a free-standing object that belongs to no state; formatShipLine() finds the
    // hull's name in the ship list that is loaded at the time.
    SimGame game;
    GSimShip ship;
    ship.setId(17);
    ship.setName("Kite");
    ship.setOwner(3);
    // No hull type has been set, which reads as "custom ship". The blank in front is no padding to
    // a width: id 17 here and id 1 in the next test both get exactly one.
    EXPECT_EQ(str(formatShipLine(ship)), " 17: Kite (Yskan custom ship)");

    ship.setHullType(4);
    EXPECT_EQ(str(formatShipLine(ship)), " 17: Kite (Yskan Osprey Torpedo Boat)");

    // A state word goes inside the parentheses, after the hull. setFlags() replaces the whole set,
    // so the setFlags(0) below takes the word away again.
    ship.setFlags(GSimObject::fl_Disabled);
    EXPECT_EQ(str(formatShipLine(ship)), " 17: Kite (Yskan Osprey Torpedo Boat, disabled)");

    ship.setOwner(12);
    ship.setFlags(0);
    EXPECT_EQ(str(formatShipLine(ship)), " 17: Kite (Alien Osprey Torpedo Boat)");
}

TEST(SimText, ShipLineOfAHullTheCurrentListLacks)
{
    // A setup made with a longer ship list, kept while this one is loaded.
    testsupport::ShipListFixture longer = simtest::makeFixture();
    // Hulls 13 to 15 extend the fixture's twelve, which makes 15 a valid number in this list and
    // an unknown one in the normal list.
    for (int h = 13; h <= 15; ++h) {
        longer.hulls.push_back(testsupport::ShipListFixture::plainHull(h, "Hull " + std::to_string(h)));
    }
    // The ship is declared outside the block so that it outlives the longer list and keeps hull
    // number 15.
    GSimShip ship;
    {
        SimGame game(longer);
        ship.setHullType(15);
        ship.setName("Far");
    }
    SimGame game;
    // An ASSERT, because the checks below mean nothing if the loaded list still knows hull 15.
    ASSERT_EQ(getNumHulls(), 12);
    EXPECT_EQ(ship.findHull(), nullptr);
    EXPECT_EQ(str(formatShipLine(ship)), " 1: Far (Alien #15)");
    // Owners a damaged setup could carry are named as player 12.
    ship.setOwner(40);
    EXPECT_EQ(str(formatShipLine(ship)), " 1: Far (Alien #15)");
    // Owner 0 is not treated like the out-of-range 40: it has its own word, "unowned".
    ship.setOwner(0);
    EXPECT_EQ(str(formatShipLine(ship)), " 1: Far (unowned #15)");
}

TEST(SimText, PlanetLines)
{
    SimGame game;
    GSimState state;
    // A state without a planet gives a fixed word, so the line can be asked for before
    // addPlanet().
    EXPECT_EQ(str(formatPlanetLine(state)), "none");

    state.addPlanet();
    state.getPlanet().setId(1);
    EXPECT_EQ(str(formatPlanetLine(state)), "? (Planet #1)") << "no game attached";

    // The planet's name comes from the attached game and not from the simulated planet, so the
    // same planet changes from "?" to "World 1" here.
    simtest::FakeGame fake;
    simtest::AttachedGame attached(fake);
    EXPECT_EQ(str(formatPlanetLine(state)), "World 1 (Planet #1)");
    // A beam tech above 0 is what makes the planet count as one with a starbase.
    state.getPlanet().setBeamTech(1);
    EXPECT_EQ(str(formatPlanetLine(state)), "World 1 (Planet+SB #1)");
    state.getPlanet().setId(233);
    state.getPlanet().setBeamTech(10);
    EXPECT_EQ(str(formatPlanetLine(state)), "World 233 (Planet+SB #233)");
}

TEST(SimText, ExperienceLevelNames)
{
    SimGame game;
    // The level picks a comma-separated entry, counted from 0. Levels past the end take the last
    // entry, negative ones the first, and blanks around an entry are dropped. An empty entry gives
    // "Level" with the number asked for, not the clamped one: "Green," at 7 lands on the empty
    // last entry and yields "Level 7".
    struct Case {
        const char* option;
        int level;
        const char* name;
    } cases[] = {
        {"Recruit,Soldier,Experienced Soldier,Elite,Ultra Elite", 0, "Recruit"},
        {"Recruit,Soldier,Experienced Soldier,Elite,Ultra Elite", 2, "Experienced Soldier"},
        {"Recruit,Soldier,Experienced Soldier,Elite,Ultra Elite", 4, "Ultra Elite"},
        {"Recruit,Soldier,Experienced Soldier,Elite,Ultra Elite", 5, "Ultra Elite"},
        {"Recruit,Soldier,Experienced Soldier,Elite,Ultra Elite", 10, "Ultra Elite"},
        {"", 0, "Level 0"},
        {"", 3, "Level 3"},
        {"  Green ,  Blooded  ", 1, "Blooded"},
        {"Green,,Veteran", 1, "Level 1"},
        {"Green,,Veteran", 2, "Veteran"},
        {"Green,", 1, "Level 1"},
        {"Green,", 7, "Level 7"},
        {"Only", 3, "Only"},
        {"Recruit,Soldier", -1, "Recruit"},
    };
    for (const Case& c : cases) {
        config.ExperienceLevelNames = c.option;
        EXPECT_EQ(str(getExperienceLevelName(c.level)), c.name) << "\"" << c.option << "\" level " << c.level;
    }
}

// The test before ends with the option at "Recruit,Soldier", where level 2 would be "Soldier". Run
// in the same process, this one passes only when the option is back at its default.
TEST(SimText, DefaultOptionNamesTheLevels)
{
    SimGame game;
    EXPECT_EQ(str(getExperienceLevelName(0)), "Recruit");
    EXPECT_EQ(str(getExperienceLevelName(2)), "Experienced Soldier");
    EXPECT_EQ(str(getExperienceLevelName(4)), "Ultra Elite");
    EXPECT_EQ(str(getExperienceLevelName(9)), "Ultra Elite");
}

TEST(SimText, ExperienceLevelsUsableOnlyWithLevelsAndALevelAlgorithm)
{
    SimGame game;
    // Both conditions must hold: an algorithm that knows levels and at least one level. Each is
    // tried alone, and one level is already enough.
    struct Case {
        int algorithm;
        int levels;
        bool usable;
    } cases[] = {
        {GSimOptions::alg_Host, 4, false},   {GSimOptions::alg_Dravo2, 4, false},
        {GSimOptions::alg_Dravo3, 4, false}, {GSimOptions::alg_Dravo4, 4, true},
        {GSimOptions::alg_Zorq, 1, true},    {GSimOptions::alg_Dravo4, 0, false},
        {GSimOptions::alg_Zorq, 0, false},
    };
    for (const Case& c : cases) {
        sim_options().setAlgorithm(c.algorithm);
        config.NumExperienceLevels = int16_t(c.levels);
        EXPECT_EQ(experienceLevelsUsable(), c.usable)
            << "algorithm " << c.algorithm << ", " << c.levels << " levels";
    }
}

// Component numbers without a list entry become "#" and the number, zero and negative ones
// included. Player numbers out of range get the alien names instead.
TEST(SimText, ComponentNamesWithPlaceholders)
{
    SimGame game;
    EXPECT_EQ(str(getBeamName(1)), "Glint Emitter");
    EXPECT_EQ(str(getBeamName(10)), "Requiem Beam");
    EXPECT_EQ(str(getBeamName(0)), "#0");
    EXPECT_EQ(str(getBeamName(11)), "#11");
    EXPECT_EQ(str(getLauncherName(2)), "Burr Mine");
    EXPECT_EQ(str(getLauncherName(-3)), "#-3");
    EXPECT_EQ(str(getEngineName(9)), "Longreach Drive");
    EXPECT_EQ(str(getEngineName(10)), "#10");
    EXPECT_EQ(str(getPlayerShortName(2)), "Oru Clans");
    EXPECT_EQ(str(getPlayerShortName(13)), "Alien Marauders");
    EXPECT_EQ(str(getPlayerAdjective(-1)), "Alien");
}

}  // namespace
