// A line of the starbase torpedo dialog.
#include "client/sim/simplanettorpline.h"

#include <algorithm>

#include "client/sim/simtext.h"
#include "gfx/canvas.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "ormund/format.h"
#include "ui/gui.h"
#include "ui/skin.h"

namespace {

// Shows a number selector as one line of text, with a name on the left and the count on the right.
// The line keeps no data of its own: the selector's id is the torpedo type and its value is the
// count, which the dialog reads back after OK.
constexpr int MAX_STORED_TORPEDOES = 10000;

}  // namespace

WSimPlanetTorpLine::WSimPlanetTorpLine(int type, int count)
    : UIDecimalSelector(type, 0, MAX_STORED_TORPEDOES, 10)
{
    setValue(count);
}

void WSimPlanetTorpLine::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    GfxFont* font = ui_fonts[1].ptr();
    const GfxRect& e = getExtent();
    if (font != nullptr) {
        const uint8_t* scheme = hasState(st_Focused) ? ui_current_focused_scheme : ui_default_scheme;
        GfxContext ctx;
        ctx.font = font;
        ctx.color = int(standard_colors[scheme[0]]);
        ctx.bgColor = int(standard_colors[scheme[10]]);
        ctx.textAlignX = 0;
        ctx.textAlignY = 0;

        const simple_string right = formatText("%d ", getValue());
        const simple_string left = " " + getLauncherName(getType());
        // The count takes its width first and the name gets the rest. The cap at the line's width
        // keeps that rest from becoming negative in a very narrow line.
        const int rightWidth = std::min<int>(font->getTextWidth(right), e.w);
        outTextF(can, ctx, e.x, e.y, e.w - rightWidth, left);
        outTextF(can, ctx, e.x + e.w - rightWidth, e.y, rightWidth, right);
    }
    updateScreenRect(updateSurface, e);
}

void WSimPlanetTorpLine::getLayoutInfo(UIWidgetInfo& info)
{
    GfxFont* font = ui_fonts[1].ptr();
    // Five digits suffice because the limit is 10000. The two spaces stand for the one that draw
    // puts before the name and the one after the count.
    const int width = font != nullptr ? font->getTextWidth(getLauncherName(getType()) + "  99999") : 0;
    info.flags = UIWidgetInfo::wi_GrowHoriz;
    info.minWidth = info.prefWidth = width;
    info.minHeight = info.prefHeight = ui_font_heights[1];
}
