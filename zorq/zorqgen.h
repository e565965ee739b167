// The generator that turns a simulator setup into a Zorq battle, and the parameters that tune it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "zorq/zorqbattle.h"
#include "zorq/zorqship.h"

class GSimObject;
class GSimOptions;
class GSimPlanet;
class GSimShip;
class GSimState;

// The tuning values of the generator. Set to the defaults at program start and never changed
// afterwards; values[] is addressed by the zp_ indices.
struct ZorqParameters {
    enum Index {
        // Rating weights: beams x beam type, launchers x torpedo type, a fighter bay, a kt of mass.
        zp_RatingBeams = 0,
        zp_RatingLaunchers = 1,
        zp_RatingBays = 2,
        zp_RatingMass = 3,
        // Attack priority bonus when the target's owner is the primary enemy of an own ship.
        zp_PriorityEnemy = 4,
        // Attack priority bonus when every ship of the fleet may fight the target.
        zp_PriorityAll = 5,
        // Range of the random part of an attack priority.
        zp_PriorityRandom = 6,
        // Start distance from the centre of a player's fleets, and of the planet owner's.
        zp_StartDistance = 7,
        zp_PlanetStartDistance = 8,
        // Extra start distance per player in the battle.
        zp_DistancePerPlayer = 9,
        // Smallest distance step between the fleets of one player.
        zp_FleetDistance = 10,
        // Compensation: base value, per beam, per launcher, per fighter bay, maximum, per 100 kt.
        zp_CompBase = 11,
        zp_CompBeam = 12,
        zp_CompLauncher = 13,
        zp_CompBay = 14,
        zp_CompMax = 15,
        zp_CompMass = 16,
        // Target average compensation for scaling; 0 means no scaling.
        zp_CompAverage = 17,
        // Not read.
        zp_Unused18 = 18,
        // Most ships in one fleet.
        zp_MaxFleetSize = 19,
        NUM_VALUES = 20
    };

    int32_t values[NUM_VALUES];
    // Not read.
    bool flag;

    int32_t operator[](Index i) const { return values[i]; }
};

// The process-wide parameters; they hold the defaults from the start.
extern ZorqParameters zorq_parameters;

// Sets zorq_parameters to the defaults.
void resetZorqParameters();

// One simulator unit on its way into the battle.
struct ZorqUnitRecord {
    // Fleets are cut where the owner, the key / 100 or the planet flag changes.
    int32_t sort_key = 0;
    ZorqShip::Data entry;
    // The unit it came from; not owned.
    GSimObject* unit = nullptr;
    // Index of its ship in the battle; -1 when it takes no part (dropped by the generator, or an
    // owner that is no player 1..12).
    int32_t ship_index = -1;
};

// The ship entry of a simulator ship or planet, with its sort key, as the battle gets it.
ZorqUnitRecord makeZorqShipRecord(GSimShip& ship);
ZorqUnitRecord makeZorqPlanetRecord(GSimPlanet& planet);

// The most ships a setup may hold for a Zorq battle, as many as the setup screen allows. Every
// fleet's attack list names the ships of the fleets it can fight, so a battle's memory and the
// generator's work grow with fleets times ships, and the fleets with the ships.
constexpr int32_t ZORQ_MAX_SHIPS = 999;

// Builds the Zorq battle of the setup's units: records, player order, fleets, attack lists, then
// generateBattle and the seed, all drawn from the process-wide generator. Returns null when the
// units make no battle (fewer than two units or owners, or nobody can fight anybody). `records`
// receives the unit records in their sorted order, each with its ship's index in the battle.
// A setup of more than ZORQ_MAX_SHIPS ships is refused with a UserException (translated
// message) before anything is built or drawn.
std::unique_ptr<ZorqBattle> buildZorqBattle(GSimState& state, const GSimOptions& options,
                                            std::vector<ZorqUnitRecord>& records);

// Completes a built battle: keeps only the ships some fleet targets with a priority above 0
// (renumbering ships, fleets and the kept attack pairs), sets fleet speeds and start positions,
// and scales the compensations. When `newIndex` is given it receives, per old ship index, the
// ship's new index or -1 when it was dropped.
void generateBattle(ZorqBattle& battle, std::vector<int32_t>* newIndex = nullptr);
