// Tests of the provider of the game client's battle pictures.
#include "resmgr/clientvcr.h"

#include <gtest/gtest.h>

#include <string>

#include "gfx/pixmap.h"
#include "io/exceptions.h"
#include "resmgr/manager.h"
#include "tests/resmgr/res_helpers.h"
#include "tests/support/tempdir.h"

namespace {

using restest::delivered;
using testsupport::ByteWriter;

// A raw 8-bit picture whose first pixel differs from the others.
ByteWriter keyedPicture(int width, int height, uint8_t first, uint8_t rest)
{
    ByteWriter w;
    w.u8(0).u8(8).u16(width).u16(height).u8(first).fill(size_t(width) * height - 1, rest);
    return w;
}

// rship 1: stored 5, size 100, a 2 x 47 picture at offsets 4 to 103 (over the unused positions
// 2 to 26, whose sizes are 0). rship 100: stored 0, size 10. rship 101: stored 5, size 0.
// rship 102: a picture that would end past the end of the file. lship 1: a 3 x 2 picture at
// offset 2000, the last thing in the file.
ByteWriter battleFile()
{
    ByteWriter w;
    w.u32(5).append(keyedPicture(2, 47, 3, 4));
    w.fill(1000 - w.size());
    w.u32(2001);
    w.fill(1649 - w.size());
    w.u16(12);
    w.fill(2000 - w.size());
    w.append(keyedPicture(3, 2, 9, 1));
    w.patchU16(649, 100);
    w.patchU32(4 * 99, 0);
    w.patchU16(649 + 2 * 99, 10);
    w.patchU32(4 * 100, 5);
    w.patchU16(649 + 2 * 100, 0);
    w.patchU32(4 * 101, 2001);
    w.patchU16(649 + 2 * 101, 13);
    return w;
}

TEST(ResProviderClientVcr, PicturesLieOneBeforeTheirStoredPositionAndEndWithinTheFile)
{
    testsupport::TempDir dir;
    battleFile().writeFile(dir.file("wpvcr.dat"));
    ResProviderClientVcr provider(dir.file("wpvcr.dat").c_str());
    EXPECT_EQ(provider.getStoredPosition(0, 1), 5u);
    EXPECT_EQ(provider.getSize(0, 1), 100u);

    Ptr<GfxPixmap> right = delivered(provider, ResId("rship", 1));
    ASSERT_NE(right.ptr(), nullptr);
    EXPECT_EQ(right->getWidth(), 2);
    EXPECT_EQ(right->getHeight(), 47);
    EXPECT_EQ(right->getColorKey(), 3) << "the first pixel is transparent";

    Ptr<GfxPixmap> left = delivered(provider, ResId("lship", 1));
    ASSERT_NE(left.ptr(), nullptr);
    EXPECT_EQ(left->getWidth(), 3);
    EXPECT_EQ(left->getColorKey(), 9);

    struct Case {
        ResId id;
        const char* why;
    };
    const Case missing[] = {
        {ResId("rship", 100), "stored position 0"},
        {ResId("rship", 101), "size 0"},
        {ResId("rship", 102), "ends past the end of the file"},
        {ResId("rship", 2), "nothing stored"},
        {ResId("lship", 161), "number too large"},
        {ResId("rship", 0, 1), "two numbers"},
        {ResId("rship", -1), "negative number"},
        {ResId("rship"), "no number"},
        {ResId("ship", 1), "other name"},
    };
    for (const Case& c : missing) {
        EXPECT_EQ(delivered(provider, c.id).ptr(), nullptr) << c.id.toString() << ": " << c.why;
    }
}

TEST(ResProviderClientVcr, ShortFileIsInvalid)
{
    testsupport::TempDir dir;
    const std::string name = dir.file("WPVCR.DAT");
    for (size_t size : {0, 640, 1968}) {
        restest::battlePictureFile(size).writeFile(name);
        try {
            ResProviderClientVcr provider(name.c_str());
            ADD_FAILURE() << size << " bytes accepted";
        } catch (FileFormatException& e) {
            EXPECT_EQ(std::string(e.what()), "File `" + name + "' is invalid") << size;
        }
    }
    restest::battlePictureFile(1969).writeFile(name);
    EXPECT_NO_THROW(ResProviderClientVcr(dir.file("wpvcr.dat").c_str())) << "the name's case need not match";
    EXPECT_THROW(ResProviderClientVcr(dir.file("missing.dat").c_str()), FileOpenException);
}

TEST(ResProviderClientVcr, DamagedPictureIsLoggedAndMissing)
{
    testsupport::TempDir dir;
    ByteWriter w = restest::battlePictureFile(2000);
    // A 10 x 10 picture cut off after its header.
    w.u8(0).u8(8).u16(10).u16(10).fill(4, 1);
    restest::setBattlePicture(w, 1, 7, 2001, 10);
    w.writeFile(dir.file("wpvcr.dat"));

    ResManager manager;
    manager.addProvider(new ResProviderClientVcr(dir.file("wpvcr.dat").c_str()));
    restest::ConsoleWatch watch;
    EXPECT_EQ(manager.getPixmap(ResId("lship", 7)).ptr(), nullptr);
    ASSERT_EQ(watch.lines().size(), 1u);
    EXPECT_EQ(watch.lines()[0].rfind("2:lship7: ", 0), 0u) << watch.lines()[0];
}

}  // namespace
