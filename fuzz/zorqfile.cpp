// Fuzz target of the Zorq recording reader: any bytes are read into a database or rejected with
// FileFormatException. Every battle that is read must set up for play without tripping the
// engine's own consistency checks.
#include <cstdint>

#include "arch/posix/diskdir.h"
#include "fuzz/inputstream.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "io/exceptions.h"
#include "tests/support/shiplist_fixture.h"
#include "tests/support/tempdir.h"
#include "util/gamedir.h"
#include "zorq/zorqcounters.h"
#include "zorq/zorqnullvisualizer.h"
#include "zorq/zorqvcrdb.h"

namespace {

void loadFixedShipList()
{
    static bool loaded = false;
    if (!loaded) {
        testsupport::TempDir dir;
        testsupport::ShipListFixture().writeTo(dir.path().string());
        game_file_directory = openDirectoryPath(dir.path().string().c_str());
        loadShipList();
        game_file_directory = Ptr<Directory>();
        loaded = true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    loadFixedShipList();
    setDefaultConfig();
    FuzzInputStream file("zorq1.dat", data, size);
    try {
        GZorqVcrDatabase db(file);
        for (int i = 0; i < db.getNumBattles(); ++i) {
            ZorqBattle& battle = db.getEntry(i).battle;
            ZorqNullVisualizer vis(battle);
            battle.init();
            battleStatistics();
        }
    } catch (FileFormatException&) {
    }
    return 0;
}
