// Choosing the game directory and the search path from which every game file is opened.
#pragma once

#include "ormund/sstring.h"

// Sets game_directory to the named game directory and game_file_directory to a search path of
// that directory followed by the specification directory (util/gamedir.h).
void setGameDirectory(const simple_string& gameDirectory, const simple_string& specDirectory);
