// The row of the Zorq play screen's side panel with the "ESC" button that leaves the screen.
#pragma once

#include "ui/button.h"
#include "ui/group.h"
#include "ui/spacer.h"

class ZorqMainControlWidget : public UIGroup {
   public:
    // A spacer, then the "ESC" button (id 0, key ESC), which ends the screen's loop with 0.
    ZorqMainControlWidget();
    ~ZorqMainControlWidget() override;

    // The skin's background over the whole row.
    void drawBackground(GfxCanvas& can, SDL_Surface* updateSurface) override;

    UIButton& getEscButton() { return m_esc; }

   private:
    UISpacer m_spacer;
    UIButton m_esc;
};
