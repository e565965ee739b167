// The beam weapons of one side: their type's name and one charge bar per beam.
#pragma once

#include "ui/fixedwidget.h"

class WVcrBeamDisplay : public UIFixedWidget {
   public:
    // Most beams a display shows.
    static constexpr int MAX_BARS = 20;

    // number of beams (kept within 0..20), beam type (a type outside the ship list shows as
    // "#n") and the height of each bar.
    WVcrBeamDisplay(int number, int beamType, int barHeight);
    ~WVcrBeamDisplay() override;

    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;

    // Beam i's charge in percent. A changed value of a visible display is drawn on the screen
    // at once, only that bar; an unchanged one draws nothing.
    void setValue(int beam, int value);

    // The height the display needs: number x (bar height + 1) + line height + 4.
    int getHeight() const { return m_height; }
    int getValue(int beam) const;

   private:
    int barY(int i) const;

    int m_number;
    int m_beamType;
    int m_barHeight;
    int m_values[MAX_BARS];
    int m_height;
};
