// A ship of a simulator setup.
#pragma once

#include <cstdint>

#include "game/simobject.h"

class GHull;

class GSimShip : public GSimObject {
   public:
    // Aggressiveness values besides the primary enemy player 1..12.
    static constexpr int32_t agg_Kill = -1;
    static constexpr int32_t agg_Passive = 0;
    static constexpr int32_t agg_NoFuel = 13;

    // The unit defaults, and crew 10, custom ship (hull 0) of mass 100, no weapons, no
    // ammunition, engine 9, passive.
    GSimShip();
    ~GSimShip() override;

    GSimShip* asShip() override;
    const GSimShip* asShip() const override;

    int32_t getCrew() const { return m_crew; }
    void setCrew(int32_t crew);

    // 0 is a custom ship.
    int32_t getHullType() const { return m_hullType; }
    bool isCustomShip() const { return m_hullType == 0; }
    // Nothing happens when h is the current hull. Otherwise stores it; for a real hull (1 to the
    // number of hulls, anything else is an internal error) also takes the hull's weapons,
    // ammunition, crew and mass.
    void setHullType(int32_t h);
    // The hull in the current ship list; null for a custom ship and for a hull the current ship
    // list does not have (a setup kept while another game was loaded).
    const GHull* findHull() const;

    // Used for custom ships; a real hull's mass after setHullType.
    int32_t getMass() const { return m_mass; }
    void setMass(int32_t mass);

    int32_t getBeamType() const { return m_beamType; }
    void setBeamType(int32_t type);
    int32_t getNumBeams() const { return m_numBeams; }
    void setNumBeams(int32_t n);

    int32_t getTorpedoType() const { return m_torpedoType; }
    void setTorpedoType(int32_t type);
    int32_t getNumLaunchers() const { return m_numLaunchers; }
    void setNumLaunchers(int32_t n);

    int32_t getNumBays() const { return m_numBays; }
    void setNumBays(int32_t n);

    // Torpedoes when the ship has launchers, fighters when it has bays.
    int32_t getAmmo() const { return m_ammo; }
    void setAmmo(int32_t n);

    int32_t getEngineType() const { return m_engineType; }
    void setEngineType(int32_t type);

    // agg_Kill, agg_Passive, agg_NoFuel or the primary enemy player.
    int32_t getAggressiveness() const { return m_aggressiveness; }
    void setAggressiveness(int32_t agg);

    // Beams, launchers or bays.
    bool hasWeapons() const { return m_numBeams != 0 || m_numLaunchers != 0 || m_numBays != 0; }

   private:
    int32_t m_crew;
    int32_t m_hullType;
    int32_t m_mass;
    int32_t m_beamType;
    int32_t m_numBeams;
    int32_t m_torpedoType;
    int32_t m_numLaunchers;
    int32_t m_numBays;
    int32_t m_ammo;
    int32_t m_engineType;
    int32_t m_aggressiveness;
};
