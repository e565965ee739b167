// The load loop: the game chooser when no recording was named, then one recording after the
// other, each shown in its battle list, until the user leaves.
#pragma once

#include "ormund/sstring.h"

// The two "VCR Player" boxes of the loop: a file without battles, and a battle number beyond the
// file's battles.
void showNoBattlesMessage(const simple_string& fileName);
void showTooFewBattlesMessage(int numBattles);

// Runs until the program is to end: the chooser was cancelled, or a battle list was left with
// ESC. Read and open errors of the game data and the recordings pass as exceptions.
void runLoadLoop();
