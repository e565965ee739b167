// The visualizer of the Zorq play screen: events to sprites, animation steps and seeking.
#include "zorq/view/zorqfancyvisualizer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "ormund/assert.h"
#include "zorq/view/zorqbeamsprite.h"
#include "zorq/view/zorqboxsprite.h"
#include "zorq/view/zorqexplsprite.h"
#include "zorq/view/zorqsimpleobjectsprite.h"
#include "zorq/zorqbattle.h"
#include "zorq/zorqmath.h"
#include "zorq/zorqsim.h"

namespace {

// Turns the battle's events into sprites of a depth-sorted manager and moves the battle on for the
// display. Stepping and seeking share one path: playCycle runs a battle tick whose events add
// sprites, the manager ticks them, and saveStatusToken stores a snapshot when one is due. Each
// object in flight carries a sprite id that leads to its sprite through m_objectSprites. When the
// battle state is replaced, reset therefore empties that table, kills the sprites that depend on
// the state and has the derived view build new ones.
const char MODULE[] = "zorq/view/zorqfancyvisualizer";

// Explosion sizes of the events.
const int EXPL_SIZE = 4;
const int EXPL_SHIP_DESTROYED = 5;
const int EXPL_OBJECT_DESTROYED = 2;

ZorqPosition objectPosition(const ZorqObject& obj)
{
    return ZorqPosition{obj.x, obj.y, obj.z};
}

}  // namespace

ZorqFancyVisualizer::ZorqFancyVisualizer(ZorqBattle& battle, const GfxRect& area)
    : ZorqVisualizer(battle),
      m_area(area),
      m_sprites(new GfxSpriteManager3D(area)),
      m_liveBeams(0),
      m_liveExplosions(0),
      m_objectSprites(),
      m_animating(false),
      m_shipInfos(battle.ships.size()),
      status_tokens(),
      status_time_div(INITIAL_STATUS_TIME_DIV),
      m_cyclesPlayed(0)
{
}

ZorqFancyVisualizer::~ZorqFancyVisualizer()
{
    status_tokens.clear();
    m_shipInfos.clear();
    // The table holds plain pointers, so it is emptied before the manager lets go of the sprites.
    m_objectSprites.clear();
    // The beam and explosion sprites count themselves out of this visualizer as they go, so
    // they must go while it still exists.
    m_sprites.reset();
}

// Events

void ZorqFancyVisualizer::objectRemoved(ZorqObject& obj, bool /*explodes*/)
{
    // A null sprite with launching off kills the object's sprite, frees its id and leaves
    // sprite_id at -1.
    bindObjectSprite(obj, Ptr<GfxSprite3D>(), false);
}

void ZorqFancyVisualizer::shipDestroyed(int ship)
{
    explodeAtShip(ship, EXPL_SHIP_DESTROYED);
}

void ZorqFancyVisualizer::fighterIntercept(ZorqObject& winner, ZorqObject& loser)
{
    addBeam(objectPosition(winner), objectPosition(loser));
    explodeAtObject(loser, EXPL_OBJECT_DESTROYED);
}

void ZorqFancyVisualizer::fighterStrike(ZorqObject& fighter, int ship)
{
    addBeam(objectPosition(fighter), getShipPosition(the_battle, ship));
}

void ZorqFancyVisualizer::beamAtObject(int ship, ZorqObject& fighter, bool hit)
{
    addBeam(getShipPosition(the_battle, ship), objectPosition(fighter));
    if (hit) {
        explodeAtObject(fighter, EXPL_OBJECT_DESTROYED);
    }
}

void ZorqFancyVisualizer::beamAtShip(int ship, int target, bool /*hit*/)
{
    addBeam(getShipPosition(the_battle, ship), getShipPosition(the_battle, target));
}

