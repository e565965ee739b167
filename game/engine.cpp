// An engine of the ship list.
#include "game/engine.h"

// Describes the engine record to the file reader and answers the component queries from the stored
// copy. The rows add up to 20 + 4*2 + 2 + 9*4 = 66 bytes, the value of RECORD_SIZE.
const RecordField GEngine::layout[] = {
    {rf_GameText, 20, offsetof(Record, name), 0, nullptr},
    {rf_Int16, 4, offsetof(Record, cost), 0, nullptr},
    {rf_Int16, 1, offsetof(Record, techLevel), 0, nullptr},
    {rf_Int32, 9, offsetof(Record, fuelFactors), 0, nullptr},
    {rf_End, 0, 0, 0, nullptr},
};

GEngine::GEngine(int32_t number, const Record& record) : GComponent(number), m_record(record) {}

GEngine::~GEngine() = default;

int GEngine::getMass() const
{
    return 0;
}

int GEngine::getTechLevel() const
{
    return m_record.techLevel;
}

GCost GEngine::getCost() const
{
    return m_record.cost;
}

simple_string GEngine::getName() const
{
    // The name is a fixed field of 20 characters, so its size goes along.
    return fromGameString(m_record.name, sizeof m_record.name);
}
