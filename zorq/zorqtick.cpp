// One tick of a Zorq battle: recharge, target choice, launches, beams, fighter strikes and
// dogfights, object movement and hits, deaths and fleet movement.
#include <algorithm>
#include <cstdint>

#include "game/gameconfig.h"
#include "game/rounding.h"
#include "game/shiplist.h"
#include "ormund/assert.h"
#include "zorq/zorqbattle.h"
#include "zorq/zorqcounters.h"
#include "zorq/zorqmath.h"
#include "zorq/zorqvisualizer.h"

namespace {

// Advances a battle by one tick, with playCycle running the phases in a fixed order over state
// shared through the battle. Fleets aim at one enemy ship, launches append objects to the owning
// player's list, and beams, strikes, interceptions and arrivals use them up. A hit changes shield,
// damage and crew at once, but a ship stays alive until checkDeaths, and spent objects are only
// marked kind_Dead until the lists are cleaned. Chance comes from the battle's generator, so the
// number and order of draws are part of the result: a draw added, dropped or moved changes what
// follows.
const char* const MODULE = "zorq/zorqtick";

// Farther than any two points of the battle plane.
const double FAR_AWAY = 1e15;

// The player's race for players 1..11, the player number itself otherwise.
int raceOf(int player)
{
    // PlayerRace counts from 0, so player 1 reads entry 0. Player 12 returns 12, which matches
    // neither of the races tested here (2 and 5).
    return (player >= 1 && player <= 11) ? config.PlayerRace[player - 1] : player;
}

bool isAlternativeCombat()
{
    return config.AllowAlternativeCombat != 0;
}

double fleetDistance(const ZorqFleet& a, const ZorqFleet& b)
{
    return computeDistance(a.status.x, a.status.y, b.status.x, b.status.y);
}

// A quotient of the launch planning. With the alternative rules a damage value can be 0: 0/0 then
// means nothing is left to break (0), x/0 stays infinite (every launcher is used).
double planQuotient(double a, double b)
{
    return (a == 0 && b == 0) ? 0.0 : a / b;
}

// Moves the object by its speed toward the point; true when it arrived there.
bool moveToward(ZorqObject& obj, int32_t tx, int32_t ty, int32_t tz)
{
    // Arrival is judged in the plane, without z. Otherwise the remaining offset is scaled by rest
    // / d: 3000 away at speed 1000, rest is 2000 and the new offset 3000 * 2000 / 3000 = 2000.
    // With a speed of 0 or more, a positive rest also means that d is not 0.
    const double d = computeDistance(obj.x, obj.y, tx, ty);
    const double rest = d - obj.speed;
    if (rest > 0) {
        obj.x = wrapAdd(toNearestInt(wrapSub(obj.x, tx) * rest / d), tx);
        obj.y = wrapAdd(toNearestInt(wrapSub(obj.y, ty) * rest / d), ty);
        obj.z = wrapAdd(toNearestInt(wrapSub(obj.z, tz) * rest / d), tz);
        return false;
    }
    obj.x = tx;
    obj.y = ty;
    obj.z = tz;
    return true;
}

// Fighter cells are 128 units wide, the dogfight range: fighters that can meet lie in the same or
// neighbouring cells as long as coordinate differences do not wrap.
const int32_t CELL_SHIFT = 7;
// Coordinates inside this bound differ by less than 2^30, so their differences cannot wrap and
// near fighters really lie in neighbouring cells.
const int32_t INDEX_LIMIT = 1 << 29;
// Below this many fighter pairs, trying every pair is cheaper than the index.
const int64_t INDEX_MIN_PAIRS = 1024;

// Gives every cell its own key, ordered by column and then by row. Cell (1, -1) becomes
// 4294967295, which no cell of column 0 can reach because a row fits 32 bits. Multiplying instead
// of shifting keeps negative columns well defined.
int64_t cellKey(int32_t cx, int32_t cy)
{
    return int64_t(cx) * (int64_t(1) << 32) + int64_t(cy);
}

// The height of a ship: its fleet's plus its own offset.
int32_t shipZ(const ZorqShip& s)
{
    return wrapAdd(s.fleet->status.z, s.status.z_offset);
}

}  // namespace

