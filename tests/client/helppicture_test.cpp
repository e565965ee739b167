// The help picture: the picture "velmor" on the whole screen, spanned by two edges from the
// fixed corner (320, 240) that the arrow keys move.
#include "client/helppicture.h"

#include <gtest/gtest.h>

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "gfx/pixmap.h"
#include "tests/support/uiharness.h"
#include "tools/writers/picturewriter.h"
#include "ui/event.h"
#include "ui/eventqueue.h"

namespace {

constexpr int KEY_TAB = 9;
constexpr int KEY_ESC = 27;
constexpr int KEY_LEFT = 276;
constexpr int KEY_UP = 273;
// The picture's one colour.
constexpr int INK = 100;

// The environment with a "velmor" picture of one colour, 10 x 10 pixels.
uitest::UiOptions withoutGui()
{
    uitest::UiOptions o;
    o.startGui = false;
    return o;
}

class HelpPictureTest : public testing::Test {
   protected:
    HelpPictureTest() : env(withoutGui())
    {
        GfxPixmap pix(10, 10, 8, 0, 0, 0, 0);
        drawSolidBar(pix, GfxRect(0, 0, 10, 10), INK);
        PictureWriter(PictureWriter::fmt_Raw8).save((env.resourceDir() + "/velmor.gfx").c_str(), pix);
        env.startGui();
    }

    static int ink() { return uitest::colorIndexOf(standard_colors[INK]); }

    // Whether each point shows the picture (true) or the grey background (false).
    static void expectPicture(const std::vector<std::pair<GfxPoint, bool> >& points)
    {
        for (const auto& [p, inside] : points) {
            EXPECT_EQ(uitest::colorAt(p.x, p.y), inside ? ink() : 2) << "at (" << p.x << ", " << p.y << ")";
        }
    }

    // The start: a 50 x 50 square with its corner at (320, 240). The blit truncates source
    // positions towards zero, so the first source row and column reach a little further out:
    // the points keep clear of the edges.
    static void expectSquare()
    {
        expectPicture({{{322, 242}, true},
                       {{367, 287}, true},
                       {{312, 250}, false},
                       {{376, 250}, false},
                       {{330, 296}, false},
                       {{300, 285}, false},
                       {{0, 0}, false},
                       {{639, 479}, false}});
    }

    uitest::UiEnvironment env;
};

TEST_F(HelpPictureTest, TabThenLeftShearsTheSecondEdge)
{
    uitest::UiScript script(env);
    script.check([](UIWidget*) { expectSquare(); })
        .key(KEY_TAB)
        .key(KEY_LEFT)
        .key(KEY_LEFT)
        .key(KEY_LEFT)
        // b = (-30, 50): the lower edge runs from (290, 290) to (340, 290).
        .check([](UIWidget*) {
            expectPicture({{{300, 285}, true},
                           {{335, 245}, true},
                           {{338, 287}, true},
                           {{365, 285}, false},
                           {{322, 287}, true},
                           {{312, 242}, false}});
        })
        .key(KEY_ESC);
    script.run([] { showHelpPicture(); });
    // The screen belongs to the root again.
    EXPECT_NE(uitest::colorAt(330, 250), ink());
    EXPECT_EQ(uitest::colorAt(330, 250), 0);
}

TEST_F(HelpPictureTest, EveryCallStartsFromTheSquare)
{
    uitest::UiScript script(env);
    // a = (50, -20): the first edge tilted upwards; other keys change nothing.
    script.key(KEY_UP)
        .key(KEY_UP)
        .key('x')
        .key(KEY_ESC)
        .check([](UIWidget*) { expectSquare(); })
        .key(KEY_ESC);
    script.run([] {
        showHelpPicture();
        showHelpPicture();
    });
}

TEST_F(HelpPictureTest, CloseRequestLeavesAndIsPassedOn)
{
    uitest::UiScript script(env);
    script.tick().close();
    script.run([] { showHelpPicture(); });
    ASSERT_TRUE(hasPendingEvents());
    UIEvent next;
    getEvent(next, true);
    EXPECT_EQ(next.type, ev_Key);
    EXPECT_EQ(next.code, key_Close);
}

TEST(HelpPicture, MissingPictureWarnsAndReturns)
{
    uitest::UiEnvironment env;
    uitest::UiScript script(env);
    script.run([] { showHelpPicture(); });
    EXPECT_TRUE(env.hasConsoleLine(2, "velmor")) << env.consoleDump();
}

}  // namespace
