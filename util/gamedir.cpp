// The two process-wide game directory references; the game library sets them.
#include "util/gamedir.h"

Ptr<Directory> game_directory;
Ptr<Directory> game_file_directory;
