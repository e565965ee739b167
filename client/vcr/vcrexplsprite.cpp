// An explosion sprite.
#include "client/vcr/vcrexplsprite.h"

#include "client/vcr/vcrfxanimation.h"

// Plays an explosion while moving it by fractions of a pixel. The drift adds up in sixteenths, and
// the sprite moves when the whole-pixel part changes: a drift of 4 moves it one pixel every fourth
// tick.
VcrExplSprite::VcrExplSprite(int x, int y, int z, int count, int step, int driftX, int driftY)
    : GfxAniSprite(x - VCR_FX_FRAME_SIZE / 2, y - VCR_FX_FRAME_SIZE / 2, z,
                   getExplosionAnimation(count, step)),
      m_driftX(driftX),
      m_driftY(driftY),
      m_accX(0),
      m_accY(0)
{
}

VcrExplSprite::~VcrExplSprite() = default;

void VcrExplSprite::tick()
{
    GfxAniSprite::tick();
    const int oldX = m_accX / 16;
    const int oldY = m_accY / 16;
    m_accX += m_driftX;
    m_accY += m_driftY;
    // Taking the difference of whole parts keeps the remainder in the accumulator, so slow drift
    // is not lost.
    const int dx = m_accX / 16 - oldX;
    const int dy = m_accY / 16 - oldY;
    if (dx != 0 || dy != 0) {
        moveTo(getRect().x + dx, getRect().y + dy);
    }
}
