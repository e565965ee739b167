// The damage and crew widget.
#include "client/vcr/vcrdamagewidget.h"

#include "game/vcrplayer.h"
#include "gfx/draw.h"
#include "gfx/palette.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "ui/frames.h"
#include "ui/gui.h"

// Paints a black sunken box with the damage and, for a ship, the crew, both read from the player
// at draw time. The widget keeps no copy of the numbers, so it needs a redraw to show a change,
// and the player must outlive it.
WVcrDamageWidget::WVcrDamageWidget(VcrPlayer& player, int side, bool planet)
    : UIFixedWidget(), m_player(player), m_side(side), m_planet(planet)
{
}

WVcrDamageWidget::~WVcrDamageWidget() = default;

void WVcrDamageWidget::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    drawSunkenFrame(can, e);
    // One pixel smaller in each direction, so the frame's right and bottom edges are not painted
    // over.
    drawSolidBar(can, makeRect(e.x, e.y, e.w - 1, e.h - 1), standard_colors[0]);

    GfxContext ctx;
    ctx.font = ui_fonts[1].ptr();
    ctx.color = int(standard_colors[15]);
    ctx.bgColor = GFX_NO_BACKGROUND;
    outText(can, ctx, e.x + 1, e.y + 1, formatText(translate("Damage: %d%%"), m_player.getDamage(m_side)));
    if (!m_planet) {
        outText(can, ctx, e.x + 1, e.y + 17, formatText(translate("Crew: %d"), m_player.getCrew(m_side)));
    }
    updateScreenRect(updateSurface, e);
}
