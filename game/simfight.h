// The classic fights of a simulation run: battle records from simulator units, playing, write-back.
#pragma once

#include <cstdint>

#include "game/simbattleresult.h"
#include "game/simoptions.h"
#include "game/simplanet.h"
#include "game/simship.h"
#include "game/vcrdb.h"
#include "game/vcrrecord.h"

class VcrPlayer;

// The fights of one host or Dravo run: each meeting pair becomes one classic battle that is built
// with the bonuses and weapon losses the game grants, played without display, appended to the
// run's database and written back into the units. Random choices come from the process-wide
// generator, or with seed control from the run's series digits (which also weight the run).
class GSimClassicFights {
   public:
    // Dravo battles have no time limit of their own, and legal configurations (a standoff
    // distance beyond every weapon's range, recharge rates that never charge) never end. A
    // simulated Dravo fight still going after this many ticks ends as a stalemate. Typical battles
    // take a few hundred ticks; the longest found (two 30,000 kt ships with one weak beam each, at
    // movement speed 1 and the slowest beam recharge that still charges) took about 260,000.
    static constexpr int32_t DRAVO_TICK_LIMIT = 1000000;

    // One tick of a battle as a run plays it; false when the battle has ended. A capped battle (a
    // Dravo one) still going at DRAVO_TICK_LIMIT ticks is ended there, so the next call returns
    // false and finishBattle gives the algorithm's own result. Replays on screen use it too, so a
    // sample cut at the limit ends there as it did when it was computed.
    static bool playCappedCycle(VcrPlayer& player, bool capped);

    // `database` receives the battles; its recording type selects the algorithm (vcrtype_Host,
    // vcrtype_Dravo2, vcrtype_Dravo3, vcrtype_Dravo4).
    GSimClassicFights(const GSimOptions& options, GSimBattleResult& result, GClassicVcrDatabase& database);

    // One ship-against-ship fight of a meets b; nothing when neither attacks the other or neither
    // has weapons.
    void fightShips(GSimShip& a, GSimShip& b);

    // One fight of ship s against planet p (the planet on the right); nothing unless they meet.
    void fightPlanet(GSimShip& s, GSimPlanet& p);

    // The pieces of a fight, in the order a fight uses them.
    // The side (0 left, 1 right) as the ship enters it, before bonuses.
    void buildShipSide(TVcrRecord& record, int side, const GSimShip& ship) const;
    // Bonuses and weapon losses of a ship side; reads the record's battle type.
    void addShipBonuses(TVcrRecord& record, int side, const GSimShip& ship) const;
    // The planet as the right side.
    void buildPlanetSide(TVcrRecord& record, const GSimPlanet& planet) const;
    // The seed of the next fight.
    int16_t drawSeed();
    // Plays the record, stores it and its result in the database and applies the outcome to the
    // two units (the right one may be the planet).
    void play(TVcrRecord& record, GSimObject& left, GSimObject& right);
    // The end state of a side (record before and after the fight) written into its unit.
    void writeBackShip(GSimShip& ship, int side, const TVcrRecord& before, const TVcrRecord& after) const;
    void writeBackPlanet(GSimPlanet& planet, const TVcrRecord& before, const TVcrRecord& after) const;
    // Destruction and capture by the result code; any code but the four single flags and the
    // host's time limit leaves both units destroyed.
    void applyResult(int32_t result, GSimObject& left, GSimObject& right) const;

   private:
    bool isHost() const;
    void runBattle(VcrPlayer& player);

    const GSimOptions& m_options;
    GSimBattleResult& m_result;
    GClassicVcrDatabase& m_database;
};
