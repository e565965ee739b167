// The planet editor's tile of the planet: name, owner, id, friendly code and defense posts.
#pragma once

#include "client/sim/tile.h"

class GSimPlanet;

// Titled "Planet:", shown with its title. The planet editor repaints it after each change.
class WSimPlanetPlanetTile : public WTile {
   public:
    explicit WSimPlanetPlanetTile(GSimPlanet& planet);

    void drawLabels(GfxCanvas& can) override;
    void drawValues(GfxCanvas& can) override;
    // WSimPlanetEditButtons N, O, I, F, D in the right column, P left of D.
    void addKeyButtons(UIGroup& group, ObjectHolder& holder) override;

   private:
    GSimPlanet* m_planet;
};
