// The process-wide simulator setup and options, and the game interface that answers while the
// simulator screen runs.
#pragma once

class GSimOptions;
class GSimState;
class GSimulatorGameInterface;

// The one setup of the program: empty until the user adds ships. Built on first use and kept
// until the program ends, so leaving and re-entering the simulator keeps it.
GSimState& sim_state();

// The one options record, with its defaults until the user changes them. Built on first use.
GSimOptions& sim_options();

// The attached game while the simulator screen runs (set and cleared by the screen); null at all
// other times. Not owned.
extern GSimulatorGameInterface* sim_game_interface;
