// The generator that turns a simulator setup into a Zorq battle, and the parameters that tune it.
#include "zorq/zorqgen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/gameconfig.h"
#include "game/hull.h"
#include "game/rounding.h"
#include "game/shiplist.h"
#include "game/simoptions.h"
#include "game/simrules.h"
#include "game/simstate.h"
#include "io/exceptions.h"
#include "io/record.h"
#include "io/translate.h"
#include "ormund/assert.h"
#include "ormund/format.h"
#include "util/random.h"

namespace {

// Turns simulator ships and planets into a battle that is ready for init. Each unit first becomes
// a record with its battle entry and a sort key; buildZorqBattle sorts the records, cuts them into
// fleets and writes each fleet's attack pairs. generateBattle then drops the ships that no fleet
// can attack, renumbers the rest, and sets speeds, start positions and compensation. The tuning
// values come from the global zorq_parameters. The random draws follow the order of these steps,
// so moving a step changes the battles that a given random state yields.
const char* const MODULE = "zorq/zorqgen";

const double PI = 3.14159265358979323846;

// Sort keys are capped here; key / 100 then gives at most 11 fleet groups per owner.
const int32_t MAX_SORT_KEY = 1099;

const ZorqParameters DEFAULT_PARAMETERS = {
    {1, 1, 8, 1, 20, 20, 20, 26000, 10000, 1000, 5000, 0, 30, 90, 90, 500, 0, 0, 75, 999}, true};

// Per-player options hold players 1..11; any other player number reads player 1's value.
int playerSlot(int32_t player)
{
    return (player >= 1 && player <= 11) ? player - 1 : 0;
}

// Experience modifiers hold levels 1..10; level 0 (and anything outside the table) adds nothing.
int32_t levelValue(const int16_t (&values)[10], int32_t level)
{
    return (level >= 1 && level <= 10) ? values[level - 1] : 0;
}

// Entry fields are 16 bits wide; a larger setup value keeps the nearest value they can hold
// instead of wrapping into a negative mass or count.
int16_t toField(int64_t v)
{
    // A value of 40000 is stored as 32767.
    return int16_t(
        std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

int32_t nearestSqrt(double x)
{
    // Rounds the root, not the argument: 20 gives 4 (4.47) and 21 gives 5 (4.58). The argument
    // must not be negative.
    return toNearestInt(std::sqrt(x));
}

bool isPlayer(int32_t owner)
{
    return owner > 0 && owner <= NUM_OWNERS;
}

// The fields every entry takes from its unit.
void startEntry(ZorqShip::Data& e, const GSimObject& unit)
{
    storeGameString(e.name, sizeof e.name, unit.getName());
    e.id = toField(unit.getId());
    e.player = toField(unit.getOwner());
    e.level = toField(unit.getExperienceLevel());
}

// Maximum fighters out, rating and compensation from the entry's weapons and mass.
void completeEntry(ZorqShip::Data& e)
{
    const ZorqParameters& p = zorq_parameters;
    // Two per bay, but at least 1 even without bays and at most 50: 3 bays give 6, 30 bays give
    // 50.
    e.max_fighters_out = toField(std::clamp(2 * int32_t(e.bays), 1, 50));
    e.rating = e.beams * e.beam_type * p[ZorqParameters::zp_RatingBeams] +
               e.launchers * e.torp_type * p[ZorqParameters::zp_RatingLaunchers] +
               e.bays * p[ZorqParameters::zp_RatingBays] + e.mass * p[ZorqParameters::zp_RatingMass];
    // The mass term is a percentage cut to a whole number, the others are amounts per piece plus a
    // fixed base: a mass of 150 at 30 percent adds 45.
    const int32_t comp = e.mass * p[ZorqParameters::zp_CompMass] / 100 +
                         e.launchers * p[ZorqParameters::zp_CompLauncher] + p[ZorqParameters::zp_CompBase] +
                         e.beams * p[ZorqParameters::zp_CompBeam] + e.bays * p[ZorqParameters::zp_CompBay];
    // The inner max keeps the upper bound from falling below the lower one, which clamp requires;
    // a negative zp_CompMax therefore gives 0.
    e.compensation = toField(std::clamp(comp, 0, std::max(0, p[ZorqParameters::zp_CompMax])));
    e.fate = 0;
}

int32_t sortKeyOf(const GSimObject& unit)
{
    // An order key of 250 becomes 350 and falls into group 3; 2000 is capped at 1099 and falls
    // into group 10.
    return std::min(MAX_SORT_KEY, getDravoOrderKey(unit) + 100);
}

// The generator's test whether a unit can hurt anybody at all.
bool isArmedEntry(const ZorqShip::Data& e)
{
    // Beams count by themselves, while launchers need torpedoes and bays need fighters to count.
    return e.beams != 0 || (e.launchers != 0 && e.torpedoes != 0) || (e.bays != 0 && e.fighters != 0);
}

// The players of a battle, in the order they were added.
struct PlayerList {
    int16_t items[NUM_OWNERS] = {};
    int count = 0;

    bool contains(int32_t player) const { return std::find(items, items + count, player) != items + count; }
    void add(int32_t player)
    {
        ORMUND_ASSERT(count < NUM_OWNERS, MODULE);
        items[count++] = int16_t(player);
    }
};

void placePlayerFleets(ZorqBattle& battle, int32_t player, double angle, int32_t distance)
{
    // Each further fleet of the player stands one degree on and farther out. The gap starts at
    // zp_FleetDistance and rises to the highest speed met so far: with a gap of 1000, slower
    // fleets and a start at 30000, the distances are 30000, 31000 and 32000.
    int32_t inc = zorq_parameters[ZorqParameters::zp_FleetDistance];
    for (auto& f : battle.fleets) {
        if (f->data.player != player) {
            continue;
        }
        inc = std::max(inc, int32_t(f->data.speed));
        f->data.x = toNearestInt(std::cos(angle) * distance);
        f->data.y = toNearestInt(std::sin(angle) * distance);
        angle += PI / 180;
        distance += inc;
    }
}

}  // namespace

ZorqParameters zorq_parameters = DEFAULT_PARAMETERS;

void resetZorqParameters()
{
    zorq_parameters = DEFAULT_PARAMETERS;
}

ZorqUnitRecord makeZorqShipRecord(GSimShip& ship)
{
    ZorqUnitRecord r;
    r.unit = &ship;
    ZorqShip::Data& e = r.entry;
    startEntry(e, ship);

    const int32_t owner = ship.getOwner();
    const int32_t level = ship.getExperienceLevel();
    const bool hasLaunchers = ship.getNumLaunchers() != 0;

    e.damage = toField(ship.getDamage());
    e.crew = toField(ship.getCrew());
    e.hull = toField(ship.getHullType());
    e.beams = toField(ship.getNumBeams());
    e.beam_type = toField(ship.getBeamType());
    e.launchers = toField(ship.getNumLaunchers());
    e.torp_type = toField(ship.getTorpedoType());
    e.shield = toField(ship.getShield());

    // The ship has a single ammunition count. With launchers it means torpedoes, otherwise
    // fighters, so a ship with both launchers and bays gets no fighters here.
    int32_t torpedoes = hasLaunchers ? ship.getAmmo() : 0;
    int32_t fighters = hasLaunchers ? 0 : ship.getAmmo();
    // This code empties both stocks but leaves launchers and bays in the entry; isArmedEntry then
    // counts the ship as armed by its beams alone.
    if (ship.getFriendlyCode() == "NTP") {
        torpedoes = 0;
        fighters = 0;
    }
    e.torpedoes = toField(torpedoes);
    e.fighters = toField(fighters);

    // A hull the current ship list lacks (setup kept across a change of game) keeps the mass the
    // ship was given.
    const GHull* hull = ship.isCustomShip() ? nullptr : ship.findHull();
    // The mass is summed in 64 bits and brought into the field's range by toField at the end.
    int64_t mass = (hull != nullptr) ? hull->getMass() : ship.getMass();

    // Both rates are added before they are applied: 10 from the configuration and 5 from the level
    // make 15, and an engine costing 300 then adds 45 to the mass.
    int32_t bonus = config.AllowEngineShieldBonus ? int32_t(config.EngineShieldBonusRate) : 0;
    if (level != 0) {
        bonus += levelValue(config.EModEngineShieldBonusRate, level);
    }
    if (bonus != 0) {
        const int32_t eid = ship.getEngineType();
        // The engine number selects an engine from the list and is needed just when a bonus
        // applies, so it is checked here.
        ORMUND_ASSERT(eid > 0 && eid <= NUM_ENGINES, MODULE);
        mass += getEngine(eid).getCost().money * bonus / 100;
    }
    // The test is on the owner's race, which need not equal the player number.
    if (config.AllowFedCombatBonus && getSimOwnerRace(owner) == 1) {
        mass += 50;
    }
    e.mass = toField(mass);

    int32_t bays = ship.getNumBays();
    // A ship without bays gets no extra ones. Otherwise 2 bays with 3 for the player and 1 for the
    // level make 6 before clamping.
    if (bays != 0) {
        bays += config.ExtraFighterBays[playerSlot(owner)] + levelValue(config.EModExtraFighterBays, level);
        // Negative extra bays must not leave the engine a negative count.
        bays = std::clamp(bays, 0, ZorqShip::MAX_BAYS);
    }
    e.bays = toField(bays);

    e.flags = 0;
    r.sort_key = sortKeyOf(ship);
    // Comes last, because rating and compensation are computed from the mass, weapons and bays set
    // above.
    completeEntry(e);
    return r;
}

ZorqUnitRecord makeZorqPlanetRecord(GSimPlanet& planet)
{
    ZorqUnitRecord r;
    r.unit = &planet;
    ZorqShip::Data& e = r.entry;
    startEntry(e, planet);

    const int32_t level = planet.getExperienceLevel();
    const bool base = planet.hasBase();
    const int32_t d = planet.getDefense();
    const int32_t sd = base ? planet.getBaseDefense() : 0;

    e.damage = 0;
    e.crew = 0;
    e.hull = 0;
    e.shield = 100;
    e.flags = ZorqShip::FLAG_PLANET;

    const int32_t maxBeams = config.AllowAlternativeCombat ? ZorqShip::MAX_BEAMS : 10;
    // The whole-number division comes before the root: d + sd = 50 gives 16 and so 4 beams.
    e.beams = toField(std::clamp(nearestSqrt((d + sd) / 3), 0, maxBeams));

    // The weapon type of the defense posts, raised to the starbase's tech.
    auto weaponType = [&](int32_t tech) {
        // 60 defense posts give the root of 30 and so type 5, which a starbase of tech 8 raises to
        // 8. 250 posts give 11, which is cut to 10.
        int32_t type = nearestSqrt(d * 0.5);
        if (type >= 11) {
            type = 10;
        } else if (base) {
            type = std::max(type, std::min(10, tech));
        }
        return type;
    };
    e.beam_type = toField(weaponType(planet.getBeamTech()));
    e.torp_type = toField(weaponType(planet.getTorpedoTech()));

    int32_t launchers = 0;
    if (config.PlanetsHaveTubes) {
        launchers = std::clamp(nearestSqrt((d + sd) * 0.25), 0, ZorqShip::MAX_LAUNCHERS);
    }
    e.launchers = toField(launchers);

    // Without launchers this product is 0, but a starbase's own stock is still added below.
    int64_t torpedoes = int64_t(launchers) * config.PlanetaryTorpsPerTube;
    // The type serves as a weapon number, and it can be 0 for a planet with no defense and no
    // tech.
    if (base && e.torp_type >= 1 && e.torp_type <= NUM_TORPS) {
        torpedoes += planet.getNumBaseTorpedoesAsType(e.torp_type);
    }
    e.torpedoes = toField(torpedoes);

    // A starbase adds 5 bays before the level's modifier: 49 posts with a starbase give 7 + 5 =
    // 12. A planet with neither posts nor starbase stays at 0 whatever its level.
    int32_t bays = nearestSqrt(d) + (base ? 5 : 0);
    if (bays != 0) {
        bays = std::clamp(bays + levelValue(config.EModExtraFighterBays, level), 0, ZorqShip::MAX_BAYS);
    }
    e.bays = toField(bays);

    // Starbase fighters and defense count only while the starbase exists (beam tech not 0),
    // like everything else of the starbase.
    e.fighters = toField(int64_t(nearestSqrt(d)) + (base ? planet.getBaseFighters() : 0));
    e.mass = toField(int64_t(d) + 100 + sd);

    r.sort_key = sortKeyOf(planet);
    completeEntry(e);
    return r;
}

std::unique_ptr<ZorqBattle> buildZorqBattle(GSimState& state, const GSimOptions& options,
                                            std::vector<ZorqUnitRecord>& records)
{
    const ZorqParameters& params = zorq_parameters;
    records.clear();
    // Ship numbers end up in 16-bit fleet fields and attack pairs, so their count is bounded
    // before the battle is built. The records are already empty when this throws.
    if (state.getNumShips() > ZORQ_MAX_SHIPS) {
        throw UserException(formatText(translate("The Zorq combat algorithm can fight at most %d ships; "
                                                 "this setup has %d."),
                                       int(ZORQ_MAX_SHIPS), state.getNumShips()));
    }
    for (int i = 0; i < state.getNumShips(); ++i) {
        records.push_back(makeZorqShipRecord(state.getShip(i)));
    }
    if (state.hasPlanet()) {
        records.push_back(makeZorqPlanetRecord(state.getPlanet()));
    }
    // Null means that there is nothing to fight: fewer than two units, or units of a single owner.
    // The records made so far stay filled.
    if (records.size() < 2) {
        return nullptr;
    }
    const int32_t firstOwner = records[0].unit->getOwner();
    if (std::all_of(records.begin(), records.end(),
                    [&](const ZorqUnitRecord& r) { return r.unit->getOwner() == firstOwner; })) {
        return nullptr;
    }

    // Player order: which owner's fleets come first.
    int32_t order[NUM_OWNERS];
    for (int i = 0; i < NUM_OWNERS; ++i) {
        order[i] = i + 1;
    }
    // Shuffles the numbers by swapping each place with one drawn from the places up to and
    // including it.
    for (int i = 1; i < NUM_OWNERS; ++i) {
        std::swap(order[i], order[randomNumber(uint32_t(i + 1))]);
    }
    // The shuffled array is read as a rank for each owner: if order[2] is 1, player 3 comes first.
    // Other owners keep their own number as rank; the fleet loop skips them.
    auto rank = [&](int32_t owner) { return isPlayer(owner) ? order[owner - 1] : owner; };

    // Sorting by rank first puts each owner's units in one run. The fleet loop needs that, and
    // generateBattle asserts it when it collects the players.
    std::stable_sort(records.begin(), records.end(), [&](const ZorqUnitRecord& a, const ZorqUnitRecord& b) {
        const int32_t ra = rank(a.unit->getOwner());
        const int32_t rb = rank(b.unit->getOwner());
        if (ra != rb) {
            return ra < rb;
        }
        if (a.sort_key != b.sort_key) {
            return a.sort_key < b.sort_key;
        }
        if (a.unit->getId() != b.unit->getId()) {
            return a.unit->getId() < b.unit->getId();
        }
        // A planet and a ship may share an id; the planet then goes first.
        return a.unit->asPlanet() != nullptr && b.unit->asPlanet() == nullptr;
    });

    // Fleets. A unit whose owner is no player 1..12 (0: destroyed) can fight nobody and would be
    // dropped again; the battle has no place for it, so it is left out at once.
    std::unique_ptr<ZorqBattle> battle(new ZorqBattle());
    // Leads from a ship's index in the battle back to its record. The two numberings differ as
    // soon as a record is skipped, and the assertion below keeps them in step.
    std::vector<std::size_t> recordOfShip;
    int32_t fleetGroup = 0;
    bool fleetPlanet = false;
    for (std::size_t k = 0; k < records.size(); ++k) {
        ZorqUnitRecord& rec = records[k];
        const int32_t owner = rec.unit->getOwner();
        if (!isPlayer(owner)) {
            continue;
        }
        const bool planet = (rec.entry.flags & ZorqShip::FLAG_PLANET) != 0;
        const int32_t group = rec.sort_key / 100;
        // A change of owner, sort group or kind, or a full fleet, starts a new fleet. The test for
        // an empty list must come first, because back() needs an element.
        if (battle->fleets.empty() || battle->fleets.back()->data.player != owner || group != fleetGroup ||
            planet != fleetPlanet ||
            battle->fleets.back()->data.num_ships >= params[ZorqParameters::zp_MaxFleetSize]) {
            battle->addFleet(owner);
            fleetGroup = group;
            fleetPlanet = planet;
        }
        rec.ship_index = battle->addShip(rec.entry);
        ORMUND_ASSERT(rec.ship_index == int32_t(recordOfShip.size()), MODULE);
        recordOfShip.push_back(k);
    }

    // Who may fight whom is asked where it is needed, pair by pair: a table of every pair of
    // ships would grow with the square of the ships.
    const std::size_t n = recordOfShip.size();
    auto unitOf = [&](std::size_t i) -> const GSimObject& { return *records[recordOfShip[i]].unit; };
    std::vector<char> armed(n, 0);
    for (std::size_t o = 0; o < n; ++o) {
        armed[o] = isArmedEntry(battle->ships[o]->data);
    }
    auto mayFight = [&](std::size_t o, std::size_t t) { return canFight(unitOf(o), unitOf(t), options); };
    auto shipsOf = [](const ZorqFleet& f, std::size_t& first, std::size_t& last) {
        first = std::size_t(f.data.first_ship);
        last = first + std::size_t(f.data.num_ships);
    };
    auto fleetsCanFight = [&](const ZorqFleet& f, const ZorqFleet& g) {
        // A fleet isn't matched with itself; for two fleets of the same owner canFight decides.
        if (&f == &g) {
            return false;
        }
        std::size_t f0, f1, g0, g1;
        shipsOf(f, f0, f1);
        shipsOf(g, g0, g1);
        for (std::size_t o = f0; o < f1; ++o) {
            for (std::size_t t = g0; t < g1; ++t) {
                // One armed side is enough, since an unarmed ship can still be a target. The first
                // such pair settles the question for both fleets.
                if ((armed[o] || armed[t]) && mayFight(o, t)) {
                    return true;
                }
            }
        }
        return false;
    };

    for (auto& f : battle->fleets) {
        // The fleet's pairs are appended in one run, so this start and the count stored after the
        // loop describe them. The list holds two numbers per pair, hence the half.
        f->data.first_attack = int32_t(battle->attack_list.size() / 2);
        int32_t count = 0;
        std::size_t f0, f1;
        shipsOf(*f, f0, f1);
        for (auto& g : battle->fleets) {
            if (!fleetsCanFight(*f, *g)) {
                continue;
            }
            std::size_t g0, g1;
            shipsOf(*g, g0, g1);
            // Each ship of the opposing fleet gets a pair, even one that this fleet can't fight;
            // its priority stays 0, which generateBattle doesn't take as an attack.
            for (std::size_t t = g0; t < g1; ++t) {
                // Gathered over all ships of the attacking fleet: notAll if one of them may not
                // fight the target, fights if a permitted pair has a weapon on either side, enemy
                // if such a ship's aggressiveness names the target's owner.
                bool notAll = false;
                bool fights = false;
                bool enemy = false;
                for (std::size_t o = f0; o < f1; ++o) {
                    if (!mayFight(o, t)) {
                        notAll = true;
                    } else if (armed[o] || armed[t]) {
                        fights = true;
                        const GSimShip* ship = unitOf(o).asShip();
                        if (ship != nullptr && ship->getAggressiveness() == unitOf(t).getOwner()) {
                            enemy = true;
                        }
                    }
                }
                int32_t priority = 0;
                if (fights) {
                    // A random part plus fixed bonuses: a draw of 4 with an enemy bonus of 10 and
                    // an all-ships bonus of 5 gives 19.
                    priority = randomNumber(uint32_t(params[ZorqParameters::zp_PriorityRandom]));
                    if (enemy) {
                        priority += params[ZorqParameters::zp_PriorityEnemy];
                    }
                    if (!notAll) {
                        priority += params[ZorqParameters::zp_PriorityAll];
                    }
                    // Priority 0 marks a target that can't be fought, so a sum of 0 is raised to 1
                    // for one that can.
                    if (priority == 0) {
                        priority = 1;
                    }
                }
                battle->addAttack(int(t), priority);
                ++count;
            }
        }
        f->data.num_attacks = count;
    }

    std::vector<int32_t> newIndex;
    generateBattle(*battle, &newIndex);
    for (ZorqUnitRecord& rec : records) {
        if (rec.ship_index >= 0) {
            // Follows the renumbering, so a record still finds its ship; a dropped ship's record
            // gets -1.
            rec.ship_index = newIndex[std::size_t(rec.ship_index)];
        }
    }
    // The builder accepts a seed because nothing has been played yet and the time is still 0.
    battle->setSeed(randomRaw());
    // If no pair had a positive priority, every ship was dropped and there is no battle, though
    // the records remain filled.
    if (battle->ships.empty()) {
        return nullptr;
    }
    return battle;
}

void generateBattle(ZorqBattle& battle, std::vector<int32_t>* newIndex)
{
    const ZorqParameters& params = zorq_parameters;
    auto& ships = battle.ships;
    auto& fleets = battle.fleets;
    const int32_t numShips = int32_t(ships.size());
    const int32_t numPairs = int32_t(battle.attack_list.size() / 2);

    // Ships that some fleet can actually attack.
    std::vector<char> keep(std::size_t(numShips), 0);
    for (const auto& f : fleets) {
        const ZorqFleet::Data& d = f->data;
        ORMUND_ASSERT(d.first_attack >= 0 && d.num_attacks >= 0 && d.first_attack + d.num_attacks <= numPairs,
                      MODULE);
        for (int32_t k = d.first_attack; k < d.first_attack + d.num_attacks; ++k) {
            const int32_t target = battle.attack_list[2 * std::size_t(k)];
            ORMUND_ASSERT(target >= 0 && target < numShips, MODULE);
            // One positive priority from one fleet is enough to keep the target. A ship that no
            // fleet can attack goes, even if it has targets of its own.
            if (battle.attack_list[2 * std::size_t(k) + 1] > 0) {
                keep[std::size_t(target)] = 1;
            }
        }
    }
    std::vector<int32_t> index(std::size_t(numShips), -1);
    int32_t next = 0;
    for (int32_t i = 0; i < numShips; ++i) {
        if (keep[std::size_t(i)]) {
            // If ship 1 of three is dropped, the new indices are 0, -1 and 1. The order is kept,
            // so the ships of a fleet stay contiguous.
            index[std::size_t(i)] = next++;
        }
    }

    // Fleets lose their dropped ships and dropped targets; the kept pairs point at the new indices.
    std::vector<std::unique_ptr<ZorqFleet>> keptFleets;
    std::vector<int16_t> pairs;
    for (auto& f : fleets) {
        ZorqFleet::Data& d = f->data;
        ORMUND_ASSERT(d.first_ship >= 0 && d.num_ships >= 0 && d.first_ship + d.num_ships <= numShips,
                      MODULE);
        // The new index of the first ship the fleet keeps; the others follow it without gaps, so
        // this and the count describe the fleet.
        int32_t first = -1;
        int32_t count = 0;
        for (int32_t i = d.first_ship; i < d.first_ship + d.num_ships; ++i) {
            if (index[std::size_t(i)] >= 0) {
                if (first < 0) {
                    first = index[std::size_t(i)];
                }
                ++count;
            }
        }
        if (count == 0) {
            // A fleet without ships disappears together with its attack pairs.
            continue;
        }
        const int32_t firstPair = int32_t(pairs.size() / 2);
        for (int32_t k = d.first_attack; k < d.first_attack + d.num_attacks; ++k) {
            const int32_t target = index[std::size_t(battle.attack_list[2 * std::size_t(k)])];
            // A pair of priority 0 is carried over too if another fleet keeps its target in the
            // battle.
            if (target >= 0) {
                pairs.push_back(int16_t(target));
                pairs.push_back(battle.attack_list[2 * std::size_t(k) + 1]);
            }
        }
        d.first_ship = int16_t(first);
        d.num_ships = int16_t(count);
        d.first_attack = firstPair;
        d.num_attacks = int32_t(pairs.size() / 2) - firstPair;
        // Moving the pointer leaves the fleet at its address, so the fleet links of its ships stay
        // valid.
        keptFleets.push_back(std::move(f));
    }
    std::vector<std::unique_ptr<ZorqShip>> keptShips;
    for (int32_t i = 0; i < numShips; ++i) {
        if (index[std::size_t(i)] >= 0) {
            keptShips.push_back(std::move(ships[std::size_t(i)]));
        }
    }
    ships.swap(keptShips);
    fleets.swap(keptFleets);
    battle.attack_list.swap(pairs);
    if (newIndex != nullptr) {
        newIndex->swap(index);
    }

    // Speed: the slowest of its owners' ships; a planet does not move.
    for (auto& f : fleets) {
        // The first ship replaces this start value; a kept fleet has at least one ship, so it
        // doesn't remain.
        int32_t speed = std::numeric_limits<int32_t>::max();
        for (int32_t i = f->data.first_ship; i < f->data.first_ship + f->data.num_ships; ++i) {
            const ZorqShip& s = *ships[std::size_t(i)];
            speed = std::min(speed,
                             s.isPlanet() ? 0 : int32_t(config.ShipMovementSpeed[playerSlot(s.data.player)]));
        }
        f->data.speed = toField(speed);
    }

    // Placement: every player on its own bearing around the centre, the planet's owner nearer in.
    PlayerList players;
    int32_t planet_owner = 0;
    for (std::size_t i = 0; i < ships.size(); ++i) {
        ORMUND_ASSERT(ships[i]->data.player > 0 && ships[i]->data.player <= NUM_OWNERS, MODULE);
        if (ships[i]->isPlanet()) {
            // A battle may hold one planet at most, so no owner may be noted yet when a planet is
            // met.
            ORMUND_ASSERT(!planet_owner, MODULE);
            planet_owner = ships[i]->data.player;
        }
        // Takes each owner once, at the start of its run of ships. An owner that returns after
        // another one's ships fails the assertion.
        if (i == 0 || ships[i]->data.player != ships[i - 1]->data.player) {
            ORMUND_ASSERT(!players.contains(ships[i]->data.player), MODULE);
            players.add(ships[i]->data.player);
        }
    }
    // Sorting first gives the shuffle the same starting order whatever order the fleets came in.
    std::sort(players.items, players.items + players.count);
    for (int i = players.count - 1; i > 0; --i) {
        std::swap(players.items[i], players.items[randomNumber(uint32_t(i + 1))]);
    }
    const int32_t n = players.count;
    // More players start farther out: 500 per player adds 1500 for three of them.
    const int32_t step = params[ZorqParameters::zp_DistancePerPlayer] * n;
    int32_t a = 0;
    for (int k = 0; k < n; ++k) {
        const int32_t player = players.items[k];
        if (planet_owner == 0) {
            // Divides the full circle evenly: two players stand at 180 and 360 degrees, four at
            // 135, 225, 315 and 405.
            placePlayerFleets(battle, player, (2 * a + 1) * PI / n + PI / 2,
                              params[ZorqParameters::zp_StartDistance] + step);
            ++a;
        } else if (player == planet_owner) {
            placePlayerFleets(battle, player, 0, params[ZorqParameters::zp_PlanetStartDistance] + step);
        } else {
            // The planet's owner stands at 0 degrees and the others share the half circle from 90
            // to 270: one stands at 180, two at 135 and 225. With an owner and another player
            // present n is at least 2, so the divisor isn't 0.
            placePlayerFleets(battle, player, (2 * a + 1) * (PI / 2) / (n - 1) + PI / 2,
                              params[ZorqParameters::zp_StartDistance] + step);
            ++a;
        }
    }

    // Compensation scaling towards the target average.
    const int32_t average = params[ZorqParameters::zp_CompAverage];
    // A target average of 0 switches the scaling off.
    if (average != 0) {
        int64_t sum = 0;
        for (const auto& s : ships) {
            sum += s->data.compensation;
        }
        const int64_t count = int64_t(ships.size());
        // Scaling raises a low average but doesn't lower a high one. Two ships with a sum of 100
        // and a target of 75 have 150 to share, so a value of 40 becomes 150 * 40 / 100 = 60,
        // capped at zp_CompMax. A sum of 0 is left out because it is the divisor.
        if (sum != 0 && sum < average * count) {
            for (auto& s : ships) {
                s->data.compensation = toField(std::min<int64_t>(
                    params[ZorqParameters::zp_CompMax], average * count * s->data.compensation / sum));
            }
        }
    }
}
