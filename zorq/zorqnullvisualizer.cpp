// The Zorq visualizer that ignores every event.
#include "zorq/zorqnullvisualizer.h"

// Gives each event an empty body, so the ships and objects passed in stay as they were and a
// battle reporting here gets no output or side effect.
ZorqNullVisualizer::~ZorqNullVisualizer() = default;

void ZorqNullVisualizer::objectLaunched(ZorqObject&, int) {}
void ZorqNullVisualizer::objectRemoved(ZorqObject&, bool) {}
void ZorqNullVisualizer::shipDestroyed(int) {}
void ZorqNullVisualizer::fighterIntercept(ZorqObject&, ZorqObject&) {}
void ZorqNullVisualizer::fighterStrike(ZorqObject&, int) {}
void ZorqNullVisualizer::beamAtObject(int, ZorqObject&, bool) {}
void ZorqNullVisualizer::beamAtShip(int, int, bool) {}
void ZorqNullVisualizer::shipHit(int, int32_t, int32_t, int32_t) {}
