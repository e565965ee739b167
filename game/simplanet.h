// The planet of a simulator setup, with its starbase.
#pragma once

#include <cstdint>

#include "game/shiplist.h"
#include "game/simobject.h"

class GSimPlanet : public GSimObject {
   public:
    // The unit defaults, and defense 10, starbase defense 10, no starbase (beam tech 0),
    // torpedo tech 1, no starbase fighters, no stored torpedoes.
    GSimPlanet();
    ~GSimPlanet() override;

    GSimPlanet* asPlanet() override;
    const GSimPlanet* asPlanet() const override;

    // Planetary defense posts.
    int32_t getDefense() const { return m_defense; }
    void setDefense(int32_t defense);

    int32_t getBaseDefense() const { return m_baseDefense; }
    void setBaseDefense(int32_t defense);

    // 0 means there is no starbase.
    int32_t getBeamTech() const { return m_beamTech; }
    void setBeamTech(int32_t tech);
    bool hasBase() const { return m_beamTech != 0; }

    int32_t getTorpedoTech() const { return m_torpedoTech; }
    void setTorpedoTech(int32_t tech);

    int32_t getBaseFighters() const { return m_baseFighters; }
    void setBaseFighters(int32_t n);

    // Stored torpedoes of a type 1..NUM_TORPS (anything else is an internal error).
    int32_t getNumBaseTorpedoes(int tech) const;
    void setNumBaseTorpedoes(int tech, int32_t n);

    // The money value of all stored torpedoes divided by the cost of type t (1..NUM_TORPS),
    // or the plain sum when that cost is 0.
    int32_t getNumBaseTorpedoesAsType(int t) const;

   private:
    int32_t m_defense;
    int32_t m_baseDefense;
    int32_t m_beamTech;
    int32_t m_torpedoTech;
    int32_t m_baseFighters;
    int32_t m_baseTorpedoes[NUM_TORPS];
};
