// The planet line of the simulator screen.
#include "client/sim/simplanetbutton.h"

#include "client/sim/simtext.h"
#include "game/simstate.h"
#include "gfx/canvas.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "io/translate.h"
#include "ui/frames.h"
#include "ui/gui.h"

// Draws the setup's planet as one framed line that is also a button, with a substitute text in
// another colour while there is no planet. Both setup signals lead to onChange, which only asks
// for a redraw; draw then reads the setup afresh, so no planet data is kept here that could go
// stale.
WSimPlanetButton::WSimPlanetButton(GSimState& state)
    : UIAbstractButton(0, simple_string(), 0, bm_Signal), m_state(&state)
{
    m_planetChange = state.sig_planetChange.add(this, &WSimPlanetButton::onChange);
    m_structureChange = state.sig_structureChange.add(this, &WSimPlanetButton::onChange);
}

WSimPlanetButton::~WSimPlanetButton() = default;

void WSimPlanetButton::onChange()
{
    requestRedraw();
}

simple_string WSimPlanetButton::getLineText() const
{
    return m_state->hasPlanet() ? formatPlanetLine(*m_state)
                                : simple_string(translate("(no planet or base)"));
}

void WSimPlanetButton::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    drawSunkenFrame(can, e);
    // One pixel smaller on each side, so that the bar does not paint over the frame.
    drawSolidBar(can, makeRect(e.x + 1, e.y + 1, e.w - 2, e.h - 2), standard_colors[2]);
    GfxContext ctx;
    ctx.font = ui_fonts[1].ptr();
    ctx.textAlignX = 0;
    ctx.textAlignY = 0;
    ctx.bgColor = GFX_NO_BACKGROUND;
    ctx.color = int(standard_colors[m_state->hasPlanet() ? 0 : 1]);
    // Without a font only the text is left out; the frame is still drawn and the screen updated.
    if (ctx.font != nullptr) {
        outTextF(can, ctx, e.x + 5, e.y + 4, e.w - 10, getLineText());
    }
    updateScreenRect(updateSurface, e);
}

void WSimPlanetButton::getLayoutInfo(UIWidgetInfo& info)
{
    info.flags = UIWidgetInfo::wi_GrowHoriz;
    info.minWidth = 10 * ui_font_widths[1];
    info.prefWidth = 20 * ui_font_widths[1];
    info.minHeight = info.prefHeight = ui_font_heights[1] + 10;
}
