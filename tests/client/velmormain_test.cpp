// The program run from start-up to shut-down: the load loop on recordings, the boxes it shows,
// exit codes, the settings file, and the function keys over the battle list. Each run is a
// process of its own (EXPECT_EXIT), as velmor is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "client/vcr/instantresult.h"
#include "tests/client/client_helpers.h"
#include "tests/support/tempdir.h"
#include "ui/checkbox.h"

using clienttest::CHECKS_FAILED;
using clienttest::KEY_ENTER;
using clienttest::KEY_ESC;
using clienttest::KEY_F2;
using clienttest::KEY_F3;
using clienttest::KEY_F4;
using clienttest::titleOf;
using testing::ExitedWithCode;
using testing::HasSubstr;
using testing::Not;

namespace {

// A stage for one run: a display, temporary working and settings folders, and a program folder
// with synthetic resources and a game specification. velmor starts the GUI itself.
struct Stage {
    // The members are built in the order they are declared, env before folder, so folder may take
    // env as its argument here.
    explicit Stage(int fonts = uitest::SYNTHETIC_FONTS) : env(options(fonts)), folder(env) {}

    // Static because it runs while env is still being built, when no member of the stage can be
    // used yet.
    static uitest::UiOptions options(int fonts)
    {
        uitest::UiOptions o;
        o.startGui = false;
        o.fonts = fonts;
        return o;
    }

    // Every text shown since the last recordTexts step, joined by blanks (so that a wrapped
    // message reads as one text again).
    std::string shownText()
    {
        // Each entry adds its text and one blank, in log order. The result also holds texts of
        // other widgets and a blank at the end, so tests look for a substring instead of comparing
        // the whole.
        std::string all;
        for (const uitest::DrawnText& t : env.textLog().entries()) {
            all += t.text + " ";
        }
        return all;
    }

    // Must stay above folder: folder is built from env and is destroyed before it.
    uitest::UiEnvironment env;
    clienttest::ProgramFolder folder;
};

// For runs that fail before there is a window to script. The result of velmorMain becomes the exit
// code of the process, which is what ExitedWithCode looks at.
[[noreturn]] void runVelmorWithoutScript(const char* file)
{
    // Laid out like the arguments of main: two entries counted by argc, then the closing null
    // pointer.
    char* argv[] = {const_cast<char*>("velmor"), const_cast<char*>(file), nullptr};
    std::exit(velmorMain(2, argv));
}

// A check that the topmost window has this title.
std::function<void(UIWidget*)> topIs(const std::string& title)
{
    // The title is captured by value. The check runs only when the script reaches it, and by then
    // a string made from a literal at the call is gone.
    return [title](UIWidget* top) { EXPECT_EQ(titleOf(top), title); };
}

}  // namespace

// An empty recording is not an error: the blank closes the box, the chooser follows, and ESC there
// ends the run with code 0.
TEST(VelmorRunDeathTest, EmptyClassicFileShowsTheBoxThenTheChooserAndEndsNormally)
{
    Stage s;
    s.folder.writeClassic("vcr1.dat", 0);
    const std::string file = s.folder.gameFile("vcr1.dat");
    // The block runs in a child process, so what it changes in memory is lost to the test.
    // Windows, console lines and variables are therefore checked inside, by the script; exit code,
    // error output and files are checked from outside.
    EXPECT_EXIT(
        {
            uitest::UiScript script(s.env);
            clienttest::recordTexts(script, s.env);
            script
                .check([&](UIWidget* top) {
                    EXPECT_EQ(titleOf(top), "VCR Player");
                    EXPECT_THAT(s.shownText(), HasSubstr("does not contain any battles."));
                    // The count is part of the expected text: "0 records" here, but "1 record"
                    // without the s for a single battle.
                    EXPECT_TRUE(s.env.hasConsoleLine(1, "Loaded 0 records from `" + file + "'"))
                        << s.env.consoleDump();
                })
                .key(' ')
                .check(topIs("Choose Game"))
                .key(KEY_ESC);
            clienttest::runVelmorAndExit(script, {file});
        },
        ExitedWithCode(0), "");
    // An assertion, so that the settings text is read only if the file is there.
    ASSERT_TRUE(s.folder.hasSettings());
    // Nothing in this run sets the value, so the 1 is the default, written although no dialog was
    // opened.
    EXPECT_THAT(s.folder.settingsText(), HasSubstr("VCR.INSTANTRESULT = 1"));
}

