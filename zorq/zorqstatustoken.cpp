// A snapshot of a Zorq battle's play state.
#include "zorq/zorqstatustoken.h"

#include "ormund/assert.h"
#include "zorq/zorqbattle.h"

// Copies the play state out of a battle and writes it back by position: entry i of each saved
// vector belongs to fleet, ship or player i. Restoring therefore relies on the order and the
// counts of the battle being unchanged since the snapshot.
ZorqStatusToken::ZorqStatusToken(const ZorqBattle& battle)
    : m_seed(battle.seed), m_time(battle.time), m_isTerminated(battle.is_terminated)
{
    m_fleets.reserve(battle.fleets.size());
    for (const auto& f : battle.fleets) {
        m_fleets.push_back(f->status);
    }
    m_ships.reserve(battle.ships.size());
    for (const auto& s : battle.ships) {
        m_ships.push_back(s->status);
    }
    m_players.reserve(NUM_OWNERS);
    for (const ZorqPlayer& p : battle.players) {
        m_players.push_back(p);
    }
}

void ZorqStatusToken::restore(ZorqBattle& battle) const
{
    const auto& ships = m_ships;
    const auto& fleets = m_fleets;
    // Both counts are compared before anything is written, because the loops below index the
    // battle's vectors by the saved sizes.
    ORMUND_ASSERT(battle.ships.size() == ships.size(), "zorq/zorqstatustoken");
    ORMUND_ASSERT(battle.fleets.size() == fleets.size(), "zorq/zorqstatustoken");
    for (std::size_t i = 0; i < m_fleets.size(); ++i) {
        battle.fleets[i]->status = m_fleets[i];
    }
    for (std::size_t i = 0; i < m_ships.size(); ++i) {
        battle.ships[i]->status = m_ships[i];
    }
    for (int i = 0; i < NUM_OWNERS; ++i) {
        battle.players[i].copyFrom(m_players[i]);
    }
    battle.seed = m_seed;
    battle.time = m_time;
    battle.is_terminated = m_isTerminated;
}
