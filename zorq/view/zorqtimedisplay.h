// The battle time overlay of the Zorq play screen, in the view's bottom right corner.
#pragma once

#include <cstdint>

#include "gfx/sprite.h"

struct ZorqVcrEntry;

class ZorqTimeDisplay : public GfxSprite3D {
   public:
    // Sized for "000:00 (999%)" in UI font 4; total is the battle's recorded length in ticks
    // (0 when unknown).
    ZorqTimeDisplay(const GfxRect& area, const ZorqVcrEntry& battle, int32_t total);
    ~ZorqTimeDisplay() override;

    // Redrawn every tick.
    void tick() override;
    void draw(GfxCanvas& canvas) override;

    // "m:ss (p%)" of the time against the total, "m:ss" without a total.
    static simple_string formatTime(int32_t time, int32_t total);

   private:
    const ZorqVcrEntry& m_battle;
    int32_t m_total;
};