// Each phase sees what the earlier ones left behind: a fighter launched in this tick can be shot
// at, strike, be intercepted and move before the tick is over.
bool ZorqBattle::playCycle()
{
    ZorqVisualizer* vis = m_visualizer;
    ORMUND_ASSERT(vis, MODULE);

    for (auto& s : ships) {
        if (s->status.alive) {
            recharge(*s);
        }
    }
    // Targets are reconsidered at ticks 30, 60, 90 and so on, but not at tick 0. Between these,
    // moveFleet chooses anew for a fleet whose enemy has died.
    if (time != 0 && time % 30 == 0) {
        for (auto& f : fleets) {
            chooseTarget(*f);
        }
    }
    for (auto& f : fleets) {
        launchFighters(*f);
    }
    for (auto& f : fleets) {
        launchTorpedoes(*f);
    }

    const int32_t numFleets = int32_t(fleets.size());
    // Draws which fleet fires first; the others follow in order, so 3 fleets with r = 2 fire as 2,
    // 0, 1. The order matters because a fighter shot down by one fleet is no longer there for the
    // next.
    const int32_t r = random(numFleets);
    for (int32_t k = 0; k < numFleets; ++k) {
        fireBeams(*fleets[(r + k) % numFleets]);
    }

    // Without live players (a battle without ships) the draw still happens.
    const int32_t pick = random(num_live_players);
    // live_players holds numbers that start at 1, hence the minus 1 for an array index. The same q
    // also rotates the order of moveObjects further down.
    const int32_t q = (num_live_players > 0) ? live_players[pick] - 1 : 0;
    for (int32_t k = 0; k < NUM_OWNERS; ++k) {
        fighterStrikes(players[(q + k) % NUM_OWNERS]);
    }

    int withFighters = 0;
    for (const ZorqPlayer& p : players) {
        withFighters += p.has_fighters ? 1 : 0;
    }
    // With fewer than two such players intercept is not called either, so the counts left from an
    // earlier tick are not read.
    if (withFighters >= 2) {
        prepareFighterIndex();
    }
    for (int i = 0; i < NUM_OWNERS - 1; ++i) {
        if (!players[i].has_fighters) {
            continue;
        }
        for (int j = i + 1; j < NUM_OWNERS; ++j) {
            if (!players[j].has_fighters) {
                continue;
            }
            // The draw decides whose list drives the outer loop of intercept and takes the a side
            // in dogfight. That matters because the first dogfight that happens ends the pair.
            if (drawSign()) {
                intercept(players[j], players[i]);
            } else {
                intercept(players[i], players[j]);
            }
        }
    }

    for (int32_t k = 0; k < NUM_OWNERS; ++k) {
        moveObjects(players[(q + k) % NUM_OWNERS]);
    }
    // Deaths are settled after all the fire of the tick, so a ship with fatal damage still fires
    // in that tick, and two ships can destroy each other at the same time.
    for (auto& f : fleets) {
        checkDeaths(*f);
    }
    // Unlinking waits until here because the loops above walk the lists through next, and the beam
    // targets and the fighter index hold plain pointers to the objects.
    for (ZorqPlayer& p : players) {
        p.removeDeadObjects();
    }
    for (auto& f : fleets) {
        moveFleet(*f);
    }
    // Positions change only after every fleet has computed its move, so each move is based on the
    // same old positions, whatever the order of the fleets.
    for (auto& f : fleets) {
        f->status.x = f->next_x;
        f->status.y = f->next_y;
        f->status.z = f->next_z;
    }

    ++time;
    // The battle goes on while an object is in play or a live fleet has an enemy, so torpedoes and
    // fighters still under way are played out first.
    bool done = true;
    for (const ZorqPlayer& p : players) {
        if (p.objects) {
            done = false;
        }
    }
    for (const auto& f : fleets) {
        if (f->status.alive && f->status.enemy) {
            done = false;
        }
    }
    is_terminated = done;
    return is_terminated;
}

// A weapon below FULL_CHARGE gains a random amount and one at or above it gains nothing, so the
// charge may overshoot: 990 and a draw of 40 give 1030, which stays until the weapon fires.
void ZorqBattle::recharge(ZorqShip& s)
{
    ZorqShip::Status& st = s.status;
    if (st.cdn > 0) {
        --st.cdn;
    }
    // Torpedoes taken over from destroyed fleet members come aboard one per tick. This precedes
    // the launcher loop, so the first one lets the tubes charge in the same tick.
    if (st.torps_pending > 0) {
        --st.torps_pending;
        ++st.torps;
    }
    for (int i = 0; i < s.data.bays; ++i) {
        if (st.bay_charge[i] < ZorqShip::FULL_CHARGE) {
            st.bay_charge[i] += random(s.bay_recharge_rate);
        }
    }
    for (int i = 0; i < s.data.beams; ++i) {
        if (st.beam_charge[i] < ZorqShip::FULL_CHARGE) {
            st.beam_charge[i] += random(s.beam_recharge_rate);
        }
    }
    // Without a torpedo aboard the tubes neither charge nor use up draws.
    if (st.torps != 0) {
        for (int i = 0; i < s.data.launchers; ++i) {
            if (st.launcher_charge[i] < ZorqShip::FULL_CHARGE) {
                st.launcher_charge[i] += random(s.tube_recharge_rate);
            }
        }
    }
}

// Counts the weapons of a that matter against t. Against a planet, torpedoes without damage power
// are ignored, while beams without it still count as long as the planet has fighters aboard or in
// space that they could shoot down.
bool ZorqBattle::isArmed(const ZorqShip& a, const ZorqShip& t) const
{
    int32_t b = a.data.beams;
    int32_t l = a.data.launchers;
    if (t.isPlanet()) {
        if (a.torpDamage() == 0) {
            l = 0;
        }
        if (a.beamDamage() == 0 && t.status.ftrs_in == 0 && t.status.ftrs_out == 0) {
            b = 0;
        }
    }
    return b != 0 || (l != 0 && a.status.torps != 0) ||
           (a.data.bays > 0 && (a.status.ftrs_in != 0 || a.status.ftrs_out != 0));
}

