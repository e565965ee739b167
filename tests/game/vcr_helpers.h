// Helpers of the classic recording tests: battle records written byte by byte as the host does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/vcrplayer.h"
#include "tests/support/bytewriter.h"

namespace vcrtest {

// One side of a file record, in file order.
struct Side {
    std::string name = "Unit";
    int damage = 0, crew = 100, id = 1, owner = 1, race = 1, picture = 1, hull = 0;
    int beamType = 0, beamCount = 0, experience = 0, bays = 0, torpType = 0, ammunition = 0, launcherWord = 0;
};

// One 100-byte file record.
struct Record {
    int seed = 1, signature = 0;
    unsigned flags = 0;
    int battleType = 0;
    int mass[2] = {100, 100};
    Side side[2];
    int shield[2] = {100, 100};

    void write(testsupport::ByteWriter& w) const
    {
        w.i16(seed).i16(signature).u16(flags).i16(battleType).i16(mass[0]).i16(mass[1]);
        for (const Side& s : side) {
            w.text(s.name, 20)
                .i16(s.damage)
                .i16(s.crew)
                .i16(s.id)
                .u8(s.owner)
                .u8(s.race)
                .u8(s.picture)
                .u8(s.hull)
                .i16(s.beamType)
                .u8(s.beamCount)
                .u8(s.experience)
                .i16(s.bays)
                .i16(s.torpType)
                .i16(s.ammunition)
                .i16(s.launcherWord);
        }
        w.i16(shield[0]).i16(shield[1]);
    }
};

// A first record carrying the Dravo marker (seed + signature = 0xBEEF).
inline Record dravoRecord(int seed = 0x1000)
{
    Record r;
    r.seed = seed;
    r.signature = int16_t(0xBEEF - seed);
    return r;
}

// A whole recording file: the count and the records.
inline testsupport::ByteWriter recordingFile(const std::vector<Record>& records)
{
    testsupport::ByteWriter w;
    w.u16(unsigned(records.size()));
    for (const Record& r : records) {
        r.write(w);
    }
    return w;
}

// A player without a battle: finishBattle writes `finalDamage` as the left damage and sets the
// shared result to `finalResult`; getNumFighters reports `fighters`.
struct StubPlayer : VcrPlayer {
    int finalDamage = 100;
    int32_t finalResult = vcrres_LeftDestroyed;
    int fighters[2] = {0, 0};

    bool checkBattle(TVcrRecord&) override { return false; }
    void initBattle(const TVcrRecord&) override {}
    void finishBattle(TVcrRecord& r) override
    {
        r.object[0].damage = int16_t(finalDamage);
        vcr_result = finalResult;
    }
    bool setCapabilities(uint16_t) override { return true; }
    bool playCycle() override { return false; }
    int getBeamStatus(int, int) override { return 0; }
    int getLauncherStatus(int, int) override { return 0; }
    int getNumTorpedoes(int) override { return 0; }
    int getNumFighters(int side) override { return fighters[side]; }
    int getShield(int) override { return 0; }
    int getDamage(int) override { return 0; }
    int getCrew(int) override { return 0; }
    int getFighterX(int, int) override { return 0; }
    int getFighterStatus(int, int) override { return 0; }
    int getObjectX(int) override { return 0; }
    int getDistance() override { return 0; }
    simple_string getAlgorithmName() override { return simple_string("Stub"); }
    Ptr<VcrStatus> getStatusToken() override { return Ptr<VcrStatus>(); }
    void restoreStatus(const Ptr<VcrStatus>&) override {}
    using VcrPlayer::resetStatistics;
};

}  // namespace vcrtest