TEST(VelmorRunDeathTest, OneClassicBattleLogsOneRecordAndOpensTheBattleList)
{
    Stage s;
    s.folder.writeClassic("vcr1.dat", 1);
    const std::string file = s.folder.gameFile("vcr1.dat");
    EXPECT_EXIT(
        {
            uitest::UiScript script(s.env);
            script
                .check([&](UIWidget* top) {
                    EXPECT_EQ(titleOf(top), "Visual Combat Recorder");
                    // Guards the hasState call below. A failed ASSERT leaves just this check
                    // function; it does not end the run.
                    ASSERT_NE(top, nullptr);
                    // The function keys depend on this: they work over the battle list because it
                    // is not modal, and do nothing over a modal window.
                    EXPECT_FALSE(top->hasState(st_Modal));
                    EXPECT_TRUE(s.env.hasConsoleLine(1, "Loaded 1 record from `" + file + "'"))
                        << s.env.consoleDump();
                    EXPECT_TRUE(s.env.hasConsoleLine(1, "Using game directory `" + s.folder.game() + "'"))
                        << s.env.consoleDump();
                })
                .key(KEY_ESC);
            clienttest::runVelmorAndExit(script, {file});
        },
        ExitedWithCode(0), "");
    EXPECT_TRUE(s.folder.hasSettings());
}

TEST(VelmorRunDeathTest, ZorqRecordingOpensTheBattleList)
{
    // Read as classic, this file would claim 0x4F5A battles and be too short.
    Stage s;
    // The file starts with the letters "ZO", bytes 5A 4F. Taken as a count with the low byte
    // first, they give 0x4F5A = 20314 battles.
    s.folder.writeGameFile("zorq5.dat", zorqvcrtest::recordingFile({zorqvcrtest::duel()}));
    const std::string file = s.folder.gameFile("zorq5.dat");
    // The list is left through the script's close step here instead of ESC; the run must end with
    // code 0 either way.
    EXPECT_EXIT(
        {
            uitest::UiScript script(s.env);
            script
                .check([&](UIWidget* top) {
                    EXPECT_EQ(titleOf(top), "Visual Combat Recorder");
                    EXPECT_TRUE(s.env.hasConsoleLine(1, "Loaded 1 record from `" + file + "'"))
                        << s.env.consoleDump();
                })
                .close();
            clienttest::runVelmorAndExit(script, {file});
        },
        ExitedWithCode(0), "");
}

// Battle 3 is asked for in a file of 2. The wrong number costs only a message: after Enter the
// list opens as usual and the run ends with code 0. The number stands before the file name here;
// the function key test passes it after the name.
TEST(VelmorRunDeathTest, BattleNumberBeyondTheFileShowsTheBoxThenTheList)
{
    Stage s;
    s.folder.writeClassic("vcr1.dat", 2);
    EXPECT_EXIT(
        {
            uitest::UiScript script(s.env);
            clienttest::recordTexts(script, s.env);
            script
                .check([&](UIWidget* top) {
                    EXPECT_EQ(titleOf(top), "VCR Player");
                    // The message names the count in the file, 2, and not the number asked for, 3.
                    EXPECT_THAT(s.shownText(), HasSubstr("There are only 2 battles in this VCR file."));
                })
                .key(KEY_ENTER)
                .check(topIs("Visual Combat Recorder"))
                .key(KEY_ESC);
            clienttest::runVelmorAndExit(script, {"3", s.folder.gameFile("vcr1.dat")});
        },
        ExitedWithCode(0), "");
}

TEST(VelmorRunDeathTest, WithoutRecordingTheChooserRunsAndCancellingEndsNormally)
{
    // Cancelling the chooser must end the run normally with the settings saved, whether no
    // parameter is given or -dir asks for the chooser.
    const std::vector<std::vector<std::string> > commandLines = {{}, {"-dir"}, {"-dir", "."}, {"3"}};
    // The last command line, "3", is a battle number without a file; it must lead to the chooser
    // as well.
    for (const auto& args : commandLines) {
        SCOPED_TRACE(testing::PrintToString(args));
        // A new stage for each command line. With a shared one, the settings file left by the
        // first run would satisfy the check for all later ones.
        Stage s;
        EXPECT_EXIT(
            {
                uitest::UiScript script(s.env);
                script.check(topIs("Choose Game")).key(KEY_ESC);
                clienttest::runVelmorAndExit(script, args);
            },
            ExitedWithCode(0), "");
        EXPECT_TRUE(s.folder.hasSettings());
    }
}

