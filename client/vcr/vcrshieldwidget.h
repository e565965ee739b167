// The shield bar of one side of a classic battle.
#pragma once

#include "ui/fixedwidget.h"

class VcrPlayer;

class WVcrShieldWidget : public UIFixedWidget {
   public:
    // Shows the shield of that side (0 left, 1 right); the player outlives the widget.
    WVcrShieldWidget(VcrPlayer& player, int side);
    ~WVcrShieldWidget() override;

    // The bar and "Shields: N%" from the player's shield, kept within 0..100.
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;

   private:
    VcrPlayer& m_player;
    int m_side;
};
