// GUI start-up: fonts, resources, the console lines; screenshots.
#include "ui/gui.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "arch/posix/diskdir.h"
#include "gfx/palette.h"
#include "io/exceptions.h"
#include "resmgr/manager.h"
#include "tests/support/bytewriter.h"
#include "tests/support/uiharness.h"
#include "ui/root.h"
#include "ui/window.h"

namespace {

namespace fs = std::filesystem;

// Start-up is run against a resource directory that the test has prepared, often with fonts,
// pictures or configuration damaged, and judged by the ui_ globals, the console lines and the
// exception thrown. Because start-up reads that directory, files must be changed before
// env.startGui(), which is why these options leave the GUI unstarted. The screenshot tests use a
// normally started environment and look at the files saveScreenshot leaves in its working
// directory.
uitest::UiOptions withoutGui(int fonts = uitest::SYNTHETIC_FONTS)
{
    uitest::UiOptions options;
    options.startGui = false;
    options.fonts = fonts;
    return options;
}

// Replaces any existing file. The stream is a temporary, so it is flushed and closed before the
// function returns and the code under test sees the full contents. Zero bytes are written too, as
// the string's length counts.
void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(UIGui, StartsAndReports)
{
    uitest::UiEnvironment env(withoutGui());
    env.startGui();
    ASSERT_GE(env.consoleLines().size(), 3u) << env.consoleDump();
    EXPECT_EQ(env.consoleLines()[0].text, "=== Initializing GUI... ===");
    EXPECT_TRUE(env.hasConsoleLine(1, "Video driver: dummy (")) << env.consoleDump();
    EXPECT_TRUE(env.hasConsoleLine(1, "5 fonts loaded")) << env.consoleDump();
    EXPECT_EQ(ui_screen_bpp, 16);
    EXPECT_EQ(ui_screen.ptr(), env.screen().ptr());
    ASSERT_NE(ui_root.ptr(), nullptr);
    EXPECT_NE(ui_resource_directory.ptr(), nullptr);
    // At 16 bits red sits in the top five bits: 31 << 11 is 0xF800.
    EXPECT_EQ(standard_colors[4], 0xF800u) << "the palette is set up for the screen";
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(ui_font_heights[slot], uitest::synthetic_font_sizes[slot].height) << slot;
        EXPECT_EQ(ui_font_widths[slot], uitest::synthetic_font_sizes[slot].width) << slot;
    }
}

// Four fonts are the least that start-up accepts. Slots without a file share the font of slot 0,
// so code may use a slot up to UI_NUM_FONTS - 1 without a null check.
TEST(UIGui, FourFontsSufficeAndEmptySlotsTakeSlotZero)
{
    uitest::UiEnvironment env(withoutGui(4));
    env.startGui();
    EXPECT_TRUE(env.hasConsoleLine(1, "4 fonts loaded")) << env.consoleDump();
    for (int slot = 4; slot < UI_NUM_FONTS; ++slot) {
        EXPECT_NE(ui_fonts[slot].ptr(), nullptr) << slot;
        EXPECT_EQ(ui_font_heights[slot], ui_font_heights[0]) << slot;
        EXPECT_EQ(ui_font_widths[slot], ui_font_widths[0]) << slot;
        EXPECT_EQ(ui_fonts[slot]->getTextWidth("abc"), ui_fonts[0]->getTextWidth("abc"));
    }
}

