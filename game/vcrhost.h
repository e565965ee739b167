// The classic host's combat algorithm behind the classic player interface.
#pragma once

#include <cstdint>

#include "game/vcrplayer.h"
#include "game/vcrrecord.h"
#include "ormund/ptr.h"
#include "ormund/sstring.h"

// Replays a classic host battle. Every random decision comes from three fixed tables walked by
// one index that starts at the record's seed. All players share one battle (module state); the
// player object holds nothing.
class VcrPlayerHost : public VcrPlayer {
   public:
    static constexpr int MAX_BEAMS = 10;
    static constexpr int MAX_LAUNCHERS = 10;
    static constexpr int MAX_FIGHTERS = 19;
    // Entries of each random table; an index runs 0..RANDOM_SIZE and draws entries 1..RANDOM_SIZE.
    static constexpr int RANDOM_SIZE = 119;
    // The battle ends after this many ticks.
    static constexpr int TIME_LIMIT = 2000;

    // The random tables, entry 1 at [0]: values 1..20, 2..99 and 1..17. Rows of 20 entries.
    // clang-format off
    static constexpr uint8_t random_t20[RANDOM_SIZE] = {
        9, 8, 11, 8, 5, 5, 9, 10, 15, 2, 10, 4, 14, 18, 1, 14, 15, 17, 2, 4,
        10, 13, 16, 17, 11, 10, 14, 7, 2, 8, 13, 13, 18, 6, 13, 12, 6, 12, 6, 14,
        4, 1, 20, 16, 16, 2, 8, 10, 18, 4, 20, 16, 17, 15, 6, 19, 16, 14, 2, 15,
        11, 6, 9, 17, 15, 4, 3, 12, 16, 19, 12, 18, 11, 13, 13, 8, 3, 2, 15, 5,
        12, 6, 10, 6, 9, 16, 20, 19, 18, 17, 11, 1, 4, 12, 7, 13, 15, 5, 7, 12,
        3, 3, 7, 14, 10, 18, 13, 3, 16, 14, 4, 13, 9, 14, 2, 9, 7, 4, 15,
    };

    static constexpr uint8_t random_t99[RANDOM_SIZE] = {
        42, 36, 54, 39, 23, 21, 41, 45, 73, 5, 47, 14, 71, 89, 2, 70, 76, 83, 5, 16,
        50, 64, 78, 87, 53, 47, 66, 33, 5, 37, 63, 61, 88, 29, 62, 58, 26, 61, 30, 67,
        16, 2, 98, 78, 81, 7, 37, 46, 88, 15, 99, 77, 82, 75, 25, 96, 79, 69, 5, 71,
        54, 25, 43, 87, 75, 17, 13, 58, 78, 96, 57, 87, 52, 63, 64, 36, 14, 5, 73, 23,
        58, 29, 48, 27, 43, 77, 99, 95, 88, 84, 55, 2, 15, 57, 33, 61, 76, 22, 31, 61,
        11, 13, 31, 70, 45, 92, 61, 11, 80, 71, 14, 62, 44, 70, 4, 40, 32, 18, 74,
    };

    static constexpr uint8_t random_t17[RANDOM_SIZE] = {
        8, 7, 10, 7, 5, 4, 7, 8, 13, 2, 8, 3, 12, 15, 1, 12, 13, 14, 2, 3,
        9, 11, 13, 15, 9, 8, 12, 6, 2, 7, 11, 11, 15, 5, 11, 10, 5, 11, 6, 12,
        3, 1, 17, 14, 14, 2, 7, 8, 15, 3, 17, 13, 14, 13, 5, 16, 14, 12, 2, 12,
        10, 5, 8, 15, 13, 4, 3, 10, 13, 16, 10, 15, 9, 11, 11, 7, 3, 2, 13, 5,
        10, 5, 9, 5, 8, 13, 17, 16, 15, 14, 10, 1, 3, 10, 6, 11, 13, 4, 6, 11,
        3, 3, 6, 12, 8, 16, 11, 3, 14, 12, 3, 11, 8, 12, 2, 7, 6, 4, 13,
    };
    // clang-format on

    // What changes while a side fights, apart from the record's values.
    struct Side {
        // 0..100.
        uint8_t beam_charge[MAX_BEAMS];
        // Counts up once per torpedo step and wraps from 255 to 0.
        uint8_t launcher_charge[MAX_LAUNCHERS];
        // 0 free, 1 outbound, 2 returning.
        uint8_t fighter_status[MAX_FIGHTERS];
        // Display units of 100 m.
        int32_t fighter_x[MAX_FIGHTERS];
        int32_t object_x;
        // 100, or 151 for race 2.
        int32_t damage_limit;
    };

    // The whole battle apart from the shared time and result.
    struct State {
        // The record the battle changes (damage, crew, shield, fighters, torpedoes and the
        // planet's beam type).
        TVcrRecord record;
        // Left, right.
        Side side[2];
        // 0..RANDOM_SIZE.
        int32_t random;
    };

    // A snapshot: the battle state, the result code and the battle time.
    class StatusToken : public VcrStatus {
       public:
        StatusToken(int32_t time, int32_t result, const State& state);
        ~StatusToken() override;
        int32_t getResult() const { return m_result; }
        const State& getState() const { return m_state; }

       private:
        int32_t m_result;
        State m_state;
    };

    VcrPlayerHost();
    ~VcrPlayerHost() override;

    // Besides the host's own limits, a mass below 0 (which the hit formulas divide by when
    // increased by 1) makes the battle unplayable.
    bool checkBattle(TVcrRecord& record) override;
    void initBattle(const TVcrRecord& record) override;
    void finishBattle(TVcrRecord& record) override;
    // Only the word 0.
    bool setCapabilities(uint16_t capabilities) override;
    bool playCycle() override;
    // Does at once the 138 ticks in which two fully charged ships without fighters only approach.
    void playFastForward() override;
    int getBeamStatus(int side, int beam) override;
    // Charge x 5 / 2: 100 and above from charge 40.
    int getLauncherStatus(int side, int launcher) override;
    int getNumTorpedoes(int side) override;
    int getNumFighters(int side) override;
    int getShield(int side) override;
    int getDamage(int side) override;
    int getCrew(int side) override;
    // Display units of 100 m; left starts at 30, right at 610 (a planet at 570).
    int getFighterX(int side, int slot) override;
    int getFighterStatus(int side, int slot) override;
    int getObjectX(int side) override;
    int getDistance() override;
    simple_string getAlgorithmName() override;
    Ptr<VcrStatus> getStatusToken() override;
    // Also sets the battle time to the snapshot's.
    void restoreStatus(const Ptr<VcrStatus>& status) override;
};
