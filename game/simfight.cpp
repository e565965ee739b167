// The classic fights of a simulation run: battle records from simulator units, playing, write-back.
#include "game/simfight.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/gameconfig.h"
#include "game/hull.h"
#include "game/rounding.h"
#include "game/shiplist.h"
#include "game/simrules.h"
#include "game/vcrdravo.h"
#include "game/vcrplayer.h"
#include "io/record.h"
#include "util/random.h"

namespace {

// Picture number of a ship without a hull of the ship list, and of a planet.
constexpr int CUSTOM_SHIP_PICTURE = 200;
constexpr int PLANET_PICTURE = 1;

// Mass below which (or against a left side without bays) the balancing bonus never applies.
constexpr int BALANCE_MIN_MASS = 141;
constexpr int BALANCE_BONUS_MASS = 360;

// Index of a per-player option: players 1..11; any other owner uses player 11's value, as the
// Dravo algorithm does.
int playerIndex(int32_t owner)
{
    return owner >= 1 && owner <= 11 ? owner - 1 : 10;
}

// The experience modifier of a level (1..10); level 0 (and anything else) adds nothing.
int32_t levelValue(const int16_t (&values)[10], int32_t level)
{
    return level >= 1 && level <= 10 ? values[level - 1] : 0;
}

int32_t nearestSqrt(double x)
{
    return toNearestInt(std::sqrt(x));
}

// v * keep / 100 to the nearest integer, halves to the even neighbour (v * keep >= 0).
int32_t scaleEven(int32_t v, int32_t keep)
{
    const int64_t num = static_cast<int64_t>(v) * keep;
    int64_t q = num / 100;
    const int64_t r = num % 100;
    // The remainder is doubled and compared with 100, and an odd quotient adds 1 to tip an exact
    // half upward. 5 at 50 percent is 250: q = 2, r = 50, 100 is not above 100, so the result is
    // 2. 7 at 50 percent is 350: q = 3, 101 is above 100, so it becomes 4.
    if (2 * r + (q & 1) > 100) {
        ++q;
    }
    return static_cast<int32_t>(q);
}

int32_t torpedoCost(int type)
{
    // The type goes to getTorpLauncher unchecked, and a number outside the list is an internal
    // error there. Callers therefore test the type first.
    return getTorpLauncher(type).getTorpedo().getCost().money;
}

int16_t toInt16(int32_t v)
{
    return static_cast<int16_t>(v);
}

// Ends a Dravo battle where it stands, as the algorithm ends one in which nobody can fight any
// more; finishBattle then gives the algorithm's own result (a stalemate unless a unit was already
// beyond saving).
void stopDravoBattle(VcrPlayer& player)
{
    Ptr<VcrStatus> token = player.getStatusToken();
    // The cast fails for a player whose token is not a Dravo one, and such a battle is left
    // running unchanged.
    const VcrPlayerDravo::StatusToken* t = dynamic_cast<const VcrPlayerDravo::StatusToken*>(token.ptr());
    if (t == nullptr) {
        return;
    }
    // The token's state is copied, marked done and handed back in a new token with the same time
    // and result, so nothing but the end flag differs when the player resumes.
    VcrPlayerDravo::State state = t->getState();
    state.done = true;
    player.restoreStatus(
        Ptr<VcrStatus>(new VcrPlayerDravo::StatusToken(t->getTime(), t->getResult(), state)));
}

}  // namespace

// Options, result and database are held by reference, so all three must outlive this object. Each
// fight changes the result's series position and weight and appends to the database.
GSimClassicFights::GSimClassicFights(const GSimOptions& options, GSimBattleResult& result,
                                     GClassicVcrDatabase& database)
    : m_options(options), m_result(result), m_database(database)
{
}

bool GSimClassicFights::isHost() const
{
    return m_database.getType() == vcrtype_Host;
}

