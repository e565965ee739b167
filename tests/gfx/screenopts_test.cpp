// Tests of the display options and the start-up of the video output.
#include "gfx/screenopts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "arch/posix/platform.h"
#include "io/exceptions.h"
#include "tests/support/tempdir.h"
#include "util/console.h"

namespace {

// Feeds option lists to the command line parser and compares the resulting video mode as a short
// text, then starts the video output and inspects the surface SDL gives. Options write into the
// global screen_settings, getVideoMode turns those into a mode, and describe prints it. Because
// the settings are global, parseOptions and the fixture reset them before each use, and the
// fixture also shuts SDL down after each test. Parser ignores plain arguments, so only options
// have an effect.
class Parser : public StandardCommandLineParser {
   public:
    void handleNonOption(const char*) override {}
};

// SDL_HWPALETTE is named only when it is missing. A plain "640x480x16 any" therefore also claims
// that this flag is set.
std::string describe(const GfxVideoMode& mode)
{
    std::ostringstream out;
    out << mode.width << "x" << mode.height << "x" << mode.bpp;
    if (mode.flags & SDL_ANYFORMAT) {
        out << " any";
    }
    if (mode.flags & SDL_FULLSCREEN) {
        out << " fullscreen";
    }
    if (mode.flags & SDL_HWSURFACE) {
        out << " hw";
    }
    if ((mode.flags & SDL_HWPALETTE) == 0) {
        out << " no-hwpalette";
    }
    return out.str();
}

// Parses the options from fresh settings: the mode they ask for, and the error message if the
// parse ended with one (the settings as they stood then).
std::string parseOptions(std::vector<const char*> args)
{
    screen_settings = GfxScreenSettings();
    Parser parser;
    registerScreenOptions(parser);
    // The parser gets a list shaped like argv: program name first, null pointer last. The vector
    // is a copy, so the case tables keep just the options.
    args.insert(args.begin(), "velmor");
    args.push_back(nullptr);
    std::string error;
    try {
        parser.parse(args.data());
    } catch (const CommandLineException& e) {
        error = std::string(" / error: ") + e.what();
    }
    return describe(getVideoMode(screen_settings)) + error;
}

TEST(ScreenOptions, OptionListsGiveSettingsOrTheExactMessage)
{
    struct Case {
        std::vector<const char*> args;
        std::string expected;
    };
    // A lone width gives a height of three quarters, rounded down: 1001 gives 750. Width 1200 is
    // an exception and gives 1024. Widths of 640 and 10000 pass while 600 and 10001 fail; height
    // 480 passes while 400 fails. Text after the number is refused.
    const std::string badSize = "640x480x16 any / error: Invalid argument to `-size'";
    // Unlike the size, the depth is read from the leading number, so "16bits" counts as 16. A
    // number other than 8, 16 or 32 is refused, even when it is too large to represent.
    const std::string badBpp = "640x480x16 any / error: Argument to `-bpp' must be 8, 16 or 32";
    // The word "any" stands for a depth that was not asked for: the default 16 has it, while an
    // explicit -bpp=16 drops it. Of -fullscreen and -windowed the last one wins, and shortened
    // names such as -s, -f and -full are accepted.
    const Case cases[] = {
        {{}, "640x480x16 any"},
        {{"-size=800"}, "800x600x16 any"},
        {{"-size=640"}, "640x480x16 any"},
        {{"-size=1024"}, "1024x768x16 any"},
        {{"-size=1200"}, "1200x1024x16 any"},
        {{"-size=1600"}, "1600x1200x16 any"},
        {{"-size=1000"}, "1000x750x16 any"},
        {{"-size=1001"}, "1001x750x16 any"},
        {{"-size=800x500"}, "800x500x16 any"},
        {{"-size=800*500"}, "800x500x16 any"},
        {{"-size=800X500"}, "800x500x16 any"},
        {{"-size", "10000x10000"}, "10000x10000x16 any"},
        {{"-s=800x480"}, "800x480x16 any"},
        {{"-size=800x400"}, badSize},
        {{"-size=600"}, badSize},
        {{"-size=800abc"}, badSize},
        {{"-size=10001"}, badSize},
        {{"-size=800x10001"}, badSize},
        {{"-size=x600"}, badSize},
        {{"-size=800x"}, badSize},
        {{"-size=800x600x2"}, badSize},
        {{"-size="}, badSize},
        {{"-size=99999999999"}, badSize},
        // A refused value leaves the settings as they were.
        {{"-size=800", "-size=600"}, "800x600x16 any / error: Invalid argument to `-size'"},
        {{"-bpp=8"}, "640x480x8"},
        {{"-bpp", "32"}, "640x480x32"},
        {{"-bpp=16"}, "640x480x16"},
        {{"-bpp=+16"}, "640x480x16"},
        {{"-bpp=16bits"}, "640x480x16"},
        {{"-bpp=24"}, badBpp},
        {{"-bpp=x"}, badBpp},
        {{"-bpp=-8"}, badBpp},
        {{"-bpp=99999999999999999999"}, badBpp},
        {{"-bpp=8", "-bpp=24"}, "640x480x8 / error: Argument to `-bpp' must be 8, 16 or 32"},
        {{"-fullscreen"}, "640x480x16 any fullscreen"},
        {{"-f"}, "640x480x16 any fullscreen"},
        {{"-fullscreen", "-windowed"}, "640x480x16 any"},
        {{"-windowed", "-fullscreen"}, "640x480x16 any fullscreen"},
        {{"-fullscreen", "-windowed", "-full"}, "640x480x16 any fullscreen"},
        {{"-hw"}, "640x480x16 any hw"},
        {{"-hw", "-bpp=32", "-size=1024", "-fullscreen"}, "1024x768x32 fullscreen hw"},
        {{"-bpp"}, "640x480x16 any / error: Option `bpp' requires an argument"},
        {{"-hw=1"}, "640x480x16 any / error: Option `hw' does not take an argument"},
    };
    for (const Case& c : cases) {
        std::string args;
        for (const char* a : c.args) {
            args += std::string(a) + " ";
        }
        EXPECT_EQ(parseOptions(c.args), c.expected) << "options: " << args;
    }
}

TEST(ScreenOptions, HelpLinesInTableOrder)
{
    Parser parser;
    registerScreenOptions(parser);
    std::ostringstream out;
    parser.printHelp(out);
    // The whole text is compared at once, so the order and the column spacing count as well as the
    // wording.
    EXPECT_EQ(out.str(),
              " -fullscreen        Run fullscreen\n"
              " -windowed          Run in a window\n"
              " -bpp=N             Use N bits per pixel\n"
              " -hw                Use hardware display\n"
              " -size=WI[xHE]      Use specified screen size\n");
}

class InitVideoTest : public ::testing::Test {
   protected:
    void SetUp() override { screen_settings = GfxScreenSettings(); }
    void TearDown() override
    {
        SDL_Quit();
        // The icon test points this at a temporary directory whose object is gone once the test
        // body ends, so the setting must not carry over.
        setProgramDirectory("");
        screen_settings = GfxScreenSettings();
    }
};

TEST_F(InitVideoTest, OpensTheDefaultWindowOnTheDummyDriver)
{
    SDL_Surface* screen = initVideo(nullptr, "Battle player");
    ASSERT_NE(screen, nullptr) << SDL_GetError();
    EXPECT_EQ(screen->w, 640);
    EXPECT_EQ(screen->h, 480);
    EXPECT_EQ(screen->flags & SDL_FULLSCREEN, 0u);
    char* title = nullptr;
    char* iconTitle = nullptr;
    // SDL hands out pointers to its own strings here, so the test must not free them.
    SDL_WM_GetCaption(&title, &iconTitle);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, "Battle player");
    EXPECT_STREQ(iconTitle, "Battle player");
    EXPECT_NE(SDL_WasInit(SDL_INIT_TIMER), 0u);
}

