// A ship or planet of the isometric Zorq view: the ship's picture turned towards its target,
// or a circle symbol.
#pragma once

#include "gfx/pixmap.h"
#include "gfx/sprite.h"
#include "ormund/ptr.h"

class ZorqFancyVisualizer;

class ZorqIsoShipSprite : public GfxSprite3D {
   public:
    // Empty, depth 0, before the first tick (direction -1).
    ZorqIsoShipSprite(ZorqFancyVisualizer& vis, int ship);
    ~ZorqIsoShipSprite() override;

    // Follows the ship and turns it towards its target: at most one step every sixth animated
    // tick, the shorter way round.
    void tick() override;
    // The picture, else a circle symbol; nothing for a dead ship.
    void draw(GfxCanvas& canvas) override;

    int getShip() const { return m_ship; }
    int getDirection() const { return m_direction; }
    const Ptr<GfxPixmap>& getPicture() const { return m_picture; }

    // The direction 0..15 from p to the target on the screen (0 when they coincide).
    static int computeDirection(int px, int py, int tx, int ty);

   private:
    ZorqFancyVisualizer& m_vis;
    int m_ship;
    int m_direction;
    int m_turnDelay;
    Ptr<GfxPixmap> m_picture;
};
