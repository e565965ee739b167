// One line of the starbase torpedo dialog: the stored count of one torpedo type.
#pragma once

#include "ui/decimalselector.h"

// A decimal selector (id = type, 0 to 10000 in steps of 10) drawn as a list line: the launcher's
// name on the left, the count on the right.
class WSimPlanetTorpLine : public UIDecimalSelector {
   public:
    // The type is 1 to 10.
    WSimPlanetTorpLine(int type, int count);

    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // Grows horizontally; the name and room for five digits, one line of UI font 1 high.
    void getLayoutInfo(UIWidgetInfo& info) override;

    int getType() const { return getId(); }
};
