// The simulator's questions to a loaded game.
#include "game/simgameif.h"

GSimulatorGameInterface::~GSimulatorGameInterface() = default;