int16_t GSimClassicFights::drawSeed()
{
    if (m_options.hasSeedControl()) {
        // The seed is the lowest digit of the series: index 0 gives seed 1, index 109 gives 110
        // and index 110 starts again at 1. This fits a series length that begins at NUM_SEEDS,
        // since getSeriesDigit then reads the part of the index above the seed.
        return toInt16(m_result.series_index % GSimBattleResult::NUM_SEEDS + 1);
    }
    if (isHost()) {
        return toInt16(randomNumber(GSimBattleResult::NUM_SEEDS) + 1);
    }
    // Dravo fights without seed control are not bound to the 110 classic seeds and take any 16-bit
    // value.
    return static_cast<int16_t>(randomRaw());
}

void GSimClassicFights::buildShipSide(TVcrRecord& record, int side, const GSimShip& ship) const
{
    TVcrObject& obj = record.object[side];
    // Bays take precedence over launchers, so a side never enters with both fighters and
    // torpedoes. writeBackShip tests in the same order and must keep doing so, or the ammunition
    // used would be taken from the wrong count.
    if (ship.getNumBays() != 0) {
        record.fighters[side] = toInt16(ship.getAmmo());
        record.torpedoes[side] = 0;
        record.launchers[side] = 0;
        obj.bays = toInt16(ship.getNumBays());
        obj.torpType = 0;
    } else if (ship.getNumLaunchers() != 0) {
        record.fighters[side] = 0;
        record.torpedoes[side] = toInt16(ship.getAmmo());
        record.launchers[side] = toInt16(ship.getNumLaunchers());
        obj.bays = 0;
        obj.torpType = toInt16(ship.getTorpedoType());
    } else {
        record.fighters[side] = 0;
        record.torpedoes[side] = 0;
        record.launchers[side] = 0;
        obj.bays = 0;
        obj.torpType = 0;
    }

    storeGameString(obj.name, sizeof(obj.name), ship.getName());
    obj.damage = toInt16(ship.getDamage());
    obj.crew = toInt16(ship.getCrew());
    obj.id = toInt16(ship.getId());
    obj.owner = static_cast<uint8_t>(ship.getOwner());
    obj.race = static_cast<uint8_t>(getSimOwnerRace(ship.getOwner()));
    obj.beamType = toInt16(ship.getBeamType());
    obj.beamCount = static_cast<uint8_t>(ship.getNumBeams());
    obj.experience = static_cast<uint8_t>(ship.getExperienceLevel());
    obj.ammunition = 0;
    obj.launcherWord = 0;
    record.shield[side] = toInt16(ship.getShield());

    // A hull the current ship list does not have (a setup kept while another game was loaded)
    // fights like a custom ship of the mass the setup holds.
    const GHull* hull = ship.findHull();
    if (hull == nullptr) {
        record.mass[side] = toInt16(ship.getMass());
        obj.picture = CUSTOM_SHIP_PICTURE;
        obj.hull = 0;
    } else {
        record.mass[side] = toInt16(hull->getMass());
        obj.picture = static_cast<uint8_t>(hull->getPictureNumber());
        obj.hull = static_cast<uint8_t>(ship.getHullType());
    }
}

