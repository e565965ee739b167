// The fighter display.
#include "client/vcr/vcrfighterdisplay.h"

#include "client/vcr/vcrstatuspanel.h"
#include "gfx/draw.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "ui/gui.h"

// Shows the number of fighter bays, fixed at construction, above the number of fighters, which
// setCount can change later. An unchanged count causes no redraw, so callers may report it as
// often as they like.
WVcrFighterDisplay::WVcrFighterDisplay(int bays, int fighters)
    : UIFixedWidget(), m_bays(bays), m_count(fighters)
{
}

WVcrFighterDisplay::~WVcrFighterDisplay() = default;

void WVcrFighterDisplay::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    drawStatusPanel(can, e);

    GfxContext ctx = statusTextContext();
    outText(can, ctx, e.x + 2, e.y + 2, formatText(translate("%d fighter bay%!1{s%}"), m_bays));
    outTextF(can, ctx, e.x + 2, e.y + ui_font_heights[2] + 4, e.w - 4,
             formatText(translate("Fighters: %d"), m_count));
    updateScreenRect(updateSurface, e);
}

void WVcrFighterDisplay::setCount(int count)
{
    if (count != m_count) {
        // Stored before the redraw, because draw formats the text from this field.
        m_count = count;
        redraw(true);
    }
}
