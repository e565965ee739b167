// The list of the ships of a simulator setup, optionally with the planet as its last line.
#pragma once

#include "ormund/sigslot.h"
#include "ui/listbox.h"

class GSimState;

// One line per ship (formatShipLine, disabled ships in colour role 8), plus the planet line
// (formatPlanetLine) when built with it and the setup has a planet. Follows the setup's
// signals: a changed ship or planet is redrawn, a changed structure recounts the lines.
class WSimList : public UIListbox {
   public:
    WSimList(GSimState& state, bool withPlanetLine);

    void drawItems(GfxCanvas& can, int first, int end) override;

    // Takes the number of lines from the setup and keeps the current line inside it; when that
    // moves the current line, listeners of sig_change hear of it.
    void recount();

    GSimState& getState() const { return *m_state; }

   private:
    void onShipChange(int index);
    void onPlanetChange();
    void onStructureChange();

    GSimState* m_state;
    bool m_withPlanetLine;
    SignalConnection m_shipChange;
    SignalConnection m_planetChange;
    SignalConnection m_structureChange;
};