void GSimClassicFights::addShipBonuses(TVcrRecord& record, int side, const GSimShip& ship) const
{
    TVcrObject& obj = record.object[side];
    const bool host = isHost();
    const int32_t level = ship.getExperienceLevel();
    const int32_t race = getSimOwnerRace(ship.getOwner());
    // The values are worked on in 32-bit locals and stored back into the narrower record fields
    // after all bonuses and losses. buildShipSide must have filled this side before.
    int32_t mass = record.mass[side];
    int32_t shield = record.shield[side];
    int32_t bays = obj.bays;
    int32_t launchers = record.launchers[side];
    int32_t beams = obj.beamCount;

    // Engine-shield bonus.
    int32_t b = 0;
    // Ship fights always get the option's bonus. Against a planet only a Dravo fight can get it,
    // and only when the configuration allows it; the experience part below is added in either kind
    // of Dravo fight.
    if (record.battleType == 0 || (!host && config.AllowESBonusAgainstPlanets)) {
        b = m_options.getEngineShieldBonus();
    }
    if (!host) {
        b += levelValue(config.EModEngineShieldBonusRate, level);
    }
    // The engine is looked up only when there is a bonus to compute. The rate is a percentage of
    // the engine's money cost: cost 300 at rate 20 adds 60 to the mass.
    if (b != 0) {
        mass += getEngine(ship.getEngineType()).getCost().money * b / 100;
    }

    // Fed crew bonus and extra bays.
    int32_t x = 0;
    const bool fedBonus = race == 1 && m_options.hasFedCrewBonus();
    if (fedBonus) {
        if (host) {
            x += 3;
        }
        mass += 50;
        // Shield and damage together may not exceed 100 after the bonus. Shield 60 with damage 30
        // would reach 85 but stops at 70; the lower limit of 0 covers damage above 100.
        shield = std::max(0, std::min(shield + 25, 100 - obj.damage));
    }
    if (!host) {
        x += config.ExtraFighterBays[playerIndex(ship.getOwner())] +
             levelValue(config.EModExtraFighterBays, level);
    }
    // Extra bays go only to a ship that already has some, so a torpedo ship or an unarmed one does
    // not become a carrier.
    if (bays != 0) {
        bays += x;
    }

    if (!ship.hasWeapons()) {
        shield = 0;
    }
    // Only the record loses its ammunition. The unit keeps what it carries, because writeBackShip
    // subtracts the difference between the two records instead of copying the final count.
    if (ship.getFriendlyCode() == "NTP") {
        record.fighters[side] = 0;
        record.torpedoes[side] = 0;
    }

    // Weapons lost to damage.
    if (!fedBonus) {
        const int32_t damage = obj.damage;
        if (host) {
            // The host allows a fixed number of each weapon, one less for every full 10 points of
            // damage. Damage 35 leaves at most 7, or 12 for race 2, whatever the hull could hold.
            const int32_t limit = std::max(0, (race == 2 ? 15 : 10) - damage / 10);
            launchers = std::min(launchers, limit);
            bays = std::min(bays, limit);
            beams = std::min(beams, limit);
        } else {
            const int32_t l = race == 2 ? 150 : 100;
            // The Dravo limit is a share of the hull's capacity, not of the weapons fitted, so a
            // partly equipped ship may lose nothing. A ship without a known hull uses its own
            // counts as capacity.
            const GHull* hull = ship.findHull();
            const int32_t hl = hull != nullptr ? hull->getMaxLaunchers() : ship.getNumLaunchers();
            // The extra bays count toward the capacity and shrink with it. A hull with 8 bays and
            // 3 extra at damage 50 keeps 11 - 5 = 6.
            const int32_t hb = (hull != nullptr ? hull->getNumBays() : ship.getNumBays()) + x;
            const int32_t hw = hull != nullptr ? hull->getMaxBeams() : ship.getNumBeams();
            // The loss is rounded down. Six launchers at damage 35 lose 210 / 100 = 2 and leave 4;
            // with race 2's divisor of 150 they lose 1 and leave 5.
            launchers = std::min(launchers, hl - hl * damage / l);
            bays = std::min(bays, hb - hb * damage / l);
            beams = std::min(beams, hw - hw * damage / l);
        }
    }

    record.mass[side] = toInt16(mass);
    record.shield[side] = toInt16(shield);
    obj.bays = toInt16(bays);
    record.launchers[side] = toInt16(launchers);
    obj.beamCount = static_cast<uint8_t>(beams);

    // This runs after the losses because they can bring a count to zero. A side without launchers,
    // bays or beams then carries no matching ammunition or type into the battle.
    if (record.launchers[side] == 0) {
        record.torpedoes[side] = 0;
        obj.torpType = 0;
    }
    if (obj.bays == 0) {
        record.fighters[side] = 0;
    }
    if (obj.beamCount == 0) {
        obj.beamType = 0;
    }
}

