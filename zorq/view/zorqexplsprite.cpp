// An explosion of a Zorq view.
#include "zorq/view/zorqexplsprite.h"

ZorqExplSprite::ZorqExplSprite(int32_t x, int32_t y, int32_t z, ZorqFancyVisualizer& vis, int count, int size)
    : VcrExplSprite(0, 0, 0, count, size),
      m_vis(vis),
      m_pos{x, y, z},
      m_width(getRect().w),
      m_height(getRect().h)
{
    setId(ZorqFancyVisualizer::id_Explosion);
    tick();
    m_vis.countExplosion(1);
}

ZorqExplSprite::~ZorqExplSprite()
{
    m_vis.countExplosion(-1);
}

void ZorqExplSprite::tick()
{
    if (m_vis.isAnimating()) {
        VcrExplSprite::tick();
    }
    const ZorqScreenPoint p = m_vis.project(m_pos.x, m_pos.y, m_pos.z);
    // The size is the animation's, kept apart from the rectangle, which clamping may shorten.
    setExtent(centredRect(p.x, p.y, m_width, m_height), p.z);
}
