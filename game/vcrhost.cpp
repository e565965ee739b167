// The classic host's combat algorithm: random tables, the battle tick, results and snapshots.
#include "game/vcrhost.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "game/gameconfig.h"
#include "game/shiplist.h"
#include "ormund/assert.h"

namespace {

// Fights a recorded battle tick by tick on one module-wide state that all player objects share, so
// one battle is in progress at a time. initBattle copies and checks the record and sets positions
// and charges; playCycle then advances one tick per call until it returns false, and finishBattle
// works out the result and hands the record back. Each tick moves the units, then runs beams,
// torpedoes, fighters and recharging in a fixed order. All chance comes from one table index, so a
// step that makes more, fewer or reordered draws changes the rest of the battle.
enum { LEFT = 0, RIGHT = 1 };

// Fighter status values.
enum { FIGHTER_FREE = 0, FIGHTER_OUTBOUND = 1, FIGHTER_RETURNING = 2 };

// Start positions in display units of 100 m.
constexpr int32_t LEFT_START_X = 30;
// Two ships start 580 units apart and close by 2 per tick, so they reach the stopping distance of
// 30 after 275 ticks; a planet stays put, and the ship needs 510.
constexpr int32_t RIGHT_SHIP_START_X = 610;
constexpr int32_t RIGHT_PLANET_START_X = 570;

// The one battle of this algorithm, shared by all its players.
VcrPlayerHost::State state;

inline bool isPlanetBattle()
{
    return state.record.battleType != 0;
}

inline int draw(const uint8_t (&table)[VcrPlayerHost::RANDOM_SIZE])
{
    int32_t i = state.random;
    // The index names the entry drawn last, so it moves first and then reads; after 119 it goes
    // back to 1. The three tables share it, so a draw from one also moves the place in the others.
    i = (i < VcrPlayerHost::RANDOM_SIZE) ? i + 1 : 1;
    state.random = i;
    return table[i - 1];
}

inline int drawT20()
{
    return draw(VcrPlayerHost::random_t20);
}

inline int drawT99()
{
    return draw(VcrPlayerHost::random_t99);
}

inline int drawT17()
{
    return draw(VcrPlayerHost::random_t17);
}

// Skips n draws (0..10); index 0 and RANDOM_SIZE lead to the same next draw.
inline void skipDraws(int n)
{
    int32_t i = state.random + n;
    if (i >= VcrPlayerHost::RANDOM_SIZE) {
        i -= VcrPlayerHost::RANDOM_SIZE;
    }
    state.random = i;
}

// The entries of a table that pass a test, as bits: bit q stands for entry (q mod 119) + 1, so
// that the up to 10 consecutive draws of one step read one run of bits.
struct DrawBits {
    // 256 bits hold more than two passes through the 119 entries, so a run starting at bit 118
    // reads on past the table's end without wrapping.
    uint64_t word[4];
};

template <class Test>
constexpr DrawBits makeDrawBits(const uint8_t (&table)[VcrPlayerHost::RANDOM_SIZE], Test test)
{
    DrawBits bits{};
    for (int q = 0; q < 256; ++q) {
        if (test(table[q % VcrPlayerHost::RANDOM_SIZE])) {
            bits.word[q >> 6] |= uint64_t(1) << (q & 63);
        }
    }
    return bits;
}

// Beams fire at the unit on T20 < 7, at fighters on T20 < 5, and recharge on T99 > 50.
constexpr DrawBits beam_unit_draws = makeDrawBits(VcrPlayerHost::random_t20, [](int v) { return v < 7; });
constexpr DrawBits beam_fighter_draws = makeDrawBits(VcrPlayerHost::random_t20, [](int v) { return v < 5; });
constexpr DrawBits beam_recharge_draws =
    makeDrawBits(VcrPlayerHost::random_t99, [](int v) { return v > 50; });

// Makes n draws (0..10) at once; bit i of the result is the test of draw i + 1.
inline uint32_t drawMany(const DrawBits& bits, int n)
{
    if (n <= 0) {
        return 0;
    }
    // Index 0 and 119 both draw entry 1 next.
    const int32_t q = state.random == VcrPlayerHost::RANDOM_SIZE ? 0 : state.random;
    // Example: q = 60 and n = 10 take bits 60..63 from word 0 and bits 64..69 from word 1.
    const int shift = q & 63;
    uint64_t run = bits.word[q >> 6] >> shift;
    // With shift 0 the first word already holds the whole run, and the shift by 64 below would be
    // undefined.
    if (shift != 0) {
        run |= bits.word[(q >> 6) + 1] << (64 - shift);
    }
    // From q = 115, ten draws use entries 116..119 and 1..6, and the index ends at 125 - 119 = 6,
    // just as after ten calls of draw.
    int32_t last = q + n;
    if (last > VcrPlayerHost::RANDOM_SIZE) {
        last -= VcrPlayerHost::RANDOM_SIZE;
    }
    state.random = last;
    return uint32_t(run) & ((1u << n) - 1);
}

// Bit i set for each of the first n beam charges above the limit.
inline uint32_t chargesAbove(const uint8_t (&charges)[VcrPlayerHost::MAX_BEAMS], int n, int limit)
{
    uint32_t mask = 0;
    for (int i = 0; i < n; ++i) {
        mask |= uint32_t(charges[i] > limit) << i;
    }
    return mask;
}

// base + num / den to the nearest integer, halves to the even neighbour; den > 0. The division
// rounds down, so a negative num (only from a ship list with negative powers) still rounds to the
// nearest integer.
inline int32_t roundEven(int32_t base, int32_t num, int32_t den)
{
    int32_t q = num / den;
    int32_t r = num % den;
    // C++ division truncates towards zero: -7 / 2 gives q = -3 and r = -1, which becomes q = -4
    // and r = 1 here.
    if (r < 0) {
        q -= 1;
        r += den;
    }
    // Added before the parity test, so that the total and not the quotient ends up even: 1 + 1/2
    // becomes 2, while 0 + 1/2 becomes 0.
    q += base;
    if (2 * r + (q & 1) > den) {
        ++q;
    }
    return q;
}

int raceOf(int side)
{
    // An owner outside 1..NUM_PLAYERS has no entry in the configuration and serves as its own race
    // number.
    const int owner = state.record.object[side].owner;
    if (owner >= 1 && owner <= NUM_PLAYERS) {
        return config.PlayerRace[owner - 1];
    }
    return owner;
}

// The powers of a beam or torpedo type; a type without a ship list entry (0) has none.
int beamDamage(int type)
{
    return (type >= 1 && type <= NUM_BEAMS) ? getBeam(type).getDamagePower() : 0;
}

int beamKill(int type)
{
    return (type >= 1 && type <= NUM_BEAMS) ? getBeam(type).getKillPower() : 0;
}

int torpDamage(int type)
{
    return (type >= 1 && type <= NUM_TORPS) ? getTorpLauncher(type).getDamagePower() : 0;
}

int torpKill(int type)
{
    return (type >= 1 && type <= NUM_TORPS) ? getTorpLauncher(type).getKillPower() : 0;
}

// Hits side a with damage power b and kill power c.
void hit(int a, int32_t b, int32_t c)
{
    TVcrRecord& r = state.record;
    TVcrObject& obj = r.object[a];
    // In a planet battle the planet is the right side; the left side is a ship in either kind of
    // battle.
    const bool planet = (a == RIGHT && isPlanetBattle());
    const int32_t m = r.mass[a] + 1;

    // A hit costs 1 shield point plus 80 * b / m, so even power 0 takes 1. Shield 100, b = 10 and
    // mass 99 give -roundEven(-99, 800, 100) = 91. A negative result is what the shield could not
    // absorb.
    int32_t shieldLeft = -roundEven(1 - r.shield[a], 80 * b, m);
    if (shieldLeft < 0) {
        r.shield[a] = 0;
        // The same hit on shield 0 gives shieldLeft = -9 and excess = 720, so the damage grows by
        // 1 + 7 = 8.
        const int32_t excess = -80 * shieldLeft;
        int32_t damage = roundEven(obj.damage + 1, excess, m);
        // Capped while still 32 bits wide, because the field it is stored in is an int16_t.
        if (damage > 9999) {
            damage = 9999;
        }
        obj.damage = int16_t(damage);
        if (planet && b > 1) {
            // The planet's defence weakens with its damage.
            const int32_t u = 10 - obj.damage / 10;
            // At 35 damage u is 7, so beam type 9 drops to 7 and type 5 stays. From 100 damage on,
            // u is 0 or less and the planet takes over the attacking ship's beam type, if it has
            // one.
            if (u <= 0) {
                if (r.object[LEFT].beamType > 0) {
                    obj.beamType = r.object[LEFT].beamType;
                }
            } else if (u < obj.beamType) {
                obj.beamType = int16_t(u);
            }
        }
        shieldLeft = 0;
    }
    // The stored shield is still the old value unless the branch above cleared it, so a hit that
    // brings the shield to exactly 0 kills no crew yet. Storing shieldLeft before this test would
    // change that.
    if (r.shield[a] == 0 && !planet) {
        // Negated twice so that 80 * c / m is taken off: crew 50, c = 10 and m = 100 leave 42.
        const int32_t crew = -roundEven(-obj.crew, 80 * c, m);
        obj.crew = int16_t(crew < 0 ? 0 : crew);
    }
    r.shield[a] = int16_t(shieldLeft);
}

// Bit i set for each fighter slot i that is in flight (or, with outboundOnly, outbound). Eight
// slots at a time: a status is 0, 1 or 2, so bit 0 of a byte means outbound and bits 0 or 1 in
// flight.
inline uint32_t fighterMask(const VcrPlayerHost::Side& side, bool outboundOnly)
{
    static_assert(VcrPlayerHost::MAX_FIGHTERS == 19, "two words and three bytes");
    static_assert(std::endian::native == std::endian::little, "slot n is byte n of a word");
    const uint8_t* status = side.fighter_status;
    uint64_t words[3] = {0, 0, uint64_t(status[16]) | uint64_t(status[17]) << 8 | uint64_t(status[18]) << 16};
    std::memcpy(words, status, 16);
    uint32_t mask = 0;
    for (int k = 0; k < 3; ++k) {
        uint64_t w = words[k];
        if (!outboundOnly) {
            // Brings bit 1 down to bit 0, so that status 2 counts as well; bits that slip in from
            // the next byte are removed by the mask below.
            w |= w >> 1;
        }
        // Example for the gathering: slot 3 leaves bit 24, which bit 35 of the factor lifts to bit
        // 59, that is bit 3 of the top byte. No two partial products share a bit, so no carry
        // disturbs the result.
        w &= 0x0101010101010101ULL;
        // Gathers bit 0 of byte n into bit n of the top byte.
        mask |= uint32_t((w * 0x0102040810204080ULL) >> 56) << (8 * k);
    }
    return mask;
}

// The lowest set bit's index; mask must not be 0.
inline int lowestBit(uint32_t mask)
{
    return std::countr_zero(mask);
}

// The per-tick steps report to the visualizer only when Report is set; with a visualizer that
// ignores everything the same steps run without the calls.

template <bool Report>
void beamsAtUnit(int s)
{
    // Each beam uses up a draw whether it is charged or not, so beamCount alone decides how far
    // the index moves.
    VcrPlayerHost::Side& me = state.side[s];
    const TVcrObject& obj = state.record.object[s];
    const int count = obj.beamCount;
    // Firing changes neither the draws nor the other beams' charges.
    const uint32_t firing = drawMany(beam_unit_draws, count) & chargesAbove(me.beam_charge, count, 50);
    for (uint32_t m = firing; m != 0; m &= m - 1) {
        const int i = lowestBit(m);
        const int32_t charge = me.beam_charge[i];
        // Power scales with the charge: charge 55 at power 10 is 5.5 and rounds to 6, and charge
        // 65 is 6.5 and also rounds to 6. The factor for race 5 is applied after this rounding.
        const int32_t damage = roundEven(0, charge * beamDamage(obj.beamType), 100);
        int32_t kill = roundEven(0, charge * beamKill(obj.beamType), 100);
        if (raceOf(s) == 5) {
            kill *= 3;
        }
        hit(1 - s, damage, kill);
        if constexpr (Report) {
            // ~i marks a beam: beam 0 is passed as -1 and beam 3 as -4, whereas a fighter's shot
            // passes its slot number, 0 or above. Target -1 stands for the unit itself.
            vcrVisualizer().weaponFired(s, ~i, -1, 1, damage, kill);
        }
        me.beam_charge[i] = 0;
        if constexpr (Report) {
            vcrVisualizer().beamStatusChanged(s, i);
        }
    }
}

template <bool Report>
void beamsAtFighters(int s)
{
    const int other = 1 - s;
    VcrPlayerHost::Side& me = state.side[s];
    VcrPlayerHost::Side& them = state.side[other];
    const int count = state.record.object[s].beamCount;
    if (state.record.object[other].bays == 0) {
        // Without enemy bays no fighter can be in flight, but the draws must still be used up to
        // keep the index in step.
        skipDraws(count);
        return;
    }
    const uint32_t firing = drawMany(beam_fighter_draws, count) & chargesAbove(me.beam_charge, count, 40);
    for (uint32_t fm = firing; fm != 0; fm &= fm - 1) {
        const int i = lowestBit(fm);
        int target = -1;
        // A fighter 600 or more units away is no target. As the comparison is strict, the lower
        // slot wins among equally near ones.
        int32_t best = 600;
        // Built anew for each beam, since the previous beam may have destroyed a fighter.
        for (uint32_t m = fighterMask(them, false); m != 0; m &= m - 1) {
            const int j = lowestBit(m);
            const int32_t dist = std::abs(them.fighter_x[j] - me.object_x);
            if (dist < best) {
                best = dist;
                target = j;
            }
        }
        // A beam that finds no target keeps its charge, although its draw is spent.
        if (target >= 0) {
            if constexpr (Report) {
                vcrVisualizer().weaponFired(s, ~i, target, 1, 2, 2);
                vcrVisualizer().fighterDestroyed(other, target);
            }
            them.fighter_status[target] = FIGHTER_FREE;
            me.beam_charge[i] = 0;
            if constexpr (Report) {
                vcrVisualizer().beamStatusChanged(s, i);
            }
        }
    }
}

template <bool Report>
void torpedoes(int s)
{
    TVcrRecord& r = state.record;
    VcrPlayerHost::Side& me = state.side[s];
    const int count = r.launchers[s];
    for (int i = 0; i < count; ++i) {
        // While torpedoes remain, each launcher takes a T17 draw even if it cannot fire, and a
        // shot takes a T99 draw on top. Once the last torpedo is gone, the remaining launchers
        // draw nothing.
        if (r.torpedoes[s] > 0) {
            const int t17 = drawT17();
            const int charge = me.launcher_charge[i];
            // Above charge 40 a launcher fires for certain; from 31 to 40 the draw must be below
            // the torpedo type, so type 8 fires on 1..7.
            if (charge > 40 || (charge > 30 && t17 < r.object[s].torpType)) {
                r.torpedoes[s] -= 1;
                me.launcher_charge[i] = 0;
                if constexpr (Report) {
                    vcrVisualizer().launcherStatusChanged(s, i);
                }
                const int t99 = drawT99();
                // Draws of 35 and more hit with twice the listed powers. The visualizer gets the
                // draw itself, negated for a miss.
                if (t99 < 35) {
                    if constexpr (Report) {
                        vcrVisualizer().torpedoFired(s, -t99, i);
                    }
                } else {
                    const int type = r.object[s].torpType;
                    hit(1 - s, 2 * torpDamage(type), 2 * torpKill(type));
                    vcr_statistics[s].torpedo_hits += 1;
                    if constexpr (Report) {
                        vcrVisualizer().torpedoFired(s, t99, i);
                    }
                }
            }
        }
        // Also counts in the step of a shot, so a launcher that has just fired ends at 1. One that
        // begins the battle at 30 reaches 31 in its first step and can fire in the second at the
        // earliest.
        me.launcher_charge[i] = uint8_t(me.launcher_charge[i] + 1);
        if constexpr (Report) {
            vcrVisualizer().launcherStatusChanged(s, i);
        }
    }
}

template <bool Report>
void launchFighter(int s)
{
    TVcrRecord& r = state.record;
    const int bays = r.object[s].bays;
    if (bays <= 0) {
        return;
    }
    // The draw stands first so that it is used up even when no fighters are left; swapping the
    // conditions would shift the later draws. With 6 bays a draw of 1..6 launches.
    if (drawT20() <= bays && r.fighters[s] > 0) {
        VcrPlayerHost::Side& me = state.side[s];
        // The mask cuts off the inverted bits beyond slot 18. With all 19 slots in flight nothing
        // is launched, but the draw is spent.
        const uint32_t free = ~fighterMask(me, false) & ((1u << VcrPlayerHost::MAX_FIGHTERS) - 1);
        if (free != 0) {
            const int slot = lowestBit(free);
            r.fighters[s] -= 1;
            me.fighter_status[slot] = FIGHTER_OUTBOUND;
            me.fighter_x[slot] = me.object_x;
            if constexpr (Report) {
                vcrVisualizer().fighterLaunched(s, slot);
            }
            if (r.fighters[s] < vcr_statistics[s].min_fighters) {
                vcr_statistics[s].min_fighters = r.fighters[s];
            }
        }
    }
}

// Slot by slot, the left fighter before the right one.
template <bool Report>
void moveFighters(uint32_t leftMask, uint32_t rightMask)
{
    TVcrRecord& r = state.record;
    VcrPlayerHost::Side& left = state.side[LEFT];
    VcrPlayerHost::Side& right = state.side[RIGHT];
    for (uint32_t m = leftMask | rightMask; m != 0; m &= m - 1) {
        const int i = lowestBit(m);
        if (leftMask & (1u << i)) {
            uint8_t& st = left.fighter_status[i];
            int32_t& x = left.fighter_x[i];
            // The order is turn, land, move: a fighter that turns more than 10 units past the
            // enemy already flies back in this pass, and one that lands is freed before it could
            // move. The right side below mirrors this.
            if (st == FIGHTER_OUTBOUND && x > right.object_x + 10) {
                st = FIGHTER_RETURNING;
            }
            if (st == FIGHTER_RETURNING && x < left.object_x) {
                r.fighters[LEFT] += 1;
                if constexpr (Report) {
                    vcrVisualizer().fighterLanded(LEFT, i);
                }
                st = FIGHTER_FREE;
            }
            if (st == FIGHTER_OUTBOUND) {
                x += 4;
            } else if (st == FIGHTER_RETURNING) {
                x -= 4;
            }
        }
        if (rightMask & (1u << i)) {
            uint8_t& st = right.fighter_status[i];
            int32_t& x = right.fighter_x[i];
            if (st == FIGHTER_OUTBOUND && x < left.object_x - 10) {
                st = FIGHTER_RETURNING;
            }
            if (st == FIGHTER_RETURNING && x > right.object_x) {
                r.fighters[RIGHT] += 1;
                if constexpr (Report) {
                    vcrVisualizer().fighterLanded(RIGHT, i);
                }
                st = FIGHTER_FREE;
            }
            if (st == FIGHTER_OUTBOUND) {
                x -= 4;
            } else if (st == FIGHTER_RETURNING) {
                x += 4;
            }
        }
    }
}

template <bool Report>
void fighterStrikes()
{
    VcrPlayerHost::Side& left = state.side[LEFT];
    VcrPlayerHost::Side& right = state.side[RIGHT];
    // Taken after the moves, so a fighter that has just turned back no longer strikes. Hits change
    // neither status nor position, so both masks hold for the whole loop.
    const uint32_t leftMask = fighterMask(left, true);
    const uint32_t rightMask = fighterMask(right, true);
    for (uint32_t m = leftMask | rightMask; m != 0; m &= m - 1) {
        const int i = lowestBit(m);
        // An outbound fighter strikes in every tick that finds it less than 20 units away, on the
        // approach as well as past the enemy, not just once per flight.
        if ((leftMask & (1u << i)) && std::abs(left.fighter_x[i] - right.object_x) < 20) {
            hit(RIGHT, 2, 2);
            if constexpr (Report) {
                vcrVisualizer().weaponFired(LEFT, i, -1, 1, 2, 2);
            }
        }
        if ((rightMask & (1u << i)) && std::abs(right.fighter_x[i] - left.object_x) < 20) {
            hit(LEFT, 2, 2);
            if constexpr (Report) {
                vcrVisualizer().weaponFired(RIGHT, i, -1, 1, 2, 2);
            }
        }
    }
}

// Bit j set for each of the 20 values equal to x.
inline uint32_t equalMask(const int32_t (&values)[20], int32_t x)
{
#ifdef __SSE2__
    const __m128i vx = _mm_set1_epi32(x);
    uint32_t mask = 0;
    for (int k = 0; k < 5; ++k) {
        // Reads four values at a time without needing alignment; five rounds cover exactly 20
        // values, which is why the caller must supply that many.
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + 4 * k));
        mask |= uint32_t(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, vx)))) << (4 * k);
    }
    return mask;
