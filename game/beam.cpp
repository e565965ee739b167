// A beam weapon of the ship list.
#include "game/beam.h"

// Entries stand in file order and end with rf_End. The cost entry covers four consecutive int16_t
// from the start of GCost, so that type must keep them adjacent.
const RecordField GBeam::layout[] = {
    {rf_GameText, 20, offsetof(Record, name), 0, nullptr},
    {rf_Int16, 4, offsetof(Record, cost), 0, nullptr},
    {rf_Int16, 1, offsetof(Record, mass), 0, nullptr},
    {rf_Int16, 1, offsetof(Record, techLevel), 0, nullptr},
    {rf_Int16, 1, offsetof(Record, killPower), 0, nullptr},
    {rf_Int16, 1, offsetof(Record, damagePower), 0, nullptr},
    {rf_End, 0, 0, 0, nullptr},
};

// Copies the record, so the caller's may go away afterwards.
GBeam::GBeam(int32_t number, const Record& record) : GWeapon(number), m_record(record) {}

GBeam::~GBeam() = default;

int GBeam::getMass() const
{
    return m_record.mass;
}

int GBeam::getTechLevel() const
{
    return m_record.techLevel;
}

GCost GBeam::getCost() const
{
    return m_record.cost;
}

simple_string GBeam::getName() const
{
    // Passes the whole field size, 20, as the limit.
    return fromGameString(m_record.name, sizeof m_record.name);
}

int GBeam::getKillPower() const
{
    return m_record.killPower;
}

int GBeam::getDamagePower() const
{
    return m_record.damagePower;
}