void GSimClassicFights::buildPlanetSide(TVcrRecord& record, const GSimPlanet& planet) const
{
    TVcrObject& obj = record.object[1];
    const bool base = planet.hasBase();
    const int32_t d = planet.getDefense();
    const int32_t sd = base ? planet.getBaseDefense() : 0;
    const int32_t f = base ? planet.getBaseFighters() : 0;

    storeGameString(obj.name, sizeof(obj.name), planet.getName());
    obj.id = toInt16(planet.getId());
    obj.owner = static_cast<uint8_t>(planet.getOwner());
    obj.race = static_cast<uint8_t>(getSimOwnerRace(planet.getOwner()));
    obj.experience = static_cast<uint8_t>(planet.getExperienceLevel());
    obj.picture = PLANET_PICTURE;
    obj.hull = 0;
    obj.ammunition = 0;
    obj.launcherWord = 0;

    int32_t fighters, beamType, beams, bays, mass, shield;
    int32_t torpType = 0, launchers = 0, torpedoes = 0;
    if (isHost()) {
        // A planet's fighters are the rounded root of its defense plus those of the base: defense
        // 100 with 20 base fighters gives 30. writeBackPlanet has to split losses between the two
        // sources again.
        fighters = nearestSqrt(d) + f;
        // A host fight starts at damage 0 even if the planet is already damaged, so the damage in
        // the result is that of this fight alone and is added up in writeBackPlanet.
        obj.damage = 0;
        obj.crew = toInt16(fighters);
        beamType = nearestSqrt(d * 0.5);
        if (base) {
            beamType = std::max(beamType, planet.getBeamTech());
        }
        // The division by 3 is an integer one and happens before the root. Defense 50 with base
        // defense 25 gives 25 and so 5 beams.
        beams = std::min(10, nearestSqrt((d + sd) / 3));
        // The host grants the 5 additional bays only when the base has fighters; the Dravo branch
        // grants them for the base itself.
        bays = nearestSqrt(d) + (f != 0 ? 5 : 0);
        mass = d + sd + 100;
        shield = (d == 0 && sd == 0) ? 0 : planet.getShield();
    } else {
        const int32_t damage = planet.getDamage();
        // Dravo fights weaken a damaged planet from the start. At damage 25, a defense of 80
        // counts as 60 for fighters, bays, and beam and torpedo types.
        const int32_t dd = (100 - damage) * d / 100;
        const int32_t db = (100 - damage) * (d + sd) / 100;
        fighters = nearestSqrt(dd) + f;
        obj.damage = toInt16(damage);
        obj.crew = 0;
        beamType = nearestSqrt(dd * 0.5);
        if (base) {
            beamType = std::max(beamType, std::min(planet.getBeamTech(), 10));
        }
        beams = std::min(config.AllowAlternativeCombat ? 20 : 10, nearestSqrt(db / 3));
        bays = nearestSqrt(dd) + (base ? 5 : 0);
        // The two shares are rounded down separately, unlike in db. With damage 50 and both
        // defenses at 5 the mass is 2 + 2 + 100 = 104, while db is 5.
        mass = (100 - damage) * d / 100 + (100 - damage) * sd / 100 + 100;
        shield = planet.getShield();
        if (config.PlanetsHaveTubes) {
            torpType = nearestSqrt(dd * 0.5);
            if (base) {
                torpType = std::max(torpType, std::min(planet.getTorpedoTech(), 10));
            }
            torpType = std::min(torpType, 10);
            launchers = std::min(20, nearestSqrt(db * 0.25));
            torpedoes = launchers * config.PlanetaryTorpsPerTube;
            // Testing the type first keeps type 0, which a planet with no effective defense can
            // have, from reaching the launcher list. The base's own stock is added to the
            // torpedoes that come with the tubes.
            if (torpType > 0 && torpedoCost(torpType) > 0) {
                torpedoes += planet.getNumBaseTorpedoesAsType(torpType);
            }
            torpedoes = std::min(torpedoes, 255);
        }
    }
    // The type is brought into 1..10 for both algorithms. A planet without defense or base
    // computes 0 and is raised to 1.
    beamType = std::max(1, std::min(beamType, 10));

    record.fighters[1] = toInt16(fighters);
    record.torpedoes[1] = toInt16(torpedoes);
    record.launchers[1] = toInt16(launchers);
    obj.beamType = toInt16(beamType);
    obj.beamCount = static_cast<uint8_t>(beams);
    obj.bays = toInt16(bays);
    obj.torpType = toInt16(torpType);
    record.mass[1] = toInt16(mass);
    record.shield[1] = toInt16(shield);
}

