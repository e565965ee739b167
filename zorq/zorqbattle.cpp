// A Zorq fleet battle: construction, copying, the builder, the random generator and init.
#include "zorq/zorqbattle.h"

#include <unordered_map>

#include "ormund/assert.h"
#include "zorq/zorqcounters.h"
#include "zorq/zorqmath.h"

namespace {

// Builds a fleet battle, copies it and brings it to tick 0. The builder works at the end of the
// lists: addFleet opens a fleet at the current ship count and addShip extends that last fleet,
// which keeps a fleet's ships contiguous. init checks the ranges, resets players, ships and
// fleets, restarts the generator from initial_seed and ends with the choice of targets. Both
// random calls advance the same seed, so the order of draws is part of a battle's result.
const char* const MODULE = "zorq/zorqbattle";

}  // namespace

ZorqBattle::ZorqBattle()
{
    for (int i = 0; i < NUM_OWNERS; ++i) {
        players[i].number = int16_t(i + 1);
    }
}

ZorqBattle::ZorqBattle(const ZorqBattle& other)
    : attack_list(other.attack_list),
      num_live_players(other.num_live_players),
      seed(other.seed),
      time(other.time),
      initial_seed(other.initial_seed),
      is_terminated(other.is_terminated),
      m_visualizer(nullptr)
{
    for (int i = 0; i < NUM_OWNERS; ++i) {
        players[i].number = int16_t(i + 1);
        players[i].copyFrom(other.players[i]);
        live_players[i] = other.live_players[i];
    }

    // Links between ships are addresses; the copy's links must name its own ships.
    std::unordered_map<const ZorqFleet*, ZorqFleet*> fleetMap;
    // Both maps lead from an old address to its copy. Ship links are moved after the whole list is
    // copied, since a link may name a ship that comes later in it.
    std::unordered_map<const ZorqShip*, ZorqShip*> shipMap;
    fleets.reserve(other.fleets.size());
    for (const auto& f : other.fleets) {
        fleets.push_back(std::make_unique<ZorqFleet>(*f));
        fleetMap[f.get()] = fleets.back().get();
    }
    ships.reserve(other.ships.size());
    for (const auto& s : other.ships) {
        ships.push_back(std::make_unique<ZorqShip>(*s));
        // The fleets were copied first, so the map is complete here.
        ships.back()->fleet = fleetMap.count(s->fleet) ? fleetMap[s->fleet] : nullptr;
        ships.back()->battle = this;
        shipMap[s.get()] = ships.back().get();
    }
    auto relink = [&shipMap](ZorqShip*& link) {
        if (link) {
            auto it = shipMap.find(link);
            // A link to a ship that isn't in the source battle becomes null.
            link = (it != shipMap.end()) ? it->second : nullptr;
        }
    };
    for (auto& f : fleets) {
        relink(f->status.enemy);
    }
    for (auto& s : ships) {
        relink(s->status.last_hit_by);
    }
    for (ZorqPlayer& p : players) {
        for (ZorqObject* obj = p.objects; obj; obj = obj->next) {
            relink(obj->enemy);
            relink(obj->owner);
        }
    }
}

ZorqBattle::~ZorqBattle() = default;

int ZorqBattle::addFleet(int player)
{
    ORMUND_ASSERT(time == 0, MODULE);
    ORMUND_ASSERT(player > 0 && player <= NUM_OWNERS, MODULE);
    ZorqFleet::Data d;
    d.player = int16_t(player);
    // With 5 ships present the new fleet starts at index 5; addShip then raises num_ships one by
    // one.
    d.first_ship = int16_t(ships.size());
    d.num_ships = 0;
    d.speed = 0;
    d.x = 0;
    d.y = 0;
    fleets.push_back(std::make_unique<ZorqFleet>(d));
    fleets.back()->resetStatus();
    return int(fleets.size()) - 1;
}

int ZorqBattle::addShip(const ZorqShip::Data& ship)
{
    ORMUND_ASSERT(time == 0, MODULE);
    ORMUND_ASSERT(!fleets.empty(), MODULE);
    ZorqFleet& the_fleet = *fleets.back();
    ORMUND_ASSERT(ship.player == fleets.back()->data.player, MODULE);
    // The last fleet's range must end exactly at the end of the ship list, or the appended ship
    // would fall outside it.
    ORMUND_ASSERT(int(ships.size()) == the_fleet.data.first_ship + the_fleet.data.num_ships, MODULE);
    ++the_fleet.data.num_ships;
    ships.push_back(std::make_unique<ZorqShip>(ship, the_fleet, *this));
    ships.back()->initialize(0);
    return int(ships.size()) - 1;
}

