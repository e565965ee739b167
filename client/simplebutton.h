// The main screen's flat text buttons.
#pragma once

#include "ui/abstractbutton.h"

// A line of text in UI font 2 that acts like a button: light grey while selected, else a
// darker grey, on black. It only raises sig_fire.
class VelmorSimpleButton : public UIAbstractButton {
   public:
    VelmorSimpleButton(int id, const simple_string& text, int key);

    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // The text's width and the font's line height.
    void getLayoutInfo(UIWidgetInfo& info) override;
};
