// The box behind the Zorq overlays, and their fonts.
#include "zorq/view/infobox.h"

#include "gfx/context.h"
#include "gfx/palette.h"
#include "ui/gui.h"

// Frames the box with four bars and four single pixels that meet without overlapping, because a
// pixel blended twice at alpha 191 would stand out from the rest of the border.
void drawInfoBox(GfxCanvas& canvas, const GfxRect& rect)
{
    const int x = rect.x, y = rect.y, w = rect.w, h = rect.h;
    // Under 4 pixels the two-pixel borders would overlap and the inside would get a negative size;
    // at exactly 4 it is empty.
    if (w < 4 || h < 4) {
        return;
    }
    const bool lowColor = ui_screen_bpp <= 8;
    const uint8_t a = lowColor ? 255 : 191;
    const uint32_t border = standard_colors[69];

    canvas.drawBar(GfxRect(x + 1, y, w - 2, 2), border, GFX_NO_BACKGROUND, FILL_SOLID, a);
    canvas.drawBar(GfxRect(x + 1, y + h - 2, w - 2, 2), border, GFX_NO_BACKGROUND, FILL_SOLID, a);
    canvas.drawBar(GfxRect(x, y + 2, 2, h - 4), border, GFX_NO_BACKGROUND, FILL_SOLID, a);
    canvas.drawBar(GfxRect(x + w - 2, y + 2, 2, h - 4), border, GFX_NO_BACKGROUND, FILL_SOLID, a);
    // These fill the gaps between the bars, leaving one pixel undrawn per corner: (0, 0), (9, 0),
    // (0, 9) and (9, 9) for a 10 x 10 box at the origin.
    canvas.drawPixel(x, y + 1, border, a);
    canvas.drawPixel(x + w - 1, y + 1, border, a);
    canvas.drawPixel(x, y + h - 2, border, a);
    canvas.drawPixel(x + w - 1, y + h - 2, border, a);

    const GfxRect inside(x + 2, y + 2, w - 4, h - 4);
    if (lowColor) {
        canvas.drawBar(inside, standard_colors[67], GFX_NO_BACKGROUND, FILL_GRAY50, 255);
    } else {
        canvas.drawBar(inside, standard_colors[67], GFX_NO_BACKGROUND, FILL_SOLID, 128);
    }
}

GfxFont* getOverlayFont(int slot)
{
    // An index outside the table is treated like an empty slot, so -1 also yields slot 0.
    GfxFont* f = (slot >= 0 && slot < UI_NUM_FONTS) ? ui_fonts[slot].ptr() : nullptr;
    return f != nullptr ? f : ui_fonts[0].ptr();
}

int getOverlayFontHeight(int slot)
{
    // Must make the same choice as getOverlayFont, or the height would belong to another font than
    // the one drawn.
    if (slot >= 0 && slot < UI_NUM_FONTS && ui_fonts[slot].ptr() != nullptr) {
        return ui_font_heights[slot];
    }
    return ui_fonts[0].ptr() != nullptr ? ui_font_heights[0] : 0;
}

int getOverlayTextWidth(int slot, const simple_string& text)
{
    GfxFont* f = getOverlayFont(slot);
    return f != nullptr ? f->getTextWidth(text) : 0;
}
