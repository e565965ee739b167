// The simulator screen's tile of the current ship's name, type, owner, id and friendly code.
#pragma once

#include "client/sim/simshiptile.h"

class WSimShipTypeTile : public WSimShipTile {
   public:
    explicit WSimShipTypeTile(WSimListWithHandler& list);

    void drawLabels(GfxCanvas& can) override;
    void drawValues(GfxCanvas& can) override;
    void addKeyButtons(UIGroup& group, ObjectHolder& holder) override;
};