// Scores the entries of the fleet's attack list and keeps the lowest score, the earlier entry on a
// tie. When no entry qualifies the enemy becomes null, and the fleet then neither launches, fires
// nor closes in.
void ZorqBattle::chooseTarget(ZorqFleet& f)
{
    if (!f.status.alive) {
        return;
    }
    const int32_t firstShip = f.data.first_ship;
    const int32_t endShip = firstShip + f.data.num_ships;

    int32_t best = INT32_MAX;
    ZorqShip* choice = nullptr;
    for (int32_t k = 0; k < f.data.num_attacks; ++k) {
        // The list is flat, a ship followed by its priority: with first_attack 5, entry k = 2
        // starts at index 14.
        const std::size_t pair = 2 * std::size_t(f.data.first_attack + k);
        ZorqShip& t = shipAt(attack_list[pair]);
        const int32_t priority = attack_list[pair + 1];
        if (t.data.player == f.data.player || !t.status.alive) {
            continue;
        }
        // Adds up the own ships that can act against the candidate or that it can act against, so
        // an unarmed ship counts against an armed target. A sum of 0 drops the candidate, also
        // when the ratings involved are 0.
        int32_t sum = 0;
        for (int32_t i = firstShip; i < endShip; ++i) {
            const ZorqShip& o = *ships[i];
            if (o.status.alive && (isArmed(o, t) || isArmed(t, o))) {
                sum = wrapAdd(sum, o.data.rating);
            }
        }
        if (sum == 0) {
            continue;
        }
        const int32_t rating = t.data.rating;
        int32_t d, w;
        // An even match gives the smallest d, 100. With sum 500 against rating 800, d is 400 and w
        // is 100 plus the priority; with the two swapped d is again 400 but w is 250 plus the
        // priority, so at the same distance the weaker target gets the lower, better score.
        if (sum < rating) {
            d = wrapAdd(wrapSub(rating, sum), 100);
            w = 100 + priority;
        } else {
            d = wrapAdd(wrapSub(sum, rating), 100);
            w = 250 + priority;
        }
        // The extra weight favours the present enemy, so that small changes in score do not make
        // the fleet swing between targets.
        if (&t == f.status.enemy) {
            w += 150;
        }
        // Damage and missing shield make a target more attractive: damage 40 and shield 50 add 40
        // and (100 - 50) / 5 = 10.
        if (t.status.damage > 0) {
            w = wrapAdd(w, truncateToInt(t.status.damage));
        }
        w = wrapAdd(w, wrapSub(100, truncateToInt(t.status.shield)) / 5);
        // Only priorities and shields outside the recorded ranges make the weight 0 or less.
        w = std::max(w, int32_t(1));

        const double dist = fleetDistance(f, *t.fleet);
        // A fleet that cannot move is rated as if it had speed 100, which also avoids a division
        // by 0. The floor of 50 ticks below makes near targets equal in distance and keeps a
        // distance of 0 from making the score 0.
        int32_t eta = (f.data.speed <= 0) ? truncateToInt(dist * 0.01) : truncateToInt(dist / f.data.speed);
        eta = std::max(eta, int32_t(50));

        // For example d = 400, eta = 60 and w = 250 give 24000 / 250 = 96.
        const int32_t score = wrapMul(d, eta) / w;
        if (score < best) {
            best = score;
            choice = &t;
        }
    }

    if (choice != f.status.enemy && choice && f.status.enemy) {
        countZorqEvent("Target change in flight");
    }
    f.status.enemy = choice;
    if (choice) {
        // Ships with fewer than 10 torpedoes are left out of the count that planLaunchers shares
        // the work among, so n can be 0 although there are launchers.
        int32_t n = 0;
        for (int32_t i = firstShip; i < endShip; ++i) {
            const ZorqShip& s = *ships[i];
            if (s.status.alive && s.data.launchers > 0 && s.status.torps >= 10) {
                ++n;
            }
        }
        for (int32_t i = firstShip; i < endShip; ++i) {
            planLaunchers(*ships[i], *choice, n);
        }
    }
}

// Estimates how many torpedoes are still needed to break t and lowers launchers_to_use when fewer
// tubes than the ship has will do. Ships with at most 2 launchers, or without a chance to hit,
// keep using all of them.
void ZorqBattle::planLaunchers(ZorqShip& a, const ZorqShip& t, int32_t n)
{
    a.status.launchers_to_use = a.data.launchers;
    const int32_t odds = a.torp_hit_odds;
    if (a.data.launchers <= 2 || odds <= 0) {
        return;
    }
    int32_t e = a.torpDamage();
    int32_t k = a.torpKill();
    // Must match launchTorpedoes, which doubles both powers under the same condition; otherwise
    // the estimate would be made for a different torpedo.
    if (!isAlternativeCombat()) {
        e *= 2;
        k *= 2;
    }
    const int32_t m = t.data.mass;
    const double c = t.crewKilled(k, m, e);

    double needed;
    // Without damage power only crew can be lost, and hit leaves a planet's crew alone. There is
    // nothing to estimate for a planet then, and all launchers stay in use.
    if (e == 0) {
        if (t.isPlanet()) {
            return;
        }
        needed = planQuotient(t.status.crew, c) * 120 / odds + 1.0;
    } else {
        const double h = t.hullDamage(e, k, m);
        const double s = t.shieldDamage(e, k, m);
        // One above the highest damage that checkDeaths lets a unit survive. The added 0.01 below
        // keeps the quotients finite when a torpedo would do no hull damage or kill no crew, and
        // the smaller estimate counts for a ship because either way destroys it.
        const int32_t limit = (raceOf(t.data.player) == 2) ? 151 : 100;
        double x = (limit - t.status.damage) / (h + 0.01);
        if (!t.isPlanet()) {
            x = std::min(x, t.status.crew / (c + 0.01));
        }
        // Turns hits into launches with a fifth to spare, plus 1 against the truncation below: 7
        // hits at odds 60 give 7 * 120 / 60 + 1 = 15.
        needed = (planQuotient(t.status.shield, s) + x) * 120 / odds + 1.0;
    }

    // 64 bits: an estimate saturated at the 32-bit end must not wrap here.
    int64_t count = truncateToInt(needed);
    // Shares the estimate among the n ships, rounded up: 15 torpedoes for 4 ships give (4 + 15 -
    // 1) / 4 = 4 each. With n = 0 the ship plans for the whole estimate alone.
    if (n != 0) {
        count = (n + count - 1) / n;
    }
    if (count < a.data.launchers) {
        a.status.launchers_to_use = int32_t(count);
    }
}

// A ship launches at most one fighter per tick, from its first charged bay, and none while cdn
// runs or max_fighters_out is reached.
void ZorqBattle::launchFighters(ZorqFleet& f)
{
    ZorqShip* enemy = f.status.enemy;
    if (!f.status.alive || !enemy || !enemy->status.alive) {
        return;
    }
    for (int32_t i = f.data.first_ship; i < f.data.first_ship + f.data.num_ships; ++i) {
        ZorqShip& s = *ships[i];
        ZorqShip::Status& st = s.status;
        if (!st.alive || s.data.bays <= 0 || st.ftrs_in == 0 || st.cdn != 0 ||
            st.ftrs_out >= s.data.max_fighters_out) {
            continue;
        }
        for (int b = 0; b < s.data.bays; ++b) {
            if (st.bay_charge[b] >= ZorqShip::FULL_CHARGE) {
                ZorqObject* obj = new ZorqObject();
                obj->kind = ZorqObject::kind_Fighter;
                // Holds until the first strike; while it does, moveFighter may give the fighter a
                // new target.
                obj->can_change = true;
                obj->x = f.status.x;
                obj->y = f.status.y;
                obj->z = shipZ(s);
                obj->enemy = enemy;
                obj->owner = &s;
                obj->strikes = s.strikes_per_fighter;
                obj->kill = s.fighter_beam_kill;
                obj->expl = s.fighter_beam_explosive;
                // A flag other than 0 is what lets hit touch shield and hull and not the crew
                // alone.
                obj->flag = 1;
                obj->speed = s.fighter_speed;
                st.bay_charge[b] = 0;
                --st.ftrs_in;
                // Landing and removeFighter each lower this count again, so it has to be raised
                // for every fighter launched.
                ++st.ftrs_out;
                // recharge counts this down at the start of a tick: an interval of 3 set in tick
                // 10 reaches 0 in tick 13, when the next launch is possible.
                st.cdn = s.bay_launch_interval;
                ZorqPlayer& p = playerOf(s);
                p.addObject(obj);
                // playCycle leaves players without this mark out of the interceptions.
                p.has_fighters = true;
                m_visualizer->objectLaunched(*obj, st.index);
                break;
            }
        }
    }
}

