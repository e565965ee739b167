// A ship (or planet) of a Zorq battle: the recorded ship entry, its play state, the values it
// derives from the host configuration, and the damage it takes from a hit.
#pragma once

#include <cstdint>

class ZorqBattle;
class ZorqFleet;

// Plain record, owned by its battle by pointer so that its address stays fixed.
class ZorqShip {
   public:
    static constexpr int MAX_BEAMS = 20;
    static constexpr int MAX_LAUNCHERS = 20;
    static constexpr int MAX_BAYS = 50;
    // A weapon is ready at this charge.
    static constexpr int32_t FULL_CHARGE = 1000;
    // Bit of Data::flags.
    static constexpr int16_t FLAG_PLANET = 1;

    // The ship entry of a recording.
    struct Data {
        // Display character set, space padded, no terminator.
        char name[20] = {};
        // Percent.
        int16_t damage = 0;
        int16_t crew = 0;
        // Ship or planet number.
        int16_t id = 0;
        // Owner, 1..NUM_OWNERS.
        int16_t player = 0;
        // 0 for a planet.
        int16_t hull = 0;
        // Experience level.
        int16_t level = 0;
        int16_t beams = 0;
        int16_t beam_type = 0;
        int16_t launchers = 0;
        // Torpedoes aboard.
        int16_t torpedoes = 0;
        int16_t torp_type = 0;
        int16_t bays = 0;
        // Fighters aboard.
        int16_t fighters = 0;
        // Combat mass.
        int16_t mass = 0;
        // Percent.
        int16_t shield = 0;
        // Most own fighters in space at once.
        int16_t max_fighters_out = 0;
        // Strength used for target choice.
        int32_t rating = 0;
        // Strength used for the weaker side's mass reduction.
        int16_t compensation = 0;
        // FLAG_PLANET.
        int16_t flags = 0;
        // After the battle as the host recorded it: 0 survived, -1 destroyed, else the capturing
        // player.
        int16_t fate = 0;
    };

    // The play state that status tokens copy.
    struct Status {
        double shield = 0;
        double damage = 0;
        double crew = 0;
        bool alive = false;
        ZorqShip* last_hit_by = nullptr;
        // Weapon charges; a weapon is ready at FULL_CHARGE.
        int32_t beam_charge[MAX_BEAMS] = {};
        int32_t launcher_charge[MAX_LAUNCHERS] = {};
        int32_t bay_charge[MAX_BAYS] = {};
        int32_t launchers_to_use = 0;
        // Ticks until the next fighter may be launched.
        int32_t cdn = 0;
        // Own fighters in space.
        int32_t ftrs_out = 0;
        // Height within the fleet.
        int32_t z_offset = 0;
        // Fighters aboard.
        int32_t ftrs_in = 0;
        // Torpedoes still to be received from destroyed fleet members.
        int32_t torps_pending = 0;
        // Torpedoes aboard.
        int32_t torps = 0;
        // Index in the battle's ships.
        int32_t index = 0;
    };

    // A ship of the fleet and battle with the entry's data; its play state and derived values are
    // set by initialize().
    ZorqShip(const Data& d, ZorqFleet& f, ZorqBattle& b) : data(d), fleet(&f), battle(&b) {}

    // Play state from the entry, derived values from the host configuration, the ship list and
    // the experience level. The entry's counts must fit the charge arrays (0..MAX_BEAMS,
    // 0..MAX_LAUNCHERS, 0..MAX_BAYS) and a beam or launcher count above 0 needs a weapon type
    // 1..10 of the ship list; both are checked as internal errors. A level outside 0..10 adds no
    // experience modifier.
    void initialize(int32_t index);

    bool isPlanet() const { return (data.flags & FLAG_PLANET) != 0; }

    // What a hit does to this ship (its own scalings), m being its effective mass.
    double shieldDamage(int32_t expl, int32_t kill, int32_t m) const;
    double hullDamage(int32_t expl, int32_t kill, int32_t m) const;
    double crewKilled(int32_t kill, int32_t m, int32_t flag) const;

    // Kill and damage power of the beam and torpedo type, 0 without beams or launchers.
    int32_t beamKill() const { return m_beamKill; }
    int32_t beamDamage() const { return m_beamDamage; }
    int32_t torpKill() const { return m_torpKill; }
    int32_t torpDamage() const { return m_torpDamage; }

    Data data;
    Status status;

    // Derived at initialize().
    int32_t standoff_distance = 0;
    int32_t bay_recharge_rate = 0;
    int32_t beam_recharge_rate = 0;
    int32_t beam_hit_odds = 0;
    int32_t tube_recharge_rate = 0;
    int32_t torp_hit_odds = 0;
    int32_t shield_kill_scaling = 0;
    int32_t shield_damage_scaling = 0;
    int32_t crew_kill_scaling = 0;
    int32_t hull_damage_scaling = 0;
    int32_t strikes_per_fighter = 0;
    int32_t fighter_speed = 0;
    int32_t fighter_beam_kill = 0;
    int32_t fighter_beam_explosive = 0;
    int32_t bay_launch_interval = 0;
    int32_t torp_firing_range = 0;
    int32_t beam_hit_fighter_charge = 0;
    int32_t beam_hit_ship_charge = 0;
    int32_t beam_firing_range = 0;
    int32_t fighter_kill_odds = 0;
    int32_t fighter_firing_range = 0;

    // Not owned.
    ZorqFleet* fleet;
    ZorqBattle* battle;

   private:
    // The ship list does not change while a battle plays; the tick reads these often.
    int32_t m_beamKill = 0;
    int32_t m_beamDamage = 0;
    int32_t m_torpKill = 0;
    int32_t m_torpDamage = 0;
};
