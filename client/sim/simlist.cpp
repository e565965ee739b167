// The list of the ships of a simulator setup.
#include "client/sim/simlist.h"

#include "client/sim/simtext.h"
#include "game/simstate.h"

namespace {

// Colour roles of the lines.
constexpr int ROLE_NORMAL = 0;
constexpr int ROLE_DISABLED = 8;

int countLines(const GSimState& state, bool withPlanetLine)
{
    // With 3 ships, a planet and withPlanetLine set this gives 4. The planet line's index is then
    // 3, the number of ships, and drawItems counts on that.
    return state.getNumShips() + (withPlanetLine && state.hasPlanet() ? 1 : 0);
}

}  // namespace

WSimList::WSimList(GSimState& state, bool withPlanetLine)
    : UIListbox(0, 20, 300, countLines(state, withPlanetLine)),
      m_state(&state),
      m_withPlanetLine(withPlanetLine)
{
    m_shipChange = state.sig_shipChange.add(this, &WSimList::onShipChange);
    m_planetChange = state.sig_planetChange.add(this, &WSimList::onPlanetChange);
    m_structureChange = state.sig_structureChange.add(this, &WSimList::onStructureChange);
}

void WSimList::drawItems(GfxCanvas& can, int first, int end)
{
    const int numShips = m_state->getNumShips();
    for (int line = first; line < end; ++line) {
        const int item = getTop() + line;
        // The item is checked against the setup as it is now, not against the count the list box
        // last got, so a ship removed before recount runs is not looked up.
        if (item >= 0 && item < numShips) {
            const GSimShip& ship = m_state->getShip(item);
            drawItem(can, ship.isDisabled() ? ROLE_DISABLED : ROLE_NORMAL, line, formatShipLine(ship));
        } else if (item == numShips && m_withPlanetLine && m_state->hasPlanet()) {
            drawItem(can, m_state->getPlanet().isDisabled() ? ROLE_DISABLED : ROLE_NORMAL, line,
                     formatPlanetLine(*m_state));
        } else {
            drawItem(can, ROLE_NORMAL, line, simple_string());
        }
    }
}

void WSimList::recount()
{
    // Taken before setCount and adjustPosition, since either may move the position; the comparison
    // below then raises sig_change once at most, and only for a real move.
    const int oldCurrent = getCurrent();
    const int oldTop = getTop();
    setCount(countLines(*m_state, m_withPlanetLine));
    adjustPosition();
    // Whoever shows the current line (tiles, buttons) may have looked before the count changed.
    if (getCurrent() != oldCurrent || getTop() != oldTop) {
        sig_change.raise(getId());
    }
}

void WSimList::onShipChange(int)
{
    requestRedraw();
}

void WSimList::onPlanetChange()
{
    requestRedraw();
}

void WSimList::onStructureChange()
{
    recount();
    requestRedraw();
}