// Range is measured from fleet to fleet. Each ship launches at most one torpedo per tick, and
// tubes beyond launchers_to_use keep their charge.
void ZorqBattle::launchTorpedoes(ZorqFleet& f)
{
    ZorqShip* enemy = f.status.enemy;
    if (!f.status.alive || !enemy || !enemy->status.alive) {
        return;
    }
    const ZorqFleet& target = *enemy->fleet;
    for (int32_t i = f.data.first_ship; i < f.data.first_ship + f.data.num_ships; ++i) {
        ZorqShip& s = *ships[i];
        ZorqShip::Status& st = s.status;
        if (!st.alive || st.torps == 0 ||
            !isWithin(f.status.x, f.status.y, target.status.x, target.status.y, s.torp_firing_range)) {
            continue;
        }
        for (int l = 0; l < st.launchers_to_use; ++l) {
            if (st.launcher_charge[l] >= ZorqShip::FULL_CHARGE) {
                ZorqObject* obj = new ZorqObject();
                obj->kind = ZorqObject::kind_Torpedo;
                obj->can_change = false;
                obj->x = f.status.x;
                obj->y = f.status.y;
                obj->z = shipZ(s);
                obj->enemy = enemy;
                obj->owner = &s;
                obj->kill = s.torpKill();
                obj->expl = s.torpDamage();
                // Stays undoubled; when it is 0, hit goes straight to the crew and leaves shield
                // and hull alone.
                obj->flag = s.torpDamage();
                obj->speed = 1000;
                if (!isAlternativeCombat()) {
                    obj->kill *= 2;
                    obj->expl *= 2;
                }
                // Whether the torpedo hits is drawn at launch and carried in strikes; moveTorpedo
                // only reads it on arrival.
                obj->strikes = (random(100) < s.torp_hit_odds) ? 1 : 0;
                st.launcher_charge[l] = 0;
                --st.torps;
                playerOf(s).addObject(obj);
                m_visualizer->objectLaunched(*obj, st.index);
                break;
            }
        }
    }
}

// Each ship fires at most one beam per tick. A fighter in range comes first, and even a miss uses
// up the ship's turn; only a ship that found no fighter to shoot at goes on to the enemy ship.
void ZorqBattle::fireBeams(ZorqFleet& f)
{
    if (!f.status.alive) {
        return;
    }
    ZorqShip* enemy = f.status.enemy;
    const double dt = enemy ? fleetDistance(f, *enemy->fleet) : FAR_AWAY;

    // Every ship of the fleet sees the same fighters from the same place (its fleet's), with the
    // beam range of the fleet's player. Between two searches only a hit changes anything, and it
    // removes the fighter chosen last; so the last choice stands until it is shot down.
    bool collected = false;
    int32_t collectedRange = 0;
    ZorqObject* lastChoice = nullptr;

    for (int32_t i = f.data.first_ship; i < f.data.first_ship + f.data.num_ships; ++i) {
        ZorqShip& s = *ships[i];
        ZorqShip::Status& st = s.status;
        if (!st.alive) {
            continue;
        }

        bool fired = false;
        for (int b = 0; b < s.data.beams; ++b) {
            if (st.beam_charge[b] >= s.beam_hit_fighter_charge) {
                // Neighbouring ships with the same beam range reuse the list and the choice; a
                // ship with another range has both made anew.
                if (!collected || collectedRange != s.beam_firing_range) {
                    collectBeamTargets(s, f);
                    collected = true;
                    collectedRange = s.beam_firing_range;
                    lastChoice = chooseBeamTarget();
                } else if (lastChoice && lastChoice->kind != ZorqObject::kind_Fighter) {
                    lastChoice = chooseBeamTarget();
                }
                // The choice does not depend on the beam: when this one finds nothing, no other
                // beam of the ship would.
                if (ZorqObject* fighter = lastChoice) {
                    if (random(100) < s.beam_hit_odds) {
                        m_visualizer->beamAtObject(st.index, *fighter, true);
                        removeFighter(*fighter);
                    } else {
                        m_visualizer->beamAtObject(st.index, *fighter, false);
                    }
                    // The whole charge is spent, on a miss as on a hit.
                    st.beam_charge[b] = 0;
                    fired = true;
                }
                break;
            }
        }
        if (fired) {
            continue;
        }

        if (enemy && enemy->status.alive && dt <= s.beam_firing_range) {
            for (int b = 0; b < s.data.beams; ++b) {
                const int32_t charge = st.beam_charge[b];
                if (charge >= s.beam_hit_ship_charge) {
                    int32_t kill = s.beamKill();
                    const int32_t damage = s.beamDamage();
                    // Triples the kill power only; the damage power and the flag passed to hit
                    // stay as they are.
                    if (raceOf(s.data.player) == 5) {
                        kill *= 3;
                    }
                    if (random(100) < s.beam_hit_odds) {
                        m_visualizer->beamAtShip(st.index, enemy->status.index, true);
                        // The powers scale with the charge: charge 600 and damage power 40 give
                        // 600 * 40 / 1000 = 24. The flag gets the unscaled damage power, so a
                        // result truncated to 0 does not turn the shot into one against the crew
                        // alone.
                        hit(*enemy, s, wrapMul(charge, damage) / 1000, wrapMul(charge, kill) / 1000, damage);
                    } else {
                        m_visualizer->beamAtShip(st.index, enemy->status.index, false);
                    }
                    st.beam_charge[b] = 0;
                    break;
                }
            }
        }
    }
}

