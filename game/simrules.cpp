// Who meets whom in a simulation run: the fight rules and the order keys of the combat algorithms.
#include "game/simrules.h"

#include <algorithm>
#include <initializer_list>

#include "game/fcode.h"
#include "game/gameconfig.h"
#include "game/hull.h"

namespace {

// The hull function that lets a hull of its owner attack planets' defenders safely.
constexpr int HULLFUNC_IMPERIAL_ASSAULT = 11;

// Neither setting lets a ship start a fight. They differ as targets, which is why callers also
// test agg_NoFuel by itself.
bool isPassive(int32_t agg)
{
    return agg == GSimShip::agg_Passive || agg == GSimShip::agg_NoFuel;
}

// Equal codes keep two units apart unless the code is one of `neutral` or an extra code.
bool codesKeepApart(const simple_string& a, const simple_string& b,
                    std::initializer_list<const char*> neutral)
{
    // Once the codes are known to be equal, testing one of them against the exceptions covers
    // both.
    if (!(a == b)) {
        return false;
    }
    for (const char* n : neutral) {
        if (a == n) {
            return false;
        }
    }
    return !isExtraFriendlyCode(a);
}

// Matters only when the planet is the one attacking; a ship that attacks by itself gets its fight
// without this being asked.
bool isProtectedFromPlanets(const GSimShip& s)
{
    const int32_t race = getSimOwnerRace(s.getOwner());
    if (race == 10 && !config.PlanetsAttackRebels) {
        return true;
    }
    if (race == 4 && !config.PlanetsAttackKlingons) {
        return true;
    }
    if (race == 3 && s.getAggressiveness() == GSimShip::agg_NoFuel && s.getNumBeams() != 0) {
        return true;
    }
    // findHull gives null for a ship without a listed hull, which then cannot have the hull
    // function.
    const GHull* hull = s.findHull();
    if (hull != nullptr && config.AllowImperialAssault &&
        hull->hasHullFunction(HULLFUNC_IMPERIAL_ASSAULT, s.getOwner(), true)) {
        return true;
    }
    return s.isCloaked();
}

}  // namespace

int32_t getSimOwnerRace(int32_t owner)
{
    // The table starts at 0, so player 1 reads element 0. Owners 0 and 12 have no entry and are
    // returned unchanged.
    return owner >= 1 && owner <= 11 ? config.PlayerRace[owner - 1] : owner;
}

// Looks in one direction only, so canFight asks twice with the ships exchanged. Every test is a
// veto, and the ship attacks when none applies.
bool canAttack(const GSimShip& a, const GSimShip& b, const GSimOptions& options)
{
    const int32_t ao = a.getOwner();
    const int32_t bo = b.getOwner();
    if (a.isDisabled() || b.isDisabled() || ao == bo || ao == 0 || bo == 0) {
        return false;
    }
    if (options.alliances().test(ao, bo)) {
        return false;
    }
    const int32_t agg = a.getAggressiveness();
    if (isPassive(agg)) {
        return false;
    }
    // An aggressiveness equal to an owner number singles out that player: 5 attacks player 5, but
    // player 6 only if the enemy settings name the pair.
    if (agg != GSimShip::agg_Kill && agg != bo && !options.enemies().test(ao, bo)) {
        return false;
    }
    if (a.isCloaked() && !config.AllowCloakedShipsAttack) {
        return false;
    }
    // A cloaked ship is never a target, even where the configuration lets it attack, so such a
    // pair can fight from one side only.
    if (b.isCloaked() || b.getAggressiveness() == GSimShip::agg_NoFuel) {
        return false;
    }
    if (codesKeepApart(a.getFriendlyCode(), b.getFriendlyCode(), {"mkt", "lfm", "NTP", "???"})) {
        return false;
    }
    return true;
}