void ZorqFancyVisualizer::shipHit(int ship, int32_t /*expl*/, int32_t /*kill*/, int32_t /*flag*/)
{
    if (ship < 0 || std::size_t(ship) >= the_battle.ships.size()) {
        return;
    }
    // While the shield holds, a hit adds no explosion. Otherwise the count is random from 1 to 4,
    // below the 5 used for a destroyed ship.
    if (the_battle.ships[ship]->status.shield <= 0) {
        explodeAtShip(ship, 1 + std::rand() % 4);
    }
}

// Sprites of the events

void ZorqFancyVisualizer::explodeAt(const ZorqPosition& p, int count)
{
    m_sprites->add(Ptr<GfxSprite3D>(new ZorqExplSprite(p.x, p.y, p.z, *this, count, EXPL_SIZE)));
}

void ZorqFancyVisualizer::explodeAtShip(int ship, int count)
{
    if (ship >= 0 && std::size_t(ship) < the_battle.ships.size()) {
        explodeAt(getShipPosition(the_battle, ship), count);
    }
}

void ZorqFancyVisualizer::explodeAtObject(const ZorqObject& obj, int count)
{
    explodeAt(objectPosition(obj), count);
}

void ZorqFancyVisualizer::addBeam(const ZorqPosition& from, const ZorqPosition& to)
{
    m_sprites->add(Ptr<GfxSprite3D>(new ZorqBeamSprite(from.x, from.y, from.z, to.x, to.y, to.z, *this)));
}

ZorqPosition ZorqFancyVisualizer::getShipPosition(const ZorqBattle& battle, int ship)
{
    if (ship < 0 || std::size_t(ship) >= battle.ships.size()) {
        return ZorqPosition();
    }
    const ZorqShip& s = *battle.ships[ship];
    if (s.fleet == nullptr) {
        return ZorqPosition();
    }
    const ZorqFleet::Status& f = s.fleet->status;
    // Ships of one fleet share its x and y and differ only in their height offset.
    return ZorqPosition{f.x, f.y, wrapAdd(f.z, s.status.z_offset)};
}

Ptr<ZorqSimpleObjectSprite> ZorqFancyVisualizer::createObjectSprite(ZorqObject& obj)
{
    const bool torpedo = obj.kind == ZorqObject::kind_Torpedo;
    const ZorqScreenPoint p = project(obj.x, obj.y, obj.z);
    // The rectangle reaches this far either side of the projected point, plus one: its edges lie 7
    // apart for a torpedo and 5 for a fighter. The sums are made in 64 bits, so a point near the
    // 32-bit limit cannot overflow them.
    const int a = torpedo ? 3 : 2;
    const GfxRect rect =
        clampedRect(int64_t(p.x) - a, int64_t(p.y) - a, int64_t(p.x) + a + 1, int64_t(p.y) + a + 1);
    return Ptr<ZorqSimpleObjectSprite>(
        new ZorqSimpleObjectSprite(*this, obj, rect, p.z, torpedo ? id_Torpedo : id_Fighter));
}

void ZorqFancyVisualizer::bindObjectSprite(ZorqObject& obj, Ptr<GfxSprite3D> sprite, bool launching)
{
    // For a launch the old sprite_id is not looked up, as it need not refer to a sprite of this
    // object.
    if (!launching && m_objectSprites.isUsed(obj.sprite_id)) {
        GfxSprite3D* old = m_objectSprites.get(obj.sprite_id);
        if (old != nullptr) {
            old->kill();
        }
        m_objectSprites.remove(obj.sprite_id);
    }
    if (sprite.ptr() != nullptr) {
        // The table only records the pointer under a new id; the manager is given the counted
        // reference.
        obj.sprite_id = m_objectSprites.add(sprite.ptr());
        m_sprites->add(sprite);
    } else {
        obj.sprite_id = -1;
    }
}

GfxSprite3D* ZorqFancyVisualizer::getObjectSprite(const ZorqObject& obj) const
{
    return m_objectSprites.get(obj.sprite_id);
}

