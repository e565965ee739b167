// A hull of the ship list with its hull function assignments.
#include "game/hull.h"

// Describes the hull record to the file reader, answers component queries from the stored copy and
// manages the hull function assignments kept beside it. The rows add up to 30 + 15*2 = 60 bytes,
// the value of RECORD_SIZE. setHullAssignment updates a matching entry or appends one,
// getHullAssignment looks one up, and hasHullFunction tests a single player's bit in that result.
const RecordField GHull::layout[] = {
    {rf_GameText, 30, offsetof(Record, name), 0, nullptr},
    {rf_Int16, 1, offsetof(Record, pictureNumber), 0, nullptr},
    {rf_Int16, 1, offsetof(Record, unused), 0, nullptr},
    {rf_Int16, 1, offsetof(Record, tritanium), 0, nullptr},
    {rf_Int16, 1, offsetof(Record, duranium), 0, nullptr},
    {rf_Int16, 1, offsetof(Record, molybdenum), 0, nullptr},
    {rf_Int16, 1, offsetof(Record, fuel), 0, nullptr},
    {rf_Int16, 1, offsetof(Record, crew), 0, nullptr},
    {rf_Int16, 1, offsetof(Record, engines), 0, nullptr},
    {rf_Int16, 1, offsetof(Record, mass), 0, nullptr},
    {rf_Int16, 1, offsetof(Record, techLevel), 0, nullptr},
    {rf_Int16, 1, offsetof(Record, cargo), 0, nullptr},
    {rf_Int16, 1, offsetof(Record, bays), 0, nullptr},
    {rf_Int16, 1, offsetof(Record, launchers), 0, nullptr},
    {rf_Int16, 1, offsetof(Record, beams), 0, nullptr},
    {rf_Int16, 1, offsetof(Record, money), 0, nullptr},
    {rf_End, 0, 0, 0, nullptr},
};

namespace {

// Room for the usual number of assignments of one hull before the list has to grow.
const size_t INITIAL_ASSIGNMENTS = 64;

}  // namespace

GHull::GHull(int32_t number, const Record& record) : GComponent(number), m_record(record)
{
    m_assignments.reserve(INITIAL_ASSIGNMENTS);
}

GHull::~GHull() = default;

int GHull::getMass() const
{
    return m_record.mass;
}

int GHull::getTechLevel() const
{
    return m_record.techLevel;
}

GCost GHull::getCost() const
{
    // The record keeps money last, apart from the minerals and in another order than GCost, so the
    // fields are copied one by one.
    GCost cost;
    cost.money = m_record.money;
    cost.tritanium = m_record.tritanium;
    cost.duranium = m_record.duranium;
    cost.molybdenum = m_record.molybdenum;
    return cost;
}

simple_string GHull::getName() const
{
    return fromGameString(m_record.name, sizeof m_record.name);
}

void GHull::setHullAssignment(int function, int mask, bool kind)
{
    // Bit 0 of the caller's mask is dropped in favour of the kind: mask 7 with kind false is
    // stored as 6, players 1 and 2.
    const int16_t newMask = static_cast<int16_t>((mask & ~1) | (kind ? 1 : 0));
    for (Assignment& a : m_assignments) {
        // The kind is part of the key, so one function can have an entry for the hull and another
        // for ships without either replacing the other.
        if (a.function == function && (a.mask & 1) == (kind ? 1 : 0)) {
            a.mask = newMask;
            return;
        }
    }
    m_assignments.push_back(Assignment{static_cast<int16_t>(function), newMask});
}

int GHull::getHullAssignment(int function, bool kind) const
{
    for (const Assignment& a : m_assignments) {
        if (a.function == function && (a.mask & 1) == (kind ? 1 : 0)) {
            // Going through uint16_t keeps a mask with bit 15 set from turning into a negative
            // int.
            return static_cast<uint16_t>(a.mask) & 0xFFFE;
        }
    }
    return 0;
}

bool GHull::hasHullFunction(int function, int player, bool kind) const
{
    // Player 0 would address the kind bit, and numbers above 11 lie outside the player bits.
    if (player < 1 || player > 11) {
        return false;
    }
    // Player n is bit n: a mask of 8 shifted right by 3 leaves 1, so player 3 has the function.
    return (getHullAssignment(function, kind) >> player) & 1;
}

void GHull::clearAssignments()
{
    m_assignments.clear();
}