void ZorqBattle::collectBeamTargets(const ZorqShip& s, const ZorqFleet& f)
{
    // Fighters of the other players that have an enemy and an owner, aim at this fleet or come
    // from the fleet of its enemy, and are within beam range of this fleet; in scan order
    // (players 1..12, each list from its front).
    m_beamTargets.clear();
    const ZorqShip* enemy = f.status.enemy;
    // A fleet without an enemy shoots at no fighters, not even at those that aim at it.
    if (!enemy) {
        return;
    }
    const ZorqFleet* enemyFleet = enemy->fleet;
    for (int p = 0; p < NUM_OWNERS; ++p) {
        if (p + 1 == s.data.player) {
            continue;
        }
        for (ZorqObject* obj = players[p].objects; obj; obj = obj->next) {
            if (obj->kind != ZorqObject::kind_Fighter || !obj->enemy || !obj->owner) {
                continue;
            }
            if (obj->enemy->fleet != &f && obj->owner->fleet != enemyFleet) {
                continue;
            }
            const double d = computeDistance(f.status.x, f.status.y, obj->x, obj->y);
            // The distance can be stored because neither fleets nor fighters move while beams
            // fire.
            if (d <= s.beam_firing_range) {
                m_beamTargets.push_back(BeamTarget{obj, d});
            }
        }
    }
}

// Picks the nearest fighter, and at equal distance the later one in scan order. With
// FireOnAttackFighters set, a fighter with strikes left beats one without at any distance, and
// distance decides only within the same group.
ZorqObject* ZorqBattle::chooseBeamTarget()
{
    const bool preferAttacking = config.FireOnAttackFighters != 0;
    ZorqObject* best = nullptr;
    double bestDistance = 0;
    for (const BeamTarget& t : m_beamTargets) {
        ZorqObject* obj = t.obj;
        // Fighters shot down since the list was made are still in it and are told apart by their
        // kind.
        if (obj->kind != ZorqObject::kind_Fighter) {
            continue;
        }
        bool take;
        if (!best) {
            take = true;
        } else if (preferAttacking && best->strikes == 0 && obj->strikes > 0) {
            take = true;
        } else {
            take = t.distance <= bestDistance &&
                   (!preferAttacking || (best->strikes == 0 && obj->strikes == 0) ||
                    (best->strikes != 0 && obj->strikes != 0));
        }
        if (take) {
            best = obj;
            bestDistance = t.distance;
        }
    }
    return best;
}

// Works through shield, hull and crew in this order, g being the share of the hit that gets past
// the shield. A flag of 0 skips shield and hull and lets the whole hit reach the crew. Nothing
// dies here; checkDeaths reads the result later.
void ZorqBattle::hit(ZorqShip& t, ZorqShip& a, int32_t expl, int32_t kill, int32_t flag)
{
    int32_t m = t.data.mass;
    const ZorqPlayer& pa = playerOf(a);
    const ZorqPlayer& pt = playerOf(t);
    // An attacker whose side has fewer live ships and less strength finds its target lighter.
    // Strengths 500 and 1000 become 1500 and 2000, so mass 400 counts as 400 * 1500 / 2000 = 300;
    // strengths 100 and 2000 become 1100 and 3000, and the mass is halved.
    if (pa.num_live_ships < pt.num_live_ships && pa.strength < pt.strength) {
        const int32_t sa = wrapAdd(pa.strength, 1000);
        const int32_t st = wrapAdd(pt.strength, 1000);
        if (wrapMul(sa, 2) < st) {
            m = t.data.mass / 2;
        } else if (st != 0) {
            m = wrapDiv(wrapMul(t.data.mass, sa), st);
        }
    }
    // A weakly charged beam can arrive with powers truncated to 0, so both are raised to at least
    // 1.
    kill = std::max(kill, int32_t(1));
    expl = std::max(expl, int32_t(1));
    double g = 1.0;

    ZorqShip::Status& ts = t.status;
    bool absorbed = false;
    if (flag != 0) {
        if (ts.shield > 0) {
            const double s = t.shieldDamage(expl, kill, m);
            if (s < ts.shield) {
                ts.shield -= s;
                g = 0;
            } else {
                // Shield 30 against a shield damage of 120 lets (120 - 30) / 120 = 0.75 of the hit
                // through. When both are equal g is 0 and the hit counts as absorbed. The divisor
                // is at least the shield, which is above 0 here.
                g = (s - ts.shield) / s;
                ts.shield = 0;
            }
        }
        if (g <= 0) {
            absorbed = true;
        } else {
            ts.damage += t.hullDamage(expl, kill, m) * g;
            if (ts.damage > 9999) {
                ts.damage = 9999;
            }
        }
    }
    if (!absorbed && !t.isPlanet()) {
        ts.crew -= t.crewKilled(kill, m, flag) * g;
        // Uses the same bound as checkDeaths, so a crew that counts as gone is stored as exactly
        // 0.
        if (ts.crew < 0.5) {
            ts.crew = 0;
        }
    }

    m_visualizer->shipHit(ts.index, expl, kill, flag);
    // Later hits of the same tick replace earlier ones, and chooseCapturer starts from the last.
    if (ts.alive) {
        ts.last_hit_by = &a;
    }
}