TEST_F(InitVideoTest, DemandsTheGivenDepthAndSize)
{
    screen_settings.bpp = 8;
    // Only the width is set, yet 600 lines are expected. The height is thus derived when the video
    // starts, not just while options are parsed.
    screen_settings.width = 800;
    SDL_Surface* screen = initVideo(nullptr, nullptr);
    ASSERT_NE(screen, nullptr) << SDL_GetError();
    EXPECT_EQ(screen->w, 800);
    EXPECT_EQ(screen->h, 600);
    EXPECT_EQ(screen->format->BitsPerPixel, 8);
}

TEST_F(InitVideoTest, MissingOrDamagedIconIsIgnored)
{
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir.path() / "resource");
    setProgramDirectory(dir.path().c_str());
    // The text starts with the two letters that mark a bitmap file, so loading gets past that
    // check and fails on the header behind it.
    dir.writeText("resource/broken.bmp", "BM not really a bitmap");

    // A real icon, written by SDL itself.
    SDL_Surface* icon = SDL_CreateRGBSurface(0, 32, 32, 8, 0, 0, 0, 0);
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(SDL_SaveBMP(icon, dir.file("resource/icon.bmp").c_str()), 0);
    SDL_FreeSurface(icon);

    for (const char* name : {"icon.bmp", "missing.bmp", "broken.bmp"}) {
        SDL_Surface* screen = initVideo(name, "x");
        EXPECT_NE(screen, nullptr) << name;
        // Shutting down here gives each icon name a complete start of its own; the fixture's later
        // SDL_Quit does no harm.
        SDL_Quit();
    }
}

TEST_F(InitVideoTest, FailureIsLoggedAndGivesNull)
{
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // The value is copied because setenv may invalidate the pointer getenv returned. It is put
    // back right after the call, so later tests find a working driver.
    const std::string saved = old != nullptr ? old : "dummy";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    SDL_Surface* screen = initVideo(nullptr, nullptr);
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);

    EXPECT_EQ(screen, nullptr);
    const Console::Message& m = console().getMessage(0);
    EXPECT_EQ(m.level, Console::Info);
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test. The length check below then demands that a reason follows.
    EXPECT_EQ(std::string(m.text.c_str()).rfind("Error initializing SDL: ", 0), 0u) << m.text.c_str();
    EXPECT_GT(m.text.length(), std::strlen("Error initializing SDL: "));
}

}  // namespace
