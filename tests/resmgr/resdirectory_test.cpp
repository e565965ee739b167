// Tests of the resource directory provider and its shared index.
#include "resmgr/resdirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "arch/posix/diskdir.h"
#include "gfx/font.h"
#include "gfx/pixmap.h"
#include "io/exceptions.h"
#include "resmgr/manager.h"
#include "sound/mixer.h"
#include "tests/resmgr/res_helpers.h"
#include "tests/support/tempdir.h"
#include "tools/writers/wavwriter.h"

namespace {

using restest::rawPicture;

// Sets up folders of real files, opens ResDirectory providers on them and checks which file
// answers for an id. An id is looked up in the index first and otherwise turned into a path, with
// dots as folders and a list of extensions to try. The index is one global table filled when a
// provider is constructed, so it is cleared before and after each test, and the order of
// construction matters within one. Pictures are recognized by their width, which differs from file
// to file within a test.
class ResDirectoryTest : public ::testing::Test {
   protected:
    void SetUp() override { res_directory_index.clear(); }
    void TearDown() override { res_directory_index.clear(); }

    // A folder of the scratch directory, created.
    std::string folder(const std::string& name)
    {
        std::filesystem::create_directories(m_dir.path() / name);
        return m_dir.file(name);
    }
    void writeText(const std::string& name, const std::string& text) { m_dir.writeText(name, text); }
    std::string file(const std::string& name) { return m_dir.file(name); }

    static Ptr<Directory> open(const std::string& path) { return openDirectoryPath(path.c_str()); }

    static int deliveredWidth(ResProvider& provider, ResId id)
    {
        // The manager is new and has no provider attached, so it holds only what this one call
        // delivered. Neither an older cache nor a parent id can answer instead, and nothing
        // delivered gives 0.
        ResManager manager;
        provider.loadPixmap(manager, id);
        Ptr<GfxPixmap> p = manager.getPixmap(id);
        return p.ptr() != nullptr ? p->getWidth() : 0;
    }

