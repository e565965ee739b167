// The planet editor's tile of the starbase: beam tech, fighters, defense, torpedo tech and
// stored torpedoes.
#pragma once

#include "client/sim/tile.h"

class GSimPlanet;

// Titled "Starbase:", shown with its title; "No base" while the planet has none. The planet
// editor repaints it after each change.
class WSimPlanetBaseTile : public WTile {
   public:
    explicit WSimPlanetBaseTile(GSimPlanet& planet);

    void drawLabels(GfxCanvas& can) override;
    void drawValues(GfxCanvas& can) override;
    // WSimPlanetEditButtons B, G, S, T, W in the right column.
    void addKeyButtons(UIGroup& group, ObjectHolder& holder) override;

   private:
    GSimPlanet* m_planet;
};
