// The button for a key that acts on the unit list's current ship, enabled only when that key
// can do something for it.
#pragma once

#include "ormund/sigslot.h"
#include "ui/button.h"

class WSimListWithHandler;

// Posts its key when clicked, so a click does what the key does on the unit list. Disabled
// buttons ignore the mouse only: the key itself always reaches the list.
class WSimShipButton : public UIButton {
   public:
    // A one-character text other than "U" and "W" makes a small button.
    WSimShipButton(WSimListWithHandler& list, const char* text, int key);

    // Enables or disables the button by its key's rule for the list's current ship: none with
    // an empty setup; Enter with more than one ship, or one and a planet; '1' and '2' for a
    // custom ship or a hull of the current ship list that has such weapons; 'c' for a custom
    // ship or a hull of the current ship list; 'l' while experience levels are usable; 'm' for
    // a custom ship; 'u' for a ship the attached game knows, 'w' and F1 for one of the player's
    // own; any other key always.
    void updateEnabled();

   private:
    bool isEnabled() const;

    WSimListWithHandler* m_list;
    SignalConnection m_listChange;
    SignalConnection m_shipChange;
    SignalConnection m_structureChange;
};
