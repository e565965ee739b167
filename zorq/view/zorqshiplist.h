// The side panel list of the Zorq play screen: the battle's fleets with their ships folded away
// underneath, drawn in the alive or the dead colour, and the way to pick a ship.
#pragma once

#include <vector>

#include "ormund/sigslot.h"
#include "ormund/sstring.h"
#include "ui/widget.h"

class ZorqBattle;

class ZorqShipList : public UIWidget {
   public:
    // One row. Kind and index are plain ints: a recording may hold more ships than any packed
    // field would count.
    struct Item {
        enum { Fleet = 0, Ship = 1 };
        // Fleet index (fleet row) or ship index (ship row) in the battle.
        int index;
        int kind;
        // Hidden rows take no space.
        bool visible;
    };

    // A visible row per fleet, each followed by hidden rows of its ships. The battle outlives
    // the list.
    explicit ZorqShipList(ZorqBattle& battle);
    ~ZorqShipList() override;

    // The ship of the current row, or -1 when it is a fleet row.
    int getSelectedShip() const;
    // Makes the ship's row current, unfolding its fleet and scrolling to it. Nothing for a ship
    // the list does not hold.
    void selectShip(int ship);
    // Folds or unfolds the ship rows after the current row (a fleet row).
    void toggleFold();
    // Moves the current row to the next visible row in the direction (-1 or +1); nothing at
    // the ends.
    void moveCurrent(int direction);
    // Scrolls so that the current row is shown, as the last full row when it lies below.
    void ensureVisible();
    // Counts the dead ships; redraws when the count changed since the last call.
    void refreshDeadCount();

    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // A click moves the current row; Space folds a fleet or picks a ship; Up and Down move.
    bool handleEvent(const UIEvent& event, bool secondPass) override;
    // Grows vertically; 20 lines of UI font 2 high, 12 em widths of it wide or as wide as the
    // longest row (at most a third of the screen).
    void getLayoutInfo(UIWidgetInfo& info) override;

    // The text of a row and whether its fleet or ship is alive.
    simple_string getRowText(int row) const;
    bool isRowAlive(int row) const;
    // Height of a row: the line height of UI font 2 when shown, 0 when hidden.
    int getRowHeight(int row) const;

    const std::vector<Item>& getItems() const { return m_items; }
    int getCurrent() const { return m_current; }
    int getTop() const { return m_top; }
    int getDeadCount() const { return m_deadCount; }

    // Raised with the ship index when the user picks a ship (Space on a ship row; the play
    // screen raises it for a click on a ship in the view).
    Signal1<int> sig_shipSelected;

   private:
    bool isValidRow(int row) const { return row >= 0 && row < int(m_items.size()); }

    ZorqBattle& m_battle;
    std::vector<Item> m_items;
    int m_current;
    int m_top;
    int m_deadCount;
};
