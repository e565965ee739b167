// A fleet of a Zorq battle: the recorded fleet entry and its play state.
#pragma once

#include <cstdint>

class ZorqShip;

// Plain record, owned by its battle by pointer so that its address stays fixed.
class ZorqFleet {
   public:
    // The fleet entry of a recording.
    struct Data {
        // Owner, 1..NUM_OWNERS.
        int16_t player = 0;
        // Index of the fleet's first ship in the battle's ships; its ships are contiguous.
        int16_t first_ship = 0;
        int16_t num_ships = 0;
        // Distance per tick.
        int16_t speed = 0;
        // The fleet's range of attack-list pairs (pair numbers, not int16 positions).
        int32_t first_attack = 0;
        int32_t num_attacks = 0;
        // Start position.
        int32_t x = 0;
        int32_t y = 0;
    };

    // The play state that status tokens copy.
    struct Status {
        // The targeted ship, or none.
        ZorqShip* enemy = nullptr;
        bool alive = false;
        int32_t x = 0;
        int32_t y = 0;
        int32_t z = 0;
    };

    explicit ZorqFleet(const Data& d) : data(d) {}

    // Play state as before tick 0: no enemy, alive, at the start position.
    void resetStatus();

    Data data;
    Status status;
    // Position computed during a tick and taken over at its end.
    int32_t next_x = 0;
    int32_t next_y = 0;
    int32_t next_z = 0;
};