// Tries the ship's attack first and then the planet's. Matching codes stop both, apart from the
// exceptions listed.
bool canFightPlanet(const GSimShip& s, const GSimPlanet& p, const GSimOptions& options)
{
    const int32_t so = s.getOwner();
    const int32_t po = p.getOwner();
    if (s.isDisabled() || p.isDisabled() || so == po || so == 0 || po == 0 || s.isCloaked()) {
        return false;
    }
    const simple_string pcode = p.getFriendlyCode();
    if (codesKeepApart(s.getFriendlyCode(), pcode, {"ATT", "NUK", "???"})) {
        return false;
    }

    const int32_t agg = s.getAggressiveness();
    // A passive ship must not end the function here, since the planet may still attack it.
    const bool shipAttacks =
        !options.alliances().test(so, po) &&
        (agg == GSimShip::agg_Kill || (!isPassive(agg) && (agg == po || options.enemies().test(so, po))));
    if (shipAttacks) {
        return true;
    }
    // Alliances are tested again with the sides exchanged, as this is the planet's own decision.
    // "NUK" also reaches ships without fuel, "ATT" does not.
    const bool planetAttacks = !options.alliances().test(po, so) &&
                               ((pcode == "ATT" && agg != GSimShip::agg_NoFuel) || pcode == "NUK");
    return planetAttacks && !isProtectedFromPlanets(s);
}

bool canFight(const GSimObject& a, const GSimObject& b, const GSimOptions& options)
{
    const GSimShip* as = a.asShip();
    const GSimShip* bs = b.asShip();
    if (as != nullptr && bs != nullptr) {
        return canAttack(*as, *bs, options) || canAttack(*bs, *as, options);
    }
    if (as != nullptr && b.asPlanet() != nullptr) {
        return canFightPlanet(*as, *b.asPlanet(), options);
    }
    if (bs != nullptr && a.asPlanet() != nullptr) {
        return canFightPlanet(*bs, *a.asPlanet(), options);
    }
    return false;
}

// A code value of 250 gives key 250, even for a passive ship. Values below 1 become 1000 first, so
// that passive ships among them also move back to 1015.
int32_t getHostOrderKey(const GSimShip& ship)
{
    int32_t key = getFriendlyCodeValue(ship.getFriendlyCode());
    if (key < 1) {
        key = 1000;
    }
    if (key == 1000 && isPassive(ship.getAggressiveness())) {
        key = 1015;
    }
    return key;
}

// Values below 1000 rank directly. The rest are ordered by strength: armed ships 1000, defended
// planets 1001, unarmed ships 1002, undefended planets 1003.
int32_t getDravoOrderKey(const GSimObject& unit)
{
    const simple_string code = unit.getFriendlyCode();
    const int32_t value = getFriendlyCodeValue(code);
    if (value < 1000) {
        return value;
    }
    if (const GSimShip* ship = unit.asShip()) {
        return ship->hasWeapons() ? 1000 : 1002;
    }
    if (const GSimPlanet* planet = unit.asPlanet()) {
        // A planet set to attack goes to the front with key 0, but only if the configuration
        // allows planet attacks.
        if ((code == "ATT" || code == "NUK") && config.AllowPlanetAttacks) {
            return 0;
        }
        return planet->getDefense() != 0 ? 1001 : 1003;
    }
    return value;
}

void sortByHostOrder(std::vector<GSimShip*>& ships)
{
    std::stable_sort(ships.begin(), ships.end(), [](const GSimShip* a, const GSimShip* b) {
        const int32_t ka = getHostOrderKey(*a);
        const int32_t kb = getHostOrderKey(*b);
        if (ka != kb) {
            return ka < kb;
        }
        // The id settles equal keys, so the order does not depend on how the list was filled
        // unless ids repeat.
        return a->getId() < b->getId();
    });
}

void sortByDravoOrder(std::vector<GSimObject*>& units)
{
    std::stable_sort(units.begin(), units.end(), [](const GSimObject* a, const GSimObject* b) {
        const int32_t ka = getDravoOrderKey(*a);
        const int32_t kb = getDravoOrderKey(*b);
        if (ka != kb) {
            return ka < kb;
        }
        if (a->getId() != b->getId()) {
            return a->getId() < b->getId();
        }
        // A ship and the planet can share an id. Two units of the same kind compare as equal here,
        // which leaves them to the stable sort.
        return a->asShip() != nullptr && b->asShip() == nullptr;
    });
}
