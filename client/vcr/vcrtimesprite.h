// The battle time in the arena's corner, as minutes and seconds of ticks.
#pragma once

#include "gfx/sprite.h"

class VcrPlayer;

class VcrTimeSprite : public GfxSprite3D {
   public:
    // The text box (the size of the widest time in UI font 3) has its bottom-right corner at
    // (x, y).
    VcrTimeSprite(int x, int y, int z, VcrPlayer& player);
    ~VcrTimeSprite() override;

    // Asks for a redraw when the battle time moved on.
    void tick() override;
    // "Time: %3d:%02d", right aligned.
    void draw(GfxCanvas& canvas) override;

   private:
    VcrPlayer& m_player;
    int m_lastTime;
};
