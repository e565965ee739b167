// The thin vertical line between the battle view and the side panel of the Zorq play screen.
#pragma once

#include "ui/widget.h"

class ZorqSimpleDivider : public UIWidget {
   public:
    ZorqSimpleDivider();
    ~ZorqSimpleDivider() override;

    // A black bar of 2 pixels on the left, the skin's background to its right.
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // Takes nothing.
    bool handleEvent(const UIEvent& event, bool secondPass) override;
    // Grows vertically; 4 x 4.
    void getLayoutInfo(UIWidgetInfo& info) override;
};
