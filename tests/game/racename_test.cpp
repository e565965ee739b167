// Tests of the race names, the player functions, the relation tables, rounding and the game
// directory search path.
#include "game/racename.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/player.h"
#include "game/playerrelation.h"
#include "game/rounding.h"
#include "io/charset.h"
#include "io/directory.h"
#include "io/exceptions.h"
#include "tests/game/gamedata_helpers.h"
#include "tests/support/bytewriter.h"

using gamedatatest::MemoryStream;
using gamedatatest::ScratchGame;

namespace {

// Builds a race name file from three arrays and checks what GRaceNameList reads from it, then
// covers player codes in text, relations, colors and rounding. makeRaceNames lays the arrays out
// as file bytes, which reach the code through a MemoryStream or, for the search path test, through
// files in a ScratchGame. The arrays are indexed from 0 while players count from 1, so player p is
// entry p - 1. The character sets and race_names are global state, so a test that changes the
// character sets has to put them back.
const char* const FULL[11] = {
    "The Tessaline Concord", "The Oru Hegemony",    "The Free Cantons of Ysk", "The Marrow Kin",
    "The Sable Court",       "The Quillon Houses",  "The Lumen Choir",         "The Vantorian Dominion",
    "The Corrin Assembly",   "The Ashfall Covenant", "The Harrow Reaches",
};
const char* const SHORT[11] = {
    "The Tessalines", "The Oru",        "The Yskans",     "The Marrow Kin", "The Sable Court", "The Quillons",
    "The Lumen",      "The Vantorians", "The Corrinites", "The Ashfallers", "The Harrowers",
};
const char* const ADJ[11] = {
    "Tessaline", "Oru",       "Yskan",     "Marrow",  "Sable",  "Quillonic",
    "Lumen",     "Vantorian", "Corrinite", "Ashfall", "Harrow",
};

// A "race.nm" of the given names; full-width names fill their field without padding.
testsupport::ByteWriter makeRaceNames(const char* const* full = FULL, const char* const* shorts = SHORT,
                                      const char* const* adj = ADJ)
{
    // The file is three blocks of 11 fixed-width fields: 330 bytes of full names, 220 of short
    // names and 132 of adjectives, 682 in total. The short-file test relies on that sum.
    testsupport::ByteWriter w;
    for (int i = 0; i < 11; ++i) {
        w.text(full[i], 30);
    }
    for (int i = 0; i < 11; ++i) {
        w.text(shorts[i], 20);
    }
    for (int i = 0; i < 11; ++i) {
        w.text(adj[i], 12);
    }
    return w;
}

GRaceNameList loaded()
{
    MemoryStream s("race.nm", makeRaceNames().str());
    return GRaceNameList(s);
}

}  // namespace

