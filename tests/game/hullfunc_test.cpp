// Tests of the hull functions: definition files, standard and per-player assignments, implied
// functions and the masks kept on each hull.
#include "game/hullfunc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/gameconfig.h"
#include "game/shiplist.h"
#include "tests/game/shiplist_helpers.h"

using shiplisttest::ConsoleCapture;
using shiplisttest::GameDir;
using testsupport::ShipListFixture;

namespace {

// Bits 1 to 11 are set, one for each player. Bit 0 belongs to no player and stays clear in the
// masks that getHullAssignment() returns.
const int ALL = 0x0FFE;

// Builds the mask the hulls are expected to hold, with player p at bit p: players({1, 3}) is 2 | 8
// = 10.
int players(std::initializer_list<int> list)
{
    int mask = 0;
    for (int p : list) {
        mask |= 1 << p;
    }
    return mask;
}

bool endsWith(const std::string& text, const std::string& tail)
{
    // The size is checked first because text.size() - tail.size() is unsigned and would wrap
    // around for a text shorter than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A game directory with the fixture ship list and the given hull function files ("" leaves the
// file out).
class HullFunctionTest : public ::testing::Test {
   protected:
    // The files must be in place before loadShipList() runs, since that call reads them. An empty
    // argument only skips the write, so a file from an earlier load() in the same test is not
    // removed here.
    void load(const std::string& usr, const std::string& qx = "", const std::string& shiplist = "",
              const std::string& hullfunc = "")
    {
        m_dir.write(m_fixture);
        const std::pair<const char*, const std::string*> files[] = {{"hullfunc.usr", &usr},
                                                                    {"hullfunc.qx", &qx},
                                                                    {"shiplist.txt", &shiplist},
                                                                    {"hullfunc.txt", &hullfunc}};
        for (const auto& f : files) {
            if (!f.second->empty()) {
                m_dir.writeGame(f.first, *f.second);
            }
        }
        loadShipList();
    }

    // Loads a few definitions and then the assignment lines from the "hullfunc" section of
    // "shiplist.txt".
    void assign(const std::string& lines) { load(m_definitions, "", "%hullfunc\n" + lines); }

    // Messages of one level, without the file name before them.
    std::vector<std::string> messages(int level) const
    {
        // In these tests level 3 carries the errors of the definition files and level 2 the
        // warnings of the assignment files. Lines from every load since the fixture was built are
        // included.
        std::vector<std::string> result;
        for (const auto& l : m_console.lines()) {
            if (l.level == level) {
                result.push_back(l.text);
            }
        }
        return result;
    }

    GameDir m_dir;
    ShipListFixture m_fixture;
    ConsoleCapture m_console;
    // Only function 11 has standard hulls, 1 and 2; tests of other functions use other hulls or
    // rely on this default. A test may replace the text before it calls assign().
    std::string m_definitions =
        "10,,Gravitonic\n"
        "11,,Imperial Assault\n"
        "Standard = 1, 2\n"
        "12,,Chunneling\n";
};

}  // namespace

TEST_F(HullFunctionTest, StandardAssignmentsAndImpliedFunctions)
{
    load(
        "7,,Cloaking\n"
        "Implies = 8\n"
        "Standard = 3, 5, 30\n"
        "8,,Advanced Cloaking\n");
    // Hull 30 in the standard list must not cause a message either.
    EXPECT_EQ(m_console.lines().size(), 0u) << m_console.all();

    ASSERT_EQ(getHullFunctions().size(), 2u);
    EXPECT_EQ(findHullFunction(7)->getImpliedFunction(), 8);
    // -1 means that no function is implied; 0 cannot serve for that, as it is a valid function
    // number.
    EXPECT_EQ(findHullFunction(8)->getImpliedFunction(), -1);
    const std::vector<GStandardAssignment>& standard = getStandardAssignments();
    ASSERT_EQ(standard.size(), 3u);
    EXPECT_EQ(standard[0].hull, 3);
    EXPECT_EQ(standard[2].hull, 30);  // kept although there is no such hull
    EXPECT_EQ(standard[2].function, 7);

    for (int h = 1; h <= getNumHulls(); ++h) {
        SCOPED_TRACE("hull " + std::to_string(h));
        // Function 8 has no standard line of its own. It reaches hulls 3 and 5 only because
        // function 7 implies it, and with the same players.
        const bool has = (h == 3 || h == 5);
        EXPECT_EQ(getHull(h).getHullAssignment(7, true), has ? ALL : 0);
        EXPECT_EQ(getHull(h).getHullAssignment(8, true), has ? ALL : 0);
        // The last argument selects the kind of assignment: true for the hull, false for single
        // ships. Standard assignments go to the hull kind only.
        EXPECT_EQ(getHull(h).getHullAssignment(7, false), 0);
        EXPECT_EQ(getHull(h).hasHullFunction(8, 11, true), has);
    }
}

TEST_F(HullFunctionTest, TheFirstDefinitionOfANumberWinsAcrossFiles)
{
    // Number 7 is defined in both files, and hullfunc.usr is read before hullfunc.qx. The key
    // lines below the refused definition are dropped with it, so "Standard = 1" gives hull 1
    // nothing, until the definition of 9 ends the skipping.
    load("7,,Cloaking\nDescription = first\n",
         "7,,Other\nDescription = second\nStandard = 1\n9,,Boarding\nStandard = 2\n");
    ASSERT_EQ(getHullFunctions().size(), 2u);
    EXPECT_EQ(std::string(findHullFunction(7)->getName().c_str()), "Cloaking");
    EXPECT_EQ(std::string(findHullFunction(7)->getDescription().c_str()), "first");
    EXPECT_EQ(getHull(1).getHullAssignment(7, true), 0);
    EXPECT_EQ(getHull(2).getHullAssignment(9, true), ALL);

    const std::vector<std::string> errors = messages(3);
    // The skipped key lines add no errors of their own; only the duplicate definition is reported.
    ASSERT_EQ(errors.size(), 1u) << m_console.all();
    EXPECT_TRUE(endsWith(errors[0],
                         "hullfunc.qx:1: Duplicate definition for hull function #7 -- line has been ignored"))
        << errors[0];
}

TEST_F(HullFunctionTest, KeyLinesBelongToTheLastDefinitionEvenInTheNextFile)
{
    // The first line has no definition before it and is refused. "Standard = 2" opens the second
    // file while 5 is still the current definition, so it counts for function 5.
    load("Standard = 1\n5,,Gravitonic\n", "Standard = 2\n6,,Hyperdrive\nStandard = 3\n");
    EXPECT_EQ(getHull(1).getHullAssignment(5, true), 0);
    EXPECT_EQ(getHull(2).getHullAssignment(5, true), ALL);
    EXPECT_EQ(getHull(3).getHullAssignment(6, true), ALL);
    const std::vector<std::string> errors = messages(3);
    ASSERT_EQ(errors.size(), 1u) << m_console.all();
    EXPECT_TRUE(endsWith(errors[0], "hullfunc.usr:1: Expected function definition -- line has been ignored"))
        << errors[0];
}

TEST_F(HullFunctionTest, BadDefinitionLinesAreReportedAndSkipped)
{
    struct Case {
        const char* line;
        const char* message;
        // The line after the bad one is "Standard = 4". A line that is no definition at all leaves
        // function 1 current, so hull 4 gets it. A definition refused for its number or name ends
        // function 1, and the line after it is skipped.
        int hull1;  // players of function 1 on hull 1 afterwards
        int hull4;  // players of function 1 on hull 4 afterwards (the line after the bad one)
    } cases[] = {
        {"no separator here", "Syntax error", 0, ALL},
        {"5,Name", "Syntax error", 0, ALL},
        {"x,,Name", "Invalid device number for `Name'", 0, 0},
        {"32768,,Name", "Invalid device number for `Name'", 0, 0},
        {"-1,,Name", "Invalid device number for `Name'", 0, 0},
        {"2,,BASE", "Duplicate definition for hull function with name `BASE'", 0, 0},
        {"1,,Other", "Duplicate definition for hull function #1", 0, 0},
        {"Implies = Nowhere ; not defined", "Unknown hull function `Nowhere'", 0, ALL},
        {"Standard = 1, x, 3", "Invalid hull number `x'", ALL, ALL},
        {"Standard = 221", "Invalid hull number `221'", 0, ALL},
        {"Standard = 0", "Invalid hull number `0'", 0, ALL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each row gets its own folder and capture, so neither files nor messages carry over from
        // the row before.
        GameDir dir;
        ConsoleCapture capture;
        dir.write(m_fixture);
        dir.writeGame("hullfunc.usr", std::string("1,,Base\n") + c.line + "\nStandard = 4\n");
        loadShipList();

        ASSERT_EQ(capture.lines().size(), 1u) << capture.all();
        EXPECT_EQ(capture.lines()[0].level, 3);
        EXPECT_TRUE(endsWith(capture.lines()[0].text,
                             std::string("hullfunc.usr:2: ") + c.message + " -- line has been ignored"))
            << capture.lines()[0].text;
        EXPECT_EQ(getHull(1).getHullAssignment(1, true), c.hull1);
        // Hull 3 checks the row "1, x, 3": the list is read up to the bad number, so hull 1 is
        // kept and hull 3 is never reached.
        EXPECT_EQ(getHull(3).getHullAssignment(1, true), 0);
        EXPECT_EQ(getHull(4).getHullAssignment(1, true), c.hull4);
        // An unknown name in "Implies" must leave function 1 without an implied function.
        EXPECT_EQ(findHullFunction(1)->getImpliedFunction(), -1);
    }
}

TEST_F(HullFunctionTest, DefinitionKeys)
{
    // Keys may be shortened and written in any case, as in "descr", "IMP" and "s". A semicolon
    // starts a comment after "Implies" and "Standard", but belongs to the text of a description.
    load(
        "32767,,Maximum\n"
        "0,,Zero\n"
        "descr = Does; things ; really\n"
        "IMP = maximum ; by name\n"
        "Unknown = 5\n"
        "s = 1 ; comment\n"
        " 4 , unused , Self Reference \n"
        "Implies = 4\n"
        "5,,Other Self\n"
        "Implies = other self\n"
        "6,,Numbered\n"
        "Implies = 12345\n");
    // The unknown key is passed over silently, unlike a line without an equals sign, which is a
    // syntax error.
    EXPECT_EQ(m_console.lines().size(), 0u) << m_console.all();
    const GHullFunction* zero = findHullFunction(0);
    ASSERT_TRUE(zero);
    EXPECT_EQ(std::string(zero->getDescription().c_str()), "Does; things ; really");
    EXPECT_EQ(zero->getImpliedFunction(), 32767);
    EXPECT_EQ(getHull(1).getHullAssignment(0, true), ALL);
    ASSERT_TRUE(findHullFunction(4));
    EXPECT_EQ(std::string(findHullFunction(4)->getName().c_str()), "Self Reference");
    // A function that names itself, by number as here or by name as 5 does, ends up with no
    // implied function and no message.
    EXPECT_EQ(findHullFunction(4)->getImpliedFunction(), -1);
    EXPECT_EQ(findHullFunction(5)->getImpliedFunction(), -1);
    // A name must be found when the line is read, but a number is stored as it is.
    EXPECT_EQ(findHullFunction(6)->getImpliedFunction(), 12345);  // need not be defined
    EXPECT_TRUE(findHullFunction(32767));
    EXPECT_FALSE(findHullFunction(1));
}

TEST_F(HullFunctionTest, FindsDefinitionsByNameAndAbbreviation)
{
    load("1,,Cloak\n2,,Cloaking\n3,,Cloaking Device\n4,,Boarding\n");
    struct Case {
        const char* name;
        bool abbreviation;
        // With abbreviations allowed the first definition that starts with the text wins, so
        // "cloa" finds 1 and not 2 or 3. The empty text is a prefix of every name and finds the
        // first one. A text longer than each name finds none.
        int expected;  // 0: none
    } cases[] = {
        {"cloaking", false, 2},  {"CLOAK", false, 1},   {"cloa", false, 0}, {"cloa", true, 1},
        {"cloaking d", true, 3}, {"Cloaking", true, 2}, {"board", true, 4}, {"Cloaking Device Mk2", true, 0},
        {"", true, 1},           {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.abbreviation ? " (abbreviated)" : ""));
        const GHullFunction* f = findHullFunctionByName(c.name, c.abbreviation);
        // A failed search returns null, shown here as 0, a number that no definition in this test
        // uses.
        EXPECT_EQ(f ? f->getNumber() : 0, c.expected);
    }
}

TEST_F(HullFunctionTest, PlayerLists)
{
    struct Case {
        const char* list;
        // The list is worked through from left to right: "+" alone sets all players, "-" alone
        // clears them, a number adds a player and "-4" removes one. So "+ - 7" goes from all to
        // none to player 7. Words are skipped, which is why "all but 2" means player 2 alone.
        int expected;
        const char* error;
    } cases[] = {
        {"+ -4", ALL & ~players({4}), nullptr},
        {"+", ALL, nullptr},
        {"-", 0, nullptr},
        {"", 0, nullptr},
        {"1 3 5", players({1, 3, 5}), nullptr},
        {"1,2,3 -2", players({1, 3}), nullptr},
        {"+1 +11", players({1, 11}), nullptr},
        {"+ - 7", players({7}), nullptr},
        {"all but 2", players({2}), nullptr},
        {"-+3", players({3}), nullptr},
        {"12", players({6}), "Invalid player number"},
        {"1 0", players({6}), "Invalid player number"},
        {"-12", players({6}), "Invalid player number"},
        {"99999999999", players({6}), "Invalid number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        GameDir dir;
        ConsoleCapture capture;
        dir.write(m_fixture);
        dir.writeGame("hullfunc.usr", m_definitions);
        dir.writeGame("shiplist.txt", std::string("%hullfunc\nHull = 4\nFunction = 12\nPlayersAllowed = 6\n"
                                                  "PlayersAllowed = ") +
                                          c.list + "\n");
        loadShipList();
        EXPECT_EQ(getHull(4).getHullAssignment(12, true), c.expected);
        if (c.error) {
            ASSERT_EQ(capture.lines().size(), 1u) << capture.all();
            EXPECT_EQ(capture.lines()[0].level, 2);
            EXPECT_EQ(capture.lines()[0].text, std::string("Line 5: ") + c.error);
        } else {
            EXPECT_EQ(capture.lines().size(), 0u) << capture.all();
        }
    }
}

TEST_F(HullFunctionTest, RaceListsMeanEveryPlayerOfTheRace)
{
    // The configuration is global, so it is saved here and put back before anything is checked.
    const TGameConfig saved = config;
    for (int p = 1; p <= 10; ++p) {
        config.PlayerRace[p - 1] = p;
    }
    // Players 1 to 10 have the race of their own number, and player 11 shares race 2. Race 2
    // therefore stands for players 2 and 11, and no player has race 11.
    config.PlayerRace[10] = 2;
    assign(
        "Hull = 4\nFunction = 12\nRacesallowed = 2\n"
        "Hull = 5\nRacesallowed = + -2 99\n"
        "Hull = 6\nRacesallowed = 0 12\n");
    // The checks run with the old races back in place, so the masks must already hold players, not
    // races.
    config = saved;
    // Races that nobody plays, such as 99, 0 and 12, select no player and are not reported, while
    // a bad player number is.
    EXPECT_EQ(m_console.lines().size(), 0u) << m_console.all();
    EXPECT_EQ(getHull(4).getHullAssignment(12, true), players({2, 11}));
    // Function 12 is still selected from the lines for hull 4, since choosing another hull does
    // not reset the function.
    EXPECT_EQ(getHull(5).getHullAssignment(12, true), ALL & ~players({2, 11}));
    EXPECT_EQ(getHull(6).getHullAssignment(12, true), 0);
}

TEST_F(HullFunctionTest, SelectingHulls)
{
    struct Case {
        int numHulls;
        const char* value;
        int expected;  // 0: none selected
    } cases[] = {
        {12, "falcon", 3},  // first of the two "FALCON..." hulls
        {12, "Falcon Carrier M", 5},
        {12, "osp", 4},
        {12, "12", 12},
        {12, "4 extra text", 4},
        {11, "12", 11},  // only 11 hulls: tried as a name, and hull 11 is "12 Pounder"
        {12, "0", 0},
        {12, "zzz", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " of " + std::to_string(c.numHulls));
        GameDir dir;
        ConsoleCapture capture;
        ShipListFixture fixture;
        // Index 10 is hull 11. The name begins with a number so that the value "12" can match it
        // as an abbreviation once there is no hull 12.
        fixture.hulls[10].name = "12 Pounder";
        fixture.hulls.resize(c.numHulls);
        // With the rows cleared, none can still name hull 12 after the list was cut to 11 hulls.
        for (auto& row : fixture.truehull) {
            row.fill(0);
        }
        dir.write(fixture);
        dir.writeGame("hullfunc.txt",
                      std::string("Function = 12\nHull = ") + c.value + "\nPlayersallowed = 1\n");
        loadShipList();
        for (int h = 1; h <= getNumHulls(); ++h) {
            EXPECT_EQ(getHull(h).getHullAssignment(12, true), h == c.expected ? players({1}) : 0)
                << "hull " << h;
        }
        // A hull that cannot be found is reported twice, once for itself and once for the player
        // list that then has no hull to go to.
        if (c.expected == 0) {
            ASSERT_EQ(capture.lines().size(), 2u) << capture.all();
            EXPECT_EQ(capture.lines()[0].text, "Line 2: Invalid hull name");
            EXPECT_EQ(capture.lines()[1].text, "Line 3: No hull selected for assignment");
        } else {
            EXPECT_EQ(capture.lines().size(), 0u) << capture.all();
        }
    }
}

TEST_F(HullFunctionTest, SelectingFunctions)
{
    // Hull 7 stays selected for all lines while the function changes. A function is chosen by
    // number, by the start of its name, or by a number with text behind it, which is ignored.
    assign(
        "Hull = 7\n"
        "Function = imperial\nPlayersallowed = 1\n"
        "Function = 500\nPlayersallowed = 2\n"
        "Function = 10 gravitonic\nPlayersallowed = 3\n"
        "Function = nosuch\nPlayersallowed = 4\n"
        "Function = 70000\n");
    // "imperial" is a shortened form of "Imperial Assault", function 11.
    EXPECT_EQ(getHull(7).getHullAssignment(11, true), players({1}));
    EXPECT_EQ(getHull(7).getHullAssignment(500, true), players({2}));  // stored without a definition
    EXPECT_EQ(getHull(7).getHullAssignment(10, true), players({3}));
    const std::vector<std::string> warnings = messages(2);
    ASSERT_EQ(warnings.size(), 3u) << m_console.all();
    EXPECT_EQ(warnings[0], "Line 9: Invalid hull function");
    // After a bad selection the list must not change the function selected before.
    EXPECT_EQ(warnings[1], "Line 10: No function selected for assignment");
    EXPECT_EQ(warnings[2], "Line 11: Invalid hull function");
    // Functions 11, 500 and 10 make three entries. Player 4 from the refused line has not created
    // or changed one.
    EXPECT_EQ(getHull(7).getHullAssignments().size(), 3u);
}

TEST_F(HullFunctionTest, InitializeClearsAndRestoresTheDefaults)
{
    assign("Hull = 12\nFunction = 12\nPlayersallowed = 5\n");
    // The standard hulls of function 11 are in force before the assignment file changes anything.
    EXPECT_EQ(getHull(1).getHullAssignment(11, true), ALL);
    EXPECT_EQ(getHull(12).getHullAssignment(12, true), players({5}));

    // "Clear" removes the standard assignments as well as those made by the lines above it.
    assign("Hull = 12\nFunction = 12\nPlayersallowed = 5\nInitialize = Clear\n");
    for (int h = 1; h <= getNumHulls(); ++h) {
        EXPECT_TRUE(getHull(h).getHullAssignments().empty()) << "hull " << h;
    }

    // "default" also drops the earlier line for hull 12 but brings back the standard hulls of
    // function 11. The unknown word after it is refused and must leave those masks as they are.
    assign("Hull = 12\nFunction = 12\nPlayersallowed = 5\nInit = default\nInitialize = sometimes\n");
    EXPECT_EQ(getHull(1).getHullAssignment(11, true), ALL);
    EXPECT_EQ(getHull(2).getHullAssignment(11, true), ALL);
    EXPECT_EQ(getHull(12).getHullAssignment(12, true), 0);
    const std::vector<std::string> warnings = messages(2);
    // The console has collected all three loads, so this also shows that the first two gave no
    // warnings.
    ASSERT_EQ(warnings.size(), 1u) << m_console.all();
    EXPECT_EQ(warnings[0], "Line 6: Invalid argument to `Initialize'");
}

TEST_F(HullFunctionTest, AssignToSwitchesLaterAssignmentsToShips)
{
    // The ship kind stays in force when another hull is selected, so player 3 on hull 5 is a ship
    // assignment too. "Level" is accepted without a message.
    assign(
        "Hull = 4\nFunction = 12\nPlayersallowed = 1\nAssignTo = Ship\nPlayersallowed = 2\n"
        "Hull = 5\nPlayersallowed = 3\nLevel = 2\n");
    EXPECT_EQ(getHull(4).getHullAssignment(12, true), players({1}));
    EXPECT_EQ(getHull(4).getHullAssignment(12, false), players({2}));
    EXPECT_TRUE(getHull(4).hasHullFunction(12, 1, true));
    // The two kinds do not mix: player 2 has the function on ships of hull 4, but not through the
    // hull itself.
    EXPECT_FALSE(getHull(4).hasHullFunction(12, 2, true));
    EXPECT_TRUE(getHull(4).hasHullFunction(12, 2, false));
    EXPECT_EQ(getHull(5).getHullAssignment(12, true), 0);
    EXPECT_EQ(getHull(5).getHullAssignment(12, false), players({3}));
    EXPECT_EQ(m_console.lines().size(), 0u) << m_console.all();
}

TEST_F(HullFunctionTest, BadAssignmentLinesAreWarnings)
{
    assign(
        "Playersallowed = 1\n"
        "Hull = 1\nPlayersallowed = 1\n"
        "Colour = red\n"
        "no equals sign\n"
        "= 5\n");
    const std::vector<std::string> expected = {
        "Line 2: No function selected for assignment",
        "Line 4: No function selected for assignment",
        "Line 5: Invalid keyword",
        "Line 6: Syntax error",
        "Line 7: Syntax error",
    };
    EXPECT_EQ(messages(2), expected) << m_console.all();
    // Compares the total as well, so that a message of another level would be noticed.
    EXPECT_EQ(m_console.lines().size(), expected.size());
}

TEST_F(HullFunctionTest, AssignmentFiles)
{
    // Only the "hullfunc" section of shiplist.txt counts, and hullfunc.txt is then not read.
    load(m_definitions, "",
         "Hull = 3\nFunction = 12\nPlayersallowed = 1\n"
         "% HullFunc\nHull = 4\nFunction = 12\nPlayersallowed = 2\n"
         "%other\nHull = 5\nPlayersallowed = 3\n",
         "Hull = 6\nFunction = 12\nPlayersallowed = 4\n");
    EXPECT_EQ(getHull(3).getHullAssignment(12, true), 0);
    // The section is found although its name has a space before it and other capitals.
    EXPECT_EQ(getHull(4).getHullAssignment(12, true), players({2}));
    EXPECT_EQ(getHull(5).getHullAssignment(12, true), 0);
    EXPECT_EQ(getHull(6).getHullAssignment(12, true), 0);

    // Without shiplist.txt, all of hullfunc.txt counts.
    GameDir other;
    // A new folder is needed because the first one still holds a shiplist.txt, which would keep
    // hullfunc.txt from being read.
    other.write(m_fixture);
    other.writeGame("hullfunc.usr", m_definitions);
    other.writeGame("hullfunc.txt", "Hull = 6\nFunction = 12\nPlayersallowed = 4\n");
    loadShipList();
    EXPECT_EQ(getHull(6).getHullAssignment(12, true), players({4}));
}

TEST_F(HullFunctionTest, ImpliedFunctionsFollowChainsAndCycles)
{
    // The three functions form a ring, 20 to 21 to 22 and back to 20, so following the chain has
    // to stop at a function already visited. Number 21 is named before it is defined, which a
    // number allows.
    m_definitions = "20,,First\nImplies = 21\n21,,Second\nImplies = 22\n22,,Third\nImplies = first\n";
    assign(
        "Hull = 6\nFunction = 20\nPlayersallowed = 3\nFunction = 22\nPlayersallowed = 4\n"
        "AssignTo = ships\nFunction = 21\nPlayersallowed = 5\n");
    const GHull& hull = getHull(6);
    for (int f = 20; f <= 22; ++f) {
        // Player 3 comes in through function 20 and player 4 through 22. Each mask is passed
        // around the ring and merged with what is there, so all three functions end with both
        // players.
        EXPECT_EQ(hull.getHullAssignment(f, true), players({3, 4})) << f;
        EXPECT_EQ(hull.getHullAssignment(f, false), players({5})) << f;
    }
    // Three functions with two kinds each give six entries; going round the ring must not add
    // more.
    EXPECT_EQ(hull.getHullAssignments().size(), 6u);
}

TEST(GHull, AssignmentMasks)
{
    GHull::Record record{};
    // The hull is built directly from a zeroed record, so no ship list has to be loaded.
    GHull hull(1, record);

    hull.setHullAssignment(7, players({1, 2}) | 1, false);  // bit 0 is replaced by the kind
    hull.setHullAssignment(7, players({3}), true);
    EXPECT_EQ(hull.getHullAssignment(7, false), players({1, 2}));
    EXPECT_EQ(hull.getHullAssignment(7, true), players({3}));
    EXPECT_EQ(hull.getHullAssignment(8, true), 0);
    hull.setHullAssignment(7, players({4}), false);  // replaces, never adds a second entry
    EXPECT_EQ(hull.getHullAssignment(7, false), players({4}));
    // Function 7 has one entry for each kind, as function and kind together identify an entry.
    ASSERT_EQ(hull.getHullAssignments().size(), 2u);

    // Bit 0 marks the kind, so 0 must not pass as a player. Numbers from 32 up and negative ones
    // would be invalid shift counts for a 32-bit mask, so the range has to be checked before the
    // shift.
    for (int p : {0, -1, 12, 15, 16, 31, 32, 1000, -1000}) {
        EXPECT_FALSE(hull.hasHullFunction(7, p, true)) << p;
    }
    hull.setHullAssignment(9, ALL, true);
    for (int p = 1; p <= 11; ++p) {
        EXPECT_TRUE(hull.hasHullFunction(9, p, true)) << p;
        EXPECT_FALSE(hull.hasHullFunction(9, p, false)) << p;
    }

    // Adds one hundred entries, to show that a longer list keeps the old ones and still finds each
    // by its number.
    for (int f = 100; f < 200; ++f) {
        hull.setHullAssignment(f, players({f % 11 + 1}), true);
    }
    // Two entries for function 7, one for function 9 and the hundred just added make 103.
    EXPECT_EQ(hull.getHullAssignments().size(), 103u);
    // 150 % 11 is 7, so function 150 belongs to player 8.
    EXPECT_EQ(hull.getHullAssignment(150, true), players({150 % 11 + 1}));
    EXPECT_EQ(hull.getHullAssignment(7, false), players({4}));
    hull.clearAssignments();
    EXPECT_TRUE(hull.getHullAssignments().empty());
}