void GSimClassicFights::fightShips(GSimShip& a, GSimShip& b)
{
    // One side wanting the fight is enough, whichever unit was passed first.
    if (!canAttack(a, b, m_options) && !canAttack(b, a, m_options)) {
        return;
    }
    if (!a.hasWeapons() && !b.hasWeapons()) {
        return;
    }

    const bool seedControl = m_options.hasSeedControl();
    GSimShip* left = &a;
    GSimShip* right = &b;
    if (m_options.hasRandomLeftRight()) {
        // With seed control the digits must be drawn in a fixed order, sides first and balancing
        // later, because each draw moves the series on. Swapping changes only the local pointers;
        // the results still reach the right units through left and right.
        const int digit = seedControl ? m_result.getSeriesDigit(2) : randomNumber(2);
        if (digit == 0) {
            std::swap(left, right);
        }
    }

    TVcrRecord record;
    std::memset(&record, 0, sizeof(record));
    record.seed = drawSeed();
    record.battleType = 0;
    buildShipSide(record, 0, *left);
    buildShipSide(record, 1, *right);
    addShipBonuses(record, 0, *left);
    addShipBonuses(record, 1, *right);

    if (m_options.getBalancingMode() == GSimOptions::bal_360kt) {
        // The mass tested already includes the bonuses and the bays already reflect the losses, so
        // this has to follow addShipBonuses.
        if (record.mass[1] < BALANCE_MIN_MASS || record.object[0].bays == 0) {
            // No bonus either way, but the choice still counts in a series.
            if (seedControl) {
                // Both digits lead to the same fight here, so each takes half the weight and
                // together they add up to the whole. Skipping the draw would give this run a
                // different series length from one in which the bonus can apply.
                m_result.getSeriesDigit(2);
                m_result.multiplyWeight(50, 100);
            }
        } else if (!seedControl) {
            // Values 41 to 99 grant the bonus, which is 59 of 100 cases. The weights 41 and 59 in
            // the series branches below stand for the same odds.
            if (randomNumber(100) > 40) {
                record.mass[1] = toInt16(record.mass[1] + BALANCE_BONUS_MASS);
            }
        } else if (m_result.getSeriesDigit(2) == 0) {
            m_result.multiplyWeight(41, 100);
        } else {
            record.mass[1] = toInt16(record.mass[1] + BALANCE_BONUS_MASS);
            m_result.multiplyWeight(59, 100);
        }
    }

    play(record, *left, *right);
}

void GSimClassicFights::fightPlanet(GSimShip& s, GSimPlanet& p)
{
    if (!canFightPlanet(s, p, m_options)) {
        return;
    }
    TVcrRecord record;
    std::memset(&record, 0, sizeof(record));
    record.seed = drawSeed();
    // The battle type must be set before addShipBonuses, which uses it to decide on the
    // engine-shield bonus.
    record.battleType = 1;
    buildShipSide(record, 0, s);
    addShipBonuses(record, 0, s);
    buildPlanetSide(record, p);
    play(record, s, p);
}

bool GSimClassicFights::playCappedCycle(VcrPlayer& player, bool capped)
{
    if (!player.playCycle()) {
        return false;
    }
    // The limit is tested after the tick has been played, so that tick still counts and the caller
    // gets true once more before the battle ends.
    if (capped && getTime() >= DRAVO_TICK_LIMIT) {
        stopDravoBattle(player);
    }
    return true;
}

void GSimClassicFights::runBattle(VcrPlayer& player)
{
    // The Dravo algorithm skips nothing here, so its time counts the ticks of this run.
    player.playFastForward();
    const bool capped = !isHost();
    while (playCappedCycle(player, capped)) {
    }
}

