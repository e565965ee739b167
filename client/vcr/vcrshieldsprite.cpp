// A shield flash sprite.
#include "client/vcr/vcrshieldsprite.h"

#include "client/vcr/vcrfxanimation.h"

// Turns the centre into the frame's corner by moving it half a frame left and up.
VcrShieldSprite::VcrShieldSprite(int x, int y, int z, int angle)
    : GfxAniSprite(x - VCR_FX_FRAME_SIZE / 2, y - VCR_FX_FRAME_SIZE / 2, z, getShieldAnimation(angle))
{
}

VcrShieldSprite::~VcrShieldSprite() = default;
