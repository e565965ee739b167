// Tests of the provider of the game client's ship pictures.
#include "resmgr/clientbitmaps.h"

#include <gtest/gtest.h>

#include "gfx/pixmap.h"
#include "resmgr/manager.h"
#include "tests/resmgr/res_helpers.h"
#include "tests/support/tempdir.h"

namespace {

using restest::deliveredWidth;

TEST(ResProviderClientBitmaps, ShipPicturesAreVplFiles)
{
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir.path() / "Client");
    // Each picture's width equals its ship number, so the delivered width tells which file was
    // used.
    restest::rawPicture(15).writeFile(dir.file("Client/VPL15.BMP"));
    restest::rawPicture(3).writeFile(dir.file("Client/vpl3.bmp"));
    // The directory was created as "Client" and the files differ in case too, so this path works
    // only if case is ignored.
    ResProviderClientBitmaps provider((dir.path().string() + "/client").c_str());

    EXPECT_EQ(deliveredWidth(provider, ResId("ship", 15)), 15);
    EXPECT_EQ(deliveredWidth(provider, ResId("ship", 3)), 3);
    // A width of 0 stands for no picture. A second number, no number or another name must all end
    // this way.
    EXPECT_EQ(deliveredWidth(provider, ResId("ship", 4)), 0);
    EXPECT_EQ(deliveredWidth(provider, ResId("ship", 15, 1)), 0);
    EXPECT_EQ(deliveredWidth(provider, ResId("ship")), 0);
    EXPECT_EQ(deliveredWidth(provider, ResId("base", 15)), 0);
}

TEST(ResProviderClientBitmaps, MissingDirectoryProvidesNothing)
{
    // A missing directory must not make the constructor throw; requests just find nothing.
    ResProviderClientBitmaps provider("/nonexistent/velmor/client");
    EXPECT_EQ(deliveredWidth(provider, ResId("ship", 1)), 0);
}

}  // namespace