#else
    uint32_t mask = 0;
    for (int j = 0; j < 20; ++j) {
        mask |= uint32_t(values[j] == x) << j;
    }
    return mask;
#endif
}

template <bool Report>
void dogfights()
{
    VcrPlayerHost::Side& left = state.side[LEFT];
    VcrPlayerHost::Side& right = state.side[RIGHT];
    // Within the loop only fighters already visited change, and positions not at all.
    uint32_t rightInFlight = fighterMask(right, false);
    if (rightInFlight == 0) {
        return;
    }
    // One entry more than there are slots, because equalMask reads 20. The spare 0 can equal a
    // fighter's position, but bit 19 is never set in rightInFlight and drops out.
    int32_t rightX[20] = {};
    std::memcpy(rightX, right.fighter_x, sizeof(right.fighter_x));
    for (uint32_t lm = fighterMask(left, false); lm != 0; lm &= lm - 1) {
        const int i = lowestBit(lm);
        for (uint32_t rm = equalMask(rightX, left.fighter_x[i]) & rightInFlight; rm != 0; rm &= rm - 1) {
            const int j = lowestBit(rm);
            // Each pair at the same position costs one draw: below 50 the left fighter is lost,
            // otherwise the right one. A left fighter already lost still draws against the rest of
            // its opponents and can still take them down.
            const int t99 = drawT99();
            if (left.fighter_status[i] == FIGHTER_FREE) {
                // Left fighter i was shot down earlier in this loop.
                if (t99 >= 50) {
                    if constexpr (Report) {
                        vcrVisualizer().fighterDestroyed(RIGHT, j);
                    }
                    right.fighter_status[j] = FIGHTER_FREE;
                    rightInFlight &= ~(1u << j);
                }
            } else if (t99 < 50) {
                if constexpr (Report) {
                    vcrVisualizer().weaponFired(RIGHT, j, i, 1, 2, 2);
                    vcrVisualizer().fighterDestroyed(LEFT, i);
                }
                left.fighter_status[i] = FIGHTER_FREE;
            } else {
                if constexpr (Report) {
                    vcrVisualizer().weaponFired(LEFT, i, j, 1, 2, 2);
                    vcrVisualizer().fighterDestroyed(RIGHT, j);
                }
                right.fighter_status[j] = FIGHTER_FREE;
                // Keeps later left fighters at the same position from meeting, and drawing
                // against, a fighter that is gone.
                rightInFlight &= ~(1u << j);
            }
        }
    }
}

