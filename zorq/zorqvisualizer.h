// The receiver of every event of a Zorq battle's tick.
#pragma once

#include <cstdint>

#include "ormund/object.h"

class ZorqBattle;
class ZorqObject;

// A battle has at most one visualizer at a time. Ship arguments are indices into the battle's
// ships; objects are valid during the call (an object reported as removed is deleted at the end
// of the tick).
class ZorqVisualizer : public Object {
   public:
    // Registers itself with the battle, which must have no visualizer yet (internal error).
    explicit ZorqVisualizer(ZorqBattle& b);
    // Unregisters itself when it is still the battle's visualizer.
    ~ZorqVisualizer() override;

    // A fighter or torpedo was launched by the ship.
    virtual void objectLaunched(ZorqObject& obj, int ship) = 0;
    // An object leaves play; explodes is false for a missed torpedo and a fighter landing on its
    // carrier.
    virtual void objectRemoved(ZorqObject& obj, bool explodes) = 0;
    // A ship or planet was destroyed.
    virtual void shipDestroyed(int ship) = 0;
    // A dogfight; objectRemoved(loser, true) follows.
    virtual void fighterIntercept(ZorqObject& winner, ZorqObject& loser) = 0;
    // A fighter fires at its target; shipHit follows.
    virtual void fighterStrike(ZorqObject& fighter, int ship) = 0;
    // A beam fires at a fighter; on a hit objectRemoved(fighter, true) follows.
    virtual void beamAtObject(int ship, ZorqObject& fighter, bool hit) = 0;
    // A beam fires at the enemy ship; on a hit shipHit follows.
    virtual void beamAtShip(int ship, int target, bool hit) = 0;
    // A hit was applied to the ship, with the values as used.
    virtual void shipHit(int ship, int32_t expl, int32_t kill, int32_t flag) = 0;

   protected:
    ZorqBattle& the_battle;

   private:
    ZorqVisualizer(const ZorqVisualizer&) = delete;
    ZorqVisualizer& operator=(const ZorqVisualizer&) = delete;
};
