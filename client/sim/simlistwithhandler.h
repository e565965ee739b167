// The simulator screen's unit list with its keys: adding, copying and removing ships, switching
// their flags, asking the attached game about them, and opening the field editors.
#pragma once

#include "client/sim/simlist.h"

class GSimShip;

class WSimListWithHandler : public WSimList {
   public:
    // The list of the setup's ships, without planet line.
    explicit WSimListWithHandler(GSimState& state);

    // The unit list's keys in either pass, focused or not: '.', '1', '2', 'a', 'c', 'd', 'e',
    // 'f', 'i', 'l', 'm', 'n', 'o', 'r', 's', 't', 'u', 'v', 'w', Delete, Insert and F1. After
    // each of them but 'w' and F1 the setup's notifyListeners runs. Everything else goes to the
    // list box.
    bool handleEvent(const UIEvent& event, bool secondPass) override;

    // The ship at the current line; null when the setup has no ships.
    GSimShip* getCurrentShip() const;

   private:
    // Performs a key of the table; false for keys that are not in it.
    bool handleKey(int key);
    void addShip();
};
