// The background of the flat Zorq view.
#include "zorq/view/zorqflatbackgroundsprite.h"

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "zorq/view/zorqflatvisualizer.h"

// Draws the grid behind the flat view. It holds no grid of its own: each draw reads centre and
// range from the visualizer, works out the visible part of the plane and projects the end points
// of its lines, so a zoom or pan takes effect at the next draw.
ZorqFlatBackgroundSprite::ZorqFlatBackgroundSprite(ZorqFlatVisualizer& vis)
    : GfxSprite3D(vis.getArea(), 7, ZorqFancyVisualizer::id_Overlay), m_vis(vis)
{
}

ZorqFlatBackgroundSprite::~ZorqFlatBackgroundSprite() = default;

void ZorqFlatBackgroundSprite::draw(GfxCanvas& canvas)
{
    const GfxRect& a = m_vis.getArea();
    // An empty area has nothing to show, and its height is a divisor below.
    if (a.w == 0 || a.h == 0) {
        return;
    }
    const int64_t range = m_vis.getRange();
    const int64_t cx = m_vis.getCenterX(), cy = m_vis.getCenterY();
    const int64_t x0 = cx - range / 2, x1 = cx + range / 2;
    const int64_t halfHeight = range * a.w / a.h / 2;
    const int64_t y0 = cy - halfHeight, y1 = cy + halfHeight;

    GfxContext ctx;
    ctx.color = int(standard_colors[1]);
    ctx.linePattern = 0xAA;
    // Zoomed far out, many grid lines land on the same screen line: each is drawn once.
    bool first = true;
    int last = 0;
    // The index counts grid steps from the plane's origin, so the lines stay fixed to the plane
    // while the view moves. With centre 0 and range 40000 it runs from -2 to 2, for lines at
    // -20000 to 20000.
    for (int64_t i = x0 / GRID_STEP; i <= x1 / GRID_STEP; ++i) {
        const ZorqScreenPoint p = m_vis.projectWide(i * GRID_STEP, y0);
        const ZorqScreenPoint q = m_vis.projectWide(i * GRID_STEP, y1);
        if (first || p.x != last) {
            drawLine(canvas, ctx, p.x, p.y, q.x, q.y);
            last = p.x;
            first = false;
        }
    }
    first = true;
    for (int64_t i = y0 / GRID_STEP; i <= y1 / GRID_STEP; ++i) {
        const ZorqScreenPoint p = m_vis.projectWide(x0, i * GRID_STEP);
        const ZorqScreenPoint q = m_vis.projectWide(x1, i * GRID_STEP);
        if (first || p.y != last) {
            drawLine(canvas, ctx, p.x, p.y, q.x, q.y);
            last = p.y;
            first = false;
        }
    }
}