int ZorqBattle::addAttack(int shipIndex, int priority)
{
    ORMUND_ASSERT(time == 0, MODULE);
    attack_list.push_back(int16_t(shipIndex));
    attack_list.push_back(int16_t(priority));
    // Two numbers make one pair: after the first call the size is 2 and the result 0.
    return int(attack_list.size() / 2) - 1;
}

void ZorqBattle::setSeed(uint32_t s)
{
    ORMUND_ASSERT(time == 0, MODULE);
    seed = s;
    initial_seed = s;
}

int32_t ZorqBattle::random(int32_t n)
{
    seed = seed * 134775813u + 1u;
    // Scales the upper 16 bits of the state to 0..n-1 without a division: an upper half of 32768
    // with n = 100 gives 3276800 >> 16 = 50. The product fits 32 bits for n up to 65536.
    return int32_t(((seed >> 16) * uint32_t(n)) >> 16);
}

bool ZorqBattle::drawSign()
{
    seed = seed * 134775813u + 1u;
    return int32_t(seed) < 0;
}

ZorqShip* ZorqBattle::findShip(int id, bool isPlanet) const
{
    for (const auto& s : ships) {
        if (s->data.id == id && s->isPlanet() == isPlanet) {
            return s.get();
        }
    }
    return nullptr;
}

void ZorqBattle::init()
{
    ZorqVisualizer* vis = m_visualizer;
    ORMUND_ASSERT(vis, MODULE);

    // The tick indexes ships, players and attack pairs by these numbers without further checks.
    const int32_t numShips = int32_t(ships.size());
    const int32_t numPairs = int32_t(attack_list.size() / 2);
    for (const auto& f : fleets) {
        const ZorqFleet::Data& d = f->data;
        ORMUND_ASSERT(d.player > 0 && d.player <= NUM_OWNERS, MODULE);
        ORMUND_ASSERT(d.first_ship >= 0 && d.num_ships >= 0 && d.first_ship + d.num_ships <= numShips,
                      MODULE);
        // The end is tested by subtraction, because first_attack + num_attacks could overflow for
        // large recorded values.
        ORMUND_ASSERT(d.first_attack >= 0 && d.num_attacks >= 0 && d.first_attack <= numPairs &&
                          d.num_attacks <= numPairs - d.first_attack,
                      MODULE);
        for (int32_t k = 0; k < d.num_attacks; ++k) {
            const int32_t target = attack_list[2 * std::size_t(d.first_attack + k)];
            ORMUND_ASSERT(target >= 0 && target < numShips, MODULE);
        }
        for (int32_t i = d.first_ship; i < d.first_ship + d.num_ships; ++i) {
            ORMUND_ASSERT(ships[i]->fleet == f.get(), MODULE);
        }
    }
    for (const auto& s : ships) {
        ORMUND_ASSERT(s->fleet && s->data.player == s->fleet->data.player, MODULE);
    }

    time = 0;
    seed = initial_seed;
    is_terminated = false;
    clearZorqEventCounters();

    for (int k = 0; k < NUM_OWNERS; ++k) {
        ZorqPlayer& p = players[k];
        // Player totals and objects are cleared before the ships are counted below, so a repeated
        // init doesn't count them twice.
        p.clearObjects();
        p.num_live_ships = 0;
        p.strength = 0;
        p.has_fighters = false;
        p.number = int16_t(k + 1);
    }

    for (std::size_t i = 0; i < ships.size(); ++i) {
        ships[i]->initialize(int32_t(i));
    }

    for (auto& f : fleets) {
        f->resetStatus();
    }

    for (auto& f : fleets) {
        // Spaces the ships 100 apart, centred on 0: three ships get -100, 0 and 100, a single ship
        // gets 0.
        int32_t z = -50 * (f->data.num_ships - 1);
        for (int32_t i = f->data.first_ship; i < f->data.first_ship + f->data.num_ships; ++i) {
            ZorqShip& s = *ships[i];
            s.status.z_offset = z;
            z += 100;
            ZorqPlayer& p = playerOf(s);
            ++p.num_live_ships;
            p.strength = wrapAdd(p.strength, s.data.compensation);
        }
        f->status.alive = true;
    }

    num_live_players = 0;
    for (int k = 0; k < NUM_OWNERS; ++k) {
        if (players[k].num_live_ships != 0) {
            live_players[num_live_players++] = int16_t(k + 1);
        }
    }
    // The unused tail is cleared so that no numbers remain from an earlier init: with ships of
    // players 3 and 7 the list is 3, 7 and then zeros.
    for (int k = num_live_players; k < NUM_OWNERS; ++k) {
        live_players[k] = 0;
    }

    // Targets come last, in a loop of their own, so that every fleet and ship has its start state
    // before the first choice is made.
    for (auto& f : fleets) {
        chooseTarget(*f);
    }
}