template <bool Report>
void fighters()
{
    const uint32_t leftMask = fighterMask(state.side[LEFT], false);
    const uint32_t rightMask = fighterMask(state.side[RIGHT], false);
    // Without fighters in flight there is nothing to move, strike or fight, and nothing is drawn.
    if ((leftMask | rightMask) == 0) {
        return;
    }
    // Strikes and dogfights work with the new positions, so the moves must come first.
    moveFighters<Report>(leftMask, rightMask);
    fighterStrikes<Report>();
    if (state.record.object[LEFT].bays <= 0 || state.record.object[RIGHT].bays <= 0) {
        return;
    }
    dogfights<Report>();
}

template <bool Report>
void rechargeBeams(int s)
{
    VcrPlayerHost::Side& me = state.side[s];
    const int count = state.record.object[s].beamCount;
    // A full beam also uses up its draw, but the mask leaves it out, so charges stop at 100. Both
    // branches below produce the same charges; the first visits just the changed beams to report
    // them.
    const uint32_t rising = drawMany(beam_recharge_draws, count) & ~chargesAbove(me.beam_charge, count, 99);
    if constexpr (Report) {
        for (uint32_t m = rising; m != 0; m &= m - 1) {
            const int i = lowestBit(m);
            ++me.beam_charge[i];
            vcrVisualizer().beamStatusChanged(s, i);
        }
    } else {
        for (int i = 0; i < count; ++i) {
            me.beam_charge[i] = uint8_t(me.beam_charge[i] + ((rising >> i) & 1));
        }
    }
}

