// The card of the "Combat Details" window: everything the recording says about one ship or
// planet of the battle, and how the battle ended for it.
#pragma once

#include <vector>

#include "ormund/sstring.h"
#include "ui/widget.h"

class ZorqBattle;

class ZorqShipInfo : public UIWidget {
   public:
    // Shows ship 0. The battle outlives the card.
    explicit ZorqShipInfo(const ZorqBattle& battle);
    ~ZorqShipInfo() override;

    // Shows another ship (redrawn when it changed).
    void setShip(int ship);
    int getShip() const { return m_ship; }

    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // 30 character widths by 16 lines of UI font 1: room for a unit with every kind of weapon.
    void getLayoutInfo(UIWidgetInfo& info) override;

    // One text line of the card with its distance from the card's top.
    struct Line {
        int y;
        simple_string text;
    };
    // The lines of the shown ship for a line height; none for a ship the battle lacks.
    std::vector<Line> getLines(int lineHeight) const;

   private:
    const ZorqBattle& m_battle;
    int m_ship;
};
