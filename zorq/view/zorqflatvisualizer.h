// The flat Zorq view: the battle seen from above, fleets as circles, zoom and pan by keys.
#pragma once

#include <cstdint>
#include <vector>

#include "zorq/view/zorqfancyvisualizer.h"

class ZorqFlatVisualizer : public ZorqFancyVisualizer {
   public:
    // The range (battle units across the view's width) never leaves these bounds: zooming in
    // stops short of a range the projection cannot divide by, zooming out before the arithmetic
    // of far-off points gets out of hand.
    static constexpr int64_t MIN_RANGE = 10;
    static constexpr int64_t MAX_RANGE = 1000000000;

    // Fits the view to the fleets and adds the grid background. Call reset to build the rest.
    ZorqFlatVisualizer(ZorqBattle& battle, const GfxRect& area);
    ~ZorqFlatVisualizer() override;

    void objectLaunched(ZorqObject& obj, int ship) override;

    // Same scale on both axes; battle y grows upwards; depth 0.
    ZorqScreenPoint project(int32_t x, int32_t y, int32_t z) override;
    Ptr<GfxSprite3D> getShipSprite(int ship) override;
    // The first living ship of the first fleet whose marker holds the point.
    int findShipAt(int x, int y) override;
    // '+' and '-' zoom, Shift with an arrow key pans.
    int handleKey(const UIEvent& event) override;
    void preTick() override;
    void rebuild(bool rescale) override;

    // Centres the view on the origin with a range that shows every fleet.
    void autoScale();
    // The projection of any point of the 64-bit plane (the grid reaches beyond 32 bits).
    ZorqScreenPoint projectWide(int64_t x, int64_t y) const;

    // Sets centre and range (kept within the range bounds).
    void setView(int64_t centerX, int64_t centerY, int64_t range);
    int64_t getCenterX() const { return m_centerX; }
    int64_t getCenterY() const { return m_centerY; }
    int64_t getRange() const { return m_range; }
    // The fleet whose marker shows the ship, or -1.
    int getShipFleet(int ship) const;

   private:
    int64_t m_centerX;
    int64_t m_centerY;
    int64_t m_range;
    std::vector<Ptr<GfxSprite3D>> m_fleetSprites;
    std::vector<int> m_shipFleets;
};
