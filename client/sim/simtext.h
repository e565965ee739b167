// The texts of simulator units that the unit list, the tiles and the editors show, and whether
// experience levels take part in the chosen combat algorithm.
#pragma once

#include "ormund/sstring.h"

class GSimShip;
class GSimState;

// " %d: %s (%s %s)" with id, name, the owner's adjective and the hull's name ("custom ship" for a
// custom ship, "#n" for a hull the current ship list does not have); a disabled ship's text ends
// in ", disabled)".
simple_string formatShipLine(const GSimShip& ship);

// "none" without a planet; else "%s (Planet #%d)" or, with a starbase, "%s (Planet+SB #%d)" with
// the planet's name (from sim_game_interface while one is set, else "?") and its id.
simple_string formatPlanetLine(const GSimState& state);

// The level's name from the host configuration's experiencelevelnames (levels past the end of
// the list take the last name); "Level %d" when that name is empty.
simple_string getExperienceLevelName(int level);

// True when the simulator's combat algorithm knows experience levels (Dravo 4, Zorq) and the
// host configuration has any.
bool experienceLevelsUsable();

// Names of ship list components by number, and player names by number, with the placeholder
// "#n" for a number outside the list (a setup kept while another game was loaded, or a damaged
// file), so that no number from outside indexes the ship list unchecked.
simple_string getBeamName(int type);
simple_string getLauncherName(int type);
simple_string getEngineName(int type);
// Owners outside 0..12 are named as player 12.
const simple_string& getPlayerShortName(int player);
const simple_string& getPlayerAdjective(int player);
