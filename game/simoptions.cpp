// The simulator options: relations, bonuses, side placement, run mode and combat algorithm.
#include "game/simoptions.h"

GSimOptions::GSimOptions()
    : m_alliances(),
      m_enemies(),
      m_engineShieldBonus(0),
      m_fedCrewBonus(true),
      m_randomLeftRight(false),
      m_honorAlliances(true),
      m_onlyOneBattle(false),
      m_seedControl(false),
      m_balancingMode(bal_None),
      m_algorithm(alg_Dravo4),
      m_reserved(0)
{
}
