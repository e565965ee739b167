// The simulator screen's tile of the current ship's weapons, engine and aggressiveness.
#pragma once

#include "client/sim/simshiptile.h"

class WSimShipWeaponTile : public WSimShipTile {
   public:
    explicit WSimShipWeaponTile(WSimListWithHandler& list);

    void drawLabels(GfxCanvas& can) override;
    void drawValues(GfxCanvas& can) override;
    void addKeyButtons(UIGroup& group, ObjectHolder& holder) override;
};
