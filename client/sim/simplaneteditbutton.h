// The small key button of the planet editor's tiles.
#pragma once

#include "ui/button.h"

class GSimPlanet;

// Posts its key when clicked. The starbase keys ('g', 's', 't', 'w') are enabled only while
// the planet has a starbase (beam tech not 0); the others always.
class WSimPlanetEditButton : public UIButton {
   public:
    WSimPlanetEditButton(GSimPlanet& planet, const char* text, int key);

    // Applies the rule; the planet editor calls it whenever the planet may have changed.
    void updateEnabled();

   private:
    GSimPlanet* m_planet;
};
