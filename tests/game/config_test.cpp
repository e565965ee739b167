// Tests of the host configuration: the option table, the value syntax, the text and binary
// readers and the loader.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/configoption.h"
#include "game/gameconfig.h"
#include "game/hostconfig.h"
#include "io/exceptions.h"
#include "tests/game/gamedata_helpers.h"
#include "tests/support/bytewriter.h"

using gamedatatest::ConsoleCapture;
using gamedatatest::MemoryStream;
using gamedatatest::memoryStream;
using gamedatatest::ScratchGame;

namespace {

class HostConfig : public ::testing::Test {
   protected:
    // config is one global shared by the tests, so it is reset before each of them. Without this a
    // value assigned in one test would be seen by the next.
    void SetUp() override { setDefaultConfig(); }
};

// Looks up an option's index and reports an unknown name as a test failure. It uses EXPECT because
// Google Test's fatal ASSERT macros cannot be used in a function that returns a value.
int option(const char* name)
{
    int i = findOption(name);
    EXPECT_GE(i, 0) << name;
    return i;
}

// Assigns by name and lets exceptions through, so a test that expects success fails on an error,
// and assignError can catch it.
void assign(const char* name, const char* value)
{
    assignOption(option(name), value);
}

// The message of the domain error that assigning the value raises; "" when there is none.
std::string assignError(const char* name, const char* value)
{
    // Only std::domain_error becomes text. Another exception type leaves this function and fails
    // the test, so a changed error type does not go unnoticed.
    try {
        assign(name, value);
    } catch (std::domain_error& e) {
        return e.what();
    }
    return "";
}

// Formats as many values as the option has, so comparing the result checks the whole array and not
// just its first element.
std::string format(const char* name)
{
    int i = option(name);
    return formatOptionValue(i, config_options[i].m_count).c_str();
}

// Reads in binary mode so that line ends reach the parser unchanged. A file that cannot be opened
// gives an empty string, which the caller has to check.
std::string readFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the text reader on strings. Without a ship list the second stream stays a null Ptr. The
// names given to the streams are the ones that appear in warnings, such as "pconfig.src:2:".
void parseText(const std::string& pconfig, const char* shiplist = nullptr)
{
    Ptr<Stream> sl;
    if (shiplist) {
        sl = memoryStream("shiplist.txt", shiplist);
    }
    parsePconfig(memoryStream("pconfig.src", pconfig), sl);
}

}  // namespace

