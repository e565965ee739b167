// The Zorq visualizer that ignores every event (simulation runs).
#pragma once

#include "zorq/zorqvisualizer.h"

// Answers the event callbacks of ZorqVisualizer by doing nothing, for code that needs a visualizer
// but no display. The constructor only hands the battle on to the base class, and the class adds
// no state of its own.
class ZorqNullVisualizer : public ZorqVisualizer {
   public:
    explicit ZorqNullVisualizer(ZorqBattle& b) : ZorqVisualizer(b) {}
    ~ZorqNullVisualizer() override;

    void objectLaunched(ZorqObject& obj, int ship) override;
    void objectRemoved(ZorqObject& obj, bool explodes) override;
    void shipDestroyed(int ship) override;
    void fighterIntercept(ZorqObject& winner, ZorqObject& loser) override;
    void fighterStrike(ZorqObject& fighter, int ship) override;
    void beamAtObject(int ship, ZorqObject& fighter, bool hit) override;
    void beamAtShip(int ship, int target, bool hit) override;
    void shipHit(int ship, int32_t expl, int32_t kill, int32_t flag) override;
};