    testsupport::TempDir m_dir;
};

TEST_F(ResDirectoryTest, DottedNamesAreSubFoldersWhateverTheirCase)
{
    folder("res/VCR");
    rawPicture(3).writeFile(file("res/VCR/FTR3.BMP"));
    rawPicture(7).writeFile(file("res/Ship.Qy"));
    // This file is a decoy: the id "vcr.ftr3.2" means a file "2" in a folder "vcr/ftr3", not a
    // file name with a dot in it.
    rawPicture(32).writeFile(file("res/VCR/ftr3.2.png"));
    ResDirectory provider(open(file("res")));

    EXPECT_EQ(deliveredWidth(provider, ResId("vcr.ftr", 3)), 3);
    EXPECT_EQ(deliveredWidth(provider, ResId("ship")), 7);
    EXPECT_EQ(deliveredWidth(provider, ResId("vcr.ftr3.", 2)), 0) << "every dot is a folder";
    EXPECT_EQ(deliveredWidth(provider, ResId("vcr.ftr")), 0);
    // The provider answers for the exact id only; falling back from "ship1" to "ship" is left to
    // the manager.
    EXPECT_EQ(deliveredWidth(provider, ResId("ship", 1)), 0);
}

TEST_F(ResDirectoryTest, PictureExtensionsAreTriedInOrder)
{
    folder("res");
    const char* const order[] = {".qy", ".gfx", ".bmp", ".jpg", ".png"};
    // Each file holds a picture as wide as its place in the order; the loader goes by content.
    for (int i = 4; i >= 0; --i) {
        rawPicture(i + 1).writeFile(file(std::string("res/ship") + order[i]));
    }
    rawPicture(99).writeFile(file("res/ship.gif"));
    ResDirectory provider(open(file("res")));
    for (int i = 0; i < 5; ++i) {
        // Each round removes the file that has just answered, so the next extension takes over: at
        // i = 2 the .qy and .gfx files are gone and the .bmp file answers with width 3.
        EXPECT_EQ(deliveredWidth(provider, ResId("ship")), i + 1) << order[i];
        std::filesystem::remove(file(std::string("res/ship") + order[i]));
    }
    // The .gif file is still there, but its extension is not among those tried.
    EXPECT_EQ(deliveredWidth(provider, ResId("ship")), 0);
}

TEST_F(ResDirectoryTest, OneIndexIsSharedByEveryDirectory)
{
    folder("a");
    folder("b/pics");
    folder("b/Docs");
    writeText("a/index.txt",
              "; pictures of the extra set\n"
              "g.ship15 = pics\\cruiser.bmp ; the cruiser\n"
              "  # nothing here\n"
              "this line is broken\n"
              "g.ship16=first.bmp\r\n"
              "g.ship16 = second.bmp\n"
              "G.SHIP17 = upper.bmp\n"
              "g.ship18 = missing.bmp\n"
              "readme = docs\\README.TXT\n"
              "\n"
              "=\n");
    // The widths 97 to 99 mark files that must not be chosen; the others match the ship number.
    rawPicture(15).writeFile(file("b/pics/cruiser.bmp"));
    rawPicture(99).writeFile(file("b/first.bmp"));
    rawPicture(16).writeFile(file("b/second.bmp"));
    rawPicture(98).writeFile(file("b/upper.bmp"));
    rawPicture(17).writeFile(file("b/ship17.qy"));
    rawPicture(97).writeFile(file("b/ship18.qy"));
    writeText("b/Docs/ReadMe.txt", "hello");

    // The index is read by the constructor, so the watch has to start before the providers are
    // created.
    restest::ConsoleWatch watch;
    ResDirectory a(open(file("a")));
    ResDirectory b(open(file("b")));
    EXPECT_EQ(watch.lines(),
              std::vector<std::string>{"3:" + file("a/index.txt") + ":4: file format error -- line ignored"});

    // The entry read from a's index names a file relative to the directory asked.
    EXPECT_EQ(deliveredWidth(b, ResId("ship", 15)), 15);
    // The entry is found here too, but this directory has no "pics" folder for it to point to.
    EXPECT_EQ(deliveredWidth(a, ResId("ship", 15)), 0);
    EXPECT_EQ(deliveredWidth(b, ResId("ship", 16)), 16) << "a later line replaces an earlier one";
    // The upper-case key does not match the id, so the file ship17.qy is found by its extension
    // instead of upper.bmp.
    EXPECT_EQ(deliveredWidth(b, ResId("ship", 17)), 17) << "keys are case-sensitive";
    // Once an entry exists it decides alone: its file is missing, and ship18.qy is not tried in
    // its place.
    EXPECT_EQ(deliveredWidth(b, ResId("ship", 18)), 0) << "an entry is not searched by extension";

    Ptr<Stream> readme = b.openFile(ResId("readme"));
    ASSERT_NE(readme.ptr(), nullptr);
    char text[5];
    ASSERT_EQ(readme->read(text, 5), 5u);
    EXPECT_EQ(std::string(text, 5), "hello");
    // Only the index opens files.
    EXPECT_EQ(b.openFile(ResId("ship", 17)).ptr(), nullptr);
    EXPECT_EQ(a.openFile(ResId("readme")).ptr(), nullptr);

    // A later directory's index replaces entries of an earlier one.
    writeText("b/index.txt", "g.ship15 = second.bmp\n");
    // Constructing the provider is enough: it rewrites the shared entry, and the older provider
    // for the same folder then answers with second.bmp, whose width is 16.
    ResDirectory again(open(file("b")));
    EXPECT_EQ(deliveredWidth(b, ResId("ship", 15)), 16);
}

TEST_F(ResDirectoryTest, MissingDirectoryProvidesNothing)
{
    // Construction has to succeed without the folder; only the lookups come back empty.
    ResDirectory provider(open(file("nowhere")));
    EXPECT_EQ(deliveredWidth(provider, ResId("ship")), 0);
    EXPECT_EQ(provider.getFont(ResId("font", 1)).ptr(), nullptr);
    EXPECT_EQ(provider.openFile(ResId("x")).ptr(), nullptr);
}

TEST_F(ResDirectoryTest, FontsAreReadAndTheirErrorsPassOn)
{
    folder("res");
    // A file with one font: header at 12, type 0, height 9, 256 glyphs without bitmaps.
    testsupport::ByteWriter font;
    // The signature, the count, the offset and the last field take 2 + 2 + 4 + 4 = 12 bytes, so
    // the font begins right where the offset says.
    font.u8('F').u8('N').u16(1).u32(12).u32(0);
    font.u8(0).u8(0).u16(9).u16(0).fill(256 * 8);
    font.writeFile(file("res/font1.fnt"));
    writeText("res/font2.fnt", "not a font");
    ResDirectory provider(open(file("res")));

    Ptr<GfxFont> f = provider.getFont(ResId("font", 1));
    ASSERT_NE(f.ptr(), nullptr);
    EXPECT_EQ(f->getTextHeight("x"), 9);
    // A font file that exists but cannot be read throws, while a missing one gives null.
    EXPECT_THROW(provider.getFont(ResId("font", 2)), FileFormatException);
    EXPECT_EQ(provider.getFont(ResId("font", 3)).ptr(), nullptr);
}

TEST_F(ResDirectoryTest, SoundsThatCannotBeLoadedAreLeftOut)
{
    openAudio();
    if (!isSoundOpen()) {
        GTEST_SKIP() << "no audio output on this machine";
    }
    folder("res/vcr");
    WavWriter(11025, 2, 8).add({128, 128, 200, 50, 100, 150}).save(file("res/vcr/Boom.WAV").c_str());
    writeText("res/bad.wav", "RIFF but not really");
    // Sounds use the prefix "s." in the index where pictures use "g.", and the path is again
    // matched whatever its case.
    writeText("res/index.txt", "s.explosion = vcr\\boom.wav\n");
    ResDirectory provider(open(file("res")));

    ResManager manager;
    manager.attachProvider(&provider);
    EXPECT_NE(manager.getSound(ResId("vcr.boom")).sample, nullptr);
    EXPECT_NE(manager.getSound(ResId("explosion")).sample, nullptr);
    restest::ConsoleWatch watch;
    EXPECT_EQ(manager.getSound(ResId("bad")).sample, nullptr);
    EXPECT_EQ(manager.getSound(ResId("missing")).sample, nullptr);
    // Neither the unreadable file nor the missing one leaves a line on the console; both simply
    // count as no sound.
    EXPECT_TRUE(watch.lines().empty());
    // Animations are not kept in directories.
    EXPECT_EQ(manager.getAnimation(ResId("vcr.boom")).ptr(), nullptr);
    manager.detachProvider(&provider);
    // The output is global, so it is closed again for the tests that follow.
    closeAudio();
}

}  // namespace