TEST(ConfigTable, IsSortedAndFindsEveryNameAndAliasInAnyCase)
{
    for (int i = 0; i < NUM_CONFIG_OPTIONS; ++i) {
        if (i > 0) {
            // The comparison is strict, so it rules out duplicate names as well as wrong order. A
            // new option has to be inserted at its sorted place.
            EXPECT_LT(std::string(config_options[i - 1].m_name), config_options[i].m_name);
        }
        std::string upper = config_options[i].m_name;
        for (char& c : upper) {
            // The cast to unsigned char is needed because toupper is undefined for negative values
            // other than EOF, which a plain char can hold.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(findOption(config_options[i].m_name), i);
        EXPECT_EQ(findOption(upper.c_str()), i) << upper;
    }
    const struct {
        const char* alias;
        const char* option;
    } aliases[] = {
        {"CPEnableRumor", "allowanonymousmessages"},
        {"cpnumminefields", "numminefields"},
        {"NativeClansRange", "newnativespopulationrange"},
        {"NativeGovFrequencies", "newnativesgovernmentrate"},
        {"NATIVETYPEFREQUENCIES", "newnativesracerate"},
        {"RaceTaxRate", "colonisttaxrate"},
    };
    for (const auto& a : aliases) {
        // An alias has to give the same table index as the option's own name. The aliases are
        // written in mixed case, so this also covers case folding for them.
        EXPECT_EQ(findOption(a.alias), findOption(a.option)) << a.alias;
    }
    EXPECT_EQ(findOption(""), -1);
    // One letter too few, and on the next line one too many: a common prefix is not a match.
    EXPECT_EQ(findOption("beamhitodd"), -1);
    EXPECT_EQ(findOption("beamhitoddsx"), -1);
    EXPECT_EQ(findOption("zzz"), -1);
    // The string is 13 bytes long: the 11 letters of the name, a zero byte and an "x". A
    // comparison that stopped at the zero byte would wrongly find the option.
    EXPECT_EQ(findOption(simple_string("beamhitodds\0x", 13)), -1);
}

TEST(ConfigTable, CountsKindsAndBinaryFields)
{
    int kinds[9] = {};
    int mapped = 0;
    for (const TConfigOption& o : config_options) {
        // Fatal on purpose: the kind is used as an index into the nine counters on the next line.
        ASSERT_LT(o.m_kind, 9);
        ++kinds[o.m_kind];
        if (o.m_hconfigType != hf_None) {
            ++mapped;
            int width = o.m_hconfigType == hf_Int32 ? 4 : 2;
            // Offset plus count times width is the end of the field. An option with 11 values of 2
            // bytes at offset 14 ends at 36. No field may end beyond byte 336.
            EXPECT_LE(o.m_hconfigOffset + o.m_hconfigCount * width, 336) << o.m_name;
        }
    }
    // These totals are fixed numbers, so adding an option, changing its kind or mapping it to the
    // binary file means updating them here.
    EXPECT_EQ(kinds[ck_Bool], 91);
    EXPECT_EQ(kinds[ck_Int16], 179);
    EXPECT_EQ(kinds[ck_Int32], 12);
    EXPECT_EQ(kinds[ck_String], 5);
    EXPECT_EQ(kinds[ck_NoYesAllies], 2);
    EXPECT_EQ(mapped, 81);
}

TEST_F(HostConfig, DefaultsFillEveryKind)
{
    for (int v : config.BeamHitOdds) {
        EXPECT_EQ(v, 100);
    }
    const int16_t torpHit[10] = {9, 18, 27, 35, 35, 35, 35, 35, 35, 35};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(config.EModTorpHitOdds[i], torpHit[i]) << i;
    }
    EXPECT_EQ(format("extrafighterbays"), "3,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(format("playerrace"), "1,2,3,4,5,6,7,8,9,10,11");
    EXPECT_EQ(format("emodcrewkillscaling"), "-5,-10,-15,-20,-20,-20,-20,-20,-20,-20");
    EXPECT_EQ(config.StandoffDistance, 3000);
    EXPECT_EQ(config.NumExperienceLevels, 0);
    EXPECT_EQ(config.AllowEngineShieldBonus, 0);
    EXPECT_EQ(config.AllowFedCombatBonus, 1);
    EXPECT_EQ(config.AllowShipNames, 1);
    EXPECT_EQ(config.BuildPointReport, 2);
    // This default is the largest 32-bit signed value, so it also shows that the number is not cut
    // on its way into the array.
    EXPECT_EQ(config.SBQBuildChangePenalty[10], 2147483647);
    EXPECT_EQ(config.ExperienceLevelNames, "Recruit,Soldier,Experienced Soldier,Elite,Ultra Elite");
    EXPECT_EQ(config.Language[11], "English");
    EXPECT_EQ(config.GameName, "Unnamed Game");
    EXPECT_EQ(format("anticloakimmunity"), "yes,yes,yes,no,no,no,no,no,no,no,no");
}

TEST_F(HostConfig, DefaultsThatCopyAnotherOptionSeeItsDefault)
{
    // darksenserange and minescanrange copy sensorrange, which comes later in the table; the
    // values of a previous configuration must not leak into them.
    assign("sensorrange", "500");
    // Like sensorrange, these three are options whose values feed other defaults. Each gets a
    // value unlike its own default, so a copy made before the reset would show up below.
    assign("minetravelsafewarp", "7");
    assign("allowplayermessages", "no");
    assign("colonisttaxrate", "50");
    setDefaultConfig();
    EXPECT_EQ(config.DarkSenseRange[0], 200);
    EXPECT_EQ(config.MineScanRange[10], 200);
    // Would be 7 if the old minetravelsafewarp had been copied.
    EXPECT_EQ(config.CloakedMineTravelSafeWarp[3], 0);
    EXPECT_EQ(config.AllowAnonymousMessages, 1);
    EXPECT_EQ(format("nativetaxrate"), "200,100,100,100,100,100,100,100,100,100,100");
}

TEST_F(HostConfig, ParsesIntegers)
{
    // A leading 0x means hexadecimal and a leading 0 octal: "070" is 7 * 8 = 56, while "08" fails
    // because 8 is no octal digit. The large values are a multiple of a power of two plus 64:
    // 65600 is 65536 + 64 and 4294967360 is 2^32 + 64. Cut to 16 or 32 bits they would become 64,
    // which lies within the option's range.
    const struct {
        const char* option;
        const char* text;
        const char* values;  // the option's values afterwards, or null for an error
        const char* error;
    } cases[] = {
        {"beamhitodds", "0x40", "64", nullptr},
        {"beamhitodds", "0X1f", "31", nullptr},
        {"beamhitodds", "070", "56", nullptr},
        {"beamhitodds", "0", "0", nullptr},
        {"beamhitodds", "+7", "7", nullptr},
        {"beamhitodds", "  42  ", "42", nullptr},
        {"beamhitbonus", "-4095", "-4095", nullptr},
        {"beamhitbonus", "-0x10", "-16", nullptr},
        {"beamhitodds", "100", "100", nullptr},
        {"beamhitodds", "101", nullptr, "Value out of range for option `beamhitodds'"},
        {"beamhitodds", "-1", nullptr, "Value out of range for option `beamhitodds'"},
        {"beamhitodds", "", nullptr, "Invalid integer value for option `beamhitodds'"},
        {"beamhitodds", "08", nullptr, "Invalid integer value for option `beamhitodds'"},
        {"beamhitodds", "0x", nullptr, "Invalid integer value for option `beamhitodds'"},
        {"beamhitodds", "-", nullptr, "Invalid integer value for option `beamhitodds'"},
        {"beamhitodds", "12a", nullptr, "Invalid integer value for option `beamhitodds'"},
        {"beamhitodds", "1 2", nullptr, "Invalid integer value for option `beamhitodds'"},
        {"beamhitodds", "1.5", nullptr, "Invalid integer value for option `beamhitodds'"},
        // Values that wrap around to something in range must not be taken.
        {"beamhitodds", "65600", nullptr, "Value out of range for option `beamhitodds'"},
        {"beamhitodds", "4294967360", nullptr, "Value out of range for option `beamhitodds'"},
        {"beamhitodds", "0x100000040", nullptr, "Value out of range for option `beamhitodds'"},
        {"beamhitodds", "18446744073709551680", nullptr, "Value out of range for option `beamhitodds'"},
        {"beamhitodds", "99999999999999999999999999999", nullptr,
         "Value out of range for option `beamhitodds'"},
        {"maxplanetaryincome", "2147483647", "2147483647", nullptr},
        {"maxplanetaryincome", "2147483648", nullptr, "Value out of range for option `maxplanetaryincome'"},
        {"sbqbuildchangepenalty", "-2147483647", "-2147483647", nullptr},
        {"sbqbuildchangepenalty", "-2147483648", nullptr,
         "Value out of range for option `sbqbuildchangepenalty'"},
        {"sbqbuildchangepenalty", "-4294967295", nullptr,
         "Value out of range for option `sbqbuildchangepenalty'"},
        {"standoffdistance", "2999", nullptr, "Value out of range for option `standoffdistance'"},
        {"standoffdistance", "60000", "60000", nullptr},
    };
    for (const auto& c : cases) {
        // Each case starts from the defaults, so an earlier case cannot supply the expected value.
        setDefaultConfig();
        const std::string before = format(c.option);
        const std::string error = assignError(c.option, c.text);
        if (c.values) {
            EXPECT_EQ(error, "") << c.option << " = " << c.text;
            std::string first = format(c.option);
            // A single assigned value is repeated through an array option, so the text before the
            // first comma is enough. Without a comma, find returns npos and substr keeps the whole
            // text.
            first = first.substr(0, first.find(','));
            EXPECT_EQ(first, c.values) << c.option << " = " << c.text;
        } else {
            EXPECT_EQ(error, c.error) << c.option << " = " << c.text;
            // The text's one value is bad, so nothing may have been stored.
            EXPECT_EQ(format(c.option), before) << c.option << " = " << c.text;
        }
    }
}

TEST_F(HostConfig, ParsesSwitchesAndNoYesAllies)
{
    const struct {
        const char* option;
        const char* text;
        int value;  // -1 for an error
        const char* error;
    } cases[] = {
        {"allowalternativecombat", "Yes", 1, nullptr},
        {"allowalternativecombat", "y", 1, nullptr},
        {"allowalternativecombat", "TRUE", 1, nullptr},
        {"allowalternativecombat", "t", 1, nullptr},
        {"allowalternativecombat", "ext", 1, nullptr},
        {"allowalternativecombat", "External", 1, nullptr},
        {"allowalternativecombat", "n", 0, nullptr},
        {"allowalternativecombat", "FALSE", 0, nullptr},
        {"allowalternativecombat", "maybe", -1, "Invalid boolean value `maybe' for `allowalternativecombat'"},
        {"allowalternativecombat", "yess", -1, "Invalid boolean value `yess' for `allowalternativecombat'"},
        {"allowalternativecombat", "", -1, "Invalid boolean value `' for `allowalternativecombat'"},
        {"allowalternativecombat", "1", -1, "Invalid boolean value `1' for `allowalternativecombat'"},
        {"allowalternativecombat", "Yes,No", -1,
         "Invalid boolean value `Yes,No' for `allowalternativecombat'"},
        {"allowshipnames", "n", 0, nullptr},
        {"allowshipnames", "a", 2, nullptr},
        {"allowshipnames", "ALLIES", 2, nullptr},
        {"allowshipnames", "True", 1, nullptr},
        {"allowshipnames", "ext", -1, "Invalid value `ext' for `allowshipnames'"},
        {"allowshipnames", "x", -1, "Invalid value `x' for `allowshipnames'"},
    };
    for (const auto& c : cases) {
        setDefaultConfig();
        // Fixed starting values, no and yes, replace the defaults, so the check for an unchanged
        // value after an error does not depend on what the defaults are.
        assign("allowalternativecombat", "no");
        assign("allowshipnames", "yes");
        const int i = option(c.option);
        const std::string before = formatOptionValue(i, 1).c_str();
        const std::string error = assignError(c.option, c.text);
        if (c.value >= 0) {
            EXPECT_EQ(error, "") << c.option << " = " << c.text;
            // The member's width depends on the kind: a ck_Bool is one byte, the other kind used
            // here four. Reading a switch as int32_t would take in three neighbouring bytes.
            int got = config_options[i].m_kind == ck_Bool
                          ? *static_cast<uint8_t*>(config_options[i].m_member)
                          : *static_cast<int32_t*>(config_options[i].m_member);
            EXPECT_EQ(got, c.value) << c.option << " = " << c.text;
        } else {
            EXPECT_EQ(error, c.error) << c.option << " = " << c.text;
            EXPECT_EQ(formatOptionValue(i, 1).c_str(), before);
        }
    }
}

TEST_F(HostConfig, ListsRepeatTheLastValueOrNeedEveryValue)
{
    // One value fills all eleven places. In the next assignment the third value, 3, fills places
    // three to eleven, and blanks around the numbers are dropped.
    assign("beamhitodds", "70");
    EXPECT_EQ(format("beamhitodds"), "70,70,70,70,70,70,70,70,70,70,70");
    assign("beamhitodds", " 1 , 2,3 ");
    EXPECT_EQ(format("beamhitodds"), "1,2,3,3,3,3,3,3,3,3,3");

    // No repeat flag: the values before the missing ones are set, the rest stays.
    assign("playerrace", "11,10,9,8,7,6,5,4,3,2,1");
    // Three values are given where eleven are needed. 4 and 5 are stored, but the error comes
    // before the 6, the last one given, so the third place still holds 9.
    EXPECT_EQ(assignError("playerrace", "4,5,6"), "Too few values in assignment to `playerrace'");
    EXPECT_EQ(format("playerrace"), "4,5,9,8,7,6,5,4,3,2,1");

    // A bad value inside a list: the values before it stay set, the later ones keep theirs.
    assign("beamhitodds", "10,20,30,40,50,60,70,80,90,95,99");
    // Values are stored one by one as they are read: 70 is in place when "x" fails, and the 5
    // after it is not reached. There is no rollback to the list as it was before.
    EXPECT_EQ(assignError("beamhitodds", "70,x,5"), "Invalid integer value for option `beamhitodds'");
    EXPECT_EQ(format("beamhitodds"), "70,20,30,40,50,60,70,80,90,95,99");
    EXPECT_EQ(assignError("beamhitodds", "1,2,x"), "Invalid integer value for option `beamhitodds'");
    EXPECT_EQ(format("beamhitodds"), "1,2,30,40,50,60,70,80,90,95,99");

    // Extra values stay in the last value's text.
    EXPECT_EQ(assignError("wraparoundrectangle", "1,2,3,4,5"),
              "Invalid integer value for option `wraparoundrectangle'");
    // The option has four values, so the fourth gets the remaining text "4,5", which is no
    // integer. The first three are already stored and the fourth keeps its 3000.
    EXPECT_EQ(format("wraparoundrectangle"), "1,2,3,3000");
    EXPECT_EQ(assignError("emodbeamhitodds", "1,2,3,4,5,6,7,8,9,10,11"),
              "Invalid integer value for option `emodbeamhitodds'");
    // Exactly ten values fit. The eleven above failed because the tenth place received "10,11".
    assign("emodbeamhitodds", "1,2,3,4,5,6,7,8,9,10");
    EXPECT_EQ(format("emodbeamhitodds"), "1,2,3,4,5,6,7,8,9,10");
}

TEST_F(HostConfig, StringsKeepCommasOrSplitWhenTheyHaveSeveralValues)
{
    // gamename has a single value, so the comma belongs to the text. Blanks at both ends are
    // removed, those inside are kept.
    assign("gamename", "  The Game, part 2  ");
    EXPECT_EQ(config.GameName, "The Game, part 2");
    assign("gamename", "");
    EXPECT_EQ(config.GameName, "");

    assign("language", "German , French");
    EXPECT_EQ(config.Language[0], "German");
    for (int i = 1; i < 12; ++i) {
        EXPECT_EQ(config.Language[i], "French") << i;
    }
    // Fourteen names for twelve places: the first eleven are split off, and the twelfth takes the
    // rest with its commas and inner blank as they are.
    assign("language", "a,b,c,d,e,f,g,h,i,j,k,l,m, n");
    EXPECT_EQ(config.Language[10], "k");
    EXPECT_EQ(config.Language[11], "l,m, n");
    EXPECT_EQ(format("language"), "a,b,c,d,e,f,g,h,i,j,k,l,m, n");
}

TEST_F(HostConfig, ReferencesCopyAnotherOptionsValues)
{
    assign("playerrace", "2,2,2,4,4,4,6,6,6,8,8");
    // The name after the "$" is matched in any case, like an option name elsewhere.
    assign("playerspecialmission", "$PlayerRace");
    EXPECT_EQ(format("playerspecialmission"), "2,2,2,4,4,4,6,6,6,8,8");

    // Fewer values in the referencing option: as many as it has.
    assign("beamhitodds", "1,2,3,4,5,6,7,8,9,10,11");
    // Blanks before and after the "$" are accepted. The source has eleven values and the target
    // ten, so the 11 is dropped.
    assign("emodbeamhitodds", " $ BeamHitOdds");
    EXPECT_EQ(format("emodbeamhitodds"), "1,2,3,4,5,6,7,8,9,10");

    // Fewer values in the option referred to: the last one repeats.
    assign("newnativespopulationrange", "100,200");
    // The source has two values: 100 goes to the first place and 200 to the ten others.
    assign("sbqpointsforaging", "$newnativespopulationrange");
    EXPECT_EQ(format("sbqpointsforaging"), "100,200,200,200,200,200,200,200,200,200,200");

    assign("allowwebmines", "no");
    assign("allowminefields", "$allowwebmines");
    EXPECT_EQ(config.AllowMinefields, 0);
    // allowshipnames is yes by default, so the result is 1. The default of buildpointreport is 2,
    // so the 1 can only come from the copy.
    assign("buildpointreport", "$allowshipnames");
    EXPECT_EQ(config.BuildPointReport, 1);
    assign("gamename", "$scoringmethod");
    EXPECT_EQ(config.GameName, "Compatible");

    // A name that is not in the table and an empty name are reported as a bad reference, with the
    // text as written, and not as a bad integer.
    EXPECT_EQ(assignError("beamhitodds", "$nosuchoption"), "invalid reference `$nosuchoption'");
    EXPECT_EQ(assignError("beamhitodds", "$"), "invalid reference `$'");
    // A reference whose values do not fit is an ordinary bad value.
    EXPECT_EQ(assignError("beamhitodds", "$wraparoundrectangle"),
              "Value out of range for option `beamhitodds'");
}

TEST_F(HostConfig, FormatsValues)
{
    assign("beamhitbonus", "-5,0x10");
    EXPECT_EQ(format("beamhitbonus"), "-5,16,16,16,16,16,16,16,16,16,16");
    // The count cuts the list after two values. The hexadecimal 0x10 comes back in decimal, so
    // formatting does not keep the way a value was written.
    EXPECT_EQ(formatOptionValue(option("beamhitbonus"), 2), "-5,16");
    // A count larger than the option has is limited to the real eleven values, and 0 gives an
    // empty text.
    EXPECT_EQ(formatOptionValue(option("beamhitbonus"), 99), format("beamhitbonus").c_str());
    EXPECT_EQ(formatOptionValue(option("beamhitbonus"), 0), "");
    assign("allowshipnames", "allies");
    EXPECT_EQ(format("allowshipnames"), "allies");
    assign("allowshipnames", "no");
    EXPECT_EQ(format("allowshipnames"), "no");
    EXPECT_EQ(format("allowplanetattacks"), "yes");
    EXPECT_EQ(format("maxplanetaryincome"), "5000,5000,5000,5000,5000,5000,5000,5000,5000,5000,5000");
    EXPECT_EQ(format("experiencelevelnames"), "Recruit,Soldier,Experienced Soldier,Elite,Ultra Elite");
}

TEST_F(HostConfig, ARealConfigurationLoadsWithoutWarnings)
{
    // The path is relative, so the test has to run in the directory that contains data. The ASSERT
    // stops here if the file was not found, instead of letting an empty configuration pass on to
    // the checks.
    const std::string text = readFile("data/pconfig.src");
    ASSERT_FALSE(text.empty());
    // Filled with a value unlike the expected 1 to 11, so the check below shows that reading
    // replaces what was there before.
    assign("playerrace", "3,3,3,3,3,3,3,3,3,3,3");
    ConsoleCapture capture;
    parseText(text);
    EXPECT_TRUE(capture.lines().empty()) << capture.all();

    EXPECT_EQ(config.GameName, "Andromeda Rising, Season 2");
    EXPECT_EQ(config.AllowAlternativeCombat, 1);
    EXPECT_EQ(config.NumExperienceLevels, 4);
    EXPECT_EQ(config.StandoffDistance, 10000);
    EXPECT_EQ(format("playerrace"), "1,2,3,4,5,6,7,8,9,10,11");
    EXPECT_EQ(format("freefighters"), "0,0,0,0,0,0,0,10,0,0,0");
    // Four levels and one more threshold lead up to 12000, which then repeats to the tenth place.
    EXPECT_EQ(format("experiencelevels"), "750,1500,3000,6000,12000,12000,12000,12000,12000,12000");
    EXPECT_EQ(config.Language[3], "German");
    EXPECT_EQ(config.AllowAnonymousMessages, 0);
    EXPECT_EQ(config.NumMinefields, 500);
    EXPECT_EQ(config.AllowShipNames, 2);
    EXPECT_EQ(config.ScanRange[10], 300);
    EXPECT_EQ(format("newnativespopulationrange"), "2500,5000");
}

TEST_F(HostConfig, ReadsTheDravoSectionOfBothFiles)
{
    // Lines before the first "%" header count, so BeamHitOdds becomes 50. The section "other" is
    // skipped, and so are its TorpHitOdds and its malformed line. The DRAVO section then sets 20.
    // The text mixes in CRLF line ends, a trailing comment and a last line without a line end.
    const std::string pconfig =
        "BeamHitOdds = 50\r\n"
        "% other\r\n"
        "TorpHitOdds = 10\r\n"
        "this line is outside and not checked\r\n"
        "%DRAVO\r\n"
        "TorpHitOdds = 20   # comment\r\n"
        "StrikesPerFighter = 9";  // last line without line end
    // In the ship list, lines before the first header do not count: the 30 is not taken and the
    // text there gives no warning. Only the Dravo section is read, whose header may have extra
    // blanks and any case, so the values 1 and 2 of the other sections are ignored.
    const char* shiplist =
        "TorpHitOdds = 30\n"
        "not an assignment before the section\n"
        "% hullfunc\n"
        "BeamHitOdds = 1\n"
        "%  Dravo \n"
        "BeamHitOdds = 60,61\n"
        "% beamspec\n"
        "BeamHitOdds = 2\n";
    ConsoleCapture capture;
    parseText(pconfig, shiplist);
    EXPECT_TRUE(capture.lines().empty()) << capture.all();
    // The ship list is read after the main file, so its 60,61 replaces the 50. TorpHitOdds keeps
    // the 20, since the ship list sets it only outside the section.
    EXPECT_EQ(format("beamhitodds"), "60,61,61,61,61,61,61,61,61,61,61");
    EXPECT_EQ(config.TorpHitOdds[0], 20);
    EXPECT_EQ(config.StrikesPerFighter[10], 9);
}

TEST_F(HostConfig, BadLinesAreWarningsAndTheRestCounts)
{
    const std::string pconfig =
        "# a comment\n"
        "NoSuchOption = 5\n"
        "BeamHitOdds = 200\n"
        "TorpHitOdds = 40\n"
        "just text\n"
        "= 5\n"
        "PlayerRace = 5,6,7\n"
        "AllowAlternativeCombat = perhaps\n";
    const char* shiplist =
        "% dravo\n"
        "FighterBeamKill = 0\n";
    ConsoleCapture capture;
    parseText(pconfig, shiplist);
    const std::vector<std::string> expected = {
        "pconfig.src:2: unknown parameter `NoSuchOption' -- line has been ignored",
        "pconfig.src:3: Value out of range for option `beamhitodds' -- line has been ignored",
        "pconfig.src:5: Syntax error -- line has been ignored",
        "pconfig.src:6: Syntax error -- line has been ignored",
        "pconfig.src:7: Too few values in assignment to `playerrace' -- line has been ignored",
        "pconfig.src:8: Invalid boolean value `perhaps' for `allowalternativecombat' -- line has been "
        "ignored",
        "shiplist.txt:2: Value out of range for option `fighterbeamkill' -- line has been ignored",
    };
    // Fatal if the counts differ, because the loop below indexes both lists.
    ASSERT_EQ(capture.lines().size(), expected.size()) << capture.all();
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(capture.lines()[i].text, expected[i]);
        EXPECT_EQ(capture.lines()[i].level, Console::Warning);
    }
    EXPECT_EQ(config.TorpHitOdds[5], 40);
    EXPECT_EQ(config.BeamHitOdds[0], 100);
    // The values before the missing ones stay, and the default that copies them sees them.
    EXPECT_EQ(format("playerrace"), "5,6,3,4,5,6,7,8,9,10,11");
    EXPECT_EQ(format("playerspecialmission"), "5,6,3,4,5,6,7,8,9,10,11");
    EXPECT_EQ(config.AllowAlternativeCombat, 0);
    // The rejected 0 leaves this option unassigned, so it has its default.
    EXPECT_EQ(config.FighterBeamKill[0], 2);
}

