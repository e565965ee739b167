// The simulator screen's tile of the current ship's damage, crew, shield, experience level and mass.
#pragma once

#include "client/sim/simshiptile.h"

class WSimShipDamageTile : public WSimShipTile {
   public:
    explicit WSimShipDamageTile(WSimListWithHandler& list);

    void drawLabels(GfxCanvas& can) override;
    void drawValues(GfxCanvas& can) override;
    void addKeyButtons(UIGroup& group, ObjectHolder& holder) override;
};
