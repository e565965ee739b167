// The list of the "Combat Details" window: a heading per fleet with the fleet's ships below it;
// only ship lines can be selected.
#pragma once

#include <vector>

#include "ormund/sigslot.h"
#include "ormund/sstring.h"
#include "ui/listbox.h"

class ZorqBattle;

class ZorqParticipantList : public UIListbox {
   public:
    // One line. Kind and index are plain ints: a recording may hold more ships than any packed
    // field would count.
    struct Item {
        enum { Fleet = 0, Ship = 1 };
        int kind;
        // Fleet index (heading) or ship index (ship line) in the battle.
        int index;
    };

    // The lines of the battle, starting on the first ship line; building raises no ship
    // signal. The battle outlives the list.
    explicit ZorqParticipantList(const ZorqBattle& battle);
    ~ZorqParticipantList() override;

    // Ship lines only.
    bool isAccessible(int line) override;
    void drawItems(GfxCanvas& can, int first, int end) override;
    // Grows both ways; at least 3 line heights by 5 character widths, preferably 10 line
    // heights by 20 character widths (of UI font 1).
    void getLayoutInfo(UIWidgetInfo& info) override;

    // The text of a line and its colour role (0 ship, 3 fleet heading, 8 beyond the items).
    simple_string getLineText(int line, int& role) const;
    const std::vector<Item>& getItems() const { return m_items; }

    // Raised with the ship index whenever a ship line becomes current.
    Signal1<int> sig_ship;

   private:
    void onCurrentChanged(int id);

    const ZorqBattle& m_battle;
    std::vector<Item> m_items;
    SignalConnection m_changeConnection;
};