void ZorqFancyVisualizer::rebuildObjectSprites()
{
    for (ZorqPlayer& p : the_battle.players) {
        for (ZorqObject* obj = p.objects; obj != nullptr; obj = obj->next) {
            // Dead objects can still be linked in the list and get no sprite.
            if (obj->kind != ZorqObject::kind_Dead) {
                // Bound as a launch because the ids stored in the objects date from before the
                // table was emptied. Such an id may already have been given to another object in
                // this loop, and looking it up would kill that object's new sprite.
                bindObjectSprite(*obj, createObjectSprite(*obj), true);
            }
        }
    }
}

void ZorqFancyVisualizer::setShipMarked(int ship, bool on)
{
    if (ship < 0 || std::size_t(ship) >= m_shipInfos.size()) {
        return;
    }
    if (on) {
        // Marking a ship that is already marked keeps its present box.
        if (m_shipInfos[ship].box.ptr() == nullptr) {
            Ptr<ZorqBoxSprite> box(new ZorqBoxSprite(*this, ship));
            m_shipInfos[ship].box = box;
            m_sprites->add(box);
        }
    } else if (m_shipInfos[ship].box.ptr() != nullptr) {
        // The local reference keeps the box in existence while its slot is emptied, so that the
        // ship already counts as unmarked when kill runs.
        Ptr<ZorqBoxSprite> box = m_shipInfos[ship].box;
        m_shipInfos[ship].box = Ptr<ZorqBoxSprite>();
        box->kill();
    }
}

bool ZorqFancyVisualizer::isShipMarked(int ship) const
{
    return ship >= 0 && std::size_t(ship) < m_shipInfos.size() && m_shipInfos[ship].box.ptr() != nullptr;
}

// Playing

void ZorqFancyVisualizer::playCycle()
{
    the_battle.playCycle();
    ++m_cyclesPlayed;
    // A battle that never ends by itself stops where the simulator stopped it, so that playing
    // or seeking to the end returns. Its objects leave play without events: their sprites go.
    if (!the_battle.is_terminated && the_battle.time >= ZORQ_SIM_TICK_LIMIT) {
        // The id table and the sprites must go together, or the table would keep pointers to
        // killed sprites.
        endUndecided(the_battle);
        m_objectSprites.clear();
        m_sprites->killId(id_Torpedo);
        m_sprites->killId(id_Fighter);
    }
}

void ZorqFancyVisualizer::animate(GfxCanvas& canvas)
{
    // Explosion sprites step their animation only while this is set. It is cleared again below, so
    // that a tick after a zoom or pan merely moves them.
    m_animating = true;
    if (m_liveBeams > 0) {
        m_sprites->tick();
        m_sprites->draw(canvas);
    } else if (!the_battle.is_terminated) {
        preTick();
        playCycle();
        m_sprites->tick();
        m_sprites->draw(canvas);
    } else if (m_liveExplosions > 0) {
        m_sprites->tick();
        m_sprites->draw(canvas);
    }
    m_animating = false;
    // Also reached when no battle tick was played, for instance while beams fade; the slot is then
    // already filled and nothing is copied.
    saveStatusToken();
}

void ZorqFancyVisualizer::saveStatusToken()
{
    for (;;) {
        const int32_t t = the_battle.time;
        // Time 0 is what a restart gives.
        if (t <= 0 || t % status_time_div != 0) {
            return;
        }
        const int32_t slot = t / status_time_div;
        // With a spacing of 20, time 1000 gives slot 50, one past the last. The even entries 0 to
        // 48 become entries 0 to 24, the spacing becomes 40, and the next pass stores the battle
        // in slot 25.
        if (slot >= MAX_STATUS_TOKENS) {
            std::vector<std::unique_ptr<ZorqStatusToken>> kept;
            // Entry 2k at the old spacing has the same time as entry k at the doubled one, so the
            // survivors need no other change.
            for (std::size_t i = 0; i < status_tokens.size(); i += 2) {
                kept.push_back(std::move(status_tokens[i]));
            }
            status_tokens = std::move(kept);
            status_time_div *= 2;
            continue;
        }
        // Slots passed over on the way, slot 0 among them, are filled with null.
        if (status_tokens.size() <= std::size_t(slot)) {
            status_tokens.resize(std::size_t(slot) + 1);
        }
        // Replaying a stretch that already has its snapshot takes no second one.
        if (status_tokens[slot] == nullptr) {
            status_tokens[slot] = std::make_unique<ZorqStatusToken>(the_battle);
        }
        return;
    }
}