// Each fighter in range of its target's fleet strikes once per tick. The carrier has to be set but
// need not be alive, so fighters of a destroyed ship still strike.
void ZorqBattle::fighterStrikes(ZorqPlayer& p)
{
    for (ZorqObject* obj = p.objects; obj; obj = obj->next) {
        if (obj->kind != ZorqObject::kind_Fighter || obj->strikes == 0 || !obj->owner) {
            continue;
        }
        ZorqShip* enemy = obj->enemy;
        if (!enemy || !enemy->status.alive) {
            continue;
        }
        const ZorqFleet& ef = *enemy->fleet;
        if (!isWithin(obj->x, obj->y, ef.status.x, ef.status.y, obj->owner->fighter_firing_range)) {
            continue;
        }
        m_visualizer->fighterStrike(*obj, enemy->status.index);
        // A fighter's kill value goes in the explosive place and its explosive value in the kill
        // place.
        hit(*enemy, *obj->owner, obj->kill, obj->expl, obj->flag);
        --obj->strikes;
        // The first strike commits the fighter: if its target is gone later, moveFighter sends it
        // home instead of to another enemy.
        obj->can_change = false;
    }
}

// The object stays linked, because callers are still walking lists that contain it. The fighter
// must have an owner, which the callers have checked; ftrs_in is not raised, so the fighter is
// lost for good.
void ZorqBattle::removeFighter(ZorqObject& f)
{
    m_visualizer->objectRemoved(f, true);
    f.kind = ZorqObject::kind_Dead;
    --f.owner->status.ftrs_out;
}

// Only counts the fighters and forgets the old indexes; fighterIndex sorts when intercept first
// asks. A single fighter outside INDEX_LIMIT turns the index off for the tick, because wrapped
// differences could bring distant cells together.
void ZorqBattle::prepareFighterIndex()
{
    m_fighterIndexUsable = true;
    for (int i = 0; i < NUM_OWNERS; ++i) {
        m_fighterIndexBuilt[i] = false;
        m_fighterCount[i] = 0;
        if (!players[i].has_fighters) {
            continue;
        }
        for (const ZorqObject* obj = players[i].objects; obj; obj = obj->next) {
            if (obj->kind != ZorqObject::kind_Fighter || !obj->owner) {
                continue;
            }
            ++m_fighterCount[i];
            if (obj->x <= -INDEX_LIMIT || obj->x >= INDEX_LIMIT || obj->y <= -INDEX_LIMIT ||
                obj->y >= INDEX_LIMIT) {
                m_fighterIndexUsable = false;
            }
        }
    }
}

// Built once per tick on first use and then reused, which works because fighters do not move
// during interception. The order value is the place in the player's list, from which intercept
// restores the list order within its candidates.
const std::vector<ZorqBattle::IndexedFighter>& ZorqBattle::fighterIndex(const ZorqPlayer& p)
{
    const int i = p.number - 1;
    std::vector<IndexedFighter>& index = m_fighterIndex[i];
    if (!m_fighterIndexBuilt[i]) {
        m_fighterIndexBuilt[i] = true;
        index.clear();
        int32_t order = 0;
        for (ZorqObject* obj = p.objects; obj; obj = obj->next, ++order) {
            if (obj->kind == ZorqObject::kind_Fighter && obj->owner) {
                index.push_back(
                    IndexedFighter{cellKey(obj->x >> CELL_SHIFT, obj->y >> CELL_SHIFT), order, obj});
            }
        }
        std::sort(index.begin(), index.end(), [](const IndexedFighter& a, const IndexedFighter& b) {
            return a.cell != b.cell ? a.cell < b.cell : a.order < b.order;
        });
    }
    return index;
}

// The plain double loop and the index search must try the same pairs in the same order, because
// each dogfight in range uses draws.
void ZorqBattle::intercept(ZorqPlayer& pa, ZorqPlayer& pb)
{
    // Every pair (a, b) in list order whose fighters aim at each other's carrier and are within
    // 128 tries a dogfight; the first one that happens ends this pair of players' interception.
    auto aimAtEachOther = [](const ZorqObject& a, const ZorqObject& b) {
        return a.enemy == b.owner || b.enemy == a.owner;
    };
    // 30 fighters against 30 make 900 pairs and take the plain loop; 40 against 40 make 1600 and
    // use the index. The counts date from the start of the interceptions and still include
    // fighters shot down since.
    const int64_t pairs = int64_t(m_fighterCount[pa.number - 1]) * m_fighterCount[pb.number - 1];
    if (!m_fighterIndexUsable || pairs < INDEX_MIN_PAIRS) {
        for (ZorqObject* a = pa.objects; a; a = a->next) {
            if (a->kind != ZorqObject::kind_Fighter || !a->owner) {
                continue;
            }
            for (ZorqObject* b = pb.objects; b; b = b->next) {
                if (b->kind == ZorqObject::kind_Fighter && b->owner && aimAtEachOther(*a, *b) &&
                    dogfight(*a, *b)) {
                    return;
                }
            }
        }
        return;
    }

    // Fighters shot down in an earlier pair stay in the index; the kind test skips them.
    const std::vector<IndexedFighter>& index = fighterIndex(pb);
    if (index.empty()) {
        return;
    }
    auto byCell = [](const IndexedFighter& e, int64_t cell) { return e.cell < cell; };
    for (ZorqObject* a = pa.objects; a; a = a->next) {
        if (a->kind != ZorqObject::kind_Fighter || !a->owner) {
            continue;
        }
        // A fighter at x = 300 is in column 2 (256 to 383), so a partner within 128 units is in
        // columns 1 to 3. Rows work the same way, hence the search over 3 by 3 cells.
        const int32_t cx = a->x >> CELL_SHIFT;
        const int32_t cy = a->y >> CELL_SHIFT;
        m_candidates.clear();
        for (int32_t dx = -1; dx <= 1; ++dx) {
            for (int32_t dy = -1; dy <= 1; ++dy) {
                const int64_t cell = cellKey(cx + dx, cy + dy);
                // The index is sorted by cell, so the fighters of a cell form one run that starts
                // at the lower bound.
                for (auto it = std::lower_bound(index.begin(), index.end(), cell, byCell);
                     it != index.end() && it->cell == cell; ++it) {
                    const ZorqObject& b = *it->obj;
                    if (b.kind == ZorqObject::kind_Fighter && aimAtEachOther(*a, b) &&
                        isWithin(a->x, a->y, b.x, b.y, 128)) {
                        m_candidates.push_back(*it);
                    }
                }
            }
        }
        // The cells were visited by place, so the candidates are put back into list order;
        // otherwise the draws would fall on other pairs than in the plain loop.
        std::sort(m_candidates.begin(), m_candidates.end(),
                  [](const IndexedFighter& x, const IndexedFighter& y) { return x.order < y.order; });
        for (const IndexedFighter& c : m_candidates) {
            if (dogfight(*a, *c.obj)) {
                return;
            }
        }
    }
}

