// The button for a key that acts on the unit list's current ship.
#include "client/sim/simshipbutton.h"

#include <cstring>

#include "client/sim/simglobals.h"
#include "client/sim/simlistwithhandler.h"
#include "client/sim/simtext.h"
#include "game/hull.h"
#include "game/simgameif.h"
#include "game/simstate.h"

WSimShipButton::WSimShipButton(WSimListWithHandler& list, const char* text, int key)
    : UIButton(text, key), m_list(&list)
{
    if (std::strlen(text) == 1 && std::strcmp(text, "U") != 0 && std::strcmp(text, "W") != 0) {
        setState(st_Small, true);
    }
    m_listChange = list.sig_change.add(this, &WSimShipButton::updateEnabled);
    m_shipChange = list.getState().sig_shipChange.add(this, &WSimShipButton::updateEnabled);
    m_structureChange = list.getState().sig_structureChange.add(this, &WSimShipButton::updateEnabled);
    updateEnabled();
}

void WSimShipButton::updateEnabled()
{
    const bool enabled = isEnabled();
    if (hasState(st_Disabled) == enabled) {
        setState(st_Disabled, !enabled);
    }
}

bool WSimShipButton::isEnabled() const
{
    const GSimState& state = m_list->getState();
    const int numShips = state.getNumShips();
    if (numShips == 0) {
        return false;
    }
    const int key = getKey();
    if (key == 13) {
        return numShips > 1 || state.hasPlanet();
    }
    const GSimShip* ship = m_list->getCurrentShip();
    if (ship == nullptr) {
        return false;
    }
    // A hull the current ship list does not have (the setup outlived a change of game) has no
    // known weapons or crew: nothing to edit until a hull of this list is chosen.
    const GHull* hull = ship->findHull();
    switch (key) {
        case '1':
            return ship->isCustomShip() || (hull != nullptr && hull->getMaxBeams() > 0);
        case '2':
            return ship->isCustomShip() ||
                   (hull != nullptr && (hull->getMaxLaunchers() > 0 || hull->getNumBays() > 0));
        case 'c':
            return ship->isCustomShip() || hull != nullptr;
        case 'l':
            return experienceLevelsUsable();
        case 'm':
            return ship->isCustomShip();
        case 'u':
            return sim_game_interface != nullptr && sim_game_interface->getShipStatus(*ship) != 0;
        case 'w':
        case SDLK_F1:
            return sim_game_interface != nullptr && sim_game_interface->getShipStatus(*ship) == 1;
        default:
            return true;
    }
}
