// The fighter bays of one side and the fighters left aboard.
#pragma once

#include "ui/fixedwidget.h"

class WVcrFighterDisplay : public UIFixedWidget {
   public:
    WVcrFighterDisplay(int bays, int fighters);
    ~WVcrFighterDisplay() override;

    // "N fighter bay(s)" and "Fighters: N".
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;

    // A changed count redraws the display at once.
    void setCount(int count);
    int getCount() const { return m_count; }

   private:
    int m_bays;
    int m_count;
};