template <bool Report>
void playTick()
{
    const TVcrRecord& r = state.record;
    // d is corrected along with each move, so the range tests below see the distance after this
    // tick's movement.
    int32_t d = state.side[RIGHT].object_x - state.side[LEFT].object_x;
    if (d > 30) {
        state.side[LEFT].object_x += 1;
        d -= 1;
        if (!isPlanetBattle()) {
            state.side[RIGHT].object_x -= 1;
            d -= 1;
        }
    }
    // The left side fires at the unit before the fighters, the right side the other way round. A
    // beam that has fired is empty at its second chance, so left beams favour the unit and right
    // beams the fighters. Reordering these calls would also hand each one different draws.
    if (d < 200) {
        beamsAtUnit<Report>(LEFT);
    }
    beamsAtFighters<Report>(LEFT);
    beamsAtFighters<Report>(RIGHT);
    if (d < 200) {
        beamsAtUnit<Report>(RIGHT);
    }
    // Ships first come below 300 in tick 141 (580 - 282 = 298) and below 200 in tick 191 (580 -
    // 382 = 198).
    if (d < 300) {
        torpedoes<Report>(LEFT);
        torpedoes<Report>(RIGHT);
    }
    launchFighter<Report>(LEFT);
    launchFighter<Report>(RIGHT);
    if (r.object[LEFT].bays > 0 || r.object[RIGHT].bays > 0) {
        fighters<Report>();
    }
    rechargeBeams<Report>(LEFT);
    rechargeBeams<Report>(RIGHT);
}

