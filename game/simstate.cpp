// A simulator setup: its ships, at most one planet, and the signals that report changes.
#include "game/simstate.h"

#include <limits>
#include <utility>

#include "io/translate.h"
#include "ormund/assert.h"
#include "ormund/format.h"

namespace {

// Holds the ships in a vector, addressed by index, and one planet slot that stays allocated even
// while no planet is in the setup. Adding, removing or exchanging units raises no signal at once
// but sets a flag, here or on the planet. notifyListeners turns the flags into signals and clears
// them, so a caller finishes its changes first and then calls it.
const char* const MODULE = "game/simstate";

// The setup screen hands out ids up to this one.
const int MAX_SHIP_ID = 999;

}  // namespace

GSimState::GSimState() : m_ships(), m_planet(), m_hasPlanet(false), m_structureChanged(false) {}

GSimState::GSimState(const GSimState& other)
    : m_ships(other.m_ships),
      m_planet(other.m_planet),
      m_hasPlanet(other.m_hasPlanet),
      m_structureChanged(false)
{
}

GSimState::~GSimState() = default;

GSimShip& GSimState::getShip(int sid)
{
    return const_cast<GSimShip&>(static_cast<const GSimState&>(*this).getShip(sid));
}

const GSimShip& GSimState::getShip(int sid) const
{
    if (!(sid >= 0 && size_t(sid) < m_ships.size())) {
        assertionFailed("sid >= 0 && sid < ships.size()", MODULE, __LINE__);
    }
    return m_ships[size_t(sid)];
}

GSimPlanet& GSimState::getPlanet()
{
    return const_cast<GSimPlanet&>(static_cast<const GSimState&>(*this).getPlanet());
}

const GSimPlanet& GSimState::getPlanet() const
{
    const bool has_planet = m_hasPlanet;
    ORMUND_ASSERT(has_planet, MODULE);
    return m_planet;
}

int GSimState::addShip()
{
    m_ships.emplace_back();
    m_structureChanged = true;
    return getNumShips() - 1;
}

void GSimState::duplicateShip(int sid, int newId)
{
    // Fetching the ship also checks sid before the iterator arithmetic below. With three ships and
    // sid 1, the copy lands at index 2 and the old ship 2 moves to 3.
    GSimShip copy = getShip(sid);
    copy.setId(newId);
    copy.setName(formatText(translate("Ship %d"), newId));
    m_ships.insert(m_ships.begin() + sid + 1, copy);
    m_structureChanged = true;
}

void GSimState::removeShip(int sid)
{
    // Called for its range check alone; erase with an iterator outside the list is undefined.
    getShip(sid);
    m_ships.erase(m_ships.begin() + sid);
    m_structureChanged = true;
}

void GSimState::addPlanet()
{
    m_planet = GSimPlanet();
    if (!m_hasPlanet) {
        m_hasPlanet = true;
        m_structureChanged = true;
    } else {
        // The assignment above also replaced the old planet's changed flag, so the mark has to
        // come after it.
        m_planet.setChanged(true);
    }
}

void GSimState::removePlanet()
{
    if (m_hasPlanet) {
        m_hasPlanet = false;
        m_structureChanged = true;
    }
}

bool GSimState::hasShipId(int id) const
{
    for (const GSimShip& ship : m_ships) {
        if (ship.getId() == id) {
            return true;
        }
    }
    return false;
}

int GSimState::findUnusedShipId() const
{
    for (int id = 1; id <= MAX_SHIP_ID; ++id) {
        if (!hasShipId(id)) {
            return id;
        }
    }
    return 0;
}

void GSimState::swap(GSimState& other)
{
    m_ships.swap(other.m_ships);
    std::swap(m_planet, other.m_planet);
    std::swap(m_hasPlanet, other.m_hasPlanet);
    // The signals are not exchanged: listeners stay with their setup, and each setup needs its own
    // notifyListeners call.
    m_structureChanged = true;
    other.m_structureChanged = true;
}

void GSimState::notifyListeners()
{
    if (m_structureChanged) {
        sig_structureChange.raise();
        m_structureChanged = false;
    }
    if (m_hasPlanet && m_planet.isChanged()) {
        sig_planetChange.raise();
        m_planet.setChanged(false);
    }
    // A handler may change the setup; the index is checked again on every step.
    for (size_t i = 0; i < m_ships.size(); ++i) {
        if (m_ships[i].isChanged()) {
            sig_shipChange.raise(static_cast<int>(i));
            // If the handler for ship 2 of three removed a ship, the size is now 2 and index 2 no
            // longer exists.
            if (i < m_ships.size()) {
                m_ships[i].setChanged(false);
            }
        }
    }
}

void GSimState::resetRunCounters()
{
    for (GSimShip& ship : m_ships) {
        ship.setMinFighters(ship.getAmmo());
        ship.setTorpedoHits(0);
        ship.setNumFights(0);
    }
    if (m_hasPlanet) {
        // A running minimum has to start high: no fighter count can exceed this value, so the
        // first one compared replaces or equals it.
        m_planet.setMinFighters(std::numeric_limits<int32_t>::max());
        m_planet.setTorpedoHits(0);
        m_planet.setNumFights(0);
    }
}
