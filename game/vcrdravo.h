// The Dravo host's combat algorithm (versions 2, 3 and 4) behind the classic player interface.
#pragma once

#include <cstdint>

#include "game/vcrplayer.h"
#include "game/vcrrecord.h"
#include "ormund/ptr.h"
#include "ormund/sstring.h"

// Bits of a Dravo recording's capability word.
enum {
    // A weapon whose damage power is 0 hits crew only.
    vcrcap_CrewOnlyWeapons = 1,
    // Experience levels in the records are honoured.
    vcrcap_Experience = 2
};

// Replays a Dravo battle. All players share one battle (module state); the player object only
// knows which rules it applies: version 3 (recording types 4 and 5) or version 2 (type 3), which
// differ in the odds of fighter dogfights. The capability word accepted by setCapabilities is
// process-wide and stays until the next accepted word.
class VcrPlayerDravo : public VcrPlayer {
   public:
    static constexpr int MAX_BEAMS = 20;
    static constexpr int MAX_LAUNCHERS = 20;
    static constexpr int MAX_BAYS = 50;
    static constexpr int MAX_FIGHTERS = 50;

    // What changes while a side fights.
    struct Running {
        // 0..1000 and a little above; a weapon is ready at 1000.
        int32_t beam_charge[MAX_BEAMS];
        int32_t launcher_charge[MAX_LAUNCHERS];
        int32_t bay_charge[MAX_BAYS];
        // 0 free, 1 outbound, 2 returning.
        uint8_t fighter_status[MAX_FIGHTERS];
        int32_t fighter_strikes[MAX_FIGHTERS];
        int32_t fighter_x[MAX_FIGHTERS];
        // Metres; left starts at -29000, right at +29000.
        int32_t object_x;
        // Fighters in flight.
        int32_t launched_fighters;
        // Ticks until the next launch is allowed.
        int32_t launch_countdown;
        // Percent x scale.
        int32_t shield;
        // Percent x scale x 100.
        int32_t damage;
        // Crew x scale x 100.
        int32_t crew;
    };

    // One side: values fixed when the battle starts, then the running part.
    struct Side {
        // 0 when the side has no beams / launchers / bays.
        int32_t beam_recharge_rate;
        int32_t beam_hit_odds;
        int32_t torp_hit_odds;
        int32_t tube_recharge_rate;
        int32_t bay_recharge_rate;
        // mass + 1 with AllowAlternativeCombat, else 1.
        int32_t scale;
        int32_t max_hit;
        int32_t damage_limit;
        int32_t shield_damage_scaling;
        int32_t shield_kill_scaling;
        int32_t hull_damage_scaling;
        int32_t crew_kill_scaling;
        int32_t max_fighters_launched;
        int32_t strikes_per_fighter;
        int32_t bay_launch_interval;
        int32_t fighter_movement_speed;
        int32_t fighter_beam_explosive;
        int32_t fighter_beam_kill;
        int32_t fighter_firing_range;
        int32_t beam_hit_fighter_range;
        int32_t beam_hit_fighter_charge;
        int32_t beam_firing_range;
        int32_t beam_hit_ship_charge;
        int32_t torp_firing_range;
        int32_t ship_movement_speed;
        // Looked up once when the battle starts: the race (for races 2 and 5) and the powers of
        // the side's beam and torpedo types (0 without a valid type).
        int32_t race;
        int32_t beam_kill;
        int32_t beam_damage;
        int32_t torp_kill;
        int32_t torp_damage;
        Running r;
    };

    // The whole battle apart from the shared time and result.
    struct State {
        // The record the battle changes (damage, crew, shield, fighters, torpedoes).
        TVcrRecord record;
        // Left, right.
        Side status[2];
        uint16_t random;
        // The battle has ended.
        bool done;
        int32_t dogfight_odds;
        int32_t right_fighter_wins_odds;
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

    // version3: the rules of recording types 4 and 5, else those of type 3.
    explicit VcrPlayerDravo(bool version3);
    ~VcrPlayerDravo() override;

    bool checkBattle(TVcrRecord& record) override;
    void initBattle(const TVcrRecord& record) override;
    void finishBattle(TVcrRecord& record) override;
    // Accepts words made of vcrcap_CrewOnlyWeapons and vcrcap_Experience only.
    bool setCapabilities(uint16_t capabilities) override;
    bool playCycle() override;
    // Dravo battles have no opening to skip.
    void playFastForward() override;
    int getBeamStatus(int side, int beam) override;
    int getLauncherStatus(int side, int launcher) override;
    int getNumTorpedoes(int side) override;
    int getNumFighters(int side) override;
    int getShield(int side) override;
    int getDamage(int side) override;
    int getCrew(int side) override;
    // Display scale: metres div 128 + 320.
    int getFighterX(int side, int slot) override;
    int getFighterStatus(int side, int slot) override;
    int getObjectX(int side) override;
    int getDistance() override;
    simple_string getAlgorithmName() override;
    Ptr<VcrStatus> getStatusToken() override;
    void restoreStatus(const Ptr<VcrStatus>& status) override;

   private:
    bool m_version3;
};
