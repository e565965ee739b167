// A shield flash: the generated flash of the shot's direction played around the point of impact.
#pragma once

#include "gfx/animation.h"

class VcrShieldSprite : public GfxAniSprite {
   public:
    // Plays getShieldAnimation(angle) centred on (x, y); angle in degrees, 0..359.
    VcrShieldSprite(int x, int y, int z, int angle);
    ~VcrShieldSprite() override;
};