TEST_F(HostConfig, UnassignedOptionsGetTheirDefaultsAfterReading)
{
    assign("beamhitodds", "5");
    assign("gamename", "Old Game");
    // The same option twice: the later line wins. The defaults that copy sensorrange have to be
    // filled in after the last line, or they would see 300 instead of 400.
    parseText("PlayerRace = 2,2,2,2,2,2,2,2,2,2,1\nSensorRange = 300\nSensorRange = 400\n");
    EXPECT_EQ(config.BeamHitOdds[3], 100);
    // After reading a text configuration the default name is this one, whereas setDefaultConfig
    // gives "Unnamed Game". The loader test uses the difference to tell which way was taken.
    EXPECT_EQ(config.GameName, "Dravo Game");
    EXPECT_EQ(format("playerspecialmission"), "2,2,2,2,2,2,2,2,2,2,1");
    EXPECT_EQ(config.SensorRange[0], 400);
    EXPECT_EQ(config.DarkSenseRange[0], 400);
    EXPECT_EQ(config.MineScanRange[0], 400);
}

namespace {

// A "hconfig.hst" with recognisable values in every field the reader uses.
testsupport::ByteWriter makeHconfig()
{
    testsupport::ByteWriter w;
    w.i16(33);                                     // 0 recyclerate
    w.i16(4);                                      // 2 randommeteorrate
    // The second switch is 0x0100, whose low byte is 0. A reader that looked at one byte only
    // would take it as off.
    w.i16(0).i16(0x0100).i16(1).i16(0);            // 4..10 switches
    w.i16(9999);                                   // 12 not read
    const int firsts[5] = {1, 20, 100, 200, 300};  // groundkillfactor at 14, grounddefensefactor at 38,
                                                   // freefighters at 62, raceminingrate at 86,
                                                   // colonisttaxrate at 110
    for (int a = 0; a < 5; ++a) {
        for (int i = 0; i < 11; ++i) {
            // Neighbouring values differ by one, so a start that is off by a single word changes
            // the result. Each array takes 11 * 2 = 22 bytes plus a gap of 2, which gives the
            // starts 14, 38, 62, 86 and 110.
            w.i16(firsts[a] + i);
        }
        if (a < 4) {
            w.i16(9999);  // the two bytes after each array are not read
        }
    }
    // 110 + 22 = 132, as the last array has no gap after it. The check guards the hand-written
    // offsets in the comments below.
    EXPECT_EQ(w.size(), 132u);
    while (w.size() < 186) {
        w.i16(1);  // 132..184: switches on, small rates
    }
    w.i16(1);           // 186 allowengineshieldbonus
    w.i16(55);          // 188 engineshieldbonusrate
    w.i16(-1);          // 190 not read
    w.i16(1);           // 192 allowcoloniessweepwebs
    w.i16(7);           // 194 minesweeprate
    w.i16(6);           // 196 webminesweeprate
    w.i16(12);          // 198 hisseffectrate
    w.i16(3);           // 200 robfailureodds
    w.i16(1).i16(1);    // 202 planetsattackrebels, 204 planetsattackklingons
    w.i16(22).i16(11);  // 206 minesweeprange, 208 webminesweeprange
    w.i16(1);           // 210 allowsciencemissions
    w.i16(8).i16(50);   // 212, 214
    w.i16(1);           // 216 allowfedcombatbonus
    w.i16(2);           // 218 meteorshowerodds
    for (int i = 0; i < 8; ++i) {
        // 70000 lies above the range on purpose, to give the error test its bad value. Tests that
        // need a good file have to patch these eight fields or cut the file before byte 220.
        w.i32(70000 + i);  // 220 meteorshoweroreranges (range 0..32767)
    }
    EXPECT_EQ(w.size(), 252u);
    return w;
}

// Feeds the bytes to the binary reader under the name that its error messages quote.
void readBytes(const std::string& bytes)
{
    MemoryStream s("hconfig.hst", bytes);
    readHconfig(s);
}

}  // namespace

