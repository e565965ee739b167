// A torpedo type of the ship list and its launcher.
#include "game/torpedo.h"

// Describes the 38 bytes of a torpedo record (20 for the name, 2 for the torpedo cost, 8 for the
// launcher cost, 8 for the last four values) and serves two weapons from it. A launcher hands its
// number and record on to the torpedo it holds, and each keeps its own copy. Both therefore report
// the same name, mass, tech level and powers, and differ in cost.
const RecordField GTorpLauncher::layout[] = {
    {rf_GameText, 20, offsetof(GTorpedoRecord, name), 0, nullptr},
    {rf_Int16, 1, offsetof(GTorpedoRecord, torpedoCost), 0, nullptr},
    {rf_Int16, 4, offsetof(GTorpedoRecord, launcherCost), 0, nullptr},
    {rf_Int16, 1, offsetof(GTorpedoRecord, mass), 0, nullptr},
    {rf_Int16, 1, offsetof(GTorpedoRecord, techLevel), 0, nullptr},
    {rf_Int16, 1, offsetof(GTorpedoRecord, killPower), 0, nullptr},
    {rf_Int16, 1, offsetof(GTorpedoRecord, damagePower), 0, nullptr},
    {rf_End, 0, 0, 0, nullptr},
};

GTorpedo::GTorpedo(int32_t number, const Record& record) : GWeapon(number), m_record(record) {}

GTorpedo::~GTorpedo() = default;

int GTorpedo::getMass() const
{
    return m_record.mass;
}

int GTorpedo::getTechLevel() const
{
    return m_record.techLevel;
}

GCost GTorpedo::getCost() const
{
    GCost cost;
    cost.money = m_record.torpedoCost;
    // The record has only a money price for the torpedo; the minerals are fixed here. A
    // torpedoCost of 10 gives 10 money and one of each mineral.
    cost.tritanium = 1;
    cost.duranium = 1;
    cost.molybdenum = 1;
    return cost;
}

simple_string GTorpedo::getName() const
{
    // The size goes along because the name is a fixed 20-character field.
    return fromGameString(m_record.name, sizeof m_record.name);
}

int GTorpedo::getKillPower() const
{
    return m_record.killPower;
}

int GTorpedo::getDamagePower() const
{
    return m_record.damagePower;
}

GTorpLauncher::GTorpLauncher(int32_t number, const Record& record)
    : GWeapon(number), m_record(record), m_torpedo(number, record)
{
}

GTorpLauncher::~GTorpLauncher() = default;

int GTorpLauncher::getMass() const
{
    return m_record.mass;
}

int GTorpLauncher::getTechLevel() const
{
    return m_record.techLevel;
}

GCost GTorpLauncher::getCost() const
{
    return m_record.launcherCost;
}

simple_string GTorpLauncher::getName() const
{
    return fromGameString(m_record.name, sizeof m_record.name);
}

int GTorpLauncher::getKillPower() const
{
    return m_record.killPower;
}

int GTorpLauncher::getDamagePower() const
{
    return m_record.damagePower;
}
