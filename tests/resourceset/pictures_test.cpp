// Tests of the pictures of velmor's resource set that the build draws, looked up the way velmor
// looks them up: through a resource manager on the resource folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "arch/posix/diskdir.h"
#include "gfx/pixmap.h"
#include "resmgr/manager.h"
#include "resmgr/resdirectory.h"

namespace {

const std::string RESOURCE_DIR = VELMOR_RESOURCE_DIR;
const int NO_KEY = -2;
const int TRANSPARENT = 255;

class ResourcePictures : public ::testing::Test {
   protected:
    void SetUp() override
    {
        m_manager.addProvider(new ResDirectory(openDirectoryPath(simple_string(RESOURCE_DIR.c_str()))));
    }
    ResManager m_manager;
};

struct PictureCase {
    ResId id;
    int width;
    int height;
    int key;
};

}  // namespace

TEST_F(ResourcePictures, EachLoadsWithItsSizeAndColourKey)
{
    const PictureCase cases[] = {
        {ResId("winblue"), 32, 32, NO_KEY},           {ResId("cb", 1), 22, 22, TRANSPARENT},
        {ResId("cb", 2), 22, 22, TRANSPARENT},        {ResId("radio", 1), 22, 22, TRANSPARENT},
        {ResId("radio", 2), 22, 22, TRANSPARENT},     {ResId("ship"), 105, 70, TRANSPARENT},
        {ResId("rship"), 120, 80, TRANSPARENT},       {ResId("vcr.ship"), 120, 80, TRANSPARENT},
        {ResId("vcr.planet"), 121, 121, TRANSPARENT}, {ResId("vcr.ftr"), 9, 7, TRANSPARENT},
        {ResId("vcr.torpedo"), 7, 3, TRANSPARENT},    {ResId("vcr.bg"), 640, 240, NO_KEY},
        {ResId("zorq.background"), 640, 480, NO_KEY}, {ResId("vcr.zorq"), 480, 180, NO_KEY},
        {ResId("velmor"), 320, 240, NO_KEY},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.id.toString().c_str());
        Ptr<GfxPixmap> p = m_manager.getPixmap(c.id);
        ASSERT_TRUE(p.ptr() != nullptr);
        EXPECT_EQ(p->getWidth(), c.width);
        EXPECT_EQ(p->getHeight(), c.height);
        EXPECT_EQ(p->getColorKey(), c.key);
        if (c.key == TRANSPARENT) {
            // A sprite: transparent around, something to see in the middle.
            EXPECT_EQ(p->getSurface()->format->BitsPerPixel, 8);
            EXPECT_EQ(int(p->getPixel(0, 0)), TRANSPARENT);
            EXPECT_NE(int(p->getPixel(c.width / 2, c.height / 2)), TRANSPARENT);
        }
    }
}

TEST_F(ResourcePictures, SpritesInTheStandardPaletteFaceRight)
{
    // The nose is the rightmost opaque pixel; the engines' glow sits at the left end.
    for (const char* name : {"vcr.ship", "rship", "vcr.ftr"}) {
        SCOPED_TRACE(name);
        Ptr<GfxPixmap> p = m_manager.getPixmap(ResId(name));
        ASSERT_TRUE(p.ptr() != nullptr);
        const int w = p->getWidth(), h = p->getHeight();
        int rightmostRow = -1;
        for (int x = w - 1; x >= 0 && rightmostRow < 0; --x) {
            for (int y = 0; y < h; ++y) {
                if (int(p->getPixel(x, y)) != TRANSPARENT) {
                    rightmostRow = y;
                    break;
                }
            }
        }
        EXPECT_NEAR(rightmostRow, h / 2, h / 4);
        // Orange to yellow (standard palette 40 to 63) at the left end: the exhaust.
        bool exhaust = false;
        for (int x = 0; x < w / 8 + 1; ++x) {
            for (int y = 0; y < h; ++y) {
                const int c = int(p->getPixel(x, y));
                exhaust = exhaust || (c >= 40 && c <= 63);
            }
        }
        EXPECT_TRUE(exhaust);
    }
}

TEST_F(ResourcePictures, NumberedNamesFallBackToOurs)
{
    struct Fallback {
        ResId numbered;
        ResId ours;
    };
    const Fallback cases[] = {
        {ResId("ship", 15), ResId("ship")},
        {ResId("vcr.ftr", 3), ResId("vcr.ftr")},
        {ResId("vcr.ftr", 3, 2), ResId("vcr.ftr")},
        {ResId("rship", 104), ResId("rship")},
    };
    for (const Fallback& c : cases) {
        SCOPED_TRACE(c.numbered.toString().c_str());
        Ptr<GfxPixmap> ours = m_manager.getPixmap(c.ours);
        ASSERT_TRUE(ours.ptr() != nullptr);
        for (int i = 0; i < 5; ++i) {
            // One alternative only, so every lookup gives the same picture.
            EXPECT_EQ(m_manager.getPixmap(c.numbered).ptr(), ours.ptr());
        }
    }
    // Left-facing ships are made by mirroring; none is shipped.
    EXPECT_TRUE(m_manager.getPixmap(ResId("lship", 5)).ptr() == nullptr);
}

TEST_F(ResourcePictures, VelmorIsTheHelpCardNotTheIcon)
{
    Ptr<GfxPixmap> card = m_manager.getPixmap(ResId("velmor"));
    ASSERT_TRUE(card.ptr() != nullptr);
    EXPECT_EQ(card->getWidth(), 320);
    EXPECT_EQ(card->getHeight(), 240);
    EXPECT_TRUE(std::filesystem::is_regular_file(RESOURCE_DIR + "/velmor.bmp")) << "the window icon";
}

TEST(ResourceSetFiles, OnlyUnnumberedNamesNoIndexNoConfiguration)
{
    // Numbered files would alternate at random with a user's numbered client pictures; an
    // index.txt would answer for every resource directory; a qx-res.cfg is the user's.
    const std::set<std::string> numbered = {"cb1.gfx",   "cb2.gfx",   "radio1.gfx", "radio2.gfx", "font1.fnt",
                                            "font2.fnt", "font3.fnt", "font4.fnt",  "font5.fnt"};
    const std::regex withNumber("[a-z._]*[0-9]+(_[0-9]+)?\\.[a-z]+");
    const std::regex lowerCase("[a-z0-9._-]+");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(RESOURCE_DIR)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(entry.path().string());
        EXPECT_TRUE(std::regex_match(name, lowerCase));
        EXPECT_NE(name, "index.txt");
        EXPECT_NE(name, "qx-res.cfg");
        EXPECT_NE(name.rfind("lship", 0), 0u);
        if (std::regex_match(name, withNumber)) {
            EXPECT_EQ(numbered.count(name), 1u);
        }
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << "no temporary file is left";
    }
}
