// The simulator options: relations, bonuses, side placement, run mode and combat algorithm.
#pragma once

#include <cstdint>

#include "game/playerrelation.h"

class GSimOptions {
   public:
    // Combat algorithms.
    static constexpr int32_t alg_Host = 0;
    static constexpr int32_t alg_Dravo2 = 1;
    static constexpr int32_t alg_Dravo3 = 2;
    static constexpr int32_t alg_Dravo4 = 3;
    static constexpr int32_t alg_Zorq = 4;

    // Balancing modes.
    static constexpr int32_t bal_None = 0;
    static constexpr int32_t bal_360kt = 1;
    static constexpr int32_t bal_MasterAtArms = 2;

    // No relations, no engine-shield bonus, fed crew bonus on, no random sides, alliances
    // honoured, complete runs, no seed control, no balancing, Dravo 4.
    GSimOptions();

    // Bit n of player p's mask: p treats n as ally / as enemy.
    GPlayerRelationTable& alliances() { return m_alliances; }
    const GPlayerRelationTable& alliances() const { return m_alliances; }
    GPlayerRelationTable& enemies() { return m_enemies; }
    const GPlayerRelationTable& enemies() const { return m_enemies; }

    // Percent of the engine's cost added to the combat mass.
    int32_t getEngineShieldBonus() const { return m_engineShieldBonus; }
    void setEngineShieldBonus(int32_t rate) { m_engineShieldBonus = rate; }

    bool hasFedCrewBonus() const { return m_fedCrewBonus; }
    void setFedCrewBonus(bool on) { m_fedCrewBonus = on; }

    // A ship-against-ship fight may swap sides.
    bool hasRandomLeftRight() const { return m_randomLeftRight; }
    void setRandomLeftRight(bool on) { m_randomLeftRight = on; }

    // Used by the setup screen when it fills the relation tables.
    bool hasHonorAlliances() const { return m_honorAlliances; }
    void setHonorAlliances(bool on) { m_honorAlliances = on; }

    // A run stops after its first battle.
    bool hasOnlyOneBattle() const { return m_onlyOneBattle; }
    void setOnlyOneBattle(bool on) { m_onlyOneBattle = on; }

    // Runs enumerate the random choices (series mode).
    bool hasSeedControl() const { return m_seedControl; }
    void setSeedControl(bool on) { m_seedControl = on; }

    // bal_None, bal_360kt or bal_MasterAtArms.
    int32_t getBalancingMode() const { return m_balancingMode; }
    void setBalancingMode(int32_t mode) { m_balancingMode = mode; }

    // alg_Host .. alg_Zorq.
    int32_t getAlgorithm() const { return m_algorithm; }
    void setAlgorithm(int32_t algorithm) { m_algorithm = algorithm; }

   private:
    GPlayerRelationTable m_alliances;
    GPlayerRelationTable m_enemies;
    int32_t m_engineShieldBonus;
    bool m_fedCrewBonus;
    bool m_randomLeftRight;
    bool m_honorAlliances;
    bool m_onlyOneBattle;
    bool m_seedControl;
    int32_t m_balancingMode;
    int32_t m_algorithm;
    int32_t m_reserved;  // never read
};
