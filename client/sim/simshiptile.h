// The base of the tiles that show the unit list's current ship on the simulator screen.
#pragma once

#include "client/sim/tile.h"
#include "ormund/sigslot.h"

class GSimShip;
class WSimListWithHandler;

// Repaints its values when the list's current line moves, when the current ship changed and
// when the setup's structure changed.
class WSimShipTile : public WTile {
   public:
    WSimShipTile(WSimListWithHandler& list, int contentWidth, int contentHeight);

    WSimListWithHandler& getList() const { return *m_list; }

   protected:
    // The ship at the list's current index, or null when that index is no ship's.
    GSimShip* getShip() const;
    // The list's key button at the column (0 the right one, 1 the one left of it) and row.
    void addShipButton(UIGroup& group, ObjectHolder& holder, const char* text, int key, int column, int row);

   private:
    void onListChange(int);
    void onShipChange(int index);
    void onStructureChange();

    WSimListWithHandler* m_list;
    SignalConnection m_listChange;
    SignalConnection m_shipChange;
    SignalConnection m_structureChange;
};
