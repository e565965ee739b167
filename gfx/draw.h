// Drawing with a pen: lines, rectangles, bars and circles, all through the canvas operations.
#pragma once

#include <cstdint>

#include "gfx/canvas.h"
#include "gfx/context.h"
#include "gfx/rect.h"

// One pixel in the pen's colour and alpha.
void drawPixel(GfxCanvas& can, const GfxContext& ctx, int x, int y);
// A horizontal line with inclusive ends in either order, of the pen's thickness and pattern.
void drawHLine(GfxCanvas& can, const GfxContext& ctx, int x1, int y, int x2);
// A vertical line with inclusive ends in either order, of the pen's thickness and pattern.
void drawVLine(GfxCanvas& can, const GfxContext& ctx, int x, int y1, int y2);
// A line between two inclusive end points, of the pen's thickness and pattern.
void drawLine(GfxCanvas& can, const GfxContext& ctx, int x1, int y1, int x2, int y2);
// The outline of a rectangle.
void drawRectangle(GfxCanvas& can, const GfxContext& ctx, const GfxRect& r);
// A bar between two inclusive corners in any order, with the pen's fill pattern.
void drawBox(GfxCanvas& can, const GfxContext& ctx, int x1, int y1, int x2, int y2);
// A bar on the rectangle with the pen's fill pattern.
void drawBar(GfxCanvas& can, const GfxContext& ctx, const GfxRect& r);
// An opaque solid bar of the given colour; the pen is not needed.
void drawSolidBar(GfxCanvas& can, const GfxRect& r, uint32_t color);
// The outline of a circle.
void drawCircle(GfxCanvas& can, const GfxContext& ctx, int cx, int cy, int r);
// A filled circle covering rows cy - r + 1 to cy + r - 1; radius 0 draws nothing.
void drawFilledCircle(GfxCanvas& can, const GfxContext& ctx, int cx, int cy, int r);