// True when the events would reach a visualizer that ignores them all.
bool eventsIgnored()
{
    const VcrVisualizer* v = vcr_visualizer.ptr();
    // Compares the exact class, so a visualizer derived from VcrNullVisualizer still receives its
    // events.
    return v == nullptr || typeid(*v) == typeid(VcrNullVisualizer);
}

void clearSides()
{
    for (VcrPlayerHost::Side& side : state.side) {
        side = VcrPlayerHost::Side{};
        side.damage_limit = 100;
    }
}

bool hasNoWeapons(int side)
{
    const TVcrRecord& r = state.record;
    return r.object[side].beamCount == 0 && r.launchers[side] == 0 && r.object[side].bays == 0;
}

}  // namespace

VcrPlayerHost::StatusToken::StatusToken(int32_t time, int32_t result, const State& state)
    : VcrStatus(time), m_result(result), m_state(state)
{
}

VcrPlayerHost::StatusToken::~StatusToken() = default;

VcrPlayerHost::VcrPlayerHost() = default;

VcrPlayerHost::~VcrPlayerHost() = default;

// Corrects the record in place and returns true if a correction makes the battle unplayable. An
// owner out of range becomes 12 without counting as one.
bool VcrPlayerHost::checkBattle(TVcrRecord& record)
{
    bool changed = false;
    for (int s = 0; s < 2; ++s) {
        TVcrObject& obj = record.object[s];
        if (obj.owner < 1 || obj.owner > 12) {
            obj.owner = 12;
        }
        // Type 0 passes with its beam count untouched; such beams fire with power 0.
        if (obj.beamType < 0 || obj.beamType > NUM_BEAMS) {
            obj.beamCount = 0;
            obj.beamType = 0;
            changed = true;
        }
        if (obj.torpType < 0 || obj.torpType > NUM_TORPS) {
            record.launchers[s] = 0;
            obj.torpType = 0;
            changed = true;
        }
        if (obj.beamCount > MAX_BEAMS) {
            obj.beamCount = MAX_BEAMS;
            changed = true;
        }
        if (record.launchers[s] > MAX_LAUNCHERS) {
            record.launchers[s] = MAX_LAUNCHERS;
            changed = true;
        }
        // Every hit divides by mass + 1.
        if (record.mass[s] < 0) {
            record.mass[s] = 0;
            changed = true;
        }
    }
    if (record.seed < 0 || record.seed > RANDOM_SIZE) {
        record.seed = 1;
        changed = true;
    }
    return changed;
}

