// The base of shots in flight (beams and torpedoes), the count of them that holds the battle
// clock, and the impact each shot makes on the target's shield.
#pragma once

#include "gfx/sprite.h"
#include "ormund/ptr.h"

class VcrPlayer;

// The number of weapon sprites that exist; the battle clock waits while it is above 0.
extern int active_fx_sprites;

// A shot on its way to its end point; counted in active_fx_sprites while it exists.
class VcrWeaponSprite : public GfxSprite3D {
   public:
    VcrWeaponSprite(const GfxRect& rect, int z, int endX, int endY);
    ~VcrWeaponSprite() override;

    // Prepares what the shot does when it hits the target side (target's shield read now).
    virtual void setImpact(VcrPlayer& player, int targetSide) = 0;

    int getEndX() const { return m_endX; }
    int getEndY() const { return m_endY; }

   private:
    int m_endX;
    int m_endY;
};

// The impact of the shot at its end point, in layer 3: a shield flash of the shot's angle
// (degrees) while the target side has shield left, else a small explosion near the end point
// (3 to 8 particles, from three values of rand).
Ptr<GfxSprite3D> makeImpactSprite(VcrWeaponSprite& sprite, VcrPlayer& player, int angle, int targetSide);
