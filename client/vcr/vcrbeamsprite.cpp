// A beam shot.
#include "client/vcr/vcrbeamsprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "gfx/spritemanager.h"
#include "ormund/assert.h"

namespace {

// Standard colours of the segments start-P1, P1-P2, P2-end by age 1..6.
const uint8_t beam_colors[6][3] = {
    {15, 101, 101}, {15, 15, 101}, {15, 15, 15}, {6, 15, 15}, {6, 6, 15}, {6, 6, 6},
};

}  // namespace

// Animates a beam shot as a line whose three segments change colour with age. A tick must come
// before the first draw, because age 0 has no row in the colour table; ages 1 to 6 use rows 0 to
// 5, and the seventh tick kills the sprite. The rectangle covers both end points whichever way the
// shot goes, while the stored start and end points keep its direction.
VcrBeamSprite::VcrBeamSprite(int x1, int y1, int x2, int y2, int z, int, int)
    : VcrWeaponSprite(
          GfxRect(std::min(x1, x2), std::min(y1, y2), std::abs(x1 - x2) + 1, std::abs(y1 - y2) + 1), z, x2,
          y2),
      m_age(0),
      m_startX(x1),
      m_startY(y1)
{
}

VcrBeamSprite::~VcrBeamSprite() = default;

void VcrBeamSprite::tick()
{
    ++m_age;
    if (m_age < 7) {
        markChanged();
    } else {
        kill();
    }
}

void VcrBeamSprite::draw(GfxCanvas& canvas)
{
    const int status = m_age;
    if (!(status > 0 && status <= 6)) {
        assertionFailed("status > 0 && status <= 6", "client/vcranim", __LINE__);
    }
    const int x1 = m_startX, y1 = m_startY, x2 = getEndX(), y2 = getEndY();
    // The points at one third and two thirds of the line: for x from 0 to 90 they are 30 and 60.
    const int p1x = (2 * x1 + x2) / 3, p1y = (2 * y1 + y2) / 3;
    const int p2x = (2 * x2 + x1) / 3, p2y = (2 * y2 + y1) / 3;
    const uint8_t* c = beam_colors[status - 1];
    GfxContext ctx;
    ctx.color = int(standard_colors[c[0]]);
    drawLine(canvas, ctx, x1, y1, p1x, p1y);
    ctx.color = int(standard_colors[c[1]]);
    drawLine(canvas, ctx, p1x, p1y, p2x, p2y);
    ctx.color = int(standard_colors[c[2]]);
    drawLine(canvas, ctx, p2x, p2y, x2, y2);
}

void VcrBeamSprite::setImpact(VcrPlayer& player, int targetSide)
{
    if (m_startX == getEndX() && m_startY == getEndY()) {
        return;
    }
    // The x difference comes first, so the angle is 0 towards growing y and 90 towards growing x,
    // not the usual angle from the x axis.
    const int angle =
        int(std::atan2(double(getEndX() - m_startX), double(getEndY() - m_startY)) * 180.0 / M_PI);
    Ptr<GfxSprite3D> impact = makeImpactSprite(*this, player, angle, targetSide);
    if (getManager() != nullptr) {
        getManager()->add(impact);
    }
}