TEST_F(HostConfig, AShortHconfigAssignsOnlyTheFieldsInsideIt)
{
    // 200 bytes end right after hisseffectrate, which occupies 198 and 199. robfailureodds starts
    // at 200 and is the first field left out.
    const std::string bytes = makeHconfig().str().substr(0, 200);
    // 9 differs both from the 3 in the full file and from the default 1, so the check below can
    // tell a kept value from a read one and from a reset.
    assign("robfailureodds", "9");
    readBytes(bytes);
    EXPECT_EQ(config.RecycleRate[0], 33);
    // The file holds one recycle rate, and it fills all eleven places.
    EXPECT_EQ(config.RecycleRate[10], 33);
    EXPECT_EQ(config.RandomMeteorRate, 4);
    EXPECT_EQ(config.AllowMinefields, 0);
    EXPECT_EQ(config.AllowAlchemy, 1);  // 0x0100 is not 0
    EXPECT_EQ(config.DeleteOldMessages, 1);
    EXPECT_EQ(config.DisablePasswords, 0);
    EXPECT_EQ(format("groundkillfactor"), "1,2,3,4,5,6,7,8,9,10,11");
    EXPECT_EQ(format("raceminingrate"), "200,201,202,203,204,205,206,207,208,209,210");
    EXPECT_EQ(format("colonisttaxrate"), "300,301,302,303,304,305,306,307,308,309,310");
    EXPECT_EQ(config.AllowEngineShieldBonus, 1);
    EXPECT_EQ(config.EngineShieldBonusRate, 55);
    EXPECT_EQ(config.HissEffectRate[0], 12);  // ends exactly at byte 200
    // Fields from byte 200 on are past the end: the options keep their values.
    EXPECT_EQ(config.RobFailureOdds[0], 9);
    // The full file has 1 here, so the 0 shows that the field was not read.
    EXPECT_EQ(config.PlanetsAttackRebels, 0);
    EXPECT_EQ(config.AllowFedCombatBonus, 1);
    EXPECT_EQ(config.GameName, "Unnamed Game");
}

