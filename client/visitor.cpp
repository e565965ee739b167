// Opens the battle list that fits a recording database.
#include "client/visitor.h"

#include "client/battlelists.h"

VelmorVisitor::VelmorVisitor(int battleNumber) : m_battleNumber(battleNumber), m_result(false) {}

VelmorVisitor::~VelmorVisitor() {}

void VelmorVisitor::visitClassic(GClassicVcrDatabase& db)
{
    m_result = showClassicBattleList(db, m_battleNumber);
}

void VelmorVisitor::visitZorq(GZorqVcrDatabase& db)
{
    m_result = showZorqBattleList(db, m_battleNumber);
}
