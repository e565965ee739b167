// One unit of a simulator setup: the fields every ship and the planet share.
#include "game/simobject.h"

#include "game/gameconfig.h"
#include "io/record.h"

// Keeps the values common to ships and planets and starts them at usable defaults. Setters store
// what they are given and mark the unit changed even if the value is the same, so code that
// bypasses them must mark it itself. Names and friendly codes are converted on each access to and
// from fixed, unterminated arrays. The casts answer null here, and a derived kind overrides the
// one that fits it.
GSimObject::GSimObject()
    : m_id(1),
      m_damage(0),
      m_shield(100),
      m_owner(12),
      m_experienceLevel(0),
      m_flags(0),
      m_storedValue1(0),
      m_storedValue2(0),
      m_changed(false),
      m_minFighters(0),
      m_torpedoHits(0),
      m_numFights(0)
{
    storeGameString(m_name, NAME_LENGTH, "?");
    storeGameString(m_friendlyCode, FCODE_LENGTH, "???");
}

GSimObject::~GSimObject() = default;

GSimShip* GSimObject::asShip()
{
    return nullptr;
}

const GSimShip* GSimObject::asShip() const
{
    return nullptr;
}

GSimPlanet* GSimObject::asPlanet()
{
    return nullptr;
}

const GSimPlanet* GSimObject::asPlanet() const
{
    return nullptr;
}

void GSimObject::setId(int32_t id)
{
    m_id = id;
    markChanged();
}

simple_string GSimObject::getName() const
{
    return fromGameString(m_name, NAME_LENGTH);
}

void GSimObject::setName(const simple_string& name)
{
    storeGameString(m_name, NAME_LENGTH, name);
    markChanged();
}

simple_string GSimObject::getFriendlyCode() const
{
    return fromGameString(m_friendlyCode, FCODE_LENGTH);
}

void GSimObject::setFriendlyCode(const simple_string& code)
{
    storeGameString(m_friendlyCode, FCODE_LENGTH, code);
    markChanged();
}

void GSimObject::setDamage(int32_t damage)
{
    m_damage = damage;
    markChanged();
}

void GSimObject::setShield(int32_t shield)
{
    m_shield = shield;
    markChanged();
}

void GSimObject::setOwner(int32_t owner)
{
    m_owner = owner;
    markChanged();
}

void GSimObject::setExperienceLevel(int32_t level)
{
    m_experienceLevel = level;
    markChanged();
}

void GSimObject::setFlags(int32_t flags)
{
    m_flags = flags;
    markChanged();
}

void GSimObject::setStoredValue1(int32_t value)
{
    m_storedValue1 = value;
    markChanged();
}

void GSimObject::setStoredValue2(int32_t value)
{
    m_storedValue2 = value;
    markChanged();
}

void GSimObject::setMinFighters(int32_t n)
{
    m_minFighters = n;
    markChanged();
}

void GSimObject::setTorpedoHits(int32_t n)
{
    m_torpedoHits = n;
    markChanged();
}

void GSimObject::setNumFights(int32_t n)
{
    m_numFights = n;
    markChanged();
}

int32_t GSimObject::getMaxDamage() const
{
    // Owners outside the players of the configuration count as their own race number.
    const int32_t race = (m_owner >= 1 && m_owner <= 11) ? config.PlayerRace[m_owner - 1] : m_owner;
    // An owner from 1 to 11 is looked up, so a player 3 whose configured race is 2 gets 150, while
    // owner 12 is taken as race 12 and gets 99.
    return race == 2 ? 150 : 99;
}

int32_t GSimObject::getMaxShield() const
{
    // With a limit of 99, damage 0 allows shield 100 and damage 40 allows 60. With 150, damage 40
    // still allows 100, and only damage above 51 lowers it.
    const int32_t limit = getMaxDamage() - m_damage + 1;
    return limit < 100 ? limit : 100;
}
