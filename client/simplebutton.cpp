// The main screen's flat text buttons.
#include "client/simplebutton.h"

#include "gfx/context.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "ui/gui.h"

namespace {

// Implements a frameless button that is painted as a single line of text. Drawing and layout take
// their font from the same index, so the size asked for matches the text painted. The selected
// state picks the text colour at each draw.
const int BUTTON_FONT = 2;

}  // namespace

VelmorSimpleButton::VelmorSimpleButton(int id, const simple_string& text, int key)
    : UIAbstractButton(id, text, key, bm_Signal)
{
}

void VelmorSimpleButton::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    GfxContext ctx;
    ctx.font = ui_fonts[BUTTON_FONT].ptr();
    ctx.color = int(standard_colors[hasState(st_Selected) ? 30 : 28]);
    ctx.bgColor = int(standard_colors[0]);
    outTextF(can, ctx, e.x, e.y, e.w, getText());
    updateScreenRect(updateSurface, e);
}

void VelmorSimpleButton::getLayoutInfo(UIWidgetInfo& info)
{
    GfxFont* font = ui_fonts[BUTTON_FONT].ptr();
    info.flags = 0;
    // Without a loaded font the button asks for width 0 instead of measuring through a null
    // pointer.
    info.minWidth = info.prefWidth = font != nullptr ? font->getTextWidth(getText()) : 0;
    info.minHeight = info.prefHeight = ui_font_heights[BUTTON_FONT];
}
