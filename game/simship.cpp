// A ship of a simulator setup.
#include "game/simship.h"

#include "game/shiplist.h"
#include "ormund/assert.h"

// Holds a ship's equipment and state for the simulator, starting as a passive ship without a hull
// or weapons. The plain setters store what they are given without a range check and mark the
// object as changed. setHullType does more: it refits the ship from the hull's limits, so
// individual values have to be set after the hull, or they are overwritten.
GSimShip::GSimShip()
    : m_crew(10),
      m_hullType(0),
      m_mass(100),
      m_beamType(0),
      m_numBeams(0),
      m_torpedoType(0),
      m_numLaunchers(0),
      m_numBays(0),
      m_ammo(0),
      m_engineType(9),
      m_aggressiveness(agg_Passive)
{
}

GSimShip::~GSimShip() = default;

GSimShip* GSimShip::asShip()
{
    return this;
}

const GSimShip* GSimShip::asShip() const
{
    return this;
}

void GSimShip::setCrew(int32_t crew)
{
    m_crew = crew;
    markChanged();
}

void GSimShip::setHullType(int32_t h)
{
    // Setting the same hull again changes nothing, so equipment adjusted since then survives.
    if (h == m_hullType) {
        return;
    }
    m_hullType = h;
    markChanged();
    // Without a hull there are no limits to apply, and the present equipment stays.
    if (h == 0) {
        return;
    }

    const int hid = h;
    ORMUND_ASSERT(hid > 0 && unsigned(hid) <= hull_spec.size(), "game/simship");
    const GHull& hull = getHull(hid);

    m_numBeams = hull.getMaxBeams();
    // A beam type already chosen is kept; only a ship without one gets type 10.
    if (m_numBeams != 0 && m_beamType == 0) {
        m_beamType = 10;
    }
    // Bays take precedence over launchers, so a ship is fitted with one or the other. Either way
    // the ammunition fills the whole cargo room.
    if (hull.getNumBays() != 0) {
        m_numLaunchers = 0;
        m_torpedoType = 0;
        m_numBays = hull.getNumBays();
        m_ammo = hull.getMaxCargo();
    } else if (hull.getMaxLaunchers() != 0) {
        m_numBays = 0;
        m_numLaunchers = hull.getMaxLaunchers();
        if (m_torpedoType == 0) {
            m_torpedoType = 10;
        }
        m_ammo = hull.getMaxCargo();
    } else {
        m_numLaunchers = 0;
        m_torpedoType = 0;
        m_numBays = 0;
        m_ammo = 0;
    }
    m_crew = hull.getMaxCrew();
    m_mass = hull.getMass();
}

const GHull* GSimShip::findHull() const
{
    // Answers null for hull 0 and for numbers beyond the list, so callers can ask about any ship.
    if (m_hullType <= 0 || m_hullType > getNumHulls()) {
        return nullptr;
    }
    return &getHull(m_hullType);
}

void GSimShip::setMass(int32_t mass)
{
    m_mass = mass;
    markChanged();
}

void GSimShip::setBeamType(int32_t type)
{
    m_beamType = type;
    markChanged();
}

void GSimShip::setNumBeams(int32_t n)
{
    m_numBeams = n;
    markChanged();
}

void GSimShip::setTorpedoType(int32_t type)
{
    m_torpedoType = type;
    markChanged();
}

void GSimShip::setNumLaunchers(int32_t n)
{
    m_numLaunchers = n;
    markChanged();
}

void GSimShip::setNumBays(int32_t n)
{
    m_numBays = n;
    markChanged();
}

void GSimShip::setAmmo(int32_t n)
{
    m_ammo = n;
    markChanged();
}

void GSimShip::setEngineType(int32_t type)
{
    m_engineType = type;
    markChanged();
}

void GSimShip::setAggressiveness(int32_t agg)
{
    m_aggressiveness = agg;
    markChanged();
}
