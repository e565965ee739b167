// The Dravo host's combat algorithm: module battle state, its random generator and the tick.
#include "game/vcrdravo.h"

#include <cstdint>
#include <cstring>
#include <typeinfo>

#include "game/gameconfig.h"
#include "game/shiplist.h"
#include "ormund/assert.h"

namespace {

const char MODULE[] = "game/vcrdravo";

using State = VcrPlayerDravo::State;
using Side = VcrPlayerDravo::Side;

// A weapon, bay or launcher is ready at this charge.
const int32_t FULL_CHARGE = 1000;
const int32_t START_X = 29000;

// The one battle of this algorithm, shared by all players. Zero-initialised before any code
// runs; the getters cope with the all-zero state of a battle never started.
State g_state;

// The capability word last accepted; process-wide and not part of a battle.
uint16_t g_capabilities = 0;

// Thrown where the host's own arithmetic could not have gone on (a division by zero or an
// overflowing division, a random range it cannot split); the battle then cannot be played.
struct Unplayable {};

/*
 *  32-bit arithmetic as the host did it: products and sums wrap around.
 */

inline int32_t wrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t wrapSub(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

inline int32_t wrapMul(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Division inside a tick, truncated towards zero.
inline int32_t battleDiv(int32_t a, int32_t b)
{
    if (b == 0 || (b == -1 && a == INT32_MIN)) {
        throw Unplayable();
    }
    return a / b;
}

// Division for display and the final record, which must not fail: 0 for a zero divisor.
inline int32_t safeDiv(int32_t a, int32_t b)
{
    if (b == 0) {
        return 0;
    }
    if (b == -1) {
        return wrapSub(0, a);
    }
    return a / b;
}

// |a - b| in 32 bits.
inline int32_t distance(int32_t a, int32_t b)
{
    const int32_t d = wrapSub(a, b);
    return d < 0 ? wrapSub(0, d) : d;
}

inline int32_t clamp(int32_t v, int32_t lo, int32_t hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

inline int32_t min32(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

inline int32_t max32(int32_t a, int32_t b)
{
    return a > b ? a : b;
}

// rnd(n) for the recharge rates, which stay fixed through a battle: their divisor 65535 div n
// is found once, and dividing by it becomes a multiplication. With m = ceil(2^32 / d),
// (state x m) >> 32 equals state div d for every 16-bit state, because state x (m x d - 2^32)
// stays below 2^32.
struct RateDraw {
    uint32_t n;
    // n x d: a state at or above it gives a value of n or more and is drawn again.
    uint32_t limit;
    // 0 when the host could not split the range (n above 65535).
    uint64_t m;
};

// Bays, beams, launchers of each side; derived from the battle state whenever it is set.
RateDraw g_rates[2][3];

void prepareRate(RateDraw& rate, int32_t n)
{
    rate.n = static_cast<uint32_t>(n);
    if (n < 1 || n > 65535) {
        rate.limit = 0;
        rate.m = 0;
    } else {
        const uint32_t d = 65535u / static_cast<uint32_t>(n);
        rate.limit = rate.n * d;
        rate.m = ((uint64_t(1) << 32) + d - 1) / d;
    }
}

void prepareRates()
{
    for (int side = 0; side < 2; ++side) {
        const Side& s = g_state.status[side];
        prepareRate(g_rates[side][0], s.bay_recharge_rate);
        prepareRate(g_rates[side][1], s.beam_recharge_rate);
        prepareRate(g_rates[side][2], s.tube_recharge_rate);
    }
}

// The host's generator. A tick works on a local copy of the battle's random state, which lets
// the compiler keep it in a register; only its low 16 bits count.
struct Random {
    uint32_t state;

    uint32_t step()
    {
        state = 13489u - 259u * state;
        return state & 0xFFFF;
    }

    // rnd(100): d = 65535 div 100 = 655; the state steps until state div d falls below 100,
    // that is until it is below 65500.
    int32_t below100()
    {
        uint32_t v;
        do {
            v = step();
        } while (v >= 65500);
        return static_cast<int32_t>(v / 655u);
    }

    // rnd(100) whose value nobody looks at.
    void skip100()
    {
        while (step() >= 65500) {
        }
    }

    // rnd(n) for a prepared rate whose range the host could split (m not 0).
    int32_t below(uint32_t limit, uint64_t m)
    {
        uint32_t v;
        do {
            v = step();
        } while (v >= limit);
        return static_cast<int32_t>((v * m) >> 32);
    }
};

// Recharges the weapons (or bays) of one kind of a side: each below a full charge gains
// rnd(rate), and `changed` hears of it.
template <class Report>
inline void recharge(int32_t* charges, int count, const RateDraw& rate, Random& rng, Report changed)
{
    if (count <= 0) {
        return;
    }
    const uint32_t limit = rate.limit;
    const uint64_t m = rate.m;
    if (m == 0) {
        for (int i = 0; i < count; ++i) {
            if (charges[i] < FULL_CHARGE) {
                throw Unplayable();
            }
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (charges[i] < FULL_CHARGE) {
            charges[i] += rng.below(limit, m);
            changed(i);
        }
    }
}

/*
 *  Configuration lookups
 */

// Index of the per-player values for an owner byte: players 1..11, anybody else player 11.
inline int playerIndex(int owner)
{
    return owner >= 1 && owner <= 11 ? owner - 1 : 10;
}

inline int32_t raceOf(int owner)
{
    return owner >= 1 && owner <= 11 ? config.PlayerRace[owner - 1] : owner;
}

// An experience modifier of a level; level 0 adds nothing.
inline int32_t emod(const int16_t (&values)[10], int level)
{
    return level > 0 ? values[level - 1] : 0;
}

void getBeamPowers(int type, int32_t& kill, int32_t& damage)
{
    if (type >= 1 && type <= NUM_BEAMS) {
        const GBeam& beam = getBeam(type);
        kill = beam.getKillPower();
        damage = beam.getDamagePower();
    } else {
        kill = damage = 0;
    }
}

void getTorpedoPowers(int type, int32_t& kill, int32_t& damage)
{
    if (type >= 1 && type <= NUM_TORPS) {
        const GTorpLauncher& launcher = getTorpLauncher(type);
        kill = launcher.getKillPower();
        damage = launcher.getDamagePower();
    } else {
        kill = damage = 0;
    }
}

/*
 *  Events of a tick
 */

// The visualizer as a tick reports to it. Events for a VcrNullVisualizer, which ignores all of
// them, are dropped before the virtual call: background computation and the simulator play
// millions of ticks.
class Events {
   public:
    explicit Events(VcrVisualizer& v) : m_vis(typeid(v) == typeid(VcrNullVisualizer) ? nullptr : &v) {}

    // Nobody listens.
    bool quiet() const { return m_vis == nullptr; }

    void fighterLaunched(int side, int slot)
    {
        if (m_vis) {
            m_vis->fighterLaunched(side, slot);
        }
    }
    void fighterLanded(int side, int slot)
    {
        if (m_vis) {
            m_vis->fighterLanded(side, slot);
        }
    }
    void fighterDestroyed(int side, int slot)
    {
        if (m_vis) {
            m_vis->fighterDestroyed(side, slot);
        }
    }
    void weaponFired(int side, int weapon, int target, int hit, int damage, int kill)
    {
        if (m_vis) {
            m_vis->weaponFired(side, weapon, target, hit, damage, kill);
        }
    }
    void torpedoFired(int side, int hit, int launcher)
    {
        if (m_vis) {
            m_vis->torpedoFired(side, hit, launcher);
        }
    }
    void beamStatusChanged(int side, int beam)
    {
        if (m_vis) {
            m_vis->beamStatusChanged(side, beam);
        }
    }
    void launcherStatusChanged(int side, int launcher)
    {
        if (m_vis) {
            m_vis->launcherStatusChanged(side, launcher);
        }
    }

   private:
    VcrVisualizer* m_vis;
};

/*
 *  Battle rules
 */

inline bool isPlanet(const State& st, int side)
{
    return side == 1 && st.record.battleType != 0;
}

// A crew-only weapon is useless against a planet, whose crew cannot be hit.
inline bool weaponCounts(const State& st, int side, int32_t damagePower)
{
    return (g_capabilities & vcrcap_CrewOnlyWeapons) == 0 || !(side == 0 && st.record.battleType != 0) ||
           damagePower != 0;
}

bool canStillFight(const State& st, int side)
{
    const TVcrRecord& rec = st.record;
    const Side& s = st.status[side];
    if (rec.object[side].beamCount > 0 && weaponCounts(st, side, s.beam_damage)) {
        return true;
    }
    if (rec.fighters[side] != 0 && rec.object[side].bays > 0) {
        return true;
    }
    if (s.r.launched_fighters > 0) {
        return true;
    }
    return rec.torpedoes[side] != 0 && weaponCounts(st, side, s.torp_damage);
}

// The shield value of a hit without AllowAlternativeCombat; m1 is the mass + 1.
inline int32_t plainShieldValue(const Side& s, int32_t m1, int32_t kill, int32_t damage)
{
    const int32_t sum =
        wrapAdd(wrapMul(s.shield_damage_scaling, damage), wrapMul(s.shield_kill_scaling, kill));
    return min32(10000, wrapAdd(battleDiv(wrapAdd(sum, m1 / 2), m1), 1));
}

// Hits a side; true when the hit destroys or captures it.
bool hit(State& st, int side, int32_t kill, int32_t damage, bool crewOnly)
{
    Side& s = st.status[side];
    const int32_t m1 = int32_t(st.record.mass[side]) + 1;
    const bool alternative = config.AllowAlternativeCombat != 0;
    if (kill < 1) {
        kill = 1;
    }
    if (damage < 1) {
        damage = 1;
    }

    int32_t effect = 100;
    if (!crewOnly || (g_capabilities & vcrcap_CrewOnlyWeapons) == 0) {
        crewOnly = false;
        if (s.r.shield > 0) {
            int32_t v;
            if (alternative) {
                v = min32(s.max_hit, wrapAdd(wrapMul(s.shield_damage_scaling, damage),
                                             wrapMul(s.shield_kill_scaling, kill)));
            } else {
                v = plainShieldValue(s, m1, kill, damage);
            }
            if (v >= s.r.shield) {
                effect = battleDiv(wrapMul(wrapSub(v, s.r.shield), 100), v);
                s.r.shield = 0;
            } else {
                effect = 0;
                s.r.shield = wrapSub(s.r.shield, v);
            }
            if (effect <= 0) {
                return false;
            }
        }

        int32_t h;
        if (alternative) {
            h = min32(s.max_hit, wrapMul(s.hull_damage_scaling, damage));
        } else {
            const int32_t v = plainShieldValue(s, m1, kill, damage);
            h = min32(10000, wrapAdd(battleDiv(wrapAdd(wrapMul(v, s.hull_damage_scaling), m1 / 2), m1), 1));
        }
        s.r.damage = wrapAdd(s.r.damage, wrapMul(effect, h));
        if (s.r.damage >= s.damage_limit) {
            // The host takes no crew from a unit that this very hit destroys.
            return true;
        }
    }

    if (isPlanet(st, side)) {
        return false;
    }
    int32_t c;
    if (alternative) {
        c = wrapMul(s.crew_kill_scaling, kill);
    } else {
        c = battleDiv(wrapAdd(wrapMul(s.crew_kill_scaling, kill), m1 / 2), m1);
        if (crewOnly && c == 0) {
            c = 1;
        }
    }
    s.r.crew = wrapSub(s.r.crew, wrapMul(effect, c));
    if (s.r.crew < 50 * s.scale) {
        s.r.crew = 0;
        return true;
    }
    return false;
}

void launchFighter(State& st, int side, Events& vis)
{
    TVcrRecord& rec = st.record;
    Side& s = st.status[side];
    if (rec.fighters[side] == 0 || s.r.launched_fighters >= s.max_fighters_launched ||
        s.r.launch_countdown > 0) {
        return;
    }
    const int bays = rec.object[side].bays;
    for (int bay = 0; bay < bays; ++bay) {
        if (s.r.bay_charge[bay] >= FULL_CHARGE) {
            int slot = 0;
            while (slot < s.max_fighters_launched && s.r.fighter_status[slot] != 0) {
                ++slot;
            }
            if (slot >= s.max_fighters_launched) {
                return;
            }
            s.r.fighter_status[slot] = 1;
            s.r.fighter_x[slot] = s.r.object_x;
            s.r.fighter_strikes[slot] = s.strikes_per_fighter;
            s.r.bay_charge[bay] = 0;
            ++s.r.launched_fighters;
            rec.fighters[side] = static_cast<int16_t>(rec.fighters[side] - 1);
            s.r.launch_countdown = s.bay_launch_interval;
            vis.fighterLaunched(side, slot);
            if (rec.fighters[side] < vcr_statistics[side].min_fighters) {
                vcr_statistics[side].min_fighters = rec.fighters[side];
            }
            return;
        }
    }
}

bool fighterStrikes(State& st, int side, Events& vis)
{
    Side& s = st.status[side];
    if (s.r.launched_fighters <= 0) {
        return false;
    }
    const int enemy = 1 - side;
    const int32_t target = st.status[enemy].r.object_x;
    for (int slot = 0; slot < s.max_fighters_launched; ++slot) {
        if ((s.r.fighter_status[slot] == 1) &
            (distance(s.r.fighter_x[slot], target) <= s.fighter_firing_range)) {
            if (--s.r.fighter_strikes[slot] == 0) {
                s.r.fighter_status[slot] = 2;
            }
            const bool decisive = hit(st, enemy, s.fighter_beam_kill, s.fighter_beam_explosive, false);
            vis.weaponFired(side, slot, -1, 1, s.fighter_beam_explosive, s.fighter_beam_kill);
            if (decisive) {
                return true;
            }
        }
    }
    return false;
}

bool fireTorpedo(State& st, int side, Events& vis, Random& rng)
{
    TVcrRecord& rec = st.record;
    Side& s = st.status[side];
    if (rec.torpedoes[side] == 0 ||
        wrapSub(st.status[1].r.object_x, st.status[0].r.object_x) > s.torp_firing_range) {
        return false;
    }
    const int launchers = rec.launchers[side];
    for (int i = 0; i < launchers; ++i) {
        if (s.r.launcher_charge[i] >= FULL_CHARGE) {
            const int32_t r = rng.below100();
            rec.torpedoes[side] = static_cast<int16_t>(rec.torpedoes[side] - 1);
            s.r.launcher_charge[i] = 0;
            vis.launcherStatusChanged(side, i);
            if (r <= s.torp_hit_odds) {
                const int32_t f = config.AllowAlternativeCombat ? 1 : 2;
                const bool decisive =
                    hit(st, 1 - side, wrapMul(s.torp_kill, f), wrapMul(s.torp_damage, f), s.torp_damage == 0);
                ++vcr_statistics[side].torpedo_hits;
                vis.torpedoFired(side, r, i);
                return decisive;
            }
            vis.torpedoFired(side, -1 - r, i);
            return false;
        }
    }
    return false;
}

// The enemy fighter that side's beams fire at, -1 for none.
int chooseFighterTarget(const State& st, int side)
{
    const Side& s = st.status[side];
    const Side& enemy = st.status[1 - side];
    if (enemy.r.launched_fighters <= 0) {
        return -1;
    }
    const bool attackersOnly = config.FireOnAttackFighters != 0;
    int best = -1;
    int32_t bestDistance = 0;
    for (int slot = 0; slot < enemy.max_fighters_launched; ++slot) {
        const uint8_t status = enemy.r.fighter_status[slot];
        if (status == 1 || (status == 2 && !attackersOnly)) {
            const int32_t d = distance(enemy.r.fighter_x[slot], s.r.object_x);
            if (best < 0 || d < bestDistance) {
                best = slot;
                bestDistance = d;
            }
        }
    }
    if (best >= 0) {
        return bestDistance <= s.beam_hit_fighter_range ? best : -1;
    }
    if (attackersOnly) {
        for (int slot = 0; slot < enemy.max_fighters_launched; ++slot) {
            if (enemy.r.fighter_status[slot] != 0) {
                return slot;
            }
        }
    }
    return -1;
}

bool fireBeams(State& st, int side, Events& vis, Random& rng)
{
    Side& s = st.status[side];
    const int enemy = 1 - side;
    Side& e = st.status[enemy];
    const int count = st.record.object[side].beamCount;
    if (count == 0) {
        return false;
    }
    // Nothing moves between the beams of one side: one fighter target and one answer to whether
    // the unit may be fired at serve them all.
    bool targetKnown = false;
    int target = -1;
    const bool unitInReach = e.r.launched_fighters <= 0 &&
                             wrapSub(st.status[1].r.object_x, st.status[0].r.object_x) <= s.beam_firing_range;
    // A beam below both charges does nothing.
    const int32_t least =
        unitInReach ? min32(s.beam_hit_fighter_charge, s.beam_hit_ship_charge) : s.beam_hit_fighter_charge;
    for (int i = 0; i < count; ++i) {
        const int32_t charge = s.r.beam_charge[i];
        if (charge < least) {
            continue;
        }
        if (charge >= s.beam_hit_fighter_charge) {
            const bool miss = rng.below100() >= s.beam_hit_odds;
            if (!targetKnown) {
                target = chooseFighterTarget(st, side);
                targetKnown = true;
            }
            if (target >= 0) {
                vis.weaponFired(side, ~i, target, miss ? -1 : 1, s.beam_damage, s.beam_kill);
                s.r.beam_charge[i] = 0;
                vis.beamStatusChanged(side, i);
                if (!miss) {
                    vis.fighterDestroyed(enemy, target);
                    e.r.fighter_status[target] = 0;
                    --e.r.launched_fighters;
                }
                return false;
            }
            if (!unitInReach) {
                // Nothing can be fired at: the remaining beams that are charged enough for a
                // fighter only draw their odds, as the host did.
                for (++i; i < count; ++i) {
                    if (s.r.beam_charge[i] >= s.beam_hit_fighter_charge) {
                        rng.skip100();
                    }
                }
                return false;
            }
        }
        if (!unitInReach || charge < s.beam_hit_ship_charge) {
            continue;
        }
        const bool miss = rng.below100() >= s.beam_hit_odds;
        int32_t kill = wrapMul(s.beam_kill, charge / 10) / 100;
        const int32_t damage = wrapMul(s.beam_damage, charge / 10) / 100;
        if (s.race == 5) {
            kill = wrapMul(kill, 3);
        }
        s.r.beam_charge[i] = 0;
        vis.beamStatusChanged(side, i);
        if (miss) {
            vis.weaponFired(side, ~i, -1, -1, damage, kill);
            return false;
        }
        const bool decisive = hit(st, enemy, kill, damage, s.beam_damage == 0);
        vis.weaponFired(side, ~i, -1, 1, damage, kill);
        return decisive;
    }
    return false;
}

void dogfights(State& st, Events& vis, Random& rng)
{
    Side& left = st.status[0];
    Side& right = st.status[1];
    if (left.r.launched_fighters <= 0 || right.r.launched_fighters <= 0) {
        return;
    }
    // Positions do not change here, and a right fighter loses its cell only by being shot down
    // (status 0). The right fighters are listed by cell modulo 64, each list in slot order, so
    // that the search for the first one in a cell looks at few of them.
    const int BUCKETS = 64;
    int8_t head[BUCKETS];
    int8_t next[VcrPlayerDravo::MAX_FIGHTERS];
    std::memset(head, -1, sizeof head);
    for (int j = right.max_fighters_launched - 1; j >= 0; --j) {
        if (right.r.fighter_status[j] != 0) {
            const int bucket = (right.r.fighter_x[j] >> 7) & (BUCKETS - 1);
            next[j] = head[bucket];
            head[bucket] = int8_t(j);
        }
    }

    for (int i = 0; i < left.max_fighters_launched; ++i) {
        if (left.r.fighter_status[i] == 0) {
            continue;
        }
        const int32_t cell = left.r.fighter_x[i] >> 7;
        if (rng.below100() >= st.dogfight_odds) {
            continue;
        }
        for (int j = head[cell & (BUCKETS - 1)]; j >= 0; j = next[j]) {
            if (right.r.fighter_status[j] != 0 && (right.r.fighter_x[j] >> 7) == cell) {
                if (rng.below100() < st.right_fighter_wins_odds) {
                    vis.weaponFired(1, j, i, 1, right.fighter_beam_explosive, right.fighter_beam_kill);
                    vis.fighterDestroyed(0, i);
                    --left.r.launched_fighters;
                    left.r.fighter_status[i] = 0;
                } else {
                    vis.weaponFired(0, i, j, 1, left.fighter_beam_explosive, left.fighter_beam_kill);
                    vis.fighterDestroyed(1, j);
                    --right.r.launched_fighters;
                    right.r.fighter_status[j] = 0;
                }
                break;
            }
        }
    }
}

void moveFighters(State& st, int side, Events& vis)
{
    Side& s = st.status[side];
    if (s.r.launched_fighters <= 0) {
        return;
    }
    const int32_t v =
        side == 0 ? st.status[0].fighter_movement_speed : wrapSub(0, st.status[1].fighter_movement_speed);
    for (int slot = 0; slot < s.max_fighters_launched; ++slot) {
        const uint8_t status = s.r.fighter_status[slot];
        // Outbound fighters move by +v, returning ones by -v, free slots not at all.
        const int32_t step = status == 1 ? v : status == 2 ? wrapSub(0, v) : 0;
        const int32_t x = wrapAdd(s.r.fighter_x[slot], step);
        s.r.fighter_x[slot] = x;
        if ((status == 2) & (side == 0 ? x < s.r.object_x : x > s.r.object_x)) {
            --s.r.launched_fighters;
            st.record.fighters[side] = static_cast<int16_t>(st.record.fighters[side] + 1);
            vis.fighterLanded(side, slot);
            s.r.fighter_status[slot] = 0;
        }
    }
}

void moveUnits(State& st)
{
    Side& left = st.status[0];
    Side& right = st.status[1];
    int32_t d = wrapSub(wrapSub(right.r.object_x, left.r.object_x), config.StandoffDistance);
    if (d > 0) {
        const int32_t leftStep = min32(d, left.ship_movement_speed);
        left.r.object_x = wrapAdd(left.r.object_x, leftStep);
        d = wrapSub(d, leftStep);
        if (st.record.battleType == 0) {
            right.r.object_x = wrapSub(right.r.object_x, min32(d, right.ship_movement_speed));
        }
    }
}

// The weapons in their order, each side's first: true when a hit destroyed or captured a unit.
bool fireWeapons(State& st, Events& vis, Random& rng)
{
    for (int side = 0; side < 2; ++side) {
        if (fighterStrikes(st, side, vis)) {
            return true;
        }
    }
    for (int side = 0; side < 2; ++side) {
        if (fireTorpedo(st, side, vis, rng)) {
            return true;
        }
    }
    for (int side = 0; side < 2; ++side) {
        if (fireBeams(st, side, vis, rng)) {
            return true;
        }
    }
    return false;
}

// One tick after the end test; true when a hit destroyed or captured a unit.
bool playTick(State& st, Random& rng)
{
    Events vis(vcrVisualizer());
    TVcrRecord& rec = st.record;

    ++vcr_time;
    for (Side& s : st.status) {
        if (s.r.launch_countdown > 0) {
            --s.r.launch_countdown;
        }
    }

    for (int side = 0; side < 2; ++side) {
        recharge(st.status[side].r.bay_charge, rec.object[side].bays, g_rates[side][0], rng, [](int) {});
    }
    for (int side = 0; side < 2; ++side) {
        int32_t* charges = st.status[side].r.beam_charge;
        if (vis.quiet()) {
            recharge(charges, rec.object[side].beamCount, g_rates[side][1], rng, [](int) {});
        } else {
            recharge(charges, rec.object[side].beamCount, g_rates[side][1], rng,
                     [&](int i) { vis.beamStatusChanged(side, i); });
        }
    }
    for (int side = 0; side < 2; ++side) {
        int32_t* charges = st.status[side].r.launcher_charge;
        if (vis.quiet()) {
            recharge(charges, rec.launchers[side], g_rates[side][2], rng, [](int) {});
        } else {
            recharge(charges, rec.launchers[side], g_rates[side][2], rng,
                     [&](int i) { vis.launcherStatusChanged(side, i); });
        }
    }

    for (int side = 0; side < 2; ++side) {
        launchFighter(st, side, vis);
    }

    if (fireWeapons(st, vis, rng)) {
        return true;
    }

    dogfights(st, vis, rng);
    for (int side = 0; side < 2; ++side) {
        moveFighters(st, side, vis);
    }
    moveUnits(st);
    return false;
}

// Sets up one side for a battle whose record passed checkBattle.
void initSide(State& st, int side)
{
    const TVcrRecord& rec = st.record;
    const TVcrObject& obj = rec.object[side];
    Side& s = st.status[side];
    const int o = playerIndex(obj.owner);
    const int level = obj.experience;
    const TGameConfig& c = config;

    s.scale = c.AllowAlternativeCombat ? int32_t(rec.mass[side]) + 1 : 1;
    s.r.shield = int32_t(rec.shield[side]) * s.scale;
    s.r.crew = wrapMul(wrapMul(obj.crew, s.scale), 100);
    s.r.damage = wrapMul(wrapMul(obj.damage, s.scale), 100);
    s.max_hit = s.scale * 10000;

    getBeamPowers(obj.beamType, s.beam_kill, s.beam_damage);
    getTorpedoPowers(obj.torpType, s.torp_kill, s.torp_damage);

    if (obj.beamCount > 0) {
        const int32_t kd = s.beam_kill + s.beam_damage;
        s.beam_hit_odds =
            max32(0, clamp(c.BeamHitOdds[o] + emod(c.EModBeamHitOdds, level), 0, 100) +
                         kd * clamp(c.BeamHitBonus[o] + emod(c.EModBeamHitBonus, level), -4095, 4095) / 100);
        s.beam_recharge_rate = max32(
            1,
            clamp(c.BeamRechargeRate[o] + emod(c.EModBeamRechargeRate, level), 0, 16384) +
                kd * clamp(c.BeamRechargeBonus[o] + emod(c.EModBeamRechargeBonus, level), -4095, 4095) / 100);
    } else {
        s.beam_hit_odds = 0;
        s.beam_recharge_rate = 0;
    }

    if (rec.launchers[side] > 0) {
        const int32_t kd = s.torp_kill + s.torp_damage;
        s.torp_hit_odds =
            max32(0, clamp(c.TorpHitOdds[o] + emod(c.EModTorpHitOdds, level), 0, 100) +
                         kd * clamp(c.TorpHitBonus[o] + emod(c.EModTorpHitBonus, level), -4095, 4095) / 100);
        s.tube_recharge_rate = max32(
            1,
            clamp(c.TubeRechargeRate[o] + emod(c.EModTubeRechargeRate, level), 0, 16384) +
                kd * clamp(c.TubeRechargeBonus[o] + emod(c.EModTubeRechargeBonus, level), -4095, 4095) / 100);
    } else {
        s.torp_hit_odds = 0;
        s.tube_recharge_rate = 0;
    }

    if (obj.bays > 0) {
        s.bay_recharge_rate = max32(
            1, clamp(c.BayRechargeBonus[o] + emod(c.EModBayRechargeBonus, level), -500, 500) * obj.bays +
                   clamp(c.BayRechargeRate[o] + emod(c.EModBayRechargeRate, level), 0, 16384));
    } else {
        s.bay_recharge_rate = 0;
    }

    const int32_t weaponCharge = rec.shield[side] == 100 ? FULL_CHARGE : 0;
    for (int i = 0; i < VcrPlayerDravo::MAX_BEAMS; ++i) {
        s.r.beam_charge[i] = weaponCharge;
    }
    for (int i = 0; i < VcrPlayerDravo::MAX_LAUNCHERS; ++i) {
        s.r.launcher_charge[i] = weaponCharge;
    }
    for (int i = 0; i < VcrPlayerDravo::MAX_BAYS; ++i) {
        s.r.bay_charge[i] = 0;
    }
    for (int i = 0; i < VcrPlayerDravo::MAX_FIGHTERS; ++i) {
        s.r.fighter_status[i] = 0;
        s.r.fighter_strikes[i] = 0;
        s.r.fighter_x[i] = 0;
    }
    s.r.launched_fighters = 0;
    s.r.launch_countdown = 0;

    s.race = raceOf(obj.owner);
    s.damage_limit = s.scale * (s.race == 2 ? 14950 : 9950);

    s.shield_damage_scaling = c.ShieldDamageScaling[o];
    s.shield_kill_scaling = c.ShieldKillScaling[o];
    s.hull_damage_scaling = c.HullDamageScaling[o];
    s.crew_kill_scaling = c.CrewKillScaling[o];
    s.max_fighters_launched = c.MaxFightersLaunched[o];
    s.strikes_per_fighter = c.StrikesPerFighter[o];
    s.bay_launch_interval = c.BayLaunchInterval[o];
    s.fighter_movement_speed = c.FighterMovementSpeed[o];
    s.fighter_beam_explosive = c.FighterBeamExplosive[o];
    s.fighter_beam_kill = c.FighterBeamKill[o];
    s.fighter_firing_range = c.FighterFiringRange[o];
    s.beam_hit_fighter_range = c.BeamHitFighterRange[o];
    s.beam_hit_fighter_charge = c.BeamHitFighterCharge[o];
    s.beam_firing_range = c.BeamFiringRange[o];
    s.beam_hit_ship_charge = c.BeamHitShipCharge[o];
    s.torp_firing_range = c.TorpFiringRange[o];
    s.ship_movement_speed = c.ShipMovementSpeed[o];

    if (level > 0) {
        // checkBattle lets a level through only under these conditions.
        ORMUND_ASSERT(level <= c.NumExperienceLevels, MODULE);
        ORMUND_ASSERT(level <= 10, MODULE);
        ORMUND_ASSERT(g_capabilities & vcrcap_Experience, MODULE);
        const int l = level - 1;
        s.shield_damage_scaling = clamp(s.shield_damage_scaling + c.EModShieldDamageScaling[l], 0, 32767);
        s.shield_kill_scaling = clamp(s.shield_kill_scaling + c.EModShieldKillScaling[l], 0, 32767);
        s.hull_damage_scaling = clamp(s.hull_damage_scaling + c.EModHullDamageScaling[l], 0, 32767);
        s.crew_kill_scaling = clamp(s.crew_kill_scaling + c.EModCrewKillScaling[l], 0, 32767);
        s.max_fighters_launched = clamp(s.max_fighters_launched + c.EModMaxFightersLaunched[l], 0, 50);
        s.strikes_per_fighter = clamp(s.strikes_per_fighter + c.EModStrikesPerFighter[l], 1, 100);
        s.fighter_movement_speed = clamp(s.fighter_movement_speed + c.EModFighterMovementSpeed[l], 1, 10000);
        s.fighter_beam_explosive = clamp(s.fighter_beam_explosive + c.EModFighterBeamExplosive[l], 1, 1000);
        s.fighter_beam_kill = clamp(s.fighter_beam_kill + c.EModFighterBeamKill[l], 1, 1000);
        s.beam_hit_fighter_charge = clamp(s.beam_hit_fighter_charge + c.EModBeamHitFighterCharge[l], 0, 1000);
    }
    // The fighter slots end at 50; the option's own range already keeps it there.
    s.max_fighters_launched = clamp(s.max_fighters_launched, 0, VcrPlayerDravo::MAX_FIGHTERS);
}

}  // namespace

VcrPlayerDravo::StatusToken::StatusToken(int32_t time, int32_t result, const State& state)
    : VcrStatus(time), m_result(result), m_state(state)
{
}

VcrPlayerDravo::StatusToken::~StatusToken() {}

VcrPlayerDravo::VcrPlayerDravo(bool version3) : m_version3(version3) {}

VcrPlayerDravo::~VcrPlayerDravo() {}

bool VcrPlayerDravo::checkBattle(TVcrRecord& record)
{
    bool changed = false;
    for (int side = 0; side < 2; ++side) {
        TVcrObject& obj = record.object[side];
        if (obj.owner < 1 || obj.owner > 12) {
            obj.owner = 12;
        }
        if (obj.beamType < 0 || obj.beamType > 10) {
            obj.beamCount = 0;
            obj.beamType = 0;
            changed = true;
        }
        if (obj.torpType < 0 || obj.torpType > 10) {
            record.launchers[side] = 0;
            obj.torpType = 0;
            changed = true;
        }
        if (obj.beamCount > MAX_BEAMS) {
            obj.beamCount = MAX_BEAMS;
            changed = true;
        }
        if (record.launchers[side] > MAX_LAUNCHERS) {
            record.launchers[side] = MAX_LAUNCHERS;
            changed = true;
        }
        if (obj.bays > MAX_BAYS) {
            obj.bays = MAX_BAYS;
            changed = true;
        }
        // The modifier tables end at level 10, as does the option's own range.
        if (obj.experience != 0 && !((g_capabilities & vcrcap_Experience) != 0 &&
                                     obj.experience <= config.NumExperienceLevels && obj.experience <= 10)) {
            obj.experience = 0;
            changed = true;
        }
    }
    return changed;
}

void VcrPlayerDravo::initBattle(const TVcrRecord& record)
{
    State& st = g_state;
    st.record = record;
    // Every battle starts at time 0, an unplayable one too: otherwise the previous battle's time
    // would be shown with it.
    vcr_time = 0;
    if (checkBattle(st.record)) {
        vcr_result = vcrres_Invalid;
        st.done = true;
        return;
    }
    // A hit divides by mass + 1, and with AllowAlternativeCombat the getters and the conversion
    // back divide by it as well: below 0 the divisor is zero or negative, shields then grow with
    // every hit, and the host could not have brought such a battle to an end.
    if (st.record.mass[0] < 0 || st.record.mass[1] < 0) {
        vcr_result = vcrres_Invalid;
        st.done = true;
        return;
    }

    vcr_result = vcrres_None;
    st.random = static_cast<uint16_t>(st.record.seed);
    st.done = false;
    st.status[0].r.object_x = -START_X;
    st.status[1].r.object_x = START_X;
    initSide(st, 0);
    initSide(st, 1);
    prepareRates();

    if (m_version3) {
        const int32_t kl = config.FighterKillOdds[playerIndex(st.record.object[0].owner)];
        const int32_t kr = config.FighterKillOdds[playerIndex(st.record.object[1].owner)];
        st.dogfight_odds = wrapAdd(wrapMul(100 - kl, kr), wrapMul(100 - kr, kl)) / 100;
        // With odds of 0 no dogfight happens, so the winner's odds are never asked for.
        st.right_fighter_wins_odds = safeDiv(wrapMul(100 - kr, kl), st.dogfight_odds);
    } else {
        st.dogfight_odds = config.FighterKillOdds[0];
        st.right_fighter_wins_odds = 50;
    }

    resetStatistics();
    vcrVisualizer().battleInitialized();
}

void VcrPlayerDravo::finishBattle(TVcrRecord& record)
{
    State& st = g_state;
    if (vcr_result == vcrres_Invalid) {
        record = st.record;
        return;
    }
    ORMUND_ASSERT(st.done, MODULE);

    VcrVisualizer& vis = vcrVisualizer();
    const bool alternative = config.AllowAlternativeCombat != 0;
    for (int side = 0; side < 2; ++side) {
        Side& s = st.status[side];
        TVcrObject& obj = st.record.object[side];
        int32_t damage, crew, shield;
        if (alternative) {
            const int32_t unit = s.scale * 100;
            damage = safeDiv(wrapAdd(s.r.damage, unit / 2), unit);
            crew = safeDiv(wrapAdd(s.r.crew, unit / 2), unit);
            shield = safeDiv(wrapAdd(s.r.shield, s.scale / 2), s.scale);
        } else {
            damage = wrapAdd(s.r.damage, 50) / 100;
            crew = wrapAdd(s.r.crew, 50) / 100;
            shield = s.r.shield;
        }
        if (damage > 100) {
            damage = 100;
        }
        obj.damage = static_cast<int16_t>(damage);
        obj.crew = static_cast<int16_t>(crew);
        st.record.shield[side] = static_cast<int16_t>(shield);

        if (canStillFight(st, side) && obj.damage < 100) {
            for (int slot = 0; slot < MAX_FIGHTERS; ++slot) {
                if (s.r.fighter_status[slot] != 0) {
                    s.r.fighter_status[slot] = 0;
                    --s.r.launched_fighters;
                    st.record.fighters[side] = static_cast<int16_t>(st.record.fighters[side] + 1);
                    vis.fighterLanded(side, slot);
                }
            }
            ORMUND_ASSERT(s.r.launched_fighters == 0, MODULE);
        }
        // Fighters still out of a destroyed carrier are lost.
        s.r.launched_fighters = 0;
        for (int slot = 0; slot < MAX_FIGHTERS; ++slot) {
            s.r.fighter_status[slot] = 0;
        }
    }

    int32_t result = 0;
    const TVcrObject& left = st.record.object[0];
    const TVcrObject& right = st.record.object[1];
    if (left.damage >= 100) {
        result |= vcrres_LeftDestroyed;
    } else if (left.crew <= 0) {
        result |= vcrres_LeftCaptured;
    }
    if (right.damage >= 100) {
        result |= vcrres_RightDestroyed;
    } else if (st.record.battleType == 0 && right.crew <= 0) {
        result |= vcrres_RightCaptured;
    }
    if (result & vcrres_LeftDestroyed) {
        vis.unitDestroyed(0);
    }
    if (result & vcrres_RightDestroyed) {
        vis.unitDestroyed(1);
    }
    if (result == 0) {
        result = vcrres_Stalemate;
    }
    vcr_result = result;
    record = st.record;
}

bool VcrPlayerDravo::setCapabilities(uint16_t capabilities)
{
    if ((capabilities & ~(vcrcap_CrewOnlyWeapons | vcrcap_Experience)) != 0) {
        return false;
    }
    g_capabilities = capabilities;
    return true;
}

bool VcrPlayerDravo::playCycle()
{
    State& st = g_state;
    if (!canStillFight(st, 0) && !canStillFight(st, 1)) {
        st.done = true;
    }
    if (st.done) {
        return false;
    }
    try {
        Random rng{st.random};
        const bool decisive = playTick(st, rng);
        st.random = static_cast<uint16_t>(rng.state);
        if (decisive) {
            st.done = true;
        }
    } catch (const Unplayable&) {
        vcr_result = vcrres_Invalid;
        st.done = true;
    }
    return true;
}

void VcrPlayerDravo::playFastForward() {}

int VcrPlayerDravo::getBeamStatus(int side, int beam)
{
    return g_state.status[side].r.beam_charge[beam] / 10;
}

int VcrPlayerDravo::getLauncherStatus(int side, int launcher)
{
    return g_state.status[side].r.launcher_charge[launcher] / 10;
}

int VcrPlayerDravo::getNumTorpedoes(int side)
{
    return g_state.record.torpedoes[side];
}

int VcrPlayerDravo::getNumFighters(int side)
{
    return g_state.record.fighters[side];
}

int VcrPlayerDravo::getShield(int side)
{
    const Side& s = g_state.status[side];
    return safeDiv(wrapAdd(s.r.shield, s.scale / 2), s.scale);
}

int VcrPlayerDravo::getDamage(int side)
{
    const Side& s = g_state.status[side];
    const int32_t unit = s.scale * 100;
    return safeDiv(wrapAdd(s.r.damage, unit / 2), unit);
}

int VcrPlayerDravo::getCrew(int side)
{
    const Side& s = g_state.status[side];
    const int32_t unit = s.scale * 100;
    return safeDiv(wrapAdd(s.r.crew, unit / 2), unit);
}

int VcrPlayerDravo::getFighterX(int side, int slot)
{
    return g_state.status[side].r.fighter_x[slot] / 128 + 320;
}

int VcrPlayerDravo::getFighterStatus(int side, int slot)
{
    return g_state.status[side].r.fighter_status[slot];
}

int VcrPlayerDravo::getObjectX(int side)
{
    return g_state.status[side].r.object_x / 128 + 320;
}

int VcrPlayerDravo::getDistance()
{
    return wrapSub(g_state.status[1].r.object_x, g_state.status[0].r.object_x);
}

simple_string VcrPlayerDravo::getAlgorithmName()
{
    if (g_capabilities != 0) {
        return "Dravo 4";
    }
    return m_version3 ? "Dravo 3" : "Dravo 2";
}

Ptr<VcrStatus> VcrPlayerDravo::getStatusToken()
{
    return Ptr<VcrStatus>(new StatusToken(vcr_time, vcr_result, g_state));
}

void VcrPlayerDravo::restoreStatus(const Ptr<VcrStatus>& status)
{
    const StatusToken* t = dynamic_cast<const StatusToken*>(status.ptr());
    ORMUND_ASSERT(t, MODULE);
    g_state = t->getState();
    prepareRates();
    vcr_time = t->getTime();
    vcr_result = t->getResult();
}