bool ZorqBattle::dogfight(ZorqObject& a, ZorqObject& b)
{
    // Returns before any draw, which is why intercept may leave out distant pairs without changing
    // the outcome.
    if (!isWithin(a.x, a.y, b.x, b.y, 128)) {
        return false;
    }
    const int32_t fa = a.owner->fighter_kill_odds;
    const int32_t fb = b.owner->fighter_kill_odds;
    // With fa = 60 and fb = 50, pa is 50 * 60 = 3000 and p is (40 * 50 + 3000) / 100 = 50. So half
    // of the tries end in a loss, and of those a is lost in pa / p = 60 of 100 cases and b in the
    // rest. A p of 0 returns before the division.
    const int32_t pa = (100 - fb) * fa;
    const int32_t p = ((100 - fa) * fb + pa) / 100;
    if (random(100) >= p) {
        return false;
    }
    if (random(100) < pa / p) {
        m_visualizer->fighterIntercept(b, a);
        removeFighter(a);
        countZorqEvent("Fighter Intercept A Killed");
    } else {
        m_visualizer->fighterIntercept(a, b);
        removeFighter(b);
        countZorqEvent("Fighter Intercept B Killed");
    }
    return true;
}

void ZorqBattle::moveObjects(ZorqPlayer& p)
{
    for (ZorqObject* obj = p.objects; obj; obj = obj->next) {
        if (obj->kind == ZorqObject::kind_Torpedo) {
            moveTorpedo(*obj);
        } else if (obj->kind == ZorqObject::kind_Fighter) {
            moveFighter(*obj, p);
        }
    }
}

void ZorqBattle::moveTorpedo(ZorqObject& t)
{
    // Set at launch; a torpedo leaves play before it could lose either.
    ORMUND_ASSERT(t.enemy && t.owner, MODULE);
    // The torpedo follows the fleet of the ship it was launched at, also when that ship is already
    // dead, and is settled in the tick it arrives.
    const ZorqShip& aim = *t.enemy;
    if (!moveToward(t, aim.fleet->status.x, aim.fleet->status.y, shipZ(aim))) {
        return;
    }
    if (t.strikes == 0) {
        countZorqEvent("Torp missing");
        m_visualizer->objectRemoved(t, false);
    } else {
        ZorqShip* target = t.enemy;
        const ZorqFleet& tf = *target->fleet;
        // If only the aimed ship is dead, a member of its fleet is drawn instead. The draw
        // includes dead members, so the torpedo may still find no target.
        if (!target->status.alive && tf.status.alive) {
            target = ships[tf.data.first_ship + random(tf.data.num_ships)].get();
        }
        if (!target->status.alive) {
            t.enemy = nullptr;
            m_visualizer->objectRemoved(t, true);
            countZorqEvent("Torp hitting void");
        } else {
            t.enemy = target;
            m_visualizer->objectRemoved(t, true);
            hit(*target, *t.owner, t.expl, t.kill, t.flag);
            countZorqEvent("Torp hitting unit");
        }
    }
    t.kind = ZorqObject::kind_Dead;
}

// Deals first with a fighter whose target is gone. Then strikes decides the course: at 0 it flies
// home and lands, otherwise it flies toward the enemy's fleet.
void ZorqBattle::moveFighter(ZorqObject& f, ZorqPlayer& p)
{
    if (f.strikes != 0 && (!f.enemy || !f.enemy->status.alive)) {
        if (!f.can_change) {
            countZorqEvent("Fighter retreats after shooting");
            f.strikes = 0;
        } else if (!f.owner || !f.owner->status.alive) {
            countZorqEvent("Fighter picking new base");
            findCarrier(f, p);
            // Without a carrier, or with one whose fleet has no enemy, this becomes null and the
            // test further down ends the attack.
            f.enemy = f.owner ? f.owner->fleet->status.enemy : nullptr;
        } else if (f.owner->fleet->status.enemy == f.enemy) {
            // The fleet has not chosen another enemy yet. Waiting costs one strike per tick, so a
            // fighter with 3 strikes turns home in the third tick.
            countZorqEvent("Fighter waiting for base");
            --f.strikes;
        } else {
            countZorqEvent("Fighter changing target");
            f.enemy = f.owner->fleet->status.enemy;
            // Changing target costs half the strikes, rounded down: 3 become 1, and 1 becomes 0,
            // which sends the fighter home.
            f.strikes /= 2;
        }
    }

    // When the player has no live ship left, findCarrier below finds nothing and the fighter
    // leaves play.
    if (!f.enemy || p.num_live_ships == 0) {
        f.strikes = 0;
    }

    if (f.strikes == 0) {
        if (!f.owner || !f.owner->status.alive) {
            findCarrier(f, p);
        }
        if (!f.owner) {
            // Marked dead directly, because removeFighter needs an owner whose count it can lower.
            m_visualizer->objectRemoved(f, true);
            f.kind = ZorqObject::kind_Dead;
        } else {
            ZorqShip& home = *f.owner;
            if (moveToward(f, home.fleet->status.x, home.fleet->status.y, shipZ(home))) {
                m_visualizer->objectRemoved(f, false);
                f.kind = ZorqObject::kind_Dead;
                ++home.status.ftrs_in;
                --home.status.ftrs_out;
            }
        }
    } else {
        const ZorqShip& aim = *f.enemy;
        moveToward(f, aim.fleet->status.x, aim.fleet->status.y, shipZ(aim));
    }
}

