// An explosion: the generated explosion animation played around a centre, drifting as it burns.
#pragma once

#include "gfx/animation.h"

// Plays getExplosionAnimation(count, step) with its 80 x 80 frames centred on (x, y). The drift
// is in 1/16 pixel per tick.
class VcrExplSprite : public GfxAniSprite {
   public:
    VcrExplSprite(int x, int y, int z, int count, int step, int driftX = 0, int driftY = 0);
    ~VcrExplSprite() override;

    // The animation's tick, then the drift.
    void tick() override;

    int getDriftX() const { return m_driftX; }
    int getDriftY() const { return m_driftY; }

   private:
    int m_driftX;
    int m_driftY;
    int m_accX;
    int m_accY;
};
