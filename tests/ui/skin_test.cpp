// Skins and colour schemes.
#include <gtest/gtest.h>

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "tests/support/uiharness.h"
#include "ui/defaultskin.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "ui/window.h"

namespace {

// Draws "Label" in colour role 0 through its skin, in a field as wide as itself.
struct Label : UIWidget {
    // The skin is asked for at each draw, so the same code takes its colours from wherever the
    // widget is at that time.
    void draw(GfxCanvas& can, SDL_Surface*) override
    {
        getSkin()->setColor(0);
        getSkin()->drawTextF(can, 0, getExtent().x, getExtent().y, getExtent().w, "Label");
    }
};

TEST(UISkin, WidgetsDrawWithTheSchemeOfWhereTheyAre)
{
    uitest::UiEnvironment env;
    UIWindow win("Simulator", 0, 1, 5);
    Label inWindow, onRoot;
    win.setExtent(GfxRect(0, 0, 300, 200), true);
    win.addAt(GfxRect(20, 40, 100, 16), &inWindow);
    onRoot.setExtent(GfxRect(400, 300, 100, 16), true);
    env.root().add(&win);
    env.root().add(&onRoot);

    // Two labels and one text from the window, whose title is the only other string.
    ASSERT_EQ(env.textLog().entries().size(), 3u) << env.textLog().dump();
    const std::vector<uitest::DrawnText> inside = env.textLog().findIn(inWindow.getExtent());
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].color, 2) << "role 0 of the window scheme";
    const std::vector<uitest::DrawnText> outside = env.textLog().findIn(onRoot.getExtent());
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(outside[0].color, 0) << "role 0 of the default scheme";
    EXPECT_EQ(onRoot.getSkin(), UIDefaultSkin::getInstance());

    // Opaque fields: the rest of the field in the skin's background.
    EXPECT_EQ(uitest::colorAt(20 + 5 * 8 + 10, 45), 1) << "style 1 backgrounds are colour 1";
    EXPECT_EQ(uitest::colorAt(400 + 5 * 8 + 10, 305), 2) << "the default skin's background is colour 2";
    env.root().remove(&onRoot);
    env.root().remove(&win);
}

// Draws a label over a known colour with an opaque flag of false and checks that the pixels beside
// the text survive.
TEST(UISkin, TransparentSkinLeavesTheBackground)
{
    uitest::UiEnvironment env;
    UIWindow win("Window", 0, 2, 5);
    Label label;
    win.setExtent(GfxRect(0, 0, 300, 200), true);
    win.addAt(GfxRect(20, 40, 100, 16), &label);
    win.getWindowSkin().setOpaque(false);
    env.screen()->lock();
    drawSolidBar(*env.screen(), GfxRect(0, 0, 640, 480), standard_colors[9]);
    env.screen()->unlock();
    env.root().add(&win);
    // Set again right before the direct draw, because reset() turns a skin opaque again.
    win.getWindowSkin().setOpaque(false);
    env.screen()->lock();
    // Adding the window has painted over the first bar, so the label's field gets colour 9 once
    // more. The label is then drawn directly, without the root, which is why the screen is locked
    // here.
    drawSolidBar(*env.screen(), GfxRect(20, 40, 100, 16), standard_colors[9]);
    label.draw(*env.screen(), nullptr);
    env.screen()->unlock();
    EXPECT_EQ(uitest::colorAt(20 + 5 * 8 + 10, 45), 9);
    env.root().remove(&win);
}

// The default skin is one shared instance, so drawing state left in it would reach its next user.
// Every field is set to an unusual value first, so that a field reset() misses shows up.
TEST(UISkin, ResetKeepsColourAndFont)
{
    uitest::UiEnvironment env;
    UISkin& skin = *UIDefaultSkin::getInstance();
    skin.setColor(3);
    skin.context.font = ui_fonts[1].ptr();
    skin.context.textAlignX = 2;
    skin.context.textAlignY = 1;
    skin.context.lineThickness = 4;
    skin.context.linePattern = 0x0F;
    skin.context.fillPattern[3] = 0;
    skin.context.alpha = 10;
    skin.setOpaque(false);
    skin.reset();
    // Role 3 of the default scheme is colour 4, and reset() leaves it selected.
    EXPECT_EQ(skin.context.color, int(standard_colors[4]));
    EXPECT_EQ(skin.context.font, ui_fonts[1].ptr());
    EXPECT_EQ(skin.context.textAlignX, 0);
    EXPECT_EQ(skin.context.textAlignY, 0);
    EXPECT_EQ(skin.context.lineThickness, 1);
    EXPECT_EQ(skin.context.linePattern, 0xFF);
    EXPECT_EQ(skin.context.fillPattern[3], 0xFF);
    EXPECT_EQ(skin.context.alpha, 255);
    EXPECT_TRUE(skin.isOpaque());
}

TEST(UISkin, SchemesHoldTheirColours)
{
    // One row per scheme, in the order of the schemes array below, and one column per role. The
    // last column agrees with the background colours checked at the end: 1 for the window scheme,
    // 2 for the default one.
    const uint8_t expected[4][UI_NUM_COLOR_ROLES] = {
        {0, 5, 114, 4, 15, 0, 7, 8, 1, 0, 2},
        {2, 3, 9, 4, 15, 15, 9, 7, 20, 15, 1},
        {15, 3, 150, 4, 15, 15, 2, 7, 1, 15, 0},
        {15, 3, 9, 4, 15, 15, 2, 7, 1, 15, 2},
    };
    const uint8_t* schemes[4] = {ui_default_scheme, ui_window_scheme, ui_current_focused_scheme,
                                 ui_current_unfocused_scheme};
    for (int s = 0; s < 4; ++s) {
        for (int role = 0; role < UI_NUM_COLOR_ROLES; ++role) {
            EXPECT_EQ(schemes[s][role], expected[s][role]) << "scheme " << s << " role " << role;
        }
    }
    // No environment is needed: a window has its skin from construction on. The scheme depends on
    // the style, the third argument.
    UIWindow style1("a", 0, 1, 5), style2("b", 0, 2, 5);
    EXPECT_EQ(style1.getWindowSkin().getColorScheme(), ui_window_scheme);
    EXPECT_EQ(style2.getWindowSkin().getColorScheme(), ui_default_scheme);
    EXPECT_EQ(style1.getWindowSkin().getBackgroundColor(), 1);
    EXPECT_EQ(style2.getWindowSkin().getBackgroundColor(), 2);
    EXPECT_TRUE(style1.getWindowSkin().isOpaque());
}

}  // namespace