// Takes the nearest fleet of the player that has a live ship with bays, and in it the heaviest
// such ship. A nearer fleet without one does not set best, so it does not hide a farther fleet
// that has one.
void ZorqBattle::findCarrier(ZorqObject& f, const ZorqPlayer& p)
{
    double best = FAR_AWAY;
    ZorqShip* choice = nullptr;
    for (const auto& g : fleets) {
        if (g->data.player != p.number) {
            continue;
        }
        const double d = computeDistance(g->status.x, g->status.y, f.x, f.y);
        if (d < best) {
            ZorqShip* heaviest = nullptr;
            for (int32_t i = g->data.first_ship; i < g->data.first_ship + g->data.num_ships; ++i) {
                ZorqShip* s = ships[i].get();
                if (s->status.alive && s->data.bays > 0 &&
                    (!heaviest || s->data.mass > heaviest->data.mass)) {
                    heaviest = s;
                }
            }
            if (heaviest) {
                choice = heaviest;
                best = d;
            }
        }
    }
    // The new carrier counts the fighter as its own, so that a later landing or loss lowers the
    // right ship's number.
    if (choice) {
        ++choice->status.ftrs_out;
    }
    f.owner = choice;
}

void ZorqBattle::checkDeaths(ZorqFleet& f)
{
    if (!f.status.alive) {
        return;
    }
    const int32_t limit = (raceOf(f.data.player) == 2) ? 150 : 99;
    const int32_t firstShip = f.data.first_ship;
    const int32_t endShip = firstShip + f.data.num_ships;
    int32_t collected[NUM_TORPS] = {};
    bool anyCollected = false;
    bool anyAlive = false;
    for (int32_t i = firstShip; i < endShip; ++i) {
        ZorqShip& s = *ships[i];
        ZorqShip::Status& st = s.status;
        if (!st.alive) {
            continue;
        }
        // The damage is compared unrounded, so 99.2 already destroys a unit with the limit 99. A
        // planet falls by damage alone.
        if (st.damage > limit || (!s.isPlanet() && st.crew < 0.5)) {
            m_visualizer->shipDestroyed(st.index);
            st.alive = false;
            ZorqPlayer& p = playerOf(s);
            // hit compares both values of the two players, so they have to follow every death.
            --p.num_live_ships;
            p.strength = wrapSub(p.strength, s.data.compensation);
            if (s.data.torp_type >= 1 && s.data.torp_type <= NUM_TORPS && st.torps > 0) {
                // Pools the torpedoes aboard by type; those the dead ship was still waiting for
                // are not passed on.
                collected[s.data.torp_type - 1] = wrapAdd(collected[s.data.torp_type - 1], st.torps);
                anyCollected = true;
            }
        } else {
            anyAlive = true;
        }
    }
    f.status.alive = anyAlive;
    if (anyAlive && anyCollected) {
        for (int32_t i = firstShip; i < endShip; ++i) {
            ZorqShip& s = *ships[i];
            if (s.status.alive && s.data.torp_type >= 1 && s.data.torp_type <= NUM_TORPS) {
                // The divisor counts dead members too and the result is truncated: 20 torpedoes in
                // a fleet of 3 give 6 to each survivor with that torpedo type, and the remainder
                // is lost.
                s.status.torps_pending += collected[s.data.torp_type - 1] / f.data.num_ships;
            }
        }
    }
}

void ZorqBattle::moveFleet(ZorqFleet& f)
{
    ZorqFleet::Status& st = f.status;
    // Starting from the present position makes a fleet that does not move keep its place when
    // playCycle takes the next values over.
    f.next_x = st.x;
    f.next_y = st.y;
    f.next_z = st.z;
    if (!st.alive) {
        return;
    }
    // Runs after checkDeaths, so an enemy lost in this tick is replaced at once. If none is left
    // the enemy becomes null, which lets playCycle end the battle.
    if (st.enemy && !st.enemy->status.alive) {
        chooseTarget(f);
    }

    // An alive fleet has an alive ship, so it has a first ship.
    const int32_t standoff = ships[f.data.first_ship]->standoff_distance;
    const int32_t speed = f.data.speed;
    if (st.enemy) {
        const ZorqFleet& ef = *st.enemy->fleet;
        const double d = fleetDistance(f, ef);
        if (d > 0) {
            // Closes in by the speed but not past the standoff distance: d = 1000, speed 75 and
            // standoff 950 give max(925, 950) = 950. A fleet already inside that distance gets
            // want >= d and does not back off.
            const double want = std::max(d - speed, double(standoff));
            if (want < d) {
                f.next_x = wrapAdd(toNearestInt(wrapSub(st.x, ef.status.x) * want / d), ef.status.x);
                f.next_y = wrapAdd(toNearestInt(wrapSub(st.y, ef.status.y) * want / d), ef.status.y);
                f.next_z = 0;
            }
        }
    }

    int32_t sx = 0;
    int32_t sy = 0;
    double total = 0;
    for (const auto& g : fleets) {
        if (g.get() == &f || !g->status.alive) {
            continue;
        }
        const double e = computeDistance(g->status.x, g->status.y, f.next_x, f.next_y);
        // Sets how near another fleet may come before it pushes this one away: with standoff
        // 10000, a fleet of the same player pushes below a distance of 2500, one of another player
        // below 5000. Fleets within 10 units of each other do not push.
        const double factor = (g->data.player == f.data.player) ? 4 : 2;
        if (e > 10 && standoff > e * factor) {
            sx = wrapAdd(sx, wrapSub(f.next_x, g->status.x));
            sy = wrapAdd(sy, wrapSub(f.next_y, g->status.y));
            total += e;
        }
    }
    // Each push added more than 10 to total, so it is not 0 here. A single neighbour 200 away
    // along x gives sx = 200 and total = 200, a shift of 0.75 * speed away from it; pushes from
    // opposite sides cancel out.
    if (sx != 0 || sy != 0) {
        f.next_x = toNearestInt(f.next_x + 0.75 * sx * speed / total);
        f.next_y = toNearestInt(f.next_y + 0.75 * sy * speed / total);
    }
}
