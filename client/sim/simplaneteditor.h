// The modal window in which the simulator's planet and its starbase are set up, and its two
// helper dialogs (population and stored torpedoes).
#pragma once

#include "ormund/holder.h"
#include "ormund/sigslot.h"
#include "ui/window.h"

class GSimPlanet;

// Shows the planet and starbase tiles with their key buttons and "OK", "Cancel" and
// "Del - No Planet" (stop codes cmd_Ok, cmd_Cancel, cmd_NoPlanet). Works on the planet it is
// given (the caller's working copy, not owned). The caller centres it, adds it to the root and
// runs the root's loop.
class WSimPlanetEditor : public UIWindow {
   public:
    explicit WSimPlanetEditor(GSimPlanet& planet);
    ~WSimPlanetEditor() override;

    // The editor keys 'n', 'o', 'i', 'f', 'd', 'p', 'b', 'g', 's', 't', 'w' in either pass; after
    // each of them sig_change is raised. The starbase keys ('g', 's', 't', 'w') do nothing while
    // the planet has no starbase. Other events go to the window.
    bool handleEvent(const UIEvent& event, bool secondPass) override;

    GSimPlanet& getPlanet() const { return *m_planet; }

    // Raised after every key the editor handles; repaints the tiles and re-applies the key
    // buttons' enable rules.
    Signal0 sig_change;

   private:
    bool handleKey(int key);

    GSimPlanet* m_planet;
    ObjectHolder m_holder;
};

// 'p': asks for a population and sets the defense posts it supports (at most 1000). A text that
// is not a number changes nothing.
void editPopulation(GSimPlanet& planet);

// 'w': the stored torpedoes of all ten types in one dialog at the screen's bottom right corner;
// OK stores all ten counts, Cancel none.
void editStarbaseTorpedoes(GSimPlanet& planet);
