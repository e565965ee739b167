// Choosing the game directory and the search path from which every game file is opened.
#include "game/gamedirectory.h"

#include "arch/posix/diskdir.h"
#include "io/multidir.h"
#include "util/gamedir.h"

void setGameDirectory(const simple_string& gameDirectory, const simple_string& specDirectory)
{
    game_directory = openDirectoryPath(gameDirectory);
    MultiDirectory* search = new MultiDirectory();
    Ptr<Directory> searchPtr(search);
    search->add(game_directory);
    search->add(openDirectoryPath(specDirectory));
    game_file_directory = searchPtr;
}
