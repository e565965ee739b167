// The abstract drawing target that surfaces and clipping filters implement.
#include "gfx/canvas.h"

GfxCanvas::~GfxCanvas() {}

bool GfxCanvas::isVisible(const GfxRect& rect)
{
    return !computeClipRect(rect).isEmpty();
}

bool GfxCanvas::isClipped(const GfxRect& rect)
{
    return computeClipRect(rect) != rect;
}
