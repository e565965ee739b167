// Fuzz target of the classic host combat algorithm: plays a fuzzed battle record to its end.
// Input: a 100-byte file record (shorter inputs are padded with zeros), then optionally a flags
// byte (bit 0 PlanetsHaveTubes, bit 1 fast-forward, bit 2 snapshot check) and the tick of the
// snapshot. The snapshot check restores the snapshot after the end and plays on; the second run
// must end exactly as the first.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "arch/posix/diskdir.h"
#include "game/gameconfig.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/vcrhost.h"
#include "game/vcrrecord.h"
#include "tests/support/shiplist_fixture.h"
#include "tests/support/tempdir.h"
#include "util/gamedir.h"

namespace {

// More ticks than any battle can have; reaching it is a fault.
constexpr int TICK_CAP = 3 * VcrPlayerHost::TIME_LIMIT;

void loadFixedShipList()
{
    static bool loaded = false;
    if (!loaded) {
        testsupport::TempDir dir;
        testsupport::ShipListFixture fixture;
        // A beam and a torpedo strong enough to end battles quickly, so that every path is reached.
        fixture.beams[9].damage = 600;
        fixture.torpedoes[9].damage = 900;
        fixture.writeTo(dir.path().string());
        game_file_directory = openDirectoryPath(dir.path().string().c_str());
        loadShipList();
        game_file_directory = Ptr<Directory>();
        loaded = true;
    }
}

// Plays to the end and reads every value the display reads; returns the ticks played.
int playOut(VcrPlayerHost& player)
{
    int ticks = 0;
    while (player.playCycle()) {
        if (++ticks > TICK_CAP) {
            std::abort();
        }
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < VcrPlayerHost::MAX_BEAMS; ++i) {
                player.getBeamStatus(side, i);
                player.getLauncherStatus(side, i);
            }
            for (int i = 0; i < VcrPlayerHost::MAX_FIGHTERS; ++i) {
                player.getFighterX(side, i);
                player.getFighterStatus(side, i);
            }
            player.getNumTorpedoes(side);
            player.getNumFighters(side);
            player.getShield(side);
            player.getDamage(side);
            player.getCrew(side);
            player.getObjectX(side);
        }
        player.getDistance();
    }
    return ticks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    loadFixedShipList();
    setDefaultConfig();

    uint8_t bytes[VCR_RECORD_SIZE] = {};
    std::memcpy(bytes, data, size < VCR_RECORD_SIZE ? size : VCR_RECORD_SIZE);
    const uint8_t flags = size > VCR_RECORD_SIZE ? data[VCR_RECORD_SIZE] : 0;
    const int snapshotAt = size > VCR_RECORD_SIZE + 1 ? data[VCR_RECORD_SIZE + 1] * 8 : 0;
    config.PlanetsHaveTubes = flags & 1;

    TVcrFileRecord fileRecord;
    unpackRecord(bytes, &fileRecord, vcr_record_layout);
    TVcrRecord record;
    normalizeVcrRecord(record, fileRecord);

    VcrPlayerHost player;
    player.setVisualizer(Ptr<VcrVisualizer>(new VcrNullVisualizer()));
    TVcrRecord checked = record;
    player.checkBattle(checked);
    player.initBattle(record);
    if (flags & 2) {
        player.playFastForward();
    }

    Ptr<VcrStatus> token;
    if (flags & 4) {
        while (getTime() < snapshotAt && player.playCycle()) {
        }
        token = player.getStatusToken();
    }
    playOut(player);
    TVcrRecord first;
    player.finishBattle(first);
    const int32_t firstResult = player.getResult();
    const int32_t firstTime = getTime();
    getBattleResultText(firstResult, first);

    if (token.ptr()) {
        player.restoreStatus(token);
        playOut(player);
        TVcrRecord second;
        player.finishBattle(second);
        if (player.getResult() != firstResult || getTime() != firstTime ||
            std::memcmp(&first, &second, sizeof(first)) != 0) {
            std::abort();
        }
    }
    player.setVisualizer(Ptr<VcrVisualizer>());
    return 0;
}
