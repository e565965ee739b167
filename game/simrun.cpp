// One simulation run: every pair of units that would meet fights with the chosen combat algorithm.
#include "game/simrun.h"

#include <algorithm>
#include <vector>

#include "game/simfight.h"
#include "game/simrules.h"
#include "game/vcrdb.h"
#include "game/vcrdravo.h"
#include "ormund/assert.h"

namespace {

// Plays out a run by sorting the units into meeting order and offering them pair by pair to the
// fight object, which works on the run's state, result and battle database. runSimulation resets
// the run counters and picks the branch by algorithm. The host branch lets the ships meet first
// and the planet afterwards, while the Dravo branch sorts the planet in among the ships and
// reduces its defenses at the end. The Zorq branch is reached through a function pointer that must
// be installed beforehand.
const char* const MODULE = "simrun";

SimZorqRun g_zorqRun = nullptr;

// Counts recorded battles, not attempts, so pairs that leave no battle in the database do not end
// the run.
bool isStopped(const GSimOptions& options, GClassicVcrDatabase& db)
{
    return options.hasOnlyOneBattle() && db.getNumBattles() > 0;
}

void runHost(GSimState& state, const GSimOptions& options, GSimBattleResult& result, ProgressMonitor& monitor)
{
    Ptr<GClassicVcrDatabase> db(new GClassicVcrDatabase(vcrtype_Host));
    // Attached before any fight, so that the early returns below also leave the battles in the
    // result.
    result.battles = db;
    GSimClassicFights fights(options, result, *db);

    std::vector<GSimShip*> ships;
    for (int i = 0; i < state.getNumShips(); ++i) {
        if (!state.getShip(i).isDisabled()) {
            // The pointers lead into the state itself, so changes made through them are part of
            // the run's outcome.
            ships.push_back(&state.getShip(i));
        }
    }
    sortByHostOrder(ships);

    const size_t n = ships.size();
    for (size_t i = 0; i < n; ++i) {
        // Ordered pairs: two ships are offered to each other twice, with the roles exchanged.
        // Three ships make 6 attempts, beginning with the second against the first.
        for (size_t j = 0; j < n; ++j) {
            if (i == j) {
                continue;
            }
            monitor.step();
            fights.fightShips(*ships[j], *ships[i]);
            if (isStopped(options, *db)) {
                return;
            }
        }
    }
    if (state.hasPlanet()) {
        for (GSimShip* ship : ships) {
            monitor.step();
            fights.fightPlanet(*ship, state.getPlanet());
            if (isStopped(options, *db)) {
                return;
            }
        }
    }
}

void runDravo(GSimState& state, const GSimOptions& options, GSimBattleResult& result,
              ProgressMonitor& monitor, int type)
{
    // A Dravo 4 fight runs with every feature the algorithm knows, so that the experience levels
    // the setup offers take effect; the database's word is what its sample battles replay with.
    const uint16_t capabilities =
        type == vcrtype_Dravo4 ? uint16_t(vcrcap_CrewOnlyWeapons | vcrcap_Experience) : 0;
    Ptr<GClassicVcrDatabase> db(new GClassicVcrDatabase(type, capabilities));
    result.battles = db;
    GSimClassicFights fights(options, result, *db);

    std::vector<GSimObject*> units;
    for (int i = 0; i < state.getNumShips(); ++i) {
        if (!state.getShip(i).isDisabled()) {
            units.push_back(&state.getShip(i));
        }
    }
    if (state.hasPlanet()) {
        GSimPlanet& planet = state.getPlanet();
        // The planet enters with full shield and no damage, because the reduction after the loop
        // is computed from the damage it has by then.
        planet.setShield(100);
        planet.setDamage(0);
        units.push_back(&planet);
    }
    sortByDravoOrder(units);

    const size_t n = units.size();
    // A flag instead of a return, since the planet's reduction below must still happen when the
    // run stops after one battle.
    bool stopped = false;
    for (size_t i = 0; i < n && !stopped; ++i) {
        for (size_t j = 0; j < n && !stopped; ++j) {
            if (i == j) {
                continue;
            }
            monitor.step();
            GSimObject& a = *units[j];
            GSimObject& b = *units[i];
            if (a.asShip() != nullptr && b.asShip() != nullptr) {
                fights.fightShips(*a.asShip(), *b.asShip());
            } else if (a.asShip() != nullptr && b.asPlanet() != nullptr) {
                fights.fightPlanet(*a.asShip(), *b.asPlanet());
            } else if (a.asPlanet() != nullptr && b.asShip() != nullptr) {
                // fightPlanet takes the ship first, whichever unit comes first in the pair. Unlike
                // in the host branch, a ship and the planet are thus offered twice.
                fights.fightPlanet(*b.asShip(), *a.asPlanet());
            }
            stopped = isStopped(options, *db);
        }
    }

    // What the planet keeps of its defense and starbase after all fights of the turn.
    if (state.hasPlanet()) {
        GSimPlanet& planet = state.getPlanet();
        // Damage 35 keeps 65 percent: 30 defense posts become 1950 / 100 = 19, and a beam tech of
        // 8 is capped at 65 / 10 = 6.
        const int32_t keep = 100 - planet.getDamage();
        planet.setDefense(keep * planet.getDefense() / 100);
        if (planet.hasBase()) {
            if (planet.getDamage() < 100) {
                planet.setBaseDefense(keep * planet.getBaseDefense() / 100);
                // The lower limit of 1 matters because beam tech 0 means no starbase: at damage 95
                // the cap would be 5 / 10 = 0.
                planet.setBeamTech(std::max(1, std::min(planet.getBeamTech(), keep / 10)));
                planet.setTorpedoTech(std::max(1, std::min(planet.getTorpedoTech(), keep / 10)));
            } else {
                // Full damage destroys the starbase, which clearing the beam tech expresses.
                planet.setBeamTech(0);
            }
        }
    }
}

}  // namespace

// Handing back the previous function lets a caller restore it later.
SimZorqRun setSimZorqRun(SimZorqRun run)
{
    SimZorqRun previous = g_zorqRun;
    g_zorqRun = run;
    return previous;
}

void runSimulation(GSimState& state, const GSimOptions& options, GSimBattleResult& result,
                   ProgressMonitor& monitor)
{
    state.resetRunCounters();
    switch (options.getAlgorithm()) {
        case GSimOptions::alg_Host:
            runHost(state, options, result, monitor);
            break;
        case GSimOptions::alg_Dravo2:
            runDravo(state, options, result, monitor, vcrtype_Dravo2);
            break;
        case GSimOptions::alg_Dravo3:
            runDravo(state, options, result, monitor, vcrtype_Dravo3);
            break;
        case GSimOptions::alg_Dravo4:
            runDravo(state, options, result, monitor, vcrtype_Dravo4);
            break;
        case GSimOptions::alg_Zorq:
            // The pointer is null until something installs a branch, so choosing this algorithm
            // without one is an internal error.
            ORMUND_ASSERT(g_zorqRun != nullptr, MODULE);
            g_zorqRun(state, options, result);
            break;
        default:
            ORMUND_ASSERT(0, MODULE);
    }
}
