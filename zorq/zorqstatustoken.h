// A snapshot of a Zorq battle's play state, from which a display seeks without replaying from
// tick 0.
#pragma once

#include <vector>

#include "zorq/zorqfleet.h"
#include "zorq/zorqplayer.h"
#include "zorq/zorqship.h"

class ZorqBattle;

// Holds the fleet and ship statuses, the players with copies of their objects, seed, time and
// is_terminated; not the derived values, next positions, live player list, initial seed or event
// counters. Its links to ships are those of the battle it was taken from: restore it into that
// battle.
class ZorqStatusToken {
   public:
    explicit ZorqStatusToken(const ZorqBattle& battle);

    // Puts the battle back into the state of the snapshot; playing on then gives exactly the ticks
    // that followed it. The battle must have the same number of fleets and ships (internal error).
    void restore(ZorqBattle& battle) const;

    int32_t getTime() const { return m_time; }

   private:
    std::vector<ZorqFleet::Status> m_fleets;
    std::vector<ZorqShip::Status> m_ships;
    std::vector<ZorqPlayer> m_players;
    uint32_t m_seed;
    int32_t m_time;
    bool m_isTerminated;
};
