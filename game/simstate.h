// A simulator setup: its ships, at most one planet, and the signals that report changes.
#pragma once

#include <vector>

#include "game/simplanet.h"
#include "game/simship.h"
#include "ormund/sigslot.h"

class GSimState {
   public:
    // No ships, a default planet that is not part of the setup, nothing changed.
    GSimState();
    // Copies ships, planet and whether there is a planet; the copy's signals are its own and
    // unconnected.
    GSimState(const GSimState& other);
    GSimState& operator=(const GSimState&) = delete;
    ~GSimState();

    // Ships are addressed by their index, "sid"; an index outside the list is an internal error.
    int getNumShips() const { return static_cast<int>(m_ships.size()); }
    GSimShip& getShip(int sid);
    const GSimShip& getShip(int sid) const;

    bool hasPlanet() const { return m_hasPlanet; }
    // Only while hasPlanet(); otherwise an internal error.
    GSimPlanet& getPlanet();
    const GSimPlanet& getPlanet() const;

    // Appends a default ship; returns its index. Structure changed.
    int addShip();
    // Inserts a copy of ship sid behind it with id newId and the name "Ship <newId>". Structure
    // changed.
    void duplicateShip(int sid, int newId);
    // Structure changed.
    void removeShip(int sid);

    // Replaces the planet by a default one: structure changed when there was none, else the
    // planet is marked changed.
    void addPlanet();
    // Structure changed when there was a planet.
    void removePlanet();

    bool hasShipId(int id) const;
    // The smallest id 1..999 that no ship has; 0 when all are taken.
    int findUnusedShipId() const;

    // Exchanges ships, planet and whether there is a planet; both setups get structure changed.
    void swap(GSimState& other);

    // Raises sig_structureChange if the structure changed, sig_planetChange if the planet is
    // changed, then sig_shipChange for every changed ship in order, clearing each flag.
    void notifyListeners();

    // Ships: lowest fighters = ammunition; the planet: lowest fighters = the largest int32;
    // torpedo hits and fights 0 for every unit.
    void resetRunCounters();

    bool isStructureChanged() const { return m_structureChanged; }

    Signal1<int> sig_shipChange;
    Signal0 sig_planetChange;
    Signal0 sig_structureChange;

   private:
    std::vector<GSimShip> m_ships;
    GSimPlanet m_planet;
    bool m_hasPlanet;
    bool m_structureChanged;
};
