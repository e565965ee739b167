// An information card of the Zorq play screen: name, owner and hull, shield, damage and crew,
// and the fighters and torpedoes aboard one ship or planet.
#pragma once

#include <vector>

#include "gfx/rect.h"
#include "gfx/sprite.h"
#include "ormund/sstring.h"

class ZorqBattle;

class ZorqShipDisplay : public GfxSprite3D {
   public:
    // The card's bottom left corner is `position`; its height follows from the ship.
    ZorqShipDisplay(const GfxPoint& position, const ZorqBattle& battle, int ship, int width);
    ~ZorqShipDisplay() override;

    // Shows another ship; the bottom edge stays.
    void setShip(int ship);
    int getShip() const { return m_ship; }

    // Redrawn every tick.
    void tick() override;
    void draw(GfxCanvas& canvas) override;

    // The text lines of the card, in order (3 or 4).
    std::vector<simple_string> getLines() const;

   private:
    // Height from the ship's weapons: a fourth line for fighters and torpedoes.
    void updateSize();

    const ZorqBattle& m_battle;
    int m_ship;
    int m_width;
};
