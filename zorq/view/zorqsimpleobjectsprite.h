// A fighter or torpedo of a Zorq view: a small circle or cross that follows its object.
#pragma once

#include "gfx/sprite.h"

class ZorqFancyVisualizer;
class ZorqObject;

class ZorqSimpleObjectSprite : public GfxSprite3D {
   public:
    // The rectangle (7 x 7 for a torpedo, 5 x 5 for a fighter) is centred on the projected point;
    // the depth and id are the caller's (ZorqFancyVisualizer::createObjectSprite).
    ZorqSimpleObjectSprite(ZorqFancyVisualizer& vis, ZorqObject& obj, const GfxRect& rect, int z, int id);
    ~ZorqSimpleObjectSprite() override;

    // Follows the object's current position; the depth stays.
    void tick() override;
    // A fighter is a circle of radius 2 in colour 6, a torpedo a cross in colour 4.
    void draw(GfxCanvas& canvas) override;

    bool isTorpedo() const { return m_torpedo; }

   private:
    ZorqFancyVisualizer& m_vis;
    // Valid while the sprite lives: the visualizer kills the sprite when the object leaves play.
    ZorqObject& m_obj;
    // Kept from creation: an object leaving play changes its kind.
    bool m_torpedo;
    int m_width;
    int m_height;
};
