// Raised and sunken frames, and tiling.
#include "ui/frames.h"

#include "gfx/draw.h"
#include "gfx/palette.h"

namespace {

// Draws one-pixel frames from two colours, and fills a rectangle by tiling or with a plain colour.
// The raised and sunken frames share drawFrame and differ just in which colour is passed as light.
void drawFrame(GfxCanvas& can, const GfxRect& rect, uint32_t light, uint32_t dark)
{
    if (rect.isEmpty()) {
        return;
    }
    int x = rect.x;
    int y = rect.y;
    int r = x + rect.w - 1;
    int b = y + rect.h - 1;
    can.drawHLine(x, y, r, light, 0xFF, 255);
    can.drawVLine(x, y + 1, b, light, 0xFF, 255);
    // The dark lines come second and take in the top right and bottom left corners.
    can.drawHLine(x, b, r, dark, 0xFF, 255);
    can.drawVLine(r, y, b + 1, dark, 0xFF, 255);
}

}  // namespace

void drawRaisedFrame(GfxCanvas& can, const GfxRect& rect)
{
    drawFrame(can, rect, standard_colors[15], standard_colors[0]);
}

void drawSunkenFrame(GfxCanvas& can, const GfxRect& rect)
{
    drawFrame(can, rect, standard_colors[0], standard_colors[15]);
}

void tileOrFill(GfxCanvas& can, const GfxRect& rect, GfxPixmap* pixmap, int color, int shift)
{
    if (pixmap != nullptr) {
        pixmap->tile(can, rect, shift);
    } else {
        // The mask keeps the colour index within 0 to 255.
        drawSolidBar(can, rect, standard_colors[color & 0xFF]);
    }
}
