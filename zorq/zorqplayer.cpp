// One player's state in a Zorq battle.
#include "zorq/zorqplayer.h"

#include "ormund/assert.h"

// Keeps a player's counters and the singly linked list of objects it owns. addObject takes
// ownership; clearing, sweeping out the dead and destruction delete. Both ways of copying end in
// copyObjectsFrom, which needs an empty list because it overwrites the head.
ZorqPlayer::ZorqPlayer(const ZorqPlayer& other)
    : number(other.number),
      num_live_ships(other.num_live_ships),
      strength(other.strength),
      objects(nullptr),
      has_fighters(other.has_fighters)
{
    copyObjectsFrom(other);
}

ZorqPlayer::~ZorqPlayer()
{
    clearObjects();
}

void ZorqPlayer::copyFrom(const ZorqPlayer& other)
{
    ORMUND_ASSERT(number == other.number, "zorq/zorqplayer");
    // Without this, clearing the list below would delete the very objects to be copied.
    if (&other == this) {
        return;
    }
    num_live_ships = other.num_live_ships;
    strength = other.strength;
    has_fighters = other.has_fighters;
    clearObjects();
    copyObjectsFrom(other);
}

void ZorqPlayer::clearObjects()
{
    while (ZorqObject* p = objects) {
        objects = p->next;
        delete p;
    }
}

void ZorqPlayer::removeDeadObjects()
{
    // Points at the head or at a next field, so the first object is unlinked like any other.
    ZorqObject** link = &objects;
    while (ZorqObject* p = *link) {
        if (p->kind == ZorqObject::kind_Dead) {
            *link = p->next;
            delete p;
        } else {
            link = &p->next;
        }
    }
}

void ZorqPlayer::addObject(ZorqObject* obj)
{
    obj->next = objects;
    objects = obj;
}

void ZorqPlayer::copyObjectsFrom(const ZorqPlayer& other)
{
    ZorqObject** tail = &objects;
    for (const ZorqObject* p = other.objects; p; p = p->next) {
        ZorqObject* copy = new ZorqObject(*p);
        copy->next = nullptr;
        *tail = copy;
        tail = &copy->next;
    }
}
