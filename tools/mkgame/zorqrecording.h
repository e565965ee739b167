// The Zorq recording of velmor's sample game: fleet battles built and fought out by velmor's Zorq
// engine, stored with the duration and the fates the engine computed, as a host stores them.
#pragma once

#include <string>

// Writes "zorq5.dat" into the game folder. The sample ship list and the game's host
// configuration must be loaded: the engine derives its values from both.
void writeSampleZorqRecording(const std::string& dir);
