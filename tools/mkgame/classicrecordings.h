// The classic recordings of velmor's sample game: one of the classic host and one of each Dravo
// version, a few battles each (beam ships, carriers, torpedo ships, a planet with a starbase, a
// capture).
#pragma once

#include <string>

// Writes "vcr1.dat" (classic host), "vcr2.dat" (Dravo with a version-2 configuration record),
// "vcr3.dat" (Dravo without configuration record) and "vcr4.dat" (Dravo with capability word 3
// and experience levels) into the game folder. The sample ship list must be loaded.
void writeSampleClassicRecordings(const std::string& dir);