// Recordings that cannot be read: the error on the console window, exit code 1, no settings.
struct BadRecording {
    // Only labels the case in the output of a failed check.
    const char* name;
    // A std::string because the contents include zero bytes, which would end a plain C string
    // early.
    std::string bytes;
    // If false, the file is not written at all and bytes is unused. That differs from an empty
    // file, which is a case of its own.
    bool create;
    // Part of a regular expression, put after "Error during initialisation: .*", so a literal dot
    // has to be escaped.
    const char* message;
};

TEST(VelmorRunDeathTest, UnreadableRecordingsEndWithTheErrorAndWriteNoSettings)
{
    zorqvcrtest::Header otherSignature;
    // Only the last of the eight bytes differs from the signature in the "short Zorq start" case
    // (1B instead of 1A). The file is then no Zorq recording, and the expected error is the "too
    // short" of a classic file with far too large a count.
    otherSignature.signature = std::string("ZORQVCR\x1B", 8);
    zorqvcrtest::Battle noFleets = zorqvcrtest::duel();
    // Everything else in the battle stays valid, so the zero count alone must cause the error.
    noFleets.numFleets = 0;
    // The short Zorq start is 8 signature bytes and 12 zeros, 20 bytes in all. The classic case
    // holds one record, but its first byte, the low byte of the count, is changed to 2, so the
    // second record is missing.
    const BadRecording cases[] = {
        {"missing", "", false, "vcr9\\.dat: "},
        {"zero bytes", "", true, "too short"},
        {"short Zorq start", std::string("ZORQVCR\x1A", 8) + std::string(12, '\0'), true, "too short"},
        {"Zorq file with another signature",
         zorqvcrtest::recordingFile({zorqvcrtest::duel()}, otherSignature).str(), true, "too short"},
        {"classic count beyond the records",
         vcrtest::recordingFile({vcrtest::Record()}).str().replace(0, 1, "\x02"), true, "too short"},
        {"damaged Zorq battle", zorqvcrtest::recordingFile({noFleets}).str(), true, "object count is zero"},
    };
    for (const BadRecording& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        if (c.create) {
            testsupport::ByteWriter bytes;
            bytes.bytes(c.bytes);
            s.folder.writeGameFile("vcr9.dat", bytes);
        }
        // Built for the missing file too, whose name must appear in the error message.
        const std::string file = s.folder.gameFile("vcr9.dat");
        // The script has no steps because the run must end before any window opens. The pattern is
        // searched for in the error output of the child process.
        EXPECT_EXIT(
            {
                uitest::UiScript script(s.env);
                clienttest::runVelmorAndExit(script, {file});
            },
            ExitedWithCode(1), std::string("Error during initialisation: .*") + c.message);
        // Settings are written only by a run that got past its start, so a failed start must leave
        // no file behind.
        EXPECT_FALSE(s.folder.hasSettings());
    }
}