void VcrPlayerHost::initBattle(const TVcrRecord& record)
{
    TVcrRecord& r = state.record;
    r = record;
    // Comes before the check, so that after a rejected record the getters find cleared sides and
    // not those of the previous battle.
    clearSides();
    state.random = 0;
    vcr_time = 0;
    if (checkBattle(r)) {
        // With this result playCycle and playFastForward do nothing, and finishBattle just hands
        // back the corrected record.
        vcr_result = vcrres_Invalid;
        return;
    }

    vcr_result = vcrres_None;
    // Seed 119 becomes index 0, which leads to the same next draw.
    state.random = r.seed % RANDOM_SIZE;
    state.side[LEFT].object_x = LEFT_START_X;
    state.side[RIGHT].object_x = isPlanetBattle() ? RIGHT_PLANET_START_X : RIGHT_SHIP_START_X;

    for (int s = 0; s < 2; ++s) {
        // A unit with 30 damage keeps at most 70 shield. Above 100 damage the limit is negative,
        // and the checks that follow raise the shield to 0.
        const int limit = 100 - r.object[s].damage;
        if (r.shield[s] > limit) {
            r.shield[s] = int16_t(limit);
        }
    }
    if (r.shield[LEFT] < 0 || hasNoWeapons(LEFT)) {
        r.shield[LEFT] = 0;
    }
    // A planet keeps its shield as long as it has crew, a ship only if it carries some weapon.
    if (isPlanetBattle() ? r.object[RIGHT].crew <= 0 : hasNoWeapons(RIGHT)) {
        r.shield[RIGHT] = 0;
    }
    if (r.shield[RIGHT] < 0) {
        r.shield[RIGHT] = 0;
    }

    for (int s = 0; s < 2; ++s) {
        Side& side = state.side[s];
        // Must follow the shield limits above: a unit with even 1 damage has at most 99 shield and
        // so starts with all beams and launchers at 0.
        if (r.shield[s] == 100) {
            for (int i = 0; i < MAX_BEAMS; ++i) {
                side.beam_charge[i] = 100;
            }
            for (int i = 0; i < MAX_LAUNCHERS; ++i) {
                side.launcher_charge[i] = 30;
            }
        }
        side.damage_limit = (raceOf(s) == 2) ? 151 : 100;
    }

    resetStatistics();
    // Called last, so that a visualizer asking for values finds the complete starting state.
    vcrVisualizer().battleInitialized();
}

