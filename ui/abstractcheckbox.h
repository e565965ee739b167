// The base of the two-state image buttons: a picture at the left, the text beside it, a focus
// outline around the picture; clicking, the hot key or Space (when focused) calls onClick.
#pragma once

#include "gfx/pixmap.h"
#include "ormund/ptr.h"
#include "ui/abstractbutton.h"

class UIAbstractCheckbox : public UIAbstractButton {
   public:
    UIAbstractCheckbox(int id, const simple_string& text, int key);

    // The picture for the current state; null when it is missing.
    virtual Ptr<GfxPixmap> getImage() = 0;
    // What a click does.
    virtual void onClick() = 0;

    // Space acts while focused; everything else as a button that only signals.
    bool handleEvent(const UIEvent& event, bool secondPass) override;
    // A focus change also redraws (the outline follows the focus).
    void onStateChange(int changed, bool on) override;
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // 24 high; 24 wide plus the text width and 2 when there is a text; grows horizontally.
    void getLayoutInfo(UIWidgetInfo& info) override;
};
