// One player's state in a Zorq battle: live ships, strength, and its fighters and torpedoes.
#pragma once

#include <cstdint>

#include "zorq/zorqobject.h"

// Player numbers of a Zorq battle are 1..NUM_OWNERS.
constexpr int NUM_OWNERS = 12;

class ZorqPlayer {
   public:
    ZorqPlayer() = default;
    // Deep copy: the copy owns copies of every object, in the same order.
    ZorqPlayer(const ZorqPlayer& other);
    ZorqPlayer& operator=(const ZorqPlayer&) = delete;
    ~ZorqPlayer();

    // Takes over the other player's counters and a deep copy of its objects (same order); both
    // must be the same player.
    void copyFrom(const ZorqPlayer& other);

    // Deletes every object of the list.
    void clearObjects();
    // Deletes the objects of kind_Dead; the others keep their order.
    void removeDeadObjects();
    // Puts a new object at the front of the list; the player owns it.
    void addObject(ZorqObject* obj);

    // 1..NUM_OWNERS.
    int16_t number = 0;
    int16_t num_live_ships = 0;
    // Sum of the compensation values of the player's live ships.
    int32_t strength = 0;
    // Objects in flight, newest first; owned.
    ZorqObject* objects = nullptr;
    // Set once the player launched a fighter since the battle's init.
    bool has_fighters = false;

   private:
    void copyObjectsFrom(const ZorqPlayer& other);
};
