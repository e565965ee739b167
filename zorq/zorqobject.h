// A fighter or a torpedo in flight in a Zorq battle.
#pragma once

#include <cstdint>

class ZorqShip;

// Plain record; the player whose list holds it owns it. Ships are linked by address: they stay
// in place while their battle lives.
class ZorqObject {
   public:
    enum Kind {
        kind_Fighter = 0,
        kind_Torpedo = 1,
        // Left play this tick; removed from its list at the end of the tick.
        kind_Dead = 2
    };

    int32_t kind = kind_Fighter;
    // Fighters: may still change target. Torpedoes: false.
    bool can_change = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    // The targeted ship, or none.
    ZorqShip* enemy = nullptr;
    // The launching ship; for a fighter its carrier, which may change; none for a fighter that
    // found no carrier.
    ZorqShip* owner = nullptr;
    // Fighters: strikes left, 0 when returning. Torpedoes: 1 when it will hit, 0 when it misses.
    int32_t strikes = 0;
    int32_t kill = 0;
    int32_t expl = 0;
    // Third value of its hit: 1 for fighters, the unscaled damage power for torpedoes.
    int32_t flag = 0;
    // Distance per tick.
    int32_t speed = 0;
    // For the display; the engine copies it and never reads it.
    int32_t sprite_id = 0;
    // The following object of the owning list; copies of an object leave it to their list.
    ZorqObject* next = nullptr;
};