TEST_F(HostConfig, HconfigReadsThirtyTwoBitFieldsAndReportsBadValues)
{
    testsupport::ByteWriter w = makeHconfig();
    std::string bytes = w.str();
    try {
        readBytes(bytes);
        FAIL() << "no error";
    } catch (std::domain_error& e) {
        // 70000 cut to 16 bits would be 70000 - 65536 = 4464, which is in range. The error
        // therefore also proves that the field is read with its full 32 bits.
        EXPECT_STREQ(e.what(), "Value out of range for option `meteorshoweroreranges'");
    }
    // Reading stopped there: options later in the table keep their defaults.
    EXPECT_EQ(config.RobFailureOdds[0], 1);
    EXPECT_EQ(config.MineSweepRange[0], 10);
    EXPECT_EQ(config.MeteorShowerOdds, 2);

    setDefaultConfig();
    for (int i = 0; i < 8; ++i) {
        // Puts eight values within range over the bad ones, 4 bytes apart from offset 220.
        w.patchU32(220 + 4 * i, 1000 + i);
    }
    w.i16(5);  // 252 largemeteorsimpacting
    for (int i = 0; i < 8; ++i) {
        // Only the last element is set, to the top of its range, so a wrong count or step would
        // lose or move it.
        w.i32(i == 7 ? 32767 : 0);  // 254 largemeteororeranges
    }
    while (w.size() < 302) {
        w.i16(0);
    }
    w.i32(2147483647);  // 302 maxplanetaryincome
    while (w.size() < 336) {
        w.i16(1);
    }
    // The file grows to 336 + 400 = 736 bytes, which is still an accepted size. Read as numbers,
    // these bytes would be -1, so a reader going too far would be likely to raise a range error.
    w.fill(400, 0xFF);  // never read
    readBytes(w.str());
    EXPECT_EQ(format("meteorshoweroreranges"), "1000,1001,1002,1003,1004,1005,1006,1007");
    EXPECT_EQ(format("largemeteororeranges"), "0,0,0,0,0,0,0,32767");
    EXPECT_EQ(config.MaxPlanetaryIncome[10], 2147483647);
    // The same 3 that was not reached in the first half of the test: with no bad field the reader
    // gets to the end of the table.
    EXPECT_EQ(config.RobFailureOdds[0], 3);
    EXPECT_EQ(config.HullTechNotSlowedByMines, 1);
}

