// A beam shot of a Zorq view: a line from the shooter to its target that fades from white to
// grey over five steps while the battle waits for it.
#pragma once

#include "gfx/sprite.h"
#include "zorq/view/zorqscreenpoint.h"

class ZorqFancyVisualizer;

class ZorqBeamSprite : public GfxSprite3D {
   public:
    static constexpr int NUM_STATUSES = 6;

    // From battle position 1 (the shooter) to 2; counts itself as a live beam of the visualizer
    // and ticks once, so a beam made while the visualizer animates is first shown with status 1.
    ZorqBeamSprite(int32_t x1, int32_t y1, int32_t z1, int32_t x2, int32_t y2, int32_t z2,
                   ZorqFancyVisualizer& vis);
    // No longer a live beam.
    ~ZorqBeamSprite() override;

    // While the visualizer animates the status moves on and the sprite goes at 6; then both ends
    // are projected again.
    void tick() override;
    // Three pieces in the colours of the status.
    void draw(GfxCanvas& canvas) override;

    int getStatus() const { return m_status; }
    // The standard colour of piece 0..2 at a status 0..5.
    static int getPieceColor(int status, int piece);

   private:
    int32_t m_x1, m_y1, m_z1;
    int32_t m_x2, m_y2, m_z2;
    ZorqScreenPoint m_p1;
    ZorqScreenPoint m_p2;
    int m_status;
    ZorqFancyVisualizer& m_vis;
};
