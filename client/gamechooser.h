// The "Choose Game" window: a game directory and a player's recording.
#pragma once

#include "io/directory.h"
#include "ormund/ptr.h"

// Lets the user choose a game, starting in the directory (with openOnParent: in its parent with
// the directory selected). True when a recording was chosen; the option parser's parameters
// then hold the recording file and the game directory.
bool runGameChooser(const Ptr<Directory>& start, bool openOnParent);