void ZorqFancyVisualizer::seek(int32_t new_time)
{
    if (new_time < 0) {
        new_time = 0;
    }
    const int32_t now = the_battle.time;
    if (new_time == now) {
        return;
    }
    // A single step forward plays directly and does not wait for beams as animate does, so those
    // of the previous tick are removed first. The test against INT32_MAX keeps now + 1 from
    // overflowing.
    if (now < INT32_MAX && new_time == now + 1) {
        m_sprites->killId(id_Beam);
        m_animating = true;
        if (!the_battle.is_terminated) {
            playCycle();
            m_sprites->tick();
            saveStatusToken();
        }
        m_animating = false;
        return;
    }

    enum { Continue, Restart, Restore } mode;
    int32_t base;
    // The base is the time from which replay would start without a snapshot: the present when
    // going forward, 0 when going back.
    if (now < new_time) {
        base = now;
        mode = Continue;
    } else {
        base = 0;
        mode = Restart;
    }
    int32_t slot = new_time / status_time_div;
    // Slot 0 is never filled, so fewer than two entries means there is no snapshot to use.
    if (slot != 0 && status_tokens.size() >= 2) {
        slot = std::min(slot, int32_t(status_tokens.size()) - 1);
        ORMUND_ASSERT(status_tokens[slot] != 0, MODULE);
        ORMUND_ASSERT(slot * status_time_div <= new_time, MODULE);
        // A snapshot is used only when it is later than the base. With a spacing of 20, going from
        // 130 to 75 finds slot 3 and replays from 60, while going from 130 to 135 finds slot 6,
        // time 120, and simply plays on from 130.
        if (slot * status_time_div > base) {
            mode = Restore;
        }
    }
    switch (mode) {
        case Restart:
            // The battle is restarted here and not through reset(true), which would also ask the
            // view to rescale and so lose the user's zoom and pan.
            the_battle.init();
            reset(false);
            m_sprites->tick();
            break;
        case Restore:
            // The restored objects carry sprite ids from the time of the snapshot, so the sprites
            // have to be rebuilt before any further tick.
            status_tokens[slot]->restore(the_battle);
            reset(false);
            break;
        case Continue:
            break;
    }

    m_animating = true;
    // A target beyond the end of the battle stops at the end, which playCycle forces at the tick
    // limit.
    while (the_battle.time < new_time && !the_battle.is_terminated) {
        playCycle();
        m_sprites->tick();
        saveStatusToken();
    }
    m_animating = false;
}

void ZorqFancyVisualizer::reset(bool reinit)
{
    if (reinit) {
        the_battle.init();
    }
    // Emptied before rebuild, which hands out new ids for the objects still in flight.
    m_objectSprites.clear();
    m_sprites->killId(id_Torpedo);
    m_sprites->killId(id_Fighter);
    m_sprites->killId(id_Beam);
    m_sprites->killId(id_Explosion);
    m_sprites->killId(id_Ship);
    rebuild(reinit);
}

void ZorqFancyVisualizer::swapStatusTokens(ZorqFancyVisualizer& other)
{
    // The list and its spacing belong together: entry 3 means time 60 at a spacing of 20 but 120
    // at 40, so exchanging only one would misdate the snapshots.
    std::swap(status_tokens, other.status_tokens);
    std::swap(status_time_div, other.status_time_div);
}
