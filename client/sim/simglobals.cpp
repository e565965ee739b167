// The process-wide simulator setup and options.
#include "client/sim/simglobals.h"

#include "game/simgameif.h"
#include "game/simoptions.h"
#include "game/simstate.h"

// Function-local statics hand each caller the same setup and options, whatever order the globals
// of other files initialise in.
GSimulatorGameInterface* sim_game_interface = nullptr;

GSimState& sim_state()
{
    static GSimState state;
    return state;
}

GSimOptions& sim_options()
{
    static GSimOptions options;
    return options;
}
