// Who meets whom in a simulation run: the fight rules and the order keys of the combat algorithms.
#pragma once

#include <cstdint>
#include <vector>

#include "game/simobject.h"
#include "game/simoptions.h"
#include "game/simplanet.h"
#include "game/simship.h"

// The race of an owner: the configured race of players 1..11, any other owner its own number.
int32_t getSimOwnerRace(int32_t owner);

// Whether ship a attacks ship b.
bool canAttack(const GSimShip& a, const GSimShip& b, const GSimOptions& options);

// Whether ship s and planet p fight (s attacks p, or p attacks s and s is not protected from
// planets).
bool canFightPlanet(const GSimShip& s, const GSimPlanet& p, const GSimOptions& options);

// The general rule: two ships fight when either attacks the other, a ship and a planet by
// canFightPlanet, two planets never.
bool canFight(const GSimObject& a, const GSimObject& b, const GSimOptions& options);

// Order keys; a smaller key fights first.
int32_t getHostOrderKey(const GSimShip& ship);
int32_t getDravoOrderKey(const GSimObject& unit);

// The units of a run in meeting order: the host order (key, then id) of the given ships, or the
// Dravo order (key, then id, then ships before the planet). Units of equal rank keep their order.
void sortByHostOrder(std::vector<GSimShip*>& ships);
void sortByDravoOrder(std::vector<GSimObject*>& units);
