// Fuzz target of the Zorq combat engine: reads a fuzzed recording and plays every battle it
// accepts to its end. Bit 0 of the file header's first reserved word switches on the alternative
// combat rules, bit 1 fire-on-attack-fighters, so that one input reaches both sets of formulas.
#include <cstdint>

#include "arch/posix/diskdir.h"
#include "fuzz/inputstream.h"
#include "game/gameconfig.h"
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

// Legal host configurations can keep fleets apart for ever; the fuzzer stops such battles here.
// The program itself plays a battle as long as it lasts.
constexpr int32_t TICK_CAP = 10000;

void loadFixedShipList()
{
    static bool loaded = false;
    if (!loaded) {
        testsupport::TempDir dir;
        testsupport::ShipListFixture fixture;
        // Strong last weapons end battles quickly, so that every path is reached.
        fixture.beams[9].damage = 600;
        fixture.torpedoes[9].damage = 900;
        fixture.writeTo(dir.path().string());
        game_file_directory = openDirectoryPath(dir.path().string().c_str());
        loadShipList();
        game_file_directory = Ptr<Directory>();
        loaded = true;
    }
}

// Walks what the displays walk after a tick: a broken object list shows under the sanitizers.
int64_t readState(const ZorqBattle& battle)
{
    int64_t sum = 0;
    for (const ZorqPlayer& p : battle.players) {
        for (const ZorqObject* obj = p.objects; obj; obj = obj->next) {
            sum += int64_t(obj->x) + obj->y + obj->z + (obj->enemy ? obj->enemy->status.index : 0) +
                   (obj->owner ? obj->owner->status.index : 0);
        }
    }
    for (const auto& f : battle.fleets) {
        sum += f->status.enemy ? f->status.enemy->status.index : 0;
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    loadFixedShipList();
    setDefaultConfig();
    FuzzInputStream file("zorq1.dat", data, size);
    try {
        GZorqVcrDatabase db(file);
        config.AllowAlternativeCombat = db.getHeader().reserved1 & 1;
        config.FireOnAttackFighters = (db.getHeader().reserved1 >> 1) & 1;
        for (int i = 0; i < db.getNumBattles(); ++i) {
            ZorqBattle& battle = db.getEntry(i).battle;
            ZorqNullVisualizer vis(battle);
            battle.init();
            volatile int64_t sink = 0;
            while (!battle.playCycle() && battle.time < TICK_CAP) {
                sink = sink + readState(battle);
            }
            battleStatistics();
        }
    } catch (FileFormatException&) {
    }
    return 0;
}
