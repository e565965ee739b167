// A ship of a Zorq battle: set-up from the host configuration and the damage formulas.
#include "zorq/zorqship.h"

#include <algorithm>
#include <cmath>

#include "game/gameconfig.h"
#include "game/shiplist.h"
#include "ormund/assert.h"
#include "zorq/zorqmath.h"

namespace {

// Per-player options hold players 1..11; any other player number reads player 1's value.
int playerSlot(int player)
{
    return (player >= 1 && player <= 11) ? player - 1 : 0;
}

// Experience modifiers hold levels 1..10; level 0 (and anything outside the table) adds nothing.
template <typename T, std::size_t N>
int32_t levelValue(const T (&values)[N], int level)
{
    // Level 1 reads the first element, so a table of ten covers levels 1 to 10.
    return (level >= 1 && level <= int(N)) ? int32_t(values[level - 1]) : 0;
}

int32_t clamp(int32_t v, int32_t lo, int32_t hi)
{
    return std::min(std::max(v, lo), hi);
}

}  // namespace

// Resets the fighting status from data, then works out the ship's combat values once from the
// configuration, so data must be filled in first. Later changes to the options used here need
// another call; AllowAlternativeCombat is the exception, as the damage formulas read it each time.
void ZorqShip::initialize(int32_t index)
{
    ORMUND_ASSERT(data.beams >= 0 && data.beams <= MAX_BEAMS, "zorq/zorqship");
    ORMUND_ASSERT(data.launchers >= 0 && data.launchers <= MAX_LAUNCHERS, "zorq/zorqship");
    ORMUND_ASSERT(data.bays >= 0 && data.bays <= MAX_BAYS, "zorq/zorqship");

    status = Status();
    status.shield = data.shield;
    status.damage = data.damage;
    status.crew = data.crew;
    status.alive = true;
    status.last_hit_by = nullptr;
    status.launchers_to_use = data.launchers;
    status.cdn = 0;
    status.ftrs_out = 0;
    status.z_offset = 0;
    status.ftrs_in = data.fighters;
    status.torps_pending = 0;
    status.torps = data.torpedoes;
    status.index = index;

    // Weapons start full only with a shield of exactly 100; at 99 every beam, launcher and bay
    // starts at 0.
    const int32_t charge = (data.shield == 100) ? FULL_CHARGE : 0;
    std::fill(std::begin(status.beam_charge), std::end(status.beam_charge), charge);
    std::fill(std::begin(status.launcher_charge), std::end(status.launcher_charge), charge);
    std::fill(std::begin(status.bay_charge), std::end(status.bay_charge), charge);

    const TGameConfig& c = config;
    const int p = playerSlot(data.player);
    const int level = data.level;

    // Cleared first so that a repeated call leaves no powers from an earlier weapon. The type is
    // checked only when the count is above 0, so a ship without beams or launchers may carry any
    // type number.
    m_beamKill = m_beamDamage = m_torpKill = m_torpDamage = 0;
    if (data.beams > 0) {
        const int bid = data.beam_type;
        ORMUND_ASSERT(bid > 0 && bid <= NUM_BEAMS, "zorq/zorqship");
        const GBeam& beam = getBeam(bid);
        m_beamKill = beam.getKillPower();
        m_beamDamage = beam.getDamagePower();
    }
    if (data.launchers > 0) {
        const int tid = data.torp_type;
        ORMUND_ASSERT(tid > 0 && tid <= NUM_TORPS, "zorq/zorqship");
        const GTorpLauncher& torp = getTorpLauncher(tid);
        m_torpKill = torp.getKillPower();
        m_torpDamage = torp.getDamagePower();
    }

    standoff_distance = c.StandoffDistance;
    // The player's value and the level modifier are added before each clamp, and the bonus then
    // counts once per bay: rate 20, bonus 5 and 4 bays give 40.
    bay_recharge_rate =
        clamp(c.BayRechargeRate[p] + levelValue(c.EModBayRechargeRate, level), 0, 16384) +
        clamp(c.BayRechargeBonus[p] + levelValue(c.EModBayRechargeBonus, level), -500, 500) * data.bays;
    // A negative bonus can outweigh the rate: 10 - 5 * 4 = -10 becomes 1, so bays still recharge.
    bay_recharge_rate = std::max(bay_recharge_rate, 1);

    if (data.beams > 0) {
        const int32_t kd = m_beamKill + m_beamDamage;
        // The bonus is a percentage of kill plus damage power, multiplied before the integer
        // division: bonus 15 with powers 10 and 25 gives 525 / 100 = 5, added to the base rate.
        beam_recharge_rate =
            clamp(c.BeamRechargeBonus[p] + levelValue(c.EModBeamRechargeBonus, level), -4095, 4095) * kd /
                100 +
            clamp(c.BeamRechargeRate[p] + levelValue(c.EModBeamRechargeRate, level), 0, 16384);
        beam_recharge_rate = std::max(beam_recharge_rate, 1);
        // Only the base odds are limited to 100. The weapon bonus comes on top, so 100 plus a
        // bonus of 5 stays 105; just the lower end is cut afterwards.
        beam_hit_odds =
            clamp(c.BeamHitBonus[p] + levelValue(c.EModBeamHitBonus, level), -4095, 4095) * kd / 100 +
            clamp(c.BeamHitOdds[p] + levelValue(c.EModBeamHitOdds, level), 0, 100);
        beam_hit_odds = std::max(beam_hit_odds, 0);
    } else {
        // No beams means a rate of 0, not the minimum of 1 that an armed ship gets.
        beam_recharge_rate = 0;
        beam_hit_odds = 0;
    }

    if (data.launchers > 0) {
        const int32_t kd = m_torpKill + m_torpDamage;
        tube_recharge_rate =
            clamp(c.TubeRechargeBonus[p] + levelValue(c.EModTubeRechargeBonus, level), -4095, 4095) * kd /
                100 +
            clamp(c.TubeRechargeRate[p] + levelValue(c.EModTubeRechargeRate, level), 0, 16384);
        tube_recharge_rate = std::max(tube_recharge_rate, 1);
        torp_hit_odds =
            clamp(c.TorpHitBonus[p] + levelValue(c.EModTorpHitBonus, level), -4095, 4095) * kd / 100 +
            clamp(c.TorpHitOdds[p] + levelValue(c.EModTorpHitOdds, level), 0, 100);
        torp_hit_odds = std::max(torp_hit_odds, 0);
    } else {
        tube_recharge_rate = 0;
        torp_hit_odds = 0;
    }

    shield_kill_scaling =
        clamp(c.ShieldKillScaling[p] + levelValue(c.EModShieldKillScaling, level), 0, 32767);
    shield_damage_scaling =
        clamp(c.ShieldDamageScaling[p] + levelValue(c.EModShieldDamageScaling, level), 0, 32767);
    crew_kill_scaling = clamp(c.CrewKillScaling[p] + levelValue(c.EModCrewKillScaling, level), 0, 32767);
    hull_damage_scaling =
        clamp(c.HullDamageScaling[p] + levelValue(c.EModHullDamageScaling, level), 0, 32767);
    // At least 1, because an object with 0 strikes left counts as a returning fighter.
    strikes_per_fighter = clamp(c.StrikesPerFighter[p] + levelValue(c.EModStrikesPerFighter, level), 1, 100);
    fighter_speed =
        clamp(c.FighterMovementSpeed[p] + levelValue(c.EModFighterMovementSpeed, level), 1, 10000);
    fighter_beam_kill = clamp(c.FighterBeamKill[p] + levelValue(c.EModFighterBeamKill, level), 1, 1000);
    fighter_beam_explosive =
        clamp(c.FighterBeamExplosive[p] + levelValue(c.EModFighterBeamExplosive, level), 1, 1000);
    // Taken as configured for the player, with no level modifier and no clamp, unlike the values
    // above.
    bay_launch_interval = c.BayLaunchInterval[p];
    torp_firing_range = c.TorpFiringRange[p];
    beam_hit_fighter_charge =
        clamp(c.BeamHitFighterCharge[p] + levelValue(c.EModBeamHitFighterCharge, level), 0, 1000);
    beam_hit_ship_charge = c.BeamHitShipCharge[p];
    beam_firing_range = c.BeamFiringRange[p];
    fighter_kill_odds = c.FighterKillOdds[p];
    fighter_firing_range = c.FighterFiringRange[p];
}

