// The Zorq branch of a simulation run: build the battle, fight it out, write the outcome back.
#pragma once

#include <cstdint>

class GSimBattleResult;
class GSimOptions;
class GSimPlanet;
class GSimState;
class ZorqBattle;
class ZorqShip;

// A simulated Zorq battle ends after this many ticks at the latest. Legal configurations make
// battles that never end (fleets that cannot reach each other's weapons range, nobody able to
// hit), and the simulator runs inside the results window's key handler. Real battles last a few
// thousand ticks; this leaves room for the slowest legal fleets to cross the battle field.
constexpr int32_t ZORQ_SIM_TICK_LIMIT = 200000;

// One Zorq run on `state` (a copy of the setup): a new GZorqVcrDatabase becomes the result's
// battles; when the units make a battle, it is played to its end (at most ZORQ_SIM_TICK_LIMIT
// ticks), every unit's fate is stored in its battle ship, the outcome is written back into the
// units, and the battle is added to the database. Every unit of the battle counts one fight, its
// torpedo hits and the fewest fighters it had aboard; a planet outside the battle gets the
// fighters it has aboard as its fewest. A setup of more than ZORQ_MAX_SHIPS ships is refused with
// a UserException before anything changes.
void runZorqSimulation(GSimState& state, const GSimOptions& options, GSimBattleResult& result);

// Makes runSimulation use runZorqSimulation for the Zorq algorithm. Changes nothing else.
void installZorqSimulation();

// Plays an initialised battle until it ends by itself or reaches `limit` ticks; in the latter
// case it is ended as undecided (see endUndecided). Returns true when it ended by itself.
bool playZorqToEnd(ZorqBattle& battle, int32_t limit = ZORQ_SIM_TICK_LIMIT);

// Ends a battle that was stopped before it ended by itself, the way a battle ends that nobody
// wins: every object in flight leaves play, fighters whose carrier is alive land on it, and the
// battle is terminated.
void endUndecided(ZorqBattle& battle);

// Who captures the destroyed ship `victim`: the ship that hit it last when alive; else a live ship
// of that ship's player, of the victim's player, or any live ship, in that order of preference,
// the k-th live ship of the group with k drawn from the battle's generator. Null when no ship is
// alive or the victim was never hit.
ZorqShip* chooseCapturer(ZorqBattle& battle, const ZorqShip& victim);

// The fate of a unit once its battle has ended: 0 when it is alive; a destroyed planet falls to the
// player of its capturer (chooseCapturer), or -1 when nobody took it; a destroyed ship is taken
// by its capturer's player when its crew is gone and its damage at most 99 (150 when both races
// are race 2), else it is -1. Capturers are drawn from the battle's generator, so the order in
// which the units are asked matters.
int16_t zorqUnitFate(ZorqBattle& battle, const ZorqShip& unit);

// Takes torpedoes worth `money` out of the starbase's store: every pass over types 1..10 removes
// one torpedo of each type in stock whose cost is at most the money left and lowers the money by
// that cost, until the money is used up or a pass removes nothing.
void spendBaseTorpedoes(GSimPlanet& planet, int64_t money);
