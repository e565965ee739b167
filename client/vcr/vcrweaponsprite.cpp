// Shots in flight and their impacts.
#include "client/vcr/vcrweaponsprite.h"

#include <cstdlib>

#include "client/vcr/vcrexplsprite.h"
#include "client/vcr/vcrshieldsprite.h"
#include "game/vcrplayer.h"

// Counts the shots that exist and builds their impacts. Construction and destruction of the base
// class move the counter, so a shot counts until its object is destroyed, not just until it
// arrives.
int active_fx_sprites = 0;

VcrWeaponSprite::VcrWeaponSprite(const GfxRect& rect, int z, int endX, int endY)
    : GfxSprite3D(rect, z), m_endX(endX), m_endY(endY)
{
    ++active_fx_sprites;
}

VcrWeaponSprite::~VcrWeaponSprite()
{
    --active_fx_sprites;
}

Ptr<GfxSprite3D> makeImpactSprite(VcrWeaponSprite& sprite, VcrPlayer& player, int angle, int targetSide)
{
    // Brings -90 to 270; angles of 360 and above pass unchanged.
    while (angle < 0) {
        angle += 360;
    }
    if (player.getShield(targetSide) <= 0) {
        // Separate statements fix the order of the three draws, which the evaluation of call
        // arguments would leave open. The offsets below run from -5 to 4.
        const int r1 = std::rand();
        const int r2 = std::rand();
        const int r3 = std::rand();
        return Ptr<GfxSprite3D>(new VcrExplSprite(sprite.getEndX() + r3 % 10 - 5,
                                                  sprite.getEndY() + r2 % 10 - 5, 3, r1 % 6 + 3, 4));
    }
    return Ptr<GfxSprite3D>(new VcrShieldSprite(sprite.getEndX(), sprite.getEndY(), 3, angle));
}