void VcrPlayerHost::finishBattle(TVcrRecord& record)
{
    TVcrRecord& r = state.record;
    if (vcr_result == vcrres_Invalid) {
        record = r;
        return;
    }

    // Fighters still in flight go back into stock before the record is copied out. Their slots are
    // freed, so a second call would not count them again.
    for (int slot = 0; slot < MAX_FIGHTERS; ++slot) {
        for (int s = 0; s < 2; ++s) {
            if (state.side[s].fighter_status[slot] != FIGHTER_FREE) {
                r.fighters[s] += 1;
                vcrVisualizer().fighterLanded(s, slot);
                state.side[s].fighter_status[slot] = FIGHTER_FREE;
            }
        }
    }

    int32_t result = vcrres_None;
    // A planet battle is judged at 100 damage on both sides without looking at damage_limit. The
    // ship is also lost without crew; the planet's crew plays no part.
    if (isPlanetBattle()) {
        if (r.object[LEFT].damage >= 100 || r.object[LEFT].crew <= 0) {
            result |= vcrres_LeftDestroyed;
        }
        if (r.object[RIGHT].damage >= 100) {
            result |= vcrres_RightDestroyed;
        }
    } else {
        static const int32_t destroyed[2] = {vcrres_LeftDestroyed, vcrres_RightDestroyed};
        static const int32_t captured[2] = {vcrres_LeftCaptured, vcrres_RightCaptured};
        for (int s = 0; s < 2; ++s) {
            const int damage = r.object[s].damage;
            // Example: a ship of race 2 with 120 damage and no crew is below its own limit of 151.
            // It is captured if the enemy is of race 2 as well, but destroyed if the enemy's limit
            // is 100.
            if (damage >= state.side[s].damage_limit) {
                result |= destroyed[s];
            } else if (r.object[s].crew <= 0) {
                // A wreck beyond what the enemy's own kind survives counts as destroyed.
                result |= (damage < state.side[1 - s].damage_limit) ? captured[s] : destroyed[s];
            }
        }
    }
    // Both sides can fall in the same tick, in which case both bits are set. No bit at all is
    // reported as a timeout, even if fewer than TIME_LIMIT ticks were played.
    if (result == vcrres_None) {
        result = vcrres_Timeout;
    }
    vcr_result = result;

    if (result & vcrres_LeftDestroyed) {
        vcrVisualizer().unitDestroyed(LEFT);
    }
    if (result & vcrres_RightDestroyed) {
        vcrVisualizer().unitDestroyed(RIGHT);
    }
    record = r;
}

bool VcrPlayerHost::setCapabilities(uint16_t capabilities)
{
    return capabilities == 0;
}

