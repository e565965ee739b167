// The chosen game directory and the search path from which every game file is opened.
#pragma once

#include "io/directory.h"
#include "ormund/ptr.h"

// The chosen game directory; null until a game is chosen.
extern Ptr<Directory> game_directory;

// The game directory followed by the specification directory: a file in the game directory
// wins over one of the same name in the specification directory. Null until a game is chosen.
extern Ptr<Directory> game_file_directory;
