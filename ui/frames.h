// The frames every widget draws with, and tiling with a fallback colour.
#pragma once

#include "gfx/canvas.h"
#include "gfx/pixmap.h"
#include "gfx/rect.h"

// A one-pixel frame lit from the top left: white top and left edge, black bottom and right.
void drawRaisedFrame(GfxCanvas& can, const GfxRect& rect);
// The same with black and white exchanged.
void drawSunkenFrame(GfxCanvas& can, const GfxRect& rect);
// Tiles the rectangle with the picture (every second row of copies moved left by shift), or
// fills it with standard colour `color` when there is no picture.
void tileOrFill(GfxCanvas& can, const GfxRect& rect, GfxPixmap* pixmap, int color, int shift);