TEST(UIGui, TooFewFonts)
{
    struct Case {
        const char* what;
        int fonts;
        const char* countLine;
    };
    const Case cases[] = {
        {"one font: no plural ending", 1, "1 font loaded"},
        {"three fonts", 3, "3 fonts loaded"},
        {"no font", 0, "0 fonts loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uitest::UiEnvironment env(withoutGui(c.fonts));
        // Calls initGui directly and catches the exception itself, as the message has to be
        // compared and not only the type.
        try {
            initGui(env.screen(), openDirectoryPath(env.resourceDir().c_str()));
            ADD_FAILURE() << "the start did not fail";
        } catch (GraphicsIOException& e) {
            EXPECT_STREQ(e.what(), "Too few fonts available, need at least 4");
        }
        // The count must reach the console before the exception is thrown, so the user sees how
        // many fonts were found.
        EXPECT_TRUE(env.hasConsoleLine(1, c.countLine)) << env.consoleDump();
    }
}

TEST(UIGui, BadFontsCountAsMissing)
{
    struct Case {
        const char* what;
        int damaged;        // font number replaced
        std::string bytes;  // its new contents (empty: a font of height 0)
        int loaded;
    };
    // Files are numbered from 1 and loading ends at the first bad one. A bad font 5 leaves four,
    // which is enough; a bad font 3 leaves two, although 4 and 5 are intact. The short file gives
    // its length of 8 because the literal contains zero bytes.
    const Case cases[] = {
        {"garbage instead of font 5", 5, "not a font at all", 4},
        {"a font file cut short", 5, std::string("FN\x01\x00\x10\x00\x00\x00", 8), 4},
        {"font 3 without height stops the loading", 3, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uitest::UiEnvironment env(withoutGui());
        std::string path = env.resourceDir() + "/font" + std::to_string(c.damaged) + ".fnt";
        if (c.bytes.empty()) {
            uitest::writeSyntheticFont(path, 8, 0);
        } else {
            writeBytes(path, c.bytes);
        }
        // Four is the limit: below it the start must throw, from it on the start must succeed
        // despite the damage.
        if (c.loaded >= 4) {
            env.startGui();
        } else {
            EXPECT_THROW(env.startGui(), GraphicsIOException);
        }
        EXPECT_TRUE(env.hasConsoleLine(1, std::to_string(c.loaded) + " font")) << env.consoleDump();
        for (int slot = 0; slot < UI_NUM_FONTS; ++slot) {
            // A failed start may leave slots empty, but a slot that is filled must have a usable
            // height.
            if (ui_fonts[slot].ptr() != nullptr) {
                EXPECT_GT(ui_font_heights[slot], 0) << "slot " << slot;
            }
        }
    }
}

TEST(UIGui, LoadingStopsAtTheTenthFont)
{
    uitest::UiEnvironment env(withoutGui());
    // Adds to the five fonts already there. Font n is n wide and 20 + n high, so a slot shows
    // which file it came from: slot 9 holds font 10, with 10 by 30.
    for (int n = 6; n <= 12; ++n) {
        uitest::writeSyntheticFont(env.resourceDir() + "/font" + std::to_string(n) + ".fnt", n, 20 + n);
    }
    env.startGui();
    EXPECT_TRUE(env.hasConsoleLine(1, "10 fonts loaded")) << env.consoleDump();
    EXPECT_EQ(ui_font_heights[9], 30);
    EXPECT_EQ(ui_font_widths[9], 10);
    // Font 11 exists on disk and is still refused, so the limit lies in the number and not in the
    // file. Valid numbers are 1 to 10.
    EXPECT_FALSE(loadFont(11));
    EXPECT_FALSE(loadFont(0));
    EXPECT_TRUE(loadFont(10));
}

TEST(UIGui, BadPicturesAndConfigurationAreSurvived)
{
    uitest::UiEnvironment env(withoutGui());
    // The explicit length keeps the zero bytes in the header; a plain C string would end at the
    // first one.
    writeBytes(env.resourceDir() + "/winblue.gfx", std::string("\x00\x08\x20\x00\x20\x00", 6) + "short");
    // Mixes a name that does not exist, a prefixed entry and binary junk, none of which may stop
    // the start.
    writeBytes(env.resourceDir() + "/qx-res.cfg",
               "missing.res\nwpvcr: nothere.dat\n" + std::string("\x01\xff\xfe\x00junk", 8) + "\n");
    env.startGui();
    EXPECT_TRUE(env.hasConsoleLine(1, "5 fonts loaded")) << env.consoleDump();
    EXPECT_TRUE(env.hasConsoleLine(3, "missing.res")) << env.consoleDump();
    UIWindow win("Survivor", 0, 2, 5);
    win.setExtent(GfxRect(0, 0, 200, 100), true);
    env.root().add(&win);
    EXPECT_EQ(uitest::colorAt(5, 10), 8) << "a damaged frame tile counts as missing";
    env.root().remove(&win);
}

TEST(UIGui, EveryDepth)
{
    for (int bpp : {8, 16, 32}) {
        SCOPED_TRACE(bpp);
        uitest::UiEnvironment env(bpp);
        EXPECT_EQ(ui_screen_bpp, bpp);
        if (bpp == 8) {
            // With 8 bits a pixel is itself a palette index, so colour 77 maps to 77. The other
            // depths store real colour values.
            EXPECT_EQ(standard_colors[77], 77u);
        }
        UIWindow win("Depth", 0, 2, 5);
        win.setExtent(GfxRect(10, 10, 200, 100), true);
        env.root().add(&win);
        // colorAt answers in palette numbers at each depth, so the expected values need no change.
        EXPECT_EQ(uitest::colorAt(100, 80), 2);
        EXPECT_EQ(uitest::colorAt(10, 10), 15);
        env.root().remove(&win);
    }
}

TEST(UIScreenshot, TakesTheFirstFreeNumber)
{
    uitest::UiEnvironment env;
    writeBytes(env.workDir() + "/file0001.bmp", "mine");
    writeBytes(env.workDir() + "/file0002.bmp", "mine too");
    saveScreenshot();
    EXPECT_TRUE(env.hasConsoleLine(1, "Screenshot saved as `file0003.bmp'.")) << env.consoleDump();
    // Loading the file back shows it is a complete BMP of the full screen, not just a file with
    // the right name.
    SDL_Surface* shot = SDL_LoadBMP((env.workDir() + "/file0003.bmp").c_str());
    ASSERT_NE(shot, nullptr) << SDL_GetError();
    EXPECT_EQ(shot->w, 640);
    EXPECT_EQ(shot->h, 480);
    SDL_FreeSurface(shot);
    EXPECT_EQ(fs::file_size(env.workDir() + "/file0001.bmp"), 4u) << "existing files stay untouched";
    saveScreenshot();
    EXPECT_TRUE(fs::exists(env.workDir() + "/file0004.bmp"));
    // Two files made here and two screenshots give 4. Anything left over from saving would raise
    // the count or show another extension.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(env.workDir())) {
        ++files;
        EXPECT_EQ(entry.path().extension(), ".bmp") << "no temporary file is left: " << entry.path();
    }
    EXPECT_EQ(files, 4);
}

TEST(UIScreenshot, GapsAreFilledAndDirectoriesCountAsTaken)
{
    uitest::UiEnvironment env;
    // Number 1 is taken by a directory and 3 by a file, so the first shot fills the gap at 2 and
    // the second must step over 3 to 4.
    fs::create_directory(env.workDir() + "/file0001.bmp");
    writeBytes(env.workDir() + "/file0003.bmp", "x");
    saveScreenshot();
    EXPECT_TRUE(fs::is_regular_file(env.workDir() + "/file0002.bmp"));
    saveScreenshot();
    EXPECT_TRUE(fs::is_regular_file(env.workDir() + "/file0004.bmp"));
}

TEST(UIScreenshot, NoFreeName)
{
    uitest::UiEnvironment env;
    // Uses up the whole range of four-digit names. Each stream is a temporary and closes at once,
    // so the loop does not run out of open files.
    for (int i = 1; i <= 9999; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/file%04d.bmp", i);
        std::ofstream(env.workDir() + name);
    }
    saveScreenshot();
    EXPECT_TRUE(env.hasConsoleLine(3, "Unable to find a free file name for screenshot")) << env.consoleDump();
    // The last name is still empty, so the search did not fall back on overwriting it.
    EXPECT_EQ(fs::file_size(env.workDir() + "/file9999.bmp"), 0u);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(env.workDir())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 9999) << "the temporary file is gone";
}

TEST(UIScreenshot, UnwritableDirectoryIsReported)
{
    uitest::UiEnvironment env;
    // A working directory that no longer exists refuses new files, whoever runs the test.
    fs::create_directory(env.workDir() + "/gone");
    // Must succeed, or the screenshot would be saved normally in the old directory and the checks
    // below would fail for the wrong reason.
    ASSERT_EQ(chdir((env.workDir() + "/gone").c_str()), 0);
    fs::remove(env.workDir() + "/gone");
    saveScreenshot();
    EXPECT_TRUE(env.hasConsoleLine(3, "Unable to save screenshot: ")) << env.consoleDump();
    EXPECT_FALSE(env.hasConsoleLine(1, "Screenshot saved")) << env.consoleDump();
}

}  // namespace
