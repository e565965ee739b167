// End to end: the built velmor in a real X server (Xvfb), driven with xdotool along the main
// road on the sample game; its own screenshots are kept in the build folder's "e2e".
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/pngwriter.h"
#include "tests/support/tempdir.h"

#ifndef VELMOR_BUILD_DIR
#define VELMOR_BUILD_DIR "."
#endif

using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

const std::string build_dir = VELMOR_BUILD_DIR;

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool haveProgram(const char* name)
{
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// One run of velmor under Xvfb in a working and a settings folder of its own.
struct E2eRun {
    testsupport::TempDir temp;
    std::string work = temp.file("work");
    std::string settings = temp.file("settings");
    std::string log = temp.file("velmor.log");
    int exitCode = -1;

    // prepare, when given, fills the working folder before velmor starts.
    E2eRun(const std::vector<std::string>& arguments, const std::string& keys,
           const std::function<void(const std::string& work)>& prepare = nullptr)
    {
        fs::create_directories(work);
        fs::create_directories(settings);
        if (prepare) {
            prepare(work);
        }
        const std::string script = fs::path(__FILE__).parent_path().string() + "/e2e.sh";
        std::string command = "cd '" + work + "' && env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy HOME='" +
                              settings + "' XDG_CONFIG_HOME='" + settings + "' E2E_KEYS='" + keys + "'";
        // The X libraries keep what they allocate until exit; leaks are checked in the
        // headless runs.
        const char* asan = std::getenv("ASAN_OPTIONS");
        command += " ASAN_OPTIONS='" + std::string(asan != nullptr ? asan : "") + ":detect_leaks=0'";
        command += " sh '" + script + "' '" + build_dir + "/velmor'";
        for (const std::string& a : arguments) {
            command += " '" + a + "'";
        }
        command += " >'" + log + "' 2>&1";
        // Under a loaded parallel test run a fresh X server now and then refuses the first
        // client although another one got through; velmor then ends at once, before it touched
        // any file, and the run is tried again. The driver is named, so that SDL never falls
        // back to drawing into the terminal.
        for (int attempt = 0; attempt < 4; ++attempt) {
            const int status = std::system(command.c_str());
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            if (exitCode != 1 || output().find("Couldn't open X11 display") == std::string::npos) {
                break;
            }
        }
    }

    std::string settingsFile() const { return settings + "/velmor/zvn2.ini"; }
    std::string output() const { return readFile(log); }
};

// The number of distinct pixel values of a BMP file; 0 when it cannot be read.
int distinctColors(const std::string& bmp)
{
    SDL_Surface* s = SDL_LoadBMP(bmp.c_str());
    if (s == nullptr) {
        return 0;
    }
    std::set<uint32_t> colors;
    SDL_LockSurface(s);
    const int bpp = s->format->BytesPerPixel;
    for (int y = 0; y < s->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            uint32_t v = 0;
            for (int b = 0; b < bpp; ++b) {
                v |= uint32_t(row[x * bpp + b]) << (8 * b);
            }
            colors.insert(v);
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return int(colors.size());
}

// Keeps the screenshot as BMP and PNG in build/e2e.
void keep(const std::string& bmp, const std::string& name)
{
    const std::string dir = build_dir + "/e2e";
    fs::create_directories(dir);
    fs::copy_file(bmp, dir + "/" + name + ".bmp", fs::copy_options::overwrite_existing);
    if (SDL_Surface* s = SDL_LoadBMP(bmp.c_str())) {
        EXPECT_TRUE(uitest::writePng(s, dir + "/" + name + ".png"));
        SDL_FreeSurface(s);
    }
}

bool prerequisites()
{
    bool ok = true;
    for (const char* tool : {"Xvfb", "xdotool"}) {
        if (!haveProgram(tool)) {
            ADD_FAILURE() << tool
                          << " is missing: install the Debian packages xvfb and xdotool (make test does)";
            ok = false;
        }
    }
    for (const std::string& f : {build_dir + "/velmor", build_dir + "/samples/game/vcr1.dat",
                                 build_dir + "/resource/font1.fnt", build_dir + "/specs/race.nm"}) {
        if (!fs::exists(f)) {
            ADD_FAILURE() << f << " has not been built";
            ok = false;
        }
    }
    return ok;
}

}  // namespace

TEST(EndToEnd, SampleGameScreenshotsSettingsAndNormalEnd)
{
    if (!prerequisites()) {
        return;
    }
    const std::string game = build_dir + "/samples/game";
    // Screenshot, the General Configuration dialog with the instant result switched off, a
    // second screenshot, and ESC to leave the battle list and the program.
    E2eRun run({game + "/vcr1.dat", game}, "ctrl+alt+s F3 i Return ctrl+alt+s Escape");
    const std::string output = run.output();
    EXPECT_EQ(run.exitCode, 0) << output;

    for (int n = 1; n <= 2; ++n) {
        const std::string name = "file000" + std::to_string(n) + ".bmp";
        const std::string shot = run.work + "/" + name;
        ASSERT_TRUE(fs::exists(shot)) << name << " missing\n" << output;
        EXPECT_GE(distinctColors(shot), 3) << name << " is blank";
        keep(shot, "main-road-" + std::to_string(n));
    }
    ASSERT_TRUE(fs::exists(run.settingsFile())) << output;
    EXPECT_THAT(readFile(run.settingsFile()), HasSubstr("VCR.INSTANTRESULT = 0\n"));
}

TEST(EndToEnd, MissingRecordingEndsWithOneAndWritesNoSettings)
{
    if (!prerequisites()) {
        return;
    }
    E2eRun run({build_dir + "/samples/game/vcr99.dat"}, "");
    const std::string output = run.output();
    EXPECT_EQ(run.exitCode, 1) << output;
    EXPECT_THAT(output, HasSubstr("Error during initialisation: "));
    EXPECT_FALSE(fs::exists(run.settingsFile()));
}

TEST(EndToEnd, MainRoadPlaysABattleAndGoesBackToTheList)
{
    if (!prerequisites()) {
        return;
    }
    const std::string game = build_dir + "/samples/game";
    // The classic battle list, "ENTER - Play", a screenshot while the battle plays, ESC back to
    // the list, ESC to quit.
    E2eRun run({game + "/vcr1.dat", game}, "ctrl+alt+s Return pause ctrl+alt+s Escape ctrl+alt+s Escape");
    const std::string output = run.output();
    EXPECT_EQ(run.exitCode, 0) << output;

    const char* const names[] = {"main-road-list", "main-road-battle", "main-road-list-again"};
    std::string shots[3];
    for (int n = 1; n <= 3; ++n) {
        shots[n - 1] = run.work + "/file000" + std::to_string(n) + ".bmp";
        ASSERT_TRUE(fs::exists(shots[n - 1])) << "screenshot " << n << " missing\n" << output;
        EXPECT_GE(distinctColors(shots[n - 1]), 3) << "screenshot " << n << " is blank";
        keep(shots[n - 1], names[n - 1]);
    }
    // The battle covers the whole screen.
    EXPECT_NE(readFile(shots[1]), readFile(shots[0]));
    EXPECT_TRUE(fs::exists(run.settingsFile())) << output;
}

TEST(EndToEnd, WithoutArgumentsTheChooserLeadsToARaceAndItsList)
{
    if (!prerequisites()) {
        return;
    }
    // The working folder holds the sample game; the chooser lists it below "[Up one level]".
    // Down to the game, a screenshot, over to the races and down to race 5 (the Zorq recording),
    // Enter opens its list, a screenshot, ESC quits.
    E2eRun run({}, "Down ctrl+alt+s Tab Down Down Down Down Return pause ctrl+alt+s Escape",
               [](const std::string& work) {
                   fs::copy(build_dir + "/samples/game", work + "/game", fs::copy_options::recursive);
               });
    const std::string output = run.output();
    EXPECT_EQ(run.exitCode, 0) << output;
    const std::string chooser = run.work + "/file0001.bmp";
    const std::string list = run.work + "/file0002.bmp";
    ASSERT_TRUE(fs::exists(chooser)) << output;
    ASSERT_TRUE(fs::exists(list)) << output;
    EXPECT_GE(distinctColors(chooser), 3);
    EXPECT_GE(distinctColors(list), 3);
    EXPECT_NE(readFile(chooser), readFile(list));
    keep(chooser, "chooser");
    keep(list, "chooser-zorq-list");
}
