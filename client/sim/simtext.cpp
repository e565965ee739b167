// The texts of simulator units.
#include "client/sim/simtext.h"

#include "client/sim/simglobals.h"
#include "game/gameconfig.h"
#include "game/hull.h"
#include "game/racename.h"
#include "game/shiplist.h"
#include "game/simgameif.h"
#include "game/simoptions.h"
#include "game/simstate.h"
#include "io/translate.h"
#include "ormund/format.h"

namespace {

// Turns the numbers stored in a setup into display text for the list and the tiles. Component and
// player numbers are checked against their ranges before they index a table, since a setup may
// hold numbers the loaded data lacks. The line formatters build on these lookups, while the
// experience level functions read the host configuration and the simulator options at every call.
simple_string placeholder(int number)
{
    return formatText("#%d", number);
}

}  // namespace

simple_string getBeamName(int type)
{
    if (type < 1 || type > NUM_BEAMS) {
        return placeholder(type);
    }
    return getBeam(type).getName();
}

simple_string getLauncherName(int type)
{
    if (type < 1 || type > NUM_TORPS) {
        return placeholder(type);
    }
    return getTorpLauncher(type).getName();
}

simple_string getEngineName(int type)
{
    if (type < 1 || type > NUM_ENGINES) {
        return placeholder(type);
    }
    return getEngine(type).getName();
}

const simple_string& getPlayerShortName(int player)
{
    // Returning a reference rules out a formatted placeholder, which would be a local string; a
    // bad number is mapped to the last entry instead. 0 is a valid index here, unlike for
    // components.
    if (player < 0 || player > GRaceNameList::NUM_PLAYERS) {
        player = GRaceNameList::NUM_PLAYERS;
    }
    return race_names.getShortName(player);
}

const simple_string& getPlayerAdjective(int player)
{
    if (player < 0 || player > GRaceNameList::NUM_PLAYERS) {
        player = GRaceNameList::NUM_PLAYERS;
    }
    return race_names.getAdjective(player);
}

simple_string formatShipLine(const GSimShip& ship)
{
    simple_string hullName;
    if (const GHull* hull = ship.findHull()) {
        hullName = hull->getName();
    } else if (ship.isCustomShip()) {
        hullName = translate("custom ship");
    } else {
        hullName = placeholder(ship.getHullType());
    }
    // The whole pattern is translated rather than its pieces, so both variants must take the same
    // four arguments in the same order.
    const char* format = ship.isDisabled() ? " %d: %s (%s %s, disabled)" : " %d: %s (%s %s)";
    return formatText(translate(format), int(ship.getId()), ship.getName(),
                      getPlayerAdjective(ship.getOwner()), hullName);
}

simple_string formatPlanetLine(const GSimState& state)
{
    if (!state.hasPlanet()) {
        return translate("none");
    }
    const GSimPlanet& planet = state.getPlanet();
    const int id = planet.getId();
    simple_string name =
        sim_game_interface != nullptr ? sim_game_interface->getPlanetName(id) : simple_string("?");
    // The base's beam tech tells whether there is a starbase: 0 gives the plain form, 1 or more
    // the "+SB" form.
    const char* format = planet.getBeamTech() < 1 ? "%s (Planet #%d)" : "%s (Planet+SB #%d)";
    return formatText(translate(format), name, id);
}

simple_string getExperienceLevelName(int level)
{
    simple_string text = config.ExperienceLevelNames;
    // Each pass drops one leading name. With "Novice, Trained,Elite", level 1 leaves "
    // Trained,Elite", which is then cut at the comma and trimmed to "Trained"; level 5 stops at
    // "Elite". A level of 0 or less drops nothing and gives "Novice".
    for (int i = 0; i < level; ++i) {
        const simple_string::size_type comma = text.find(',');
        if (comma == npos) {
            // Levels past the end of the list keep the last name.
            break;
        }
        text = simple_string(text, comma + 1);
    }
    const simple_string::size_type comma = text.find(',');
    if (comma != npos) {
        text = simple_string(text, 0, comma);
    }
    text = trim(text);
    // An empty entry also ends here: level 1 of "A,,B" gives "Level 1".
    if (text.empty()) {
        return formatText("Level %d", level);
    }
    return text;
}

bool experienceLevelsUsable()
{
    const int algorithm = sim_options().getAlgorithm();
    // Both conditions are needed; the damage tile blanks the level and the 'l' button is disabled
    // when either fails.
    return (algorithm == GSimOptions::alg_Dravo4 || algorithm == GSimOptions::alg_Zorq) &&
           config.NumExperienceLevels > 0;
}
