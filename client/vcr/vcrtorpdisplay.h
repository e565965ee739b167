// The torpedo launchers of one side: the torpedo's name, one charge bar per launcher and the
// torpedoes left.
#pragma once

#include "ui/fixedwidget.h"

class WVcrTorpDisplay : public UIFixedWidget {
   public:
    // Most launchers a display shows.
    static constexpr int MAX_BARS = 20;

    // number of launchers (kept within 0..20), torpedo type (a type outside the ship list shows
    // as "#n") and the height of each bar.
    WVcrTorpDisplay(int number, int torpType, int barHeight);
    ~WVcrTorpDisplay() override;

    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;

    // Launcher i's charge in percent; drawn like WVcrBeamDisplay::setValue.
    void setLauncher(int launcher, int value);
    // The torpedoes left. A changed count of a visible display redraws only its line, at once.
    void setCount(int count);

    // number x (bar height + 1) + 2 x line height + 4.
    int getHeight() const { return m_height; }
    int getValue(int launcher) const;
    int getCount() const { return m_count; }

   private:
    int barY(int i) const;
    int countY() const;
    void drawCount(GfxCanvas& can);

    int m_number;
    int m_torpType;
    int m_barHeight;
    int m_values[MAX_BARS];
    int m_height;
    int m_count;
};
