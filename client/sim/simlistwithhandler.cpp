// The simulator screen's unit list with its keys.
#include "client/sim/simlistwithhandler.h"

#include "client/sim/simeditors.h"
#include "client/sim/simglobals.h"
#include "game/shiplist.h"
#include "game/simgameif.h"
#include "game/simstate.h"
#include "io/translate.h"
#include "ui/event.h"
#include "ui/messagebox.h"

namespace {

// A setup holds at most this many ships (ids run from 1 to 999).
constexpr int MAX_SHIPS = 999;

}  // namespace

// Without the planet line a line index is also a ship index, which getCurrentShip, Delete and
// addShip rely on.
WSimListWithHandler::WSimListWithHandler(GSimState& state) : WSimList(state, false) {}

GSimShip* WSimListWithHandler::getCurrentShip() const
{
    GSimState& state = getState();
    const int current = getCurrent();
    if (current < 0 || current >= state.getNumShips()) {
        return nullptr;
    }
    return &state.getShip(current);
}

bool WSimListWithHandler::handleEvent(const UIEvent& event, bool secondPass)
{
    // The unit keys are tried before the list box sees the event. A key of the table counts as
    // handled even when there is no ship to act on.
    if (event.type == ev_Key && handleKey(event.code)) {
        return true;
    }
    return WSimList::handleEvent(event, secondPass);
}

bool WSimListWithHandler::handleKey(int key)
{
    GSimState& state = getState();
    GSimShip* ship = getCurrentShip();
    switch (key) {
        case '.':
            if (ship != nullptr) {
                // The exclusive or flips this one bit and leaves the ship's other flags alone.
                ship->setFlags(ship->getFlags() ^ GSimObject::fl_Disabled);
            }
            break;
        case '1':
            if (ship != nullptr) {
                editPrimaryWeapon(*ship);
            }
            break;
        case '2':
            if (ship != nullptr) {
                editSecondaryWeapon(*ship);
            }
            break;
        case 'a':
            if (ship != nullptr) {
                editShipAggressiveness(*ship);
            }
            break;
        case 'c':
            if (ship != nullptr) {
                editShipCrew(*ship);
            }
            break;
        case 'd':
            if (ship != nullptr) {
                editShipDamage(*ship);
            }
            break;
        case 'e':
            if (ship != nullptr) {
                editShipEngine(*ship);
            }
            break;
        case 'f':
            if (ship != nullptr) {
                editShipFriendlyCode(*ship);
            }
            break;
        case 'i':
            if (ship != nullptr) {
                editShipId(*ship);
            }
            break;
        case 'l':
            if (ship != nullptr) {
                editShipLevel(*ship);
            }
            break;
        case 'm':
            if (ship != nullptr) {
                editShipMass(*ship);
            }
            break;
        case 'n':
            if (ship != nullptr) {
                editShipName(*ship);
            }
            break;
        case 'o':
            if (ship != nullptr) {
                editUnitOwner(*ship);
            }
            break;
        case 'r':
            if (ship != nullptr) {
                ship->setFlags(ship->getFlags() ^ GSimObject::fl_Mark);
            }
            break;
        case 's':
            if (ship != nullptr) {
                editShipShield(*ship);
            }
            break;
        case 't':
            if (ship != nullptr) {
                editShipHullType(*ship, false);
            }
            break;
        case 'u':
            // The pointer is tested first because it is null when no game is attached. Status 0
            // leaves the ship as it is; any other status lets the game overwrite it.
            if (ship != nullptr && sim_game_interface != nullptr &&
                sim_game_interface->getShipStatus(*ship) != 0) {
                sim_game_interface->updateShipFromGame(*ship);
            }
            break;
        case 'v':
            if (ship != nullptr) {
                const int agg = ship->getAggressiveness();
                // A ship about to be cloaked may not keep kill or no fuel, so it turns passive
                // before the flag flips. Pressing the key again uncloaks it but does not bring the
                // old aggressiveness back: kill becomes passive and stays so.
                if (!ship->isCloaked() && (agg == GSimShip::agg_Kill || agg == GSimShip::agg_NoFuel)) {
                    ship->setAggressiveness(GSimShip::agg_Passive);
                }
                ship->setFlags(ship->getFlags() ^ GSimObject::fl_Cloaked);
            }
            break;
        case 'w':
            // Stricter than 'u': only status 1 is written back. Any other status does nothing and
            // shows no message; the message is for a write that was tried and failed.
            if (ship != nullptr && sim_game_interface != nullptr &&
                sim_game_interface->getShipStatus(*ship) == 1 &&
                !sim_game_interface->writeShipToGame(*ship)) {
                messageBox(translate("Ship status could not be written back."),
                           translate("Battle Simulator"));
            }
            // Leaves without notifyListeners, as the ship is only handed to the game here.
            return true;
        case SDLK_F1:
            // The screen is stopped only after the game has accepted the jump; otherwise the key
            // is used up without effect.
            if (ship != nullptr && sim_game_interface != nullptr && sim_game_interface->jumpToShip(*ship)) {
                stop(cmd_Jump);
            }
            return true;
        case SDLK_DELETE:
            if (state.getNumShips() > 0 && ship != nullptr) {
                state.removeShip(getCurrent());
                // Removing the last of 5 ships leaves the current line at 4, which no longer
                // exists, so the list is counted again before the listeners are told.
                recount();
            }
            break;
        case SDLK_INSERT:
            addShip();
            break;
        default:
            return false;
    }
    // Reached by each case that breaks, even if there was no ship or the dialog was cancelled.
    // What an editor changed is announced here, after its dialog has closed.
    state.notifyListeners();
    return true;
}

// Copies the current ship, or creates a first one in an empty setup, makes the new ship current
// and opens the hull dialog on it. A full setup, a missing current line or a missing free id ends
// it before anything is added.
void WSimListWithHandler::addShip()
{
    GSimState& state = getState();
    if (state.getNumShips() >= MAX_SHIPS) {
        messageBox(translate("This simulation already contains the maximum possible number of ships."),
                   translate("Battle Simulator"));
        return;
    }

    if (state.getNumShips() > 0) {
        // A copy of the current ship right behind it, with the smallest free id.
        int c = getCurrent();
        if (c < 0 || c >= state.getNumShips()) {
            return;
        }
        const int id = state.findUnusedShipId();
        // An id of 0 is taken to mean that none is free.
        if (id == 0) {
            return;
        }
        state.duplicateShip(c, id);
        ++c;
        state.notifyListeners();
        setCurrent(c, +1);
    } else {
        GSimShip& ship = state.getShip(state.addShip());
        // Without a ship list (none loaded yet) the first ship stays a custom one.
        if (getNumHulls() >= 1) {
            applyHullType(ship, 1);
        }
        // The setup was empty until now, so id 1 needs no search.
        ship.setId(1);
        ship.setAggressiveness(GSimShip::agg_Kill);
        ship.setName(translate("Ship 1"));
        state.notifyListeners();
        setCurrent(0, +1);
    }

    // Looked up afresh, because the new ship is now the current one in both branches. What the
    // dialog changes is announced by handleKey after this method returns.
    if (GSimShip* ship = getCurrentShip()) {
        editShipHullType(*ship, true);
    }
}
