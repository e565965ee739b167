// The Zorq branch of a simulation run: build the battle, fight it out, write the outcome back.
#include "zorq/zorqsim.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "game/rounding.h"
#include "game/shiplist.h"
#include "game/simbattleresult.h"
#include "game/simoptions.h"
#include "game/simrules.h"
#include "game/simrun.h"
#include "game/simstate.h"
#include "ormund/ptr.h"
#include "zorq/zorqbattle.h"
#include "zorq/zorqgen.h"
#include "zorq/zorqnullvisualizer.h"
#include "zorq/zorqobject.h"
#include "zorq/zorqvcrdb.h"

namespace {

int32_t clampToInt32(int64_t v)
{
    return int32_t(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The k-th live ship (ship order) among those that `pred` selects, k drawn from the battle's
// generator; null without such a ship, and then nothing is drawn.
template <typename Pred>
ZorqShip* pickLiveShip(ZorqBattle& battle, Pred pred)
{
    int32_t count = 0;
    for (const auto& s : battle.ships) {
        if (s->status.alive && pred(*s)) {
            ++count;
        }
    }
    if (count == 0) {
        return nullptr;
    }
    int32_t k = battle.random(count);
    for (const auto& s : battle.ships) {
        if (s->status.alive && pred(*s) && k-- == 0) {
            return s.get();
        }
    }
    return nullptr;
}

void writeBackShip(GSimShip& unit, const ZorqShip& ship)
{
    unit.setShield(toNearestInt(ship.status.shield));
    unit.setDamage(toNearestInt(ship.status.damage));
    unit.setCrew(toNearestInt(ship.status.crew));

    // The ammunition changes by what the battle used up. A ship that entered with less than it
    // carries (friendly code "NTP" enters with none) keeps the rest.
    const bool launchers = unit.getNumLaunchers() != 0;
    const int64_t entered = launchers ? ship.data.torpedoes : ship.data.fighters;
    const int64_t left = launchers ? ship.status.torps : ship.status.ftrs_in;
    unit.setAmmo(clampToInt32(unit.getAmmo() - (entered - left)));

    const int32_t fate = ship.data.fate;
    if (fate == -1) {
        unit.setOwner(0);
        unit.setAggressiveness(GSimShip::agg_Passive);
    } else if (fate != 0 && fate != unit.getOwner()) {
        unit.setOwner(fate);
        unit.setCrew(10);
        unit.setAggressiveness(GSimShip::agg_Passive);
    }
}

void writeBackPlanet(GSimPlanet& unit, const ZorqShip& planet)
{
    unit.setDamage(toNearestInt(planet.status.damage));
    unit.setShield(toNearestInt(planet.status.shield));
    if (unit.hasBase() && unit.getDamage() > 99) {
        unit.setBeamTech(0);
    }
    if (unit.hasBase()) {
        const int64_t fighters =
            int64_t(unit.getBaseFighters()) + planet.status.ftrs_in - planet.data.fighters;
        unit.setBaseFighters(clampToInt32(std::max<int64_t>(0, fighters)));

        const int32_t tech = (100 - unit.getDamage()) / 10;
        unit.setBeamTech(std::max(1, std::min(unit.getBeamTech(), tech)));
        unit.setTorpedoTech(std::max(1, std::min(unit.getTorpedoTech(), tech)));

        const int64_t used = int64_t(planet.data.torpedoes) - planet.status.torps;
        const int32_t type = planet.data.torp_type;
        if (used > 0 && type >= 1 && type <= NUM_TORPS) {
            spendBaseTorpedoes(unit, used * getTorpLauncher(type).getTorpedo().getCost().money);
        }
    }

    const int32_t fate = planet.data.fate;
    if (fate != 0 && fate != unit.getOwner()) {
        unit.setOwner(fate == -1 ? 0 : fate);
        unit.setDefense(0);
        unit.setBeamTech(0);
        unit.setFriendlyCode("???");
        unit.setShield(0);
    }
}

// Watches a battle for the run's statistics: the fewest fighters each ship had aboard (they
// leave the bays only by launching) and the torpedoes of each ship that hit a unit.
class ZorqRunCounter : public ZorqNullVisualizer {
   public:
    explicit ZorqRunCounter(ZorqBattle& b)
        : ZorqNullVisualizer(b), m_minFighters(b.ships.size()), m_torpedoHits(b.ships.size(), 0)
    {
        for (std::size_t i = 0; i < b.ships.size(); ++i) {
            m_minFighters[i] = b.ships[i]->data.fighters;
        }
    }

    void objectLaunched(ZorqObject& obj, int ship) override
    {
        if (obj.kind == ZorqObject::kind_Fighter && isShip(ship)) {
            m_minFighters[std::size_t(ship)] = std::min(m_minFighters[std::size_t(ship)],
                                                        the_battle.ships[std::size_t(ship)]->status.ftrs_in);
        }
    }

    // A torpedo that explodes with a target hits it; one that found its target gone explodes
    // without one.
    void objectRemoved(ZorqObject& obj, bool explodes) override
    {
        if (explodes && obj.kind == ZorqObject::kind_Torpedo && obj.enemy != nullptr &&
            obj.owner != nullptr && isShip(obj.owner->status.index)) {
            ++m_torpedoHits[std::size_t(obj.owner->status.index)];
        }
    }

    // Once the battle has ended.
    int32_t getMinFighters(std::size_t ship) const
    {
        return std::min(m_minFighters[ship], the_battle.ships[ship]->status.ftrs_in);
    }
    int32_t getTorpedoHits(std::size_t ship) const { return m_torpedoHits[ship]; }

   private:
    bool isShip(int ship) const { return ship >= 0 && std::size_t(ship) < m_minFighters.size(); }

    std::vector<int32_t> m_minFighters;
    std::vector<int32_t> m_torpedoHits;
};

// The run counters of every unit: a unit of the battle fought once, with the battle's torpedo
// hits and fewest fighters aboard. A unit that took no part keeps its counters, except that the
// planet's fewest fighters ("none seen yet" at the start of a run) become what it has aboard.
void countRun(const std::vector<ZorqUnitRecord>& records, const ZorqRunCounter* counter)
{
    for (const ZorqUnitRecord& rec : records) {
        GSimObject& unit = *rec.unit;
        if (counter != nullptr && rec.ship_index >= 0) {
            const std::size_t i = std::size_t(rec.ship_index);
            unit.setNumFights(unit.getNumFights() + 1);
            unit.setTorpedoHits(clampToInt32(int64_t(unit.getTorpedoHits()) + counter->getTorpedoHits(i)));
            unit.setMinFighters(std::min(unit.getMinFighters(), counter->getMinFighters(i)));
        } else if (unit.asPlanet() != nullptr &&
                   unit.getMinFighters() == std::numeric_limits<int32_t>::max()) {
            unit.setMinFighters(rec.entry.fighters);
        }
    }
}

}  // namespace

void runZorqSimulation(GSimState& state, const GSimOptions& options, GSimBattleResult& result)
{
    Ptr<GZorqVcrDatabase> db(new GZorqVcrDatabase());
    result.battles = db;

    std::vector<ZorqUnitRecord> records;
    std::unique_ptr<ZorqBattle> battle = buildZorqBattle(state, options, records);
    if (!battle) {
        countRun(records, nullptr);
        return;
    }
    {
        ZorqRunCounter counter(*battle);
        battle->init();
        playZorqToEnd(*battle);
        countRun(records, &counter);
    }

    // Fates in the records' order: capturers are drawn from the battle's generator.
    for (const ZorqUnitRecord& rec : records) {
        if (rec.ship_index < 0) {
            continue;
        }
        ZorqShip& ship = *battle->ships[std::size_t(rec.ship_index)];
        ship.data.fate = zorqUnitFate(*battle, ship);
    }
    for (const ZorqUnitRecord& rec : records) {
        if (rec.ship_index < 0) {
            continue;
        }
        const ZorqShip& ship = *battle->ships[std::size_t(rec.ship_index)];
        if (GSimShip* unit = rec.unit->asShip()) {
            writeBackShip(*unit, ship);
        } else if (GSimPlanet* unit = rec.unit->asPlanet()) {
            writeBackPlanet(*unit, ship);
        }
    }

    db->addBattle(*battle);
}

void installZorqSimulation()
{
    setSimZorqRun(&runZorqSimulation);
}

bool playZorqToEnd(ZorqBattle& battle, int32_t limit)
{
    while (!battle.playCycle()) {
        if (battle.time >= limit) {
            endUndecided(battle);
            return false;
        }
    }
    return true;
}

void endUndecided(ZorqBattle& battle)
{
    for (ZorqPlayer& p : battle.players) {
        for (ZorqObject* obj = p.objects; obj != nullptr; obj = obj->next) {
            if (obj->kind == ZorqObject::kind_Fighter && obj->owner != nullptr) {
                --obj->owner->status.ftrs_out;
                if (obj->owner->status.alive) {
                    ++obj->owner->status.ftrs_in;
                }
            }
            obj->kind = ZorqObject::kind_Dead;
        }
        p.removeDeadObjects();
    }
    for (auto& f : battle.fleets) {
        f->status.enemy = nullptr;
    }
    battle.is_terminated = true;
}

ZorqShip* chooseCapturer(ZorqBattle& battle, const ZorqShip& victim)
{
    // A ship that died without ever being hit (no crew, or too much damage from the start) was
    // not taken by anybody.
    const ZorqShip* last = victim.status.last_hit_by;
    if (last == nullptr) {
        return nullptr;
    }
    if (last->status.alive) {
        return victim.status.last_hit_by;
    }
    if (ZorqShip* s =
            pickLiveShip(battle, [&](const ZorqShip& s) { return s.data.player == last->data.player; })) {
        return s;
    }
    if (ZorqShip* s =
            pickLiveShip(battle, [&](const ZorqShip& s) { return s.data.player == victim.data.player; })) {
        return s;
    }
    return pickLiveShip(battle, [](const ZorqShip&) { return true; });
}

int16_t zorqUnitFate(ZorqBattle& battle, const ZorqShip& unit)
{
    if (unit.status.alive) {
        return 0;
    }
    const ZorqShip* c = chooseCapturer(battle, unit);
    if (unit.isPlanet()) {
        return (c != nullptr) ? c->data.player : int16_t(-1);
    }
    const int32_t limit =
        (c != nullptr && getSimOwnerRace(unit.data.player) == 2 && getSimOwnerRace(c->data.player) == 2) ? 150
                                                                                                         : 99;
    if (c != nullptr && unit.status.crew < 0.5 && toNearestInt(unit.status.damage) <= limit) {
        return c->data.player;
    }
    return -1;
}

void spendBaseTorpedoes(GSimPlanet& planet, int64_t money)
{
    int64_t cost[NUM_TORPS];
    for (int t = 1; t <= NUM_TORPS; ++t) {
        cost[t - 1] = getTorpLauncher(t).getTorpedo().getCost().money;
    }
    while (money > 0) {
        const int64_t start = money;
        bool taken[NUM_TORPS] = {};
        bool removed = false;
        bool nonNegative = true;
        int64_t passCost = 0;
        int64_t minLeft = std::numeric_limits<int64_t>::max();
        for (int t = 1; t <= NUM_TORPS; ++t) {
            const int32_t stock = planet.getNumBaseTorpedoes(t);
            if (stock > 0 && cost[t - 1] <= money) {
                planet.setNumBaseTorpedoes(t, stock - 1);
                money -= cost[t - 1];
                passCost += cost[t - 1];
                nonNegative = nonNegative && cost[t - 1] >= 0;
                minLeft = std::min<int64_t>(minLeft, stock - 1);
                taken[t - 1] = true;
                removed = true;
            }
        }
        if (!removed) {
            break;
        }
        // While the money covers a whole pass and every type taken is still in stock, the next
        // pass takes the same torpedoes again; such passes are done at once, so that a large store
        // of cheap torpedoes does not take billions of passes.
        if (nonNegative) {
            int64_t repeat = minLeft;
            if (passCost > 0) {
                repeat = std::min(repeat, start / passCost - 1);
            }
            if (repeat > 0) {
                for (int t = 1; t <= NUM_TORPS; ++t) {
                    if (taken[t - 1]) {
                        planet.setNumBaseTorpedoes(t, int32_t(planet.getNumBaseTorpedoes(t) - repeat));
                    }
                }
                money -= repeat * passCost;
            }
        }
    }
}