bool VcrPlayerHost::playCycle()
{
    const TVcrRecord& r = state.record;
    // Tested just before a tick, never inside one, so a unit brought down early in a tick still
    // gets its remaining shots. In a planet battle lost crew does not stop the fight.
    if (vcr_result != vcrres_None || r.object[LEFT].damage >= state.side[LEFT].damage_limit ||
        r.object[RIGHT].damage >= state.side[RIGHT].damage_limit ||
        (!isPlanetBattle() && (r.object[LEFT].crew <= 0 || r.object[RIGHT].crew <= 0)) ||
        vcr_time >= TIME_LIMIT) {
        return false;
    }

    ++vcr_time;
    // Asked anew in each tick, so the visualizer can be exchanged during a battle; both variants
    // make the same draws.
    if (eventsIgnored()) {
        playTick<false>();
    } else {
        playTick<true>();
    }
    return true;
}

void VcrPlayerHost::playFastForward()
{
    const TVcrRecord& r = state.record;
    // Without bays no fighter is launched or shot at, and shield 100 means full beams, so the
    // skipped recharges would change nothing but the index.
    if (vcr_result != vcrres_None || vcr_time != 0 || isPlanetBattle() || r.object[LEFT].bays != 0 ||
        r.object[RIGHT].bays != 0 || r.shield[LEFT] != 100 || r.shield[RIGHT] != 100) {
        return;
    }
    // The skipped ticks must be ones that would be played: crew lost ends the battle at once.
    if (r.object[LEFT].crew <= 0 || r.object[RIGHT].crew <= 0) {
        return;
    }
    // 138 ticks from 30 and 610 lead to 168 and 472. The distance of 304 is still outside torpedo
    // range, so no launcher has counted up yet.
    state.side[LEFT].object_x = 168;
    state.side[RIGHT].object_x = 472;
    vcr_time = 138;
    // In each skipped tick a beam uses two draws, one against fighters and one to recharge, which
    // makes 276 in 138 ticks. Example: 10 beams and index 17 give 2777 % 119 = 40.
    state.random =
        ((r.object[LEFT].beamCount + r.object[RIGHT].beamCount) * 276 + state.random) % RANDOM_SIZE;
}

int VcrPlayerHost::getBeamStatus(int side, int beam)
{
    return (beam >= 0 && beam < MAX_BEAMS) ? state.side[side & 1].beam_charge[beam] : 0;
}

int VcrPlayerHost::getLauncherStatus(int side, int launcher)
{
    // A launcher at its starting charge of 30 reads 75, one at 41 reads 102. An index out of range
    // gives 0, as in the other indexed getters.
    return (launcher >= 0 && launcher < MAX_LAUNCHERS)
               ? state.side[side & 1].launcher_charge[launcher] * 5 / 2
               : 0;
}

int VcrPlayerHost::getNumTorpedoes(int side)
{
    // Torpedoes aboard a unit without launchers read as 0 here but stay in the record that
    // finishBattle returns.
    return state.record.launchers[side & 1] != 0 ? state.record.torpedoes[side & 1] : 0;
}

int VcrPlayerHost::getNumFighters(int side)
{
    // Counts the fighters in stock; those in flight are left out until they land.
    return state.record.object[side & 1].bays != 0 ? state.record.fighters[side & 1] : 0;
}

int VcrPlayerHost::getShield(int side)
{
    return state.record.shield[side & 1];
}

int VcrPlayerHost::getDamage(int side)
{
    return state.record.object[side & 1].damage;
}

int VcrPlayerHost::getCrew(int side)
{
    return state.record.object[side & 1].crew;
}

int VcrPlayerHost::getFighterX(int side, int slot)
{
    return (slot >= 0 && slot < MAX_FIGHTERS) ? state.side[side & 1].fighter_x[slot] : 0;
}

int VcrPlayerHost::getFighterStatus(int side, int slot)
{
    return (slot >= 0 && slot < MAX_FIGHTERS) ? state.side[side & 1].fighter_status[slot] : 0;
}

int VcrPlayerHost::getObjectX(int side)
{
    return state.side[side & 1].object_x;
}

int VcrPlayerHost::getDistance()
{
    return (state.side[RIGHT].object_x - state.side[LEFT].object_x) * 100;
}

simple_string VcrPlayerHost::getAlgorithmName()
{
    return simple_string("Host");
}

Ptr<VcrStatus> VcrPlayerHost::getStatusToken()
{
    // The token holds its own copy of the state, so the battle can go on without changing the
    // snapshot.
    return Ptr<VcrStatus>(new StatusToken(vcr_time, vcr_result, state));
}

void VcrPlayerHost::restoreStatus(const Ptr<VcrStatus>& status)
{
    // The cast yields null for a token of another algorithm, whose state would not fit here.
    const StatusToken* t = dynamic_cast<const StatusToken*>(status.ptr());
    ORMUND_ASSERT(t, "game/vcrhost");
    // Replaces the one shared battle, whichever player object is asked. vcr_statistics is not part
    // of the snapshot and keeps its current values.
    state = t->getState();
    vcr_result = t->getResult();
    vcr_time = t->getTime();
}
