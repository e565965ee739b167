// The background of the flat Zorq view: a dotted grid every 10000 battle units.
#pragma once

#include "gfx/sprite.h"

class ZorqFlatVisualizer;

class ZorqFlatBackgroundSprite : public GfxSprite3D {
   public:
    static constexpr int GRID_STEP = 10000;

    // Covers the view area behind everything (depth 7).
    explicit ZorqFlatBackgroundSprite(ZorqFlatVisualizer& vis);
    ~ZorqFlatBackgroundSprite() override;

    void draw(GfxCanvas& canvas) override;

   private:
    ZorqFlatVisualizer& m_vis;
};
