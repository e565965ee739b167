// The battle simulator's screen. Not there yet: returns at once.
#include "client/simulator.h"

int runSimulator(GSimulatorGameInterface&)
{
    return 0;
}
