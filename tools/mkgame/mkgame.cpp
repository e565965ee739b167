// Host tool: velmor's sample game and the default game specification.
//
//   mkgame SPECDIR GAMEDIR
//
// SPECDIR gets the ship list and race names that velmor uses without a game of its own; GAMEDIR
// gets the same files, the game's host configuration and one recording of each kind.
#include <cstdio>
#include <string>

#include "game/gamedirectory.h"
#include "game/hostconfig.h"
#include "game/racename.h"
#include "game/shiplist.h"
#include "tools/common/toolfile.h"
#include "tools/mkgame/classicrecordings.h"
#include "tools/mkgame/sampleshiplist.h"
#include "tools/mkgame/zorqrecording.h"

namespace {

// Experience levels exist in this game; the Dravo 4 recording uses them.
const char HOST_CONFIGURATION[] =
    "# Host configuration of velmor's sample game.\n"
    "NumExperienceLevels = 4\n";

int mkgame(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkgame SPECDIR GAMEDIR\n");
        return 2;
    }
    const std::string specDir = argv[1];
    const std::string gameDir = argv[2];
    makeToolDirectory(specDir);
    makeToolDirectory(gameDir);
    writeSampleShipList(specDir);
    writeSampleShipList(gameDir);
    writeToolFile(gameDir + "/pconfig.src", std::string(HOST_CONFIGURATION));

    // The battles are built on the game as velmor will read it.
    setGameDirectory(simple_string(gameDir.c_str()), simple_string(specDir.c_str()));
    loadHostConfiguration();
    loadShipList();
    loadRaceNames();
    writeSampleClassicRecordings(gameDir);
    writeSampleZorqRecording(gameDir);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return runTool("mkgame", mkgame, argc, argv);
}
