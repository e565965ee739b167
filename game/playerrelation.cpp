// A relation (alliance, enmity) of every player 1 to 12 to every other.
#include "game/playerrelation.h"

namespace {

// Keeps one bit mask per player, with every access guarded by this range check. The relation is
// directed: setting it from one player to another leaves the reverse untouched.
bool isPlayer(int n)
{
    return n >= 1 && n <= GPlayerRelationTable::NUM_PLAYERS;
}

}  // namespace

GPlayerRelationTable::GPlayerRelationTable() : m_masks() {}

bool GPlayerRelationTable::test(int player, int other) const
{
    if (!isPlayer(player) || !isPlayer(other)) {
        return false;
    }
    // The row is player - 1, but the bit is the unshifted player number, so player 12 uses bit 12.
    return (m_masks[player - 1] >> other) & 1;
}

void GPlayerRelationTable::set(int player, int other, bool value)
{
    if (!isPlayer(player) || !isPlayer(other)) {
        return;
    }
    const int32_t bit = int32_t(1) << other;
    if (value) {
        m_masks[player - 1] |= bit;
    } else {
        m_masks[player - 1] &= ~bit;
    }
}

int32_t GPlayerRelationTable::getMask(int player) const
{
    return isPlayer(player) ? m_masks[player - 1] : 0;
}

void GPlayerRelationTable::setMask(int player, int32_t mask)
{
    if (isPlayer(player)) {
        // Stored unfiltered: bits outside 1 to 12 come back from getMask, though test cannot
        // report them.
        m_masks[player - 1] = mask;
    }
}

void GPlayerRelationTable::clear()
{
    for (int32_t& m : m_masks) {
        m = 0;
    }
}
