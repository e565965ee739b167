// The isometric Zorq view: ships as turned pictures over the "zorq.background" picture.
#pragma once

#include <cstdint>
#include <vector>

#include "zorq/view/zorqfancyvisualizer.h"

class ZorqIsoVisualizer : public ZorqFancyVisualizer {
   public:
    // Fits the view to the fleets and adds the background picture when there is one. Call reset
    // to build the rest.
    ZorqIsoVisualizer(ZorqBattle& battle, const GfxRect& area);
    ~ZorqIsoVisualizer() override;

    void objectLaunched(ZorqObject& obj, int ship) override;

    // Battle x runs to the lower right, y to the upper right, z upwards; nearer points (larger
    // y - x) have smaller depth.
    ZorqScreenPoint project(int32_t x, int32_t y, int32_t z) override;
    Ptr<GfxSprite3D> getShipSprite(int ship) override;
    // The frontmost living ship whose sprite holds the point.
    int findShipAt(int x, int y) override;
    // The view has no keys of its own.
    int handleKey(const UIEvent& event) override;
    void preTick() override;
    void rebuild(bool rescale) override;

    void autoScale();
    int64_t getRange() const { return m_range; }

   private:
    int64_t m_centerX;
    int64_t m_centerY;
    int64_t m_range;
    std::vector<Ptr<GfxSprite3D>> m_shipSprites;
};
