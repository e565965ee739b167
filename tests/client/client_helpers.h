// Helpers of the program tests: a program folder with resources and game specification, game
// folders with recordings, and running velmor in a process of its own under a script.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "arch/posix/platform.h"
#include "client/velmormain.h"
#include "tests/game/vcr_helpers.h"
#include "tests/support/bytewriter.h"
#include "tests/support/shiplist_fixture.h"
#include "tests/support/uiharness.h"
#include "tests/zorq/zorqvcr_helpers.h"
#include "ui/event.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "ui/window.h"

namespace clienttest {

// Function keys as the toolkit reports them.
constexpr int KEY_F2 = 283;
constexpr int KEY_F3 = 284;
constexpr int KEY_F4 = 285;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESC = 27;

// Exit code of a child whose checks failed (gtest has printed them).
constexpr int CHECKS_FAILED = 99;

// The title of a window, or "" for anything else.
inline std::string titleOf(UIWidget* widget)
{
    auto* window = dynamic_cast<UIWindow*>(widget);
    return window != nullptr ? std::string(window->getTitle().c_str()) : std::string();
}

// "race.nm": players 1 to 11 named "Race p", "R p" and "Adj p".
inline testsupport::ByteWriter raceNameFile()
{
    testsupport::ByteWriter w;
    for (int p = 1; p <= 11; ++p) {
        w.text("Race " + std::to_string(p), 30);
    }
    for (int p = 1; p <= 11; ++p) {
        w.text("R " + std::to_string(p), 20);
    }
    for (int p = 1; p <= 11; ++p) {
        w.text("Adj " + std::to_string(p), 12);
    }
    return w;
}

// The program folder of a test: the environment's resource folder is its "resource"; "specs"
// gets a ship list and race names; "game" is an empty game folder for the recordings. The
// program folder is moved there while the object lives.
class ProgramFolder {
   public:
    explicit ProgramFolder(uitest::UiEnvironment& env)
        : m_root(std::filesystem::path(env.resourceDir()).parent_path().string()),
          m_specs(m_root + "/specs"),
          m_game(m_root + "/game"),
          m_settings(env.settingsDir() + "/velmor/zvn2.ini")
    {
        std::filesystem::create_directories(m_specs);
        std::filesystem::create_directories(m_game);
        testsupport::ShipListFixture().writeTo(m_specs);
        raceNameFile().writeFile(m_specs + "/race.nm");
        setProgramDirectory(m_root.c_str());
    }
    ~ProgramFolder() { setProgramDirectory(""); }

    const std::string& specs() const { return m_specs; }
    const std::string& game() const { return m_game; }
    std::string gameFile(const std::string& name) const { return m_game + "/" + name; }
    // Where velmor keeps its settings in this test.
    const std::string& settingsFile() const { return m_settings; }

    void writeGameFile(const std::string& name, const testsupport::ByteWriter& bytes) const
    {
        bytes.writeFile(gameFile(name));
    }
    // A classic recording of n default battles.
    void writeClassic(const std::string& name, int n) const
    {
        writeGameFile(name, vcrtest::recordingFile(std::vector<vcrtest::Record>(size_t(n))));
    }

    bool hasSettings() const { return std::filesystem::exists(m_settings); }
    std::string settingsText() const
    {
        std::ifstream in(m_settings);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

   private:
    std::string m_root, m_specs, m_game, m_settings;
};

// Runs velmor with the arguments (without the program name) under the script and ends the
// process: with velmor's exit code, or CHECKS_FAILED when a check failed or the script did not
// fit what velmor did. For EXPECT_EXIT, which runs it in a process of its own, so that every run
// starts from the program's initial state.
[[noreturn]] inline void runVelmorAndExit(uitest::UiScript& script, const std::vector<std::string>& arguments)
{
    std::vector<std::string> args{"velmor"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    int code = 0;
    script.run([&] { code = velmorMain(int(args.size()), argv.data()); });
    // The parent shows the child's stderr, not its test results: the failures go there.
    const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result->total_part_count(); ++i) {
        const testing::TestPartResult& part = result->GetTestPartResult(i);
        if (part.failed()) {
            std::fprintf(stderr, "%s:%d: %s\n", part.file_name() != nullptr ? part.file_name() : "?",
                         part.line_number(), part.message());
        }
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(testing::Test::HasFailure() ? CHECKS_FAILED : code);
}

// A script step that starts recording the texts velmor draws (its fonts exist only once it has
// started the GUI) and repaints the screen, so that everything shown is in the log.
inline void recordTexts(uitest::UiScript& script, uitest::UiEnvironment& env)
{
    script.check([&env](UIWidget*) {
        if (!env.textLog().isInstalled()) {
            env.textLog().install();
        }
        env.textLog().clear();
        ui_root->redrawScreen();
    });
}

}  // namespace clienttest
