// A beam shot of a Zorq view.
#include "zorq/view/zorqbeamsprite.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "ormund/assert.h"
#include "zorq/view/zorqfancyvisualizer.h"

namespace {

// White moves from the shooter's end to the target's, then grey follows it.
const int piece_colors[ZorqBeamSprite::NUM_STATUSES][3] = {
    {15, 101, 101}, {15, 15, 101}, {15, 15, 15}, {6, 15, 15}, {6, 6, 15}, {6, 6, 6},
};

}  // namespace

ZorqBeamSprite::ZorqBeamSprite(int32_t x1, int32_t y1, int32_t z1, int32_t x2, int32_t y2, int32_t z2,
                               ZorqFancyVisualizer& vis)
    : GfxSprite3D(GfxRect(), 0, ZorqFancyVisualizer::id_Beam),
      m_x1(x1),
      m_y1(y1),
      m_z1(z1),
      m_x2(x2),
      m_y2(y2),
      m_z2(z2),
      m_status(0),
      m_vis(vis)
{
    m_vis.countBeam(1);
    tick();
}

ZorqBeamSprite::~ZorqBeamSprite()
{
    m_vis.countBeam(-1);
}

int ZorqBeamSprite::getPieceColor(int status, int piece)
{
    return piece_colors[status][piece];
}

void ZorqBeamSprite::tick()
{
    if (m_vis.isAnimating()) {
        ++m_status;
        if (m_status >= NUM_STATUSES) {
            // Kept at the last status, so that a sprite that could not be removed (detached)
            // still draws as a valid one.
            m_status = NUM_STATUSES - 1;
            kill();
            return;
        }
        markChanged();
    }
    m_p1 = m_vis.project(m_x1, m_y1, m_z1);
    m_p2 = m_vis.project(m_x2, m_y2, m_z2);
    const int64_t left = std::min(m_p1.x, m_p2.x);
    const int64_t top = std::min(m_p1.y, m_p2.y);
    const int64_t w = std::abs(int64_t(m_p1.x) - m_p2.x) + 1;
    const int64_t h = std::abs(int64_t(m_p1.y) - m_p2.y) + 1;
    setExtent(clampedRect(left, top, left + w, top + h), int((int64_t(m_p1.z) + m_p2.z) >> 1));
}

void ZorqBeamSprite::draw(GfxCanvas& canvas)
{
    const int status = m_status;
    ORMUND_ASSERT(status >= 0 && status < 6, "zorq/view/zorqbeamsprite");
    // Projected points are clamped well inside the int range, so the sums cannot overflow.
    const int x1 = m_p1.x, y1 = m_p1.y, x2 = m_p2.x, y2 = m_p2.y;
    const int mx1 = (2 * x1 + x2) / 3, my1 = (2 * y1 + y2) / 3;
    const int mx2 = (x1 + 2 * x2) / 3, my2 = (y1 + 2 * y2) / 3;
    GfxContext ctx;
    ctx.color = int(standard_colors[piece_colors[status][0]]);
    drawLine(canvas, ctx, x1, y1, mx1, my1);
    ctx.color = int(standard_colors[piece_colors[status][1]]);
    drawLine(canvas, ctx, mx1, my1, mx2, my2);
    ctx.color = int(standard_colors[piece_colors[status][2]]);
    drawLine(canvas, ctx, mx2, my2, x2, y2);
}
