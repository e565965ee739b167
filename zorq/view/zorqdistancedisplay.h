// The distance overlay of the Zorq play screen, in the view's bottom left corner: how far apart
// the ships of the two information cards are.
#pragma once

#include "gfx/sprite.h"

class ZorqBattle;
class ZorqShownShips;

class ZorqDistanceDisplay : public GfxSprite3D {
   public:
    // Sized for "Distance: 000000 m" in UI font 4. The battle holds the shown ships.
    ZorqDistanceDisplay(const GfxRect& area, const ZorqBattle& battle, ZorqShownShips& shown);
    ~ZorqDistanceDisplay() override;

    // Redrawn every tick.
    void tick() override;
    // Only while two cards are shown and both of their ships are alive.
    void draw(GfxCanvas& canvas) override;

    // The truncated plane distance between the two ships, or -1 when the overlay shows nothing.
    int getShownDistance() const;

   private:
    const ZorqBattle& m_battle;
    ZorqShownShips& m_shown;
};
