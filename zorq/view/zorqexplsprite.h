// An explosion of a Zorq view: the classic explosion animation, kept at its battle position so
// that it follows the view when the user zooms or pans.
#pragma once

#include "client/vcr/vcrexplsprite.h"
#include "zorq/view/zorqfancyvisualizer.h"

class ZorqExplSprite : public VcrExplSprite {
   public:
    // The explosion animation (count, size) at the battle position; counts itself as a live
    // explosion of the visualizer and ticks once.
    ZorqExplSprite(int32_t x, int32_t y, int32_t z, ZorqFancyVisualizer& vis, int count, int size);
    // No longer a live explosion.
    ~ZorqExplSprite() override;

    // While the visualizer animates the animation moves on (the sprite goes after its last
    // frame); then the sprite is centred on the projected position.
    void tick() override;

    const ZorqPosition& getPosition() const { return m_pos; }

   private:
    ZorqFancyVisualizer& m_vis;
    ZorqPosition m_pos;
    int m_width;
    int m_height;
};
