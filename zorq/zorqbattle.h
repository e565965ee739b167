// A Zorq fleet battle: fleets, ships, players with their objects in flight, the attack list and
// the battle's own random generator; built from a recording or by the simulator, set up by init
// and played tick by tick by playCycle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "zorq/zorqfleet.h"
#include "zorq/zorqobject.h"
#include "zorq/zorqplayer.h"
#include "zorq/zorqship.h"

class ZorqVisualizer;
struct ZorqVcrRecordHeader;

// A plain model without virtual operations. Its members are public so that the displays can read
// the play state and the builders (recording reader, simulator) can complete the set-up before
// init; nothing else changes them. Fleets and ships are owned by pointer: their addresses stay
// fixed while the battle lives.
class ZorqBattle {
   public:
    // No fleets, ships or attack entries; players numbered 1..12 with empty state; seed, time and
    // initial seed 0; not terminated; no visualizer.
    ZorqBattle();
    // Copies everything but the visualizer; the copy's ships belong to the copy's fleets and
    // battle, and every link to a ship (enemies, last hits, object targets and owners) is moved
    // to the copy's ship of the same index.
    ZorqBattle(const ZorqBattle& other);
    ZorqBattle& operator=(const ZorqBattle&) = delete;
    ~ZorqBattle();

    // Builder; only at time 0 (internal error otherwise).
    // Appends a fleet of the player (1..NUM_OWNERS) whose ships start at the current end of the
    // ship list: no ships, speed 0, start (0, 0). Its attack range is set by the caller through
    // the fleet's data. Returns the fleet's index.
    int addFleet(int player);
    // Appends a ship of the last fleet (which must exist and have the ship's player) and
    // initialises it with index 0 until init (ZorqShip::initialize: the counts and weapon types
    // must be valid). Returns the ship's index.
    int addShip(const ZorqShip::Data& ship);
    // Appends one attack-list pair; returns the pair's index.
    int addAttack(int shipIndex, int priority);
    // Sets the current and the initial seed.
    void setSeed(uint32_t seed);
    // Fills this fresh battle from one battle record of a recording (`size` bytes from the record's
    // size field on) and stores the record's header. Defined with the recording reader, which
    // throws its FileFormatException for a bad record.
    void load(const uint8_t* record, std::size_t size, ZorqVcrRecordHeader& header);

    // Sets up tick 0 from the initial seed: players, ships, fleets, the live player list, every
    // fleet's first target; clears the event counters. Needs a registered visualizer. Every
    // fleet's ships and attack range must lie inside the battle's lists (internal error
    // otherwise).
    void init();
    // Plays one tick; returns is_terminated.
    bool playCycle();

    // The first ship with that unit id and planet flag, or null.
    ZorqShip* findShip(int id, bool isPlanet) const;

    ZorqVisualizer* getVisualizer() const { return m_visualizer; }
    // Registers the one visualizer (not owned), or clears the registration with null.
    void setVisualizer(ZorqVisualizer* vis) { m_visualizer = vis; }

    // The battle's generator; every draw advances seed. random(n) is 0..n-1 for n >= 1.
    int32_t random(int32_t n);
    // True when the next state read as a signed 32-bit value is negative.
    bool drawSign();

    // Pairs (target ship index, priority); each fleet owns a contiguous range of pairs.
    std::vector<int16_t> attack_list;
    std::vector<std::unique_ptr<ZorqFleet>> fleets;
    // The ships of one fleet are contiguous.
    std::vector<std::unique_ptr<ZorqShip>> ships;
    // Players 1..12 at 0..11.
    ZorqPlayer players[NUM_OWNERS];
    // The players that had ships at init, ascending.
    int16_t live_players[NUM_OWNERS] = {};
    int32_t num_live_players = 0;
    // Current state of the battle's generator.
    uint32_t seed = 0;
    // Ticks played; 0 before the first.
    int32_t time = 0;
    // The seed init starts from.
    uint32_t initial_seed = 0;
    bool is_terminated = false;

   private:
    ZorqPlayer& playerOf(const ZorqShip& ship) { return players[ship.data.player - 1]; }
    ZorqShip& shipAt(int32_t index) { return *ships[index]; }

    bool isArmed(const ZorqShip& a, const ZorqShip& t) const;
    void chooseTarget(ZorqFleet& f);
    void planLaunchers(ZorqShip& a, const ZorqShip& t, int32_t n);
    void recharge(ZorqShip& s);
    void launchFighters(ZorqFleet& f);
    void launchTorpedoes(ZorqFleet& f);
    void fireBeams(ZorqFleet& f);
    void collectBeamTargets(const ZorqShip& s, const ZorqFleet& f);
    ZorqObject* chooseBeamTarget();
    void hit(ZorqShip& t, ZorqShip& a, int32_t expl, int32_t kill, int32_t flag);
    void fighterStrikes(ZorqPlayer& p);
    void prepareFighterIndex();
    void intercept(ZorqPlayer& a, ZorqPlayer& b);
    bool dogfight(ZorqObject& a, ZorqObject& b);
    void removeFighter(ZorqObject& f);
    void moveObjects(ZorqPlayer& p);
    void moveTorpedo(ZorqObject& t);
    void moveFighter(ZorqObject& f, ZorqPlayer& p);
    void findCarrier(ZorqObject& f, const ZorqPlayer& p);
    void checkDeaths(ZorqFleet& f);
    void moveFleet(ZorqFleet& f);

    ZorqVisualizer* m_visualizer = nullptr;

    // Dogfights need fighters within 128 of each other. When two players have many fighters,
    // interception indexes one side's fighters by 128-unit cell so that a fighter meets only its
    // neighbours; only while every coordinate is small enough for the cells to be exact. Scratch
    // state of one tick's interception, not part of the battle.
    struct IndexedFighter {
        int64_t cell;
        // Position in the player's list.
        int32_t order;
        ZorqObject* obj;
    };
    const std::vector<IndexedFighter>& fighterIndex(const ZorqPlayer& p);
    std::vector<IndexedFighter> m_fighterIndex[NUM_OWNERS];
    bool m_fighterIndexBuilt[NUM_OWNERS] = {};
    int32_t m_fighterCount[NUM_OWNERS] = {};
    bool m_fighterIndexUsable = false;
    std::vector<IndexedFighter> m_candidates;

    // The fighters that one fleet's beams may fire at in this tick, with their distance: only
    // the fleet's own shots change them (by shooting the chosen one down). Scratch state.
    struct BeamTarget {
        ZorqObject* obj;
        double distance;
    };
    std::vector<BeamTarget> m_beamTargets;
};
