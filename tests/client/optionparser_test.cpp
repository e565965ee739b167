// The program's command line: what the parser stores, and how help and errors end the program.
#include "client/optionparser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "client/velmormain.h"
#include "io/charset.h"
#include "tests/support/tempdir.h"
#include "util/console.h"

using testing::ExitedWithCode;

namespace {

std::vector<char*> makeArgv(std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    return argv;
}

// Parses with a parser of its own (the program's one stays untouched); -dir's flag is shared
// and reset around the parse.
struct Parsed {
    explicit Parsed(std::vector<std::string> args)
    {
        args.insert(args.begin(), "velmor");
        start_with_directory_selection = false;
        std::vector<char*> argv = makeArgv(args);
        parser.parse(argv.data());
        dir = start_with_directory_selection;
        start_with_directory_selection = false;
    }

    VelmorOptionParser parser;
    bool dir = false;
};

// The newest console lines, oldest first.
std::vector<std::string> lastConsoleLines(uint32_t n)
{
    std::vector<std::string> lines;
    for (uint32_t i = n; i > 0; --i) {
        const Console::Message& m = console().getMessage(i - 1);
        lines.push_back(std::to_string(m.level) + ":" + m.text.c_str());
    }
    return lines;
}

}  // namespace

TEST(VelmorOptionParser, StoresFileDirectoryAndBattleNumber)
{
    struct Case {
        std::vector<std::string> args;
        int battle;
        int count;
        std::string file, directory;
        bool dir;
    };
    const Case cases[] = {
        // Only the number: the chooser starts, and its first file opens at that battle.
        {{"3"}, 3, 0, "", "", false},
        // 0 is no battle number, so it is the game directory.
        {{"vcr2.dat", "0"}, 0, 2, "vcr2.dat", "0", false},
        {{"4", "a", "b"}, 4, 2, "a", "b", false},
        {{"a", "+5", "b"}, 5, 2, "a", "b", false},
        // Only the first number counts; a second one is a parameter.
        {{"3", "5"}, 3, 2, "5", ".", false},
        {{"-dir", "a"}, 0, 1, "a", "", true},
        {{"-dir"}, 0, 0, "", "", true},
        {{"-d", "9"}, 9, 0, "", "", true},
        // A lone file names its folder as the game directory.
        {{"/games/one/vcr1.dat"}, 0, 2, "/games/one/vcr1.dat", "/games/one", false},
        {{"vcr1.dat"}, 0, 2, "vcr1.dat", ".", false},
        // A backslash separates too and is written as '/'; ':' is an ordinary character.
        {{"c:\\game\\vcr1.dat"}, 0, 2, "c:\\game\\vcr1.dat", "c:/game", false},
        {{"--", "-x.dat"}, 0, 2, "-x.dat", ".", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        Parsed p(c.args);
        EXPECT_EQ(p.parser.getBattleNumber(), c.battle);
        EXPECT_EQ(p.parser.getNumParameters(), c.count);
        EXPECT_STREQ(p.parser.getParameter(0).c_str(), c.file.c_str());
        EXPECT_STREQ(p.parser.getParameter(1).c_str(), c.directory.c_str());
        EXPECT_EQ(p.dir, c.dir);
    }
}

TEST(VelmorOptionParser, LoneFileLogsItsGameDirectory)
{
    Parsed p({"/games/one/vcr1.dat"});
    const Console::Message& m = console().getMessage(0);
    EXPECT_EQ(m.level, Console::Info);
    EXPECT_STREQ(m.text.c_str(), "Using game directory `/games/one'");
}

TEST(VelmorOptionParser, ChooserStoresBothParameters)
{
    Parsed p({"3"});
    p.parser.setParameters("/g/vcr4.dat", "/g");
    EXPECT_EQ(p.parser.getNumParameters(), 2);
    EXPECT_STREQ(p.parser.getParameter(0).c_str(), "/g/vcr4.dat");
    EXPECT_STREQ(p.parser.getParameter(1).c_str(), "/g");
    EXPECT_EQ(p.parser.getBattleNumber(), 3);
    EXPECT_STREQ(p.parser.getParameter(2).c_str(), "");
}

TEST(VelmorOptionParser, CharsetSetsGameAndDisplaySets)
{
    {
        Parsed p({"-charset", "cp437", "x.dat"});
        ASSERT_NE(getGameCharset(), nullptr);
        ASSERT_NE(getDisplayCharset(), nullptr);
        EXPECT_STREQ(getGameCharset()->getName(), "cp437");
        EXPECT_STREQ(getDisplayCharset()->getName(), "latin1");
    }
    {
        Parsed p({"-charset=latin1:cp437"});
        ASSERT_NE(getGameCharset(), nullptr);
        ASSERT_NE(getDisplayCharset(), nullptr);
        EXPECT_STREQ(getGameCharset()->getName(), "latin1");
        EXPECT_STREQ(getDisplayCharset()->getName(), "cp437");
    }
    {
        // Both unknown: logged display set first, and nothing is recoded.
        Parsed p({"-charset", "foo:bar"});
        EXPECT_EQ(getGameCharset(), nullptr);
        EXPECT_EQ(getDisplayCharset(), nullptr);
        EXPECT_THAT(lastConsoleLines(2), testing::ElementsAre("2:Character set `bar' is unknown",
                                                              "2:Character set `foo' is unknown"));
        EXPECT_EQ(getGameToDisplayTable()[0x9A], 0x9A);
    }
    setCharsets(nullptr, nullptr);
}

// Help and command-line errors end the process from the parser: the console window on stderr,
// the exit code, and nothing written to the settings.
TEST(VelmorOptionParserDeathTest, HelpAndErrorsEndTheProgram)
{
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* output;
    };
    const Case cases[] = {
        {{"-help"}, 0, "Usage: velmor \\[-options\\] vcrfile \\[gamedir\\] \\[battlenr\\]"},
        {{"-he"}, 0, "-charset EXT\\[:INT\\] Set character set translation\n -fullscreen"},
        {{"--help", "a", "b", "c"}, 0, "Valid options:"},
        {{"a", "b", "c"}, 1, "Too many parameters specified\\.\nTry `velmor --help' for help\\."},
        {{"0", "0", "0"}, 1, "Too many parameters specified\\."},
        {{"-dir", "a", "b"}, 1, "Only one parameter expected when `-dir' is specified\\.\nTry"},
        {{"-h"}, 1, "Option `h' is ambiguous, could be `help', `hw'"},
        {{"-nosuch"}, 1, "Unknown option `nosuch'"},
        {{"-7", "x.dat"}, 1, "Unknown option `7'"},
        {{"-charset"}, 1, "Option `charset' requires an argument"},
        {{"-dir=yes"}, 1, "Option `dir' does not take an argument"},
        {{"-bpp=12", "x.dat"}, 1, "Argument to `-bpp' must be 8, 16 or 32"},
        {{"-size=320"}, 1, "Invalid argument to `-size'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        testsupport::TempDir temp;
        const std::string settings = temp.file("settings");
        EXPECT_EXIT(
            {
                setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
                std::vector<std::string> args = c.args;
                args.insert(args.begin(), "velmor");
                std::vector<char*> argv = makeArgv(args);
                velmorMain(int(args.size()), argv.data());
                std::exit(42);  // not reached: the parser ends the process
            },
            ExitedWithCode(c.code), c.output);
        EXPECT_FALSE(std::filesystem::exists(settings)) << "settings written";
    }
}