TEST(RaceNames, LoadsEveryNameAndTheFixedPlayers)
{
    // The first name has exactly 20 letters, so nothing separates it from the "B" of the next
    // field. A reader that looked for padding or a terminator would run on.
    const char* longShort[11] = {"ABCDEFGHIJKLMNOPQRST", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"};
    testsupport::ByteWriter w = makeRaceNames(FULL, longShort);
    MemoryStream s("race.nm", w.str());
    GRaceNameList names(s);
    for (int p = 1; p <= 11; ++p) {
        EXPECT_EQ(names.getFullName(p), FULL[p - 1]);
        EXPECT_EQ(names.getAdjective(p), ADJ[p - 1]);
    }
    EXPECT_EQ(names.getShortName(1), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(names.getShortName(11), "K");
    // Players 0 and 12 have no entry in the file, which holds 11 races; their names come from the
    // code.
    EXPECT_EQ(names.getFullName(0), "Nobody");
    EXPECT_EQ(names.getShortName(0), "Nobody");
    EXPECT_EQ(names.getAdjective(0), "unowned");
    EXPECT_EQ(names.getFullName(12), "The Alien Marauder Alliance");
    EXPECT_EQ(names.getShortName(12), "Alien Marauders");
    EXPECT_EQ(names.getAdjective(12), "Alien");

    // Without a load even the fixed players have empty names.
    GRaceNameList empty;
    for (int p = 0; p <= 12; ++p) {
        EXPECT_EQ(empty.getShortName(p), "");
    }
}

TEST(RaceNames, ConvertsTheGameCharacterSet)
{
    // The a-umlaut is byte 0x84 in cp437 and 0xE4 in latin1. The "s" after each escape is no hex
    // digit, so it ends the escape.
    const char* adj[11] = {"K\x84sig", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"};
    testsupport::ByteWriter w = makeRaceNames(FULL, SHORT, adj);
    // The setting must be in force while the constructor reads. It is reset before the check,
    // which shows that names are converted on loading and keeps later tests unaffected.
    setCharsets(findCharset("latin1"), findCharset("cp437"));
    MemoryStream s("race.nm", w.str());
    GRaceNameList names(s);
    setCharsets(nullptr, nullptr);
    EXPECT_EQ(names.getAdjective(1), "K\xE4sig");
}

TEST(RaceNames, AShortFileIsAnErrorAndKeepsTheNames)
{
    GRaceNameList names = loaded();
    std::string bytes = makeRaceNames().str();
    // One byte less than the full 682, so the cut falls in the last adjective field.
    bytes.resize(681);
    MemoryStream s("race.nm", bytes);
    EXPECT_THROW(names.load(s), FileTooShortException);
    EXPECT_EQ(names.getShortName(3), "The Yskans");
}

TEST(RaceNames, LoadRaceNamesUsesTheGameSearchPath)
{
    ScratchGame game;
    EXPECT_THROW(loadRaceNames(), FileOpenException);

    game.writeSpec("race.nm", makeRaceNames().str());
    loadRaceNames();
    EXPECT_EQ(race_names.getShortName(1), "The Tessalines");

    const char* adj[11] = {"Own", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"};
    // Both folders now hold a race.nm; "Own" can only come from the one in the game folder.
    game.writeGame("race.nm", makeRaceNames(FULL, SHORT, adj).str());
    loadRaceNames();
    EXPECT_EQ(race_names.getAdjective(1), "Own");

    // A damaged game file is reported, although an intact one still lies in the specification
    // folder.
    game.writeGame("race.nm", "short");
    EXPECT_THROW(loadRaceNames(), FileTooShortException);
}

TEST(RaceNames, FormatsPlayerCodes)
{
    const GRaceNameList names = loaded();
    // A digit or letter picks the player, with a and b in either case for 10 and 11, and "-" asks
    // for the adjective instead of the short name. Unknown codes vanish, but a lone "%" at the end
    // stays: in "%x%0%" the first two codes give nothing and the last sign remains.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"%1 attack %-2 ships", "The Tessalines attack Oru ships"},
        {"plain text", "plain text"},
        {"", ""},
        {"100%", "100%"},
        {"50%% off", "50% off"},
        {"%x%0%", "%"},
        {"%a, %A, %b and %B", "The Ashfallers, The Ashfallers, The Harrowers and The Harrowers"},
        {"%-a %-B", "Ashfall Harrow"},
        {"%9%-9", "The CorrinitesCorrinite"},
        {"end %-", "end "},
        {"%-%", "%"},
        {"%-x.", "."},
        {"%c", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatPlayerNames(names, c.in), c.out) << c.in;
    }
}

using RaceNamesDeathTest = ::testing::Test;

// googletest runs suites whose names end in DeathTest first. An unloaded list is enough here,
// since the range check looks at the number alone; 13 and -1 are the nearest values outside.
TEST_F(RaceNamesDeathTest, PlayersOutsideTheListAreInternalErrors)
{
    GRaceNameList names;
    EXPECT_DEATH(names.getShortName(13), "player >= 0 && player <= 12");
    EXPECT_DEATH(names.getAdjective(-1), "player >= 0 && player <= 12");
}

TEST(Players, NobodyIsTheViewpoint)
{
    EXPECT_EQ(getViewpointPlayer(), 0);
    for (int p = 1; p <= 12; ++p) {
        EXPECT_EQ(getPlayerRelation(p), 2) << p;
    }
    for (int p = 1; p <= 11; ++p) {
        EXPECT_EQ(playerColor(p), 3) << p;
    }
    // The alien player 12 shares color 0 with nobody and with numbers outside the range.
    EXPECT_EQ(playerColor(0), 0);
    EXPECT_EQ(playerColor(12), 0);
    EXPECT_EQ(playerColor(-1), 0);
    EXPECT_EQ(playerColor(13), 0);
}

TEST(PlayerRelations, TestsBitsOfPlayersOneToTwelve)
{
    GPlayerRelationTable t;
    for (int p = 0; p <= 13; ++p) {
        for (int o = 0; o <= 13; ++o) {
            EXPECT_FALSE(t.test(p, o));
        }
    }
    // Relations have a direction: 3 towards 12 says nothing about 12 towards 3. Bit o of a
    // player's mask stands for player o, so this sets 1 << 12.
    t.set(3, 12, true);
    t.set(12, 1, true);
    EXPECT_TRUE(t.test(3, 12));
    EXPECT_FALSE(t.test(12, 3));
    EXPECT_TRUE(t.test(12, 1));
    EXPECT_EQ(t.getMask(3), 1 << 12);
    EXPECT_EQ(t.getMask(12), 1 << 1);

    // A mask of -1 has all bits set, yet players 0 and 13 must still test false.
    t.setMask(5, -1);
    EXPECT_TRUE(t.test(5, 1));
    EXPECT_TRUE(t.test(5, 12));
    EXPECT_FALSE(t.test(5, 0));
    EXPECT_FALSE(t.test(5, 13));
    EXPECT_FALSE(t.test(13, 5));
    // Setting a relation with a player outside 1 to 12 on either side is ignored, so both masks
    // stay 0.
    t.set(13, 1, true);
    t.set(1, 0, true);
    EXPECT_EQ(t.getMask(1), 0);
    EXPECT_EQ(t.getMask(13), 0);

    t.set(3, 12, false);
    EXPECT_FALSE(t.test(3, 12));
    t.clear();
    EXPECT_FALSE(t.test(5, 1));
}

TEST(Rounding, HalvesGoAwayFromZero)
{
    // Results beyond the int32_t range stick to its ends and NaN gives 0. Near the limit
    // 2147483646.6 rounds up to 2147483647, which is INT32_MAX itself, while -2147483646.4 still
    // rounds towards zero.
    const struct {
        double in;
        int32_t out;
    } cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {-2.4, -2},
        {2.4, 2},
        {0.0, 0},
        {-0.0, 0},
        {0.5, 1},
        {-0.5, -1},
        {-0.49, 0},
        {1e300, INT32_MAX},
        {-1e300, INT32_MIN},
        {2147483646.6, INT32_MAX},
        {-2147483647.6, INT32_MIN},
        {-2147483646.4, -2147483646},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toNearestInt(c.in), c.out) << c.in;
    }
}
