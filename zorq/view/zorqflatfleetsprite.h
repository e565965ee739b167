// A fleet of the flat Zorq view: a white circle at the fleet's position while it is alive.
#pragma once

#include "gfx/sprite.h"

class ZorqFancyVisualizer;

class ZorqFlatFleetSprite : public GfxSprite3D {
   public:
    static constexpr int SIZE = 11;

    // An 11 x 11 rectangle centred on the fleet's projected position, depth 0.
    ZorqFlatFleetSprite(ZorqFancyVisualizer& vis, int fleet);
    ~ZorqFlatFleetSprite() override;

    // Follows the fleet; goes when the fleet is no longer alive.
    void tick() override;
    void draw(GfxCanvas& canvas) override;

    int getFleet() const { return m_fleet; }

   private:
    // Whether the fleet exists and is alive.
    bool isAlive() const;

    ZorqFancyVisualizer& m_vis;
    int m_fleet;
};
