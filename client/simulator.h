// The battle simulator's screen.
#pragma once

class GSimulatorGameInterface;

// Runs the simulator screen with the game interface; returns its stop code (0 after ESC).
int runSimulator(GSimulatorGameInterface& game);
