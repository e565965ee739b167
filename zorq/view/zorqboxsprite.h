// The marker box around a selected ship of a Zorq view: corner marks, a shield gauge round the
// top bar's outline and a damage bar inside it.
#pragma once

#include "gfx/sprite.h"

class ZorqFancyVisualizer;

class ZorqBoxSprite : public GfxSprite3D {
   public:
    // Ticks once at construction.
    ZorqBoxSprite(ZorqFancyVisualizer& vis, int ship);
    ~ZorqBoxSprite() override;

    // Follows the ship's sprite (ticking it first when its tick is still due), or unmarks the
    // ship when it died or has no sprite.
    void tick() override;
    void draw(GfxCanvas& canvas) override;

    int getShip() const { return m_ship; }

    // The damage at which the bar is empty: 150 for ships of race 2, else 100.
    static int getDamageLimit(int owner);

   private:
    ZorqFancyVisualizer& m_vis;
    int m_ship;
};
