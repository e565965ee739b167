// The distance between the two units in the arena's corner.
#pragma once

#include "gfx/sprite.h"

class VcrPlayer;

class VcrDistanceSprite : public GfxSprite3D {
   public:
    // The text box (the size of the widest distance in UI font 3) has its bottom-left corner at
    // (x, y).
    VcrDistanceSprite(int x, int y, int z, VcrPlayer& player);
    ~VcrDistanceSprite() override;

    // Asks for a redraw when the distance changed.
    void tick() override;
    // "Distance: %5d m", right aligned in the box.
    void draw(GfxCanvas& canvas) override;

   private:
    VcrPlayer& m_player;
    int m_lastDistance;
};
