// The corner labels of the arena.
#include "client/vcr/vcrcornertext.h"

#include "gfx/palette.h"
#include "ui/gui.h"

namespace {

// Measures and draws the arena's corner labels in one shared font, so a sprite can size its box to
// fit the text drawn later. The text is anchored at the box's right edge and painted without a
// background.
const int FONT = 3;

}  // namespace

int cornerTextWidth(const char* text)
{
    GfxFont* f = ui_fonts[FONT].ptr();
    return f != nullptr ? f->getTextWidth(simple_string(text)) : 0;
}

int cornerTextHeight()
{
    GfxFont* f = ui_fonts[FONT].ptr();
    return f != nullptr ? f->getTextHeight(simple_string()) : 0;
}

void drawCornerText(GfxCanvas& canvas, const GfxRect& box, const simple_string& text)
{
    GfxContext ctx;
    ctx.font = ui_fonts[FONT].ptr();
    ctx.color = int(standard_colors[15]);
    ctx.bgColor = GFX_NO_BACKGROUND;
    ctx.textAlignX = 2;
    outText(canvas, ctx, box.getRight(), box.y, text);
}