void GSimClassicFights::play(TVcrRecord& record, GSimObject& left, GSimObject& right)
{
    Ptr<VcrPlayer> player = createVcrPlayer(m_database);
    // The simulator's fights use the word its database carries, not whatever a recording viewed
    // before left behind, so a sample replays exactly as it was computed.
    player->setCapabilities(m_database.getCapabilities());
    player->checkBattle(record);
    GVcrEntry* entry = m_database.addEntry(record);
    player->setVisualizer(Ptr<VcrVisualizer>(new VcrNullVisualizer()));
    // The battle is started from the entry's record rather than the local one, so what is played
    // is what the database holds and the later comparison starts from.
    player->initBattle(entry->getRecord());

    GSimObject* units[2] = {&left, &right};
    for (int side = 0; side < 2; ++side) {
        // The statistics live in a process-wide array. The units' running values are loaded before
        // the battle and copied back after it, so they carry on from fight to fight and do not mix
        // with those of other units.
        vcr_statistics[side].min_fighters = units[side]->getMinFighters();
        vcr_statistics[side].torpedo_hits = units[side]->getTorpedoHits();
        vcr_statistics[side].fights = units[side]->getNumFights();
    }

    runBattle(*player);
    entry->storeResult(*player);
    player->setVisualizer(Ptr<VcrVisualizer>());

    const TVcrRecord& before = entry->getRecord();
    const TVcrRecord& after = entry->getResultRecord();
    for (int side = 0; side < 2; ++side) {
        if (GSimShip* ship = units[side]->asShip()) {
            writeBackShip(*ship, side, before, after);
        } else if (GSimPlanet* planet = units[side]->asPlanet()) {
            writeBackPlanet(*planet, before, after);
        }
    }
    // The outcome comes after the write-back because a capture replaces values just written, such
    // as the crew of a ship or the beam tech of a planet. In the other order the record's end
    // values would overwrite them.
    applyResult(entry->getResult(), left, right);

    for (int side = 0; side < 2; ++side) {
        units[side]->setMinFighters(vcr_statistics[side].min_fighters);
        units[side]->setTorpedoHits(vcr_statistics[side].torpedo_hits);
        // The fight is counted here for both units, whatever its result.
        units[side]->setNumFights(vcr_statistics[side].fights + 1);
    }
}

void GSimClassicFights::writeBackShip(GSimShip& ship, int side, const TVcrRecord& before,
                                      const TVcrRecord& after) const
{
    ship.setShield(after.shield[side]);
    ship.setDamage(after.object[side].damage);
    ship.setCrew(after.object[side].crew);
    // The ammunition changes by what the fight used up. A ship that entered with less than it
    // carries (friendly code "NTP", weapons lost to damage) keeps the rest.
    if (ship.getNumBays() != 0) {
        // A carrier with 80 fighters that enters with 80 and ends with 65 keeps 65. With 50 aboard
        // but 0 in the record the difference is 0, and all 50 remain.
        ship.setAmmo(ship.getAmmo() - (before.fighters[side] - after.fighters[side]));
    } else if (ship.getNumLaunchers() != 0) {
        ship.setAmmo(ship.getAmmo() - (before.torpedoes[side] - after.torpedoes[side]));
    }
}