TEST(VelmorRunDeathTest, MissingOrDamagedGameDataEndWithTheErrorAndWriteNoSettings)
{
    struct Case {
        const char* name;
        const char* file;
        int size;  // -1: removed
        // A regular expression fragment, as in BadRecording.
        const char* message;
    };
    // One file is damaged per case: race.nm is removed or cut to 100 bytes, truehull.dat is cut to
    // 10.
    const Case cases[] = {
        {"race names missing", "race.nm", -1, "race\\.nm"},
        {"race names short", "race.nm", 100, "too short"},
        {"hull assignments short", "truehull.dat", 10, "truehull\\.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        // A good recording, so that the damaged game file is the only thing that can stop the run.
        s.folder.writeClassic("vcr1.dat", 1);
        const std::string path = s.folder.specs() + "/" + c.file;
        if (c.size < 0) {
            std::filesystem::remove(path);
        } else {
            // Keeps the first c.size bytes. The size is a signed int in the table because -1 marks
            // removal, hence the cast.
            std::filesystem::resize_file(path, uintmax_t(c.size));
        }
        EXPECT_EXIT(
            {
                uitest::UiScript script(s.env);
                clienttest::runVelmorAndExit(script, {s.folder.gameFile("vcr1.dat")});
            },
            ExitedWithCode(1), std::string("Error during initialisation: .*") + c.message);
        EXPECT_FALSE(s.folder.hasSettings());
    }
}

TEST(VelmorRunDeathTest, TooFewFontsEndWithTheErrorAndWriteNoSettings)
{
    // One font fewer than the four the message asks for, so this tests the limit itself.
    Stage s(3);
    s.folder.writeClassic("vcr1.dat", 1);
    EXPECT_EXIT(
        {
            uitest::UiScript script(s.env);
            clienttest::runVelmorAndExit(script, {s.folder.gameFile("vcr1.dat")});
        },
        ExitedWithCode(1), "Error during initialisation: Too few fonts available, need at least 4");
    EXPECT_FALSE(s.folder.hasSettings());
}

// Uses no Stage, because that would provide the very display that has to be absent. The recording
// named on the command line does not exist either; the SDL message shows that the display is what
// stops the run.
TEST(VelmorRunDeathTest, NoDisplayEndsWithExitCodeOneAndWritesNoSettings)
{
    testsupport::TempDir temp;
    const std::string settings = temp.file("settings");
    // The variables are set inside the block, so they change the child process only and later
    // tests keep their environment.
    EXPECT_EXIT(
        {
            setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            runVelmorWithoutScript("vcr1.dat");
        },
        ExitedWithCode(1), "Error initializing SDL");
    // The path velmor would use below XDG_CONFIG_HOME; not even the folder settings was created
    // beforehand.
    EXPECT_FALSE(std::filesystem::exists(settings + "/velmor/zvn2.ini"));
}

TEST(VelmorRunDeathTest, GeneralConfigurationOkStoresTheSettingAndCancelDoesNot)
{
    struct Case {
        const char* name;
        std::vector<int> keys;  // after F3
        // The value wanted both in vcr_instant_result after the dialog and in the settings file
        // after the run.
        int expected;
    };
    // The box starts at 1 and 'i' toggles it to 0. Enter keeps the 0; ESC drops it, so 1 remains.
    // The third case shows that OK alone does not alter the value.
    const Case cases[] = {
        {"OK", {'i', KEY_ENTER}, 0},
        {"Cancel", {'i', KEY_ESC}, 1},
        {"OK unchanged", {KEY_ENTER}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        s.folder.writeClassic("vcr1.dat", 1);
        EXPECT_EXIT(
            {
                uitest::UiScript script(s.env);
                script.key(KEY_F3).check([](UIWidget* top) {
                    EXPECT_EQ(titleOf(top), "General Configuration");
                    // Gives null if there is no window or if the focus is on something other than
                    // a check box, so the assertion below covers both.
                    auto* box = top != nullptr ? dynamic_cast<UICheckbox*>(top->getFocusedWidget()) : nullptr;
                    ASSERT_NE(box, nullptr);
                    EXPECT_EQ(box->getValue(), 1);
                });
                for (int k : c.keys) {
                    script.key(k);
                }
                script
                    .check([&](UIWidget* top) {
                        EXPECT_EQ(titleOf(top), "Visual Combat Recorder");
                        // Checked while the child process runs; the variable in the test process
                        // never changes.
                        EXPECT_EQ(vcr_instant_result, c.expected);
                    })
                    .key(KEY_ESC);
                clienttest::runVelmorAndExit(script, {s.folder.gameFile("vcr1.dat")});
            },
            ExitedWithCode(0), "");
        // The file is written after Cancel too, then with the old value 1.
        EXPECT_THAT(s.folder.settingsText(), HasSubstr("VCR.INSTANTRESULT = " + std::to_string(c.expected)));
    }
}

TEST(VelmorRunDeathTest, InstantResultComesFromTheSettingsFile)
{
    struct Case {
        const char* line;
        int shown;  // the check box in the dialog
        // The text the settings file must contain after a run in which the dialog was cancelled.
        const char* after;
    };
    // Any number but 0 counts as on: 7 ticks the box, yet the line keeps its 7 and its lower-case
    // key, since nothing was changed. A value that is no number is replaced by the default 1.
    const Case cases[] = {
        {"VCR.INSTANTRESULT = 0", 0, "VCR.INSTANTRESULT = 0"},
        {"vcr.instantresult = 7", 1, "vcr.instantresult = 7"},
        // Unusable: the default goes back under the key.
        {"VCR.INSTANTRESULT = maybe", 1, "VCR.INSTANTRESULT = 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Stage s;
        s.folder.writeClassic("vcr1.dat", 1);
        // The settings folder does not exist before velmor's first run, and opening the stream
        // would not create it.
        std::filesystem::create_directories(std::filesystem::path(s.folder.settingsFile()).parent_path());
        {
            // The inner block closes the stream, so the line is on disk before velmor starts.
            std::ofstream out(s.folder.settingsFile());
            out << c.line << "\n";
        }
        // The first ESC cancels the dialog, so the value from the file is not stored anew; the
        // second leaves the battle list.
        EXPECT_EXIT(
            {
                uitest::UiScript script(s.env);
                script.key(KEY_F3)
                    .check([&](UIWidget* top) {
                        auto* box =
                            top != nullptr ? dynamic_cast<UICheckbox*>(top->getFocusedWidget()) : nullptr;
                        ASSERT_NE(box, nullptr);
                        EXPECT_EQ(box->getValue(), c.shown);
                    })
                    .key(KEY_ESC)
                    .key(KEY_ESC);
                clienttest::runVelmorAndExit(script, {s.folder.gameFile("vcr1.dat")});
            },
            ExitedWithCode(0), "");
        EXPECT_THAT(s.folder.settingsText(), HasSubstr(c.after));
    }
}

// A key that wrongly got through would put another window on top, so the title is checked again
// after it. Battle 7 of a file with one battle brings up the modal box to begin with.
TEST(VelmorRunDeathTest, FunctionKeysWorkOverTheBattleListButNotUnderModalWindows)
{
    Stage s;
    s.folder.writeClassic("vcr1.dat", 1);
    EXPECT_EXIT(
        {
            uitest::UiScript script(s.env);
            // Over the box of a battle number beyond the file: the box is modal.
            script.check(topIs("VCR Player"))
                .key(KEY_F3)
                .check(topIs("VCR Player"))
                .key(KEY_F2)
                .check(topIs("VCR Player"))
                .key(' ')
                // Over the (not modal) battle list: F3 opens its dialog ...
                .check(topIs("Visual Combat Recorder"))
                .key(KEY_F3)
                .check(topIs("General Configuration"))
                // ... over which F2, F3 and F4 do nothing.
                .key(KEY_F2)
                .check(topIs("General Configuration"))
                .key(KEY_F3)
                .check(topIs("General Configuration"))
                .key(KEY_F4)
                .check(topIs("General Configuration"))
                .key(KEY_ESC)
                .check(topIs("Visual Combat Recorder"))
                .key(KEY_F2)
                .check(topIs("Sound Setup"))
                .key(KEY_F3)
                .check(topIs("Sound Setup"))
                .key(KEY_ESC)
                // F4 runs the simulator; its ESC comes back to the list.
                .key(KEY_F4)
                .check(topIs("Battle Simulator"))
                .key(KEY_ESC)
                .check(topIs("Visual Combat Recorder"))
                .key(KEY_ESC);
            clienttest::runVelmorAndExit(script, {s.folder.gameFile("vcr1.dat"), "7"});
        },
        ExitedWithCode(0), "");
}

// The signal is raised from a script step, when velmor is already running. ExitedWithCode(1) does
// not accept a process killed by the signal, so velmor must catch it, print its message and exit
// by itself. The pattern also wants the load line ahead of the crash message, and no settings may
// be saved.
TEST(VelmorRunDeathTest, SegmentationFaultAfterStartTakesTheCrashPath)
{
    Stage s;
    s.folder.writeClassic("vcr1.dat", 1);
    EXPECT_EXIT(
        {
            uitest::UiScript script(s.env);
            script.check([](UIWidget*) { std::raise(SIGSEGV); });
            clienttest::runVelmorAndExit(script, {s.folder.gameFile("vcr1.dat")});
        },
        ExitedWithCode(1), "Loaded 1 record from .*The program has just crashed.*Signal number was 11");
    EXPECT_FALSE(s.folder.hasSettings());
}

TEST(VelmorRunDeathTest, SettingsThatCannotBeWrittenAreReportedAtTheEnd)
{
    // The settings folder's place is taken by a file.
    Stage s;
    s.folder.writeClassic("vcr1.dat", 1);
    // The temporary stream closes at the end of the statement, leaving a plain file named velmor
    // where the folder would have to be created.
    std::ofstream(s.env.settingsDir() + "/velmor") << "not a folder";
    // The code stays 0: settings that cannot be saved are reported, but they do not make the run a
    // failure.
    EXPECT_EXIT(
        {
            uitest::UiScript script(s.env);
            script.key(KEY_ESC);
            clienttest::runVelmorAndExit(script, {s.folder.gameFile("vcr1.dat")});
        },
        ExitedWithCode(0), "Unable to create `.*zvn2\\.ini'");
}
