// An invisible filler that takes whatever space a layout has left over.
#pragma once

#include "ui/widget.h"

class UISpacer : public UIWidget {
   public:
    explicit UISpacer(int id = 0);

    // Draws nothing.
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // Grows both ways; all sizes 0.
    void getLayoutInfo(UIWidgetInfo& info) override;
};
