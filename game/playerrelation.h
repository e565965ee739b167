// A relation (alliance, enmity) of every player 1 to 12 to every other.
#pragma once

#include <cstdint>

// Twelve bit masks: bit n of player p's mask means p has the relation to player n.
class GPlayerRelationTable {
   public:
    static constexpr int NUM_PLAYERS = 12;

    // No relations.
    GPlayerRelationTable();

    // False when either number is outside 1 to 12.
    bool test(int player, int other) const;

    // Sets or clears one relation; numbers outside 1 to 12 change nothing.
    void set(int player, int other, bool value);

    // The whole mask of a player 1 to 12; 0 for other numbers.
    int32_t getMask(int player) const;
    void setMask(int player, int32_t mask);

    // Removes every relation.
    void clear();

   private:
    int32_t m_masks[NUM_PLAYERS];
};