TEST_F(HostConfig, HconfigOfBadSizeOrShortReadIsAnError)
{
    try {
        // 1001 bytes are too many, while the 736 of the test above are accepted.
        readBytes(std::string(1001, '\0'));
        FAIL() << "no error";
    } catch (FileFormatException& e) {
        EXPECT_STREQ(e.what(), "File `hconfig.hst' has invalid size");
    }
    try {
        // The stream gives -1 as its size, which must be refused like a file that is too large.
        MemoryStream s("hconfig.hst", std::string(20, '\0'), -1);
        readHconfig(s);
        FAIL() << "no error";
    } catch (FileFormatException& e) {
        EXPECT_STREQ(e.what(), "File `hconfig.hst' has invalid size");
    }
    try {
        // The stream claims 40 bytes but has 20. The size itself is acceptable, so this is a read
        // error and has a different exception type.
        MemoryStream s("hconfig.hst", std::string(20, '\0'), 40);
        readHconfig(s);
        FAIL() << "no error";
    } catch (FileIOException& e) {
        EXPECT_STREQ(e.what(), "Error reading `hconfig.hst'");
    }
    // An empty file changes nothing.
    readBytes("");
    EXPECT_EQ(config.RecycleRate[0], 75);
}

TEST_F(HostConfig, LoaderPrefersTheTextFileThenTheBinaryOneThenDefaults)
{
    ScratchGame game;
    {
        // The block ends this capture before the second one is created further down, so the
        // warning counted here is not mixed with later ones.
        ConsoleCapture capture;
        // A leftover value, to show that the loader resets the options even when it finds no file.
        assign("beamhitodds", "1");
        loadHostConfiguration();
        EXPECT_EQ(config.BeamHitOdds[0], 100);
        EXPECT_EQ(config.GameName, "Unnamed Game");
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].text, "No host configuration file found -- using defaults");
        EXPECT_EQ(capture.lines()[0].level, Console::Warning);
    }

    testsupport::ByteWriter hconfig;
    // A file of just two bytes is enough: it sets recyclerate, and the fields beyond its end keep
    // their defaults.
    hconfig.i16(44);
    hconfig.writeFile(game.gameDir() + "/hconfig.hst");
    loadHostConfiguration();
    EXPECT_EQ(config.RecycleRate[0], 44);
    // The binary file does not bring in the text reader's default name.
    EXPECT_EQ(config.GameName, "Unnamed Game");

    // The specification folder's text configuration, with the game's ship list text.
    game.writeSpec("pconfig.src", "RecycleRate = 55\nBogus = 1\n");
    game.writeGame("shiplist.txt", "% dravo\nBeamHitOdds = 80\n");
    ConsoleCapture capture;
    loadHostConfiguration();
    // hconfig.hst with its 44 is still in the game folder, so the text file wins even though it
    // lies in the other folder.
    EXPECT_EQ(config.RecycleRate[0], 55);
    EXPECT_EQ(config.BeamHitOdds[0], 80);
    EXPECT_EQ(config.GameName, "Dravo Game");
    // The single warning is the one for the unknown option. The message about missing files must
    // not come up again.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].text.find("pconfig.src:2: unknown parameter `Bogus'"), std::string::npos)
        << capture.all();

    // The game's own text configuration wins over the specification folder's.
    game.writeGame("pconfig.src", "RecycleRate = 66\n");
    // All three files exist now, and the 66 can come only from the game's own text file.
    loadHostConfiguration();
    EXPECT_EQ(config.RecycleRate[0], 66);
}

TEST_F(HostConfig, LoaderPassesHconfigErrorsToTheCaller)
{
    ScratchGame game;
    testsupport::ByteWriter hconfig;
    // 101 is just above the range of recyclerate, the first field of the file.
    hconfig.i16(101);
    hconfig.writeFile(game.gameDir() + "/hconfig.hst");
    // A file that is there but bad is an error for the caller. Falling back to defaults is for the
    // case where no file was found.
    EXPECT_THROW(loadHostConfiguration(), std::domain_error);
    testsupport::ByteWriter big;
    // Overwrites the same file with one that is too long, so the second kind of error takes the
    // same way through the loader.
    big.fill(1001);
    big.writeFile(game.gameDir() + "/hconfig.hst");
    EXPECT_THROW(loadHostConfiguration(), FileFormatException);
}
