// The small key button of the planet editor's tiles.
#include "client/sim/simplaneteditbutton.h"

#include "game/simplanet.h"

// Makes a small key button and applies the enable rule at once, so that its state is right before
// the first change signal arrives.
WSimPlanetEditButton::WSimPlanetEditButton(GSimPlanet& planet, const char* text, int key)
    : UIButton(text, key), m_planet(&planet)
{
    setState(st_Small, true);
    updateEnabled();
}

void WSimPlanetEditButton::updateEnabled()
{
    const int key = getKey();
    const bool baseKey = key == 'g' || key == 's' || key == 't' || key == 'w';
    const bool enabled = !baseKey || m_planet->getBeamTech() != 0;
    // Equal means that the button's state contradicts the rule; otherwise nothing is set.
    if (hasState(st_Disabled) == enabled) {
        setState(st_Disabled, !enabled);
    }
}
