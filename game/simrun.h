// One simulation run: every pair of units that would meet fights with the chosen combat algorithm.
#pragma once

#include "game/simbattleresult.h"
#include "game/simoptions.h"
#include "game/simstate.h"
#include "ormund/progress.h"

// The Zorq branch of a run (algorithm GSimOptions::alg_Zorq). It lives in the zorq library, which
// installs it; the run calls it after resetting the units' run counters.
using SimZorqRun = void (*)(GSimState& state, const GSimOptions& options, GSimBattleResult& result);

// Installs the Zorq branch; returns the one installed before (null at start).
SimZorqRun setSimZorqRun(SimZorqRun run);

// Fights out one run on `state` (a copy of the setup, which receives every fight's outcome) and
// leaves the run's battles and weight in `result` (which the caller has init()ed with the run's
// series index). The monitor is raised once per attempted pair of a classic run.
void runSimulation(GSimState& state, const GSimOptions& options, GSimBattleResult& result,
                   ProgressMonitor& monitor);
