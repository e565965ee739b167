// The base of the current ship's tiles.
#include "client/sim/simshiptile.h"

#include "client/sim/simlistwithhandler.h"
#include "client/sim/simshipbutton.h"
#include "game/simstate.h"
#include "ormund/holder.h"

// Keeps a tile's values in step with the unit list and the setup. The three signals connected here
// lead to redrawValues, and the ship itself is not cached: derived tiles ask getShip for it each
// time they draw.
WSimShipTile::WSimShipTile(WSimListWithHandler& list, int contentWidth, int contentHeight)
    : WTile(contentWidth, contentHeight), m_list(&list)
{
    m_listChange = list.sig_change.add(this, &WSimShipTile::onListChange);
    m_shipChange = list.getState().sig_shipChange.add(this, &WSimShipTile::onShipChange);
    m_structureChange = list.getState().sig_structureChange.add(this, &WSimShipTile::onStructureChange);
}

GSimShip* WSimShipTile::getShip() const
{
    GSimState& state = m_list->getState();
    const int current = m_list->getCurrent();
    // The current line need not be a ship's: with 3 ships, indexes 0 to 2 give one, while -1 and 3
    // give null.
    if (current < 0 || current >= state.getNumShips()) {
        return nullptr;
    }
    return &state.getShip(current);
}

void WSimShipTile::addShipButton(UIGroup& group, ObjectHolder& holder, const char* text, int key, int column,
                                 int row)
{
    placeKeyButtonAt(group, holder.add(new WSimShipButton(*m_list, text, key)), column, row);
}

void WSimShipTile::onListChange(int)
{
    redrawValues();
}

void WSimShipTile::onShipChange(int index)
{
    if (index == m_list->getCurrent()) {
        redrawValues();
    }
}

void WSimShipTile::onStructureChange()
{
    // No index to compare here: a structure change can put another ship at an unchanged current
    // index.
    redrawValues();
}
