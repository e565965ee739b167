// The damage and crew of one side of a classic battle.
#pragma once

#include "ui/fixedwidget.h"

class VcrPlayer;

class WVcrDamageWidget : public UIFixedWidget {
   public:
    // A planet has no crew line.
    WVcrDamageWidget(VcrPlayer& player, int side, bool planet);
    ~WVcrDamageWidget() override;

    // "Damage: N%" and, for a ship, "Crew: N".
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;

   private:
    VcrPlayer& m_player;
    int m_side;
    bool m_planet;
};
