// The process-wide ship list: beams, torpedo launchers, engines, hulls and the truehull table.
#pragma once

#include <memory>
#include <vector>

#include "game/beam.h"
#include "game/engine.h"
#include "game/hull.h"
#include "game/torpedo.h"

constexpr int NUM_BEAMS = 10;
constexpr int NUM_TORPS = 10;
constexpr int NUM_ENGINES = 9;
constexpr int MIN_HULLS = 10;
constexpr int MAX_HULLS = 220;
constexpr int NUM_PLAYERS = 11;
constexpr int NUM_HULLS_PER_PLAYER = 20;

// The hulls, hull 1 first.
extern std::vector<std::unique_ptr<GHull>> hull_spec;

// Components by number; a number outside the list is an internal error.
GBeam& getBeam(int bid);
GTorpLauncher& getTorpLauncher(int tid);
GEngine& getEngine(int eid);
GHull& getHull(int hid);
int getNumHulls();

// The first slot (1..20) of the player's truehull row that holds the hull, 0 when none.
int findTruehullSlot(int pid, int hid);

// Loads "torpspec.dat", "beamspec.dat", "engspec.dat", "hullspec.dat" and "truehull.dat" and the
// hull functions through game_file_directory. Errors are exceptions naming the file.
void loadShipList();
