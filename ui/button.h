// The 3D push button, and the button face that other widgets that look like buttons draw.
#pragma once

#include "ui/abstractbutton.h"

class GfxCanvas;

class UIButton : public UIAbstractButton {
   public:
    UIButton(int id, const simple_string& text, int key, int mode);
    UIButton(int id, const simple_string& text, int key);
    UIButton(const simple_string& text, int key);

    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // 25 pixels high and, with a one-character text, square; else the text width plus 15.
    // Small buttons: 15 high, the text width in the small font plus 8. Never grows.
    void getLayoutInfo(UIWidgetInfo& info) override;
};

// A button face on the rectangle for the button state bits (st_Pressed, st_Highlight,
// st_Selected, st_Disabled, st_Small): raised or, when pressed, sunken frame, the face colour,
// and the text centred (moved 1 pixel right and down when pressed).
void drawButton(GfxCanvas& can, const GfxRect& rect, const simple_string& text, int state);