double ZorqShip::shieldDamage(int32_t expl, int32_t kill, int32_t m) const
{
    // Both products and their sum wrap in 32 bits; only the division is done in floating point.
    const int32_t sum = wrapAdd(wrapMul(shield_kill_scaling, kill), wrapMul(shield_damage_scaling, expl));
    const double value = double(sum) / double(wrapAdd(m, 1));
    if (value > 10000) {
        return 10000;
    }
    if (config.AllowAlternativeCombat) {
        return value;
    }
    // Adds 1 and rounds to nearest, so even a tiny hit costs a point: 20.0 gives 21 and 0.2 gives
    // 1. The alternative mode above keeps the fraction.
    return std::trunc(value + 1.5);
}

double ZorqShip::hullDamage(int32_t expl, int32_t kill, int32_t m) const
{
    if (config.AllowAlternativeCombat) {
        // In this mode only expl counts and kill is ignored: expl 50, scaling 20 and m 99 give 10.
        const double value = double(wrapMul(expl, hull_damage_scaling)) / double(wrapAdd(m, 1));
        return value > 10000 ? 10000 : value;
    }
    // Builds on the shield result, already rounded here, so kill matters too and the extra point
    // is added twice: a shield result of 21 with scaling 20 and m 99 gives 4.2, which ends as 5.
    const double value = shieldDamage(expl, kill, m) * hull_damage_scaling / double(wrapAdd(m, 1));
    if (value > 10000) {
        return 10000;
    }
    return std::trunc(value + 1.5);
}

double ZorqShip::crewKilled(int32_t kill, int32_t m, int32_t flag) const
{
    const double value = double(wrapMul(kill, crew_kill_scaling)) / double(wrapAdd(m, 1));
    if (config.AllowAlternativeCombat) {
        return value;
    }
    const double r = std::trunc(value + 0.5);
    // A hit with flag 0 kills at least one, even with kill 0. For example, 0.3 rounds to 0 and
    // returns 1, while with flag 1, as fighters have, it stays 0.
    if (r == 0 && flag == 0) {
        return 1;
    }
    return r;
}
