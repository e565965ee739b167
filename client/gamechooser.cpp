// The game chooser. Not there yet: no game is ever chosen.
#include "client/gamechooser.h"

bool runGameChooser(const Ptr<Directory>&, bool)
{
    return false;
}
