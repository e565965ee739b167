// The shield bar widget.
#include "client/vcr/vcrshieldwidget.h"

#include <algorithm>

#include "game/vcrplayer.h"
#include "gfx/draw.h"
#include "gfx/palette.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "ui/frames.h"
#include "ui/gui.h"

// Paints one side's shield as a horizontal bar with the percentage on top. The value is read from
// the player at each draw and not kept here, so a change shows only after a redraw.
WVcrShieldWidget::WVcrShieldWidget(VcrPlayer& player, int side)
    : UIFixedWidget(), m_player(player), m_side(side)
{
}

WVcrShieldWidget::~WVcrShieldWidget() = default;

void WVcrShieldWidget::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    const int x = e.x, y = e.y, w = e.w, h = e.h;
    // Anything outside 0..100 would make a negative bar or one beyond the frame.
    const int s = std::clamp(m_player.getShield(m_side), 0, 100);
    // The colour index rises by one for each 6 percent, from 80 to 95. At 100 percent the sum
    // would be 96, hence the limit.
    const int barColor = std::min(s / 6 + 80, 95);
    const int iw = w - 3;
    // In a widget 107 pixels wide iw is 104, so 50 percent fills 52 pixels and the black bar
    // covers the other 52.
    const int b = s * iw / 100;
    drawSolidBar(can, makeRect(x + 1, y + 1, b, h - 3), standard_colors[barColor]);
    drawSolidBar(can, makeRect(x + 1 + b, y + 1, iw - b, h - 3), standard_colors[0]);

    GfxContext ctx;
    ctx.font = ui_fonts[1].ptr();
    ctx.color = int(standard_colors[s > 50 ? 15 : s > 0 ? 2 : 1]);
    ctx.bgColor = GFX_NO_BACKGROUND;
    ctx.textAlignX = 1;
    ctx.textAlignY = 1;
    outText(can, ctx, x + w / 2, y + h / 2, formatText(translate("Shields: %d%%"), s));

    GfxContext frame;
    frame.color = int(standard_colors[0]);
    drawRectangle(can, frame, makeRect(x, y, w - 1, h - 1));
    drawSunkenFrame(can, e);
    updateScreenRect(updateSurface, e);
}
