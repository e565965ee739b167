// Fuzz target of the Dravo combat algorithm: a fuzzed battle record, played under fuzzed host
// options to its end (at most a fixed number of ticks, for the fuzzer only), then replayed from
// an early snapshot, which must give the same end.
//
// Input: byte 0 switches (bit 0 AllowAlternativeCombat, bit 1 FireOnAttackFighters, bit 2
// version-3 rules, bit 3 PlanetsHaveTubes, bits 4-5 the capability word, bit 6 the record in its
// memory form of 112 bytes instead of a 100-byte file record to normalise); byte 1
// NumExperienceLevels (mod 11); byte 2 a count n (mod 17) of option settings, then n pairs
// (option, value byte scaled into the option's range); then the record, padded with zeros.
#include <cstdint>
#include <cstring>
#include <string>

#include "game/configoption.h"
#include "game/gameconfig.h"
#include "game/gamedirectory.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/vcrdravo.h"
#include "game/vcrrecord.h"
#include "io/record.h"
#include "tests/support/shiplist_fixture.h"
#include "tests/support/tempdir.h"

namespace {

const int MAX_TICKS = 10000;
const int SNAPSHOT_TICK = 7;

// The options the algorithm reads per player or per level.
const char* const OPTIONS[] = {
    "beamrechargebonus",
    "beamrechargerate",
    "beamhitbonus",
    "beamhitodds",
    "torphitbonus",
    "torphitodds",
    "tuberechargebonus",
    "tuberechargerate",
    "bayrechargebonus",
    "bayrechargerate",
    "baylaunchinterval",
    "maxfighterslaunched",
    "strikesperfighter",
    "fightermovementspeed",
    "fighterbeamexplosive",
    "fighterbeamkill",
    "fighterfiringrange",
    "fighterkillodds",
    "beamhitfighterrange",
    "beamhitfightercharge",
    "beamfiringrange",
    "beamhitshipcharge",
    "torpfiringrange",
    "shipmovementspeed",
    "shielddamagescaling",
    "shieldkillscaling",
    "hulldamagescaling",
    "crewkillscaling",
    "standoffdistance",
    "playerrace",
    "emodbeamhitodds",
    "emodbeamhitbonus",
    "emodbeamrechargerate",
    "emodbeamrechargebonus",
    "emodtorphitodds",
    "emodtuberechargerate",
    "emodbayrechargerate",
    "emodbayrechargebonus",
    "emodmaxfighterslaunched",
    "emodstrikesperfighter",
    "emodfightermovementspeed",
    "emodfighterbeamexplosive",
    "emodfighterbeamkill",
    "emodbeamhitfightercharge",
    "emodshielddamagescaling",
    "emodshieldkillscaling",
    "emodhulldamagescaling",
    "emodcrewkillscaling",
};
const int NUM_OPTIONS = sizeof(OPTIONS) / sizeof(OPTIONS[0]);

// The fixture ship list with two extreme types of each weapon: 9 the strongest, 10 negative.
void loadShipListOnce()
{
    static bool loaded = false;
    if (!loaded) {
        testsupport::TempDir dir;
        testsupport::ShipListFixture ships;
        ships.beams[8].kill = ships.beams[8].damage = 32767;
        ships.beams[9].kill = ships.beams[9].damage = -32768;
        ships.torpedoes[8].kill = ships.torpedoes[8].damage = 32767;
        ships.torpedoes[9].kill = ships.torpedoes[9].damage = -32768;
        ships.beams[1].damage = 0;
        ships.torpedoes[1].damage = 0;
        ships.writeTo(dir.path().string());
        setGameDirectory(simple_string(dir.path().c_str()), simple_string(dir.path().c_str()));
        loadShipList();
        loaded = true;
    }
}

void setOption(uint8_t which, uint8_t value)
{
    const int row = findOption(OPTIONS[which % NUM_OPTIONS]);
    if (row < 0) {
        __builtin_trap();
    }
    const TConfigOption& o = config_options[row];
    const int64_t v = o.m_min + (int64_t(o.m_max) - o.m_min) * value / 255;
    std::string text = std::to_string(v);
    for (int i = 1; i < o.m_count; ++i) {
        text += "," + std::to_string(v);
    }
    assignOption(row, simple_string(text.c_str()));
}

// Plays until the battle ends or the tick cap; true when it ended.
bool playOn(VcrPlayer& player)
{
    while (getTime() < MAX_TICKS) {
        if (!player.playCycle()) {
            return true;
        }
        for (int side = 0; side < 2; ++side) {
            player.getShield(side);
            player.getDamage(side);
            player.getCrew(side);
            player.getObjectX(side);
            player.getNumFighters(side);
            player.getNumTorpedoes(side);
            for (int i = 0; i < VcrPlayerDravo::MAX_BEAMS; ++i) {
                player.getBeamStatus(side, i);
                player.getLauncherStatus(side, i);
            }
            for (int i = 0; i < VcrPlayerDravo::MAX_FIGHTERS; ++i) {
                player.getFighterX(side, i);
                player.getFighterStatus(side, i);
            }
        }
        player.getDistance();
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    loadShipListOnce();
    uint8_t bytes[3 + 2 * 16 + sizeof(TVcrRecord)] = {};
    if (size > 0) {
        std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    }
    const uint8_t* p = bytes;

    const uint8_t switches = *p++;
    setDefaultConfig();
    config.AllowAlternativeCombat = switches & 1;
    config.FireOnAttackFighters = (switches >> 1) & 1;
    config.PlanetsHaveTubes = (switches >> 3) & 1;
    config.NumExperienceLevels = int16_t(*p++ % 11);
    const int settings = *p++ % 17;
    for (int i = 0; i < settings; ++i) {
        setOption(p[0], p[1]);
        p += 2;
    }

    TVcrRecord record;
    std::memset(&record, 0, sizeof record);
    if (switches & 0x40) {
        std::memcpy(&record, p, sizeof record);
    } else {
        TVcrFileRecord file;
        unpackRecord(p, &file, vcr_record_layout);
        normalizeVcrRecord(record, file);
    }

    VcrPlayerDravo player((switches & 4) != 0);
    if (!player.setCapabilities(uint16_t((switches >> 4) & 3))) {
        __builtin_trap();
    }
    player.setVisualizer(Ptr<VcrVisualizer>(new VcrNullVisualizer()));
    player.initBattle(record);

    Ptr<VcrStatus> snapshot = player.getStatusToken();
    while (getTime() < SNAPSHOT_TICK && player.playCycle()) {
        snapshot = player.getStatusToken();
    }
    TVcrRecord first, second;
    std::memset(&first, 0, sizeof first);
    std::memset(&second, 0, sizeof second);
    const bool ended = playOn(player);
    const int32_t endTime = getTime();
    if (ended) {
        player.finishBattle(first);
    }
    const int32_t firstResult = player.getResult();

    player.restoreStatus(snapshot);
    if (playOn(player) != ended || getTime() != endTime) {
        __builtin_trap();
    }
    if (ended) {
        player.finishBattle(second);
        if (player.getResult() != firstResult || std::memcmp(&first, &second, sizeof first) != 0) {
            __builtin_trap();
        }
    }
    player.setCapabilities(0);
    return 0;
}