void GSimClassicFights::writeBackPlanet(GSimPlanet& planet, const TVcrRecord& before,
                                        const TVcrRecord& after) const
{
    const bool base = planet.hasBase();
    // The fighters lost may come from the base or from the planet's defense, since buildPlanetSide
    // put both into one number.
    const int32_t lost = before.fighters[1] - after.fighters[1];
    int32_t d = planet.getDefense();

    // Fighters lost beyond the starbase's come out of the planet's defense.
    auto takeFighters = [&]() {
        // With 20 base fighters and 26 lost, f is -6: the base ends with 0 and d drops by 6. The
        // lambda changes d by reference, so the defense must be stored after it has run.
        int32_t f = planet.getBaseFighters() - lost;
        if (f < 0) {
            d += f;
            f = 0;
        }
        planet.setBaseFighters(f);
    };

    if (isHost()) {
        const int32_t fightDamage = after.object[1].damage;
        // The percentage that survives is held at 0 for damage above 100, because scaleEven needs
        // a product that is not negative.
        const int32_t keep = std::max(0, 100 - fightDamage);
        planet.setShield(after.shield[1]);
        // Defense is first reduced by damage and only then by lost fighters. Defense 50 at damage
        // 20 becomes 40, and 6 fighters lost beyond the base's leave 34.
        d = scaleEven(d, keep);
        if (!base) {
            d -= lost;
        } else {
            takeFighters();
            planet.setBaseDefense(scaleEven(planet.getBaseDefense(), keep));
            planet.setBeamTech(std::max(1, scaleEven(planet.getBeamTech(), keep)));
            planet.setTorpedoTech(std::max(1, scaleEven(planet.getTorpedoTech(), keep)));
            // Damage adds up over host fights as long as the sum stays within 100: 60 and 30 give
            // 90. Beyond that the stored damage stays as it was and the beam tech drops to 0,
            // which must come after the line that keeps it at 1 or more.
            if (planet.getDamage() + fightDamage <= 100) {
                planet.setDamage(planet.getDamage() + fightDamage);
            } else {
                planet.setBeamTech(0);
            }
        }
        // Lost fighters can exceed the remaining defense, so the value is limited to 0 at this
        // point.
        planet.setDefense(std::max(0, d));
    } else {
        planet.setShield(after.shield[1]);
        // The Dravo record began with the planet's own damage, so its end value replaces the old
        // one instead of being added.
        planet.setDamage(after.object[1].damage);
        if (base) {
            takeFighters();
            planet.setDefense(d);
            const int type = before.object[1].torpType;
            // Only a valid launcher type has a cost. Type 0, stored when the planet has no
            // torpedoes to fire, is skipped here.
            if (config.PlanetsHaveTubes && type >= 1 && type <= NUM_TORPS) {
                int64_t money =
                    static_cast<int64_t>(before.torpedoes[1] - after.torpedoes[1]) * torpedoCost(type);
                // Torpedoes fired are paid for in money from the base's stock, one of each type in
                // stock per pass. With 30 to pay and types costing 10 and 25 in stock, one pass
                // removes one of each and ends at -5; the money is tested only between passes.
                while (money >= 1) {
                    bool removed = false;
                    for (int t = 1; t <= NUM_TORPS; ++t) {
                        const int32_t n = planet.getNumBaseTorpedoes(t);
                        if (n > 0) {
                            planet.setNumBaseTorpedoes(t, n - 1);
                            money -= torpedoCost(t);
                            removed = true;
                        }
                    }
                    // The tubes bring torpedoes that were never in the stock, so the stock can run
                    // out before the money is paid. The rest is then dropped, and without this
                    // exit the loop would not end.
                    if (!removed) {
                        break;
                    }
                }
            }
        }
    }
}

void GSimClassicFights::applyResult(int32_t result, GSimObject& left, GSimObject& right) const
{
    // A captured ship joins the captor with a fresh crew and waits for orders.
    auto capture = [](GSimObject& unit, int32_t newOwner) {
        // The new owner is read from the other unit, which keeps its owner in a capture, so the
        // captor's number is still valid here.
        unit.setOwner(newOwner);
        if (GSimShip* ship = unit.asShip()) {
            ship->setCrew(10);
            ship->setAggressiveness(GSimShip::agg_Passive);
        } else if (GSimPlanet* planet = unit.asPlanet()) {
            planet->setBeamTech(0);
            planet->setFriendlyCode("???");
        }
    };

    switch (result) {
        case vcrres_LeftDestroyed:
            // Owner 0 marks a destroyed unit. The values written back before remain in it.
            left.setOwner(0);
            break;
        case vcrres_RightDestroyed:
            right.setOwner(0);
            break;
        case vcrres_LeftCaptured:
            capture(left, right.getOwner());
            break;
        case vcrres_RightCaptured:
            capture(right, left.getOwner());
            break;
        // After a timeout both units keep their owners, along with the damage and losses already
        // written back.
        case vcrres_Timeout:
            break;
        default:
            left.setOwner(0);
            right.setOwner(0);
            break;
    }
}
