// The planet of a simulator setup, with its starbase.
#include "game/simplanet.h"

#include <cstdint>
#include <limits>

#include "ormund/assert.h"

namespace {

// Keeps the defenses, techs and stocks of a planet and its starbase, and can express the whole
// torpedo stock as a number of one type. Setters mark the unit changed through the base class.
// Torpedo types count from 1 while the array counts from 0, so each access by type is checked
// first and then shifted by one.
int32_t clampToInt32(int64_t v)
{
    if (v > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (v < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(v);
}

void checkTorpedoType(int tech)
{
    ORMUND_ASSERT(tech > 0 && tech <= NUM_TORPS, "game/simplanet");
}

}  // namespace

GSimPlanet::GSimPlanet()
    : m_defense(10), m_baseDefense(10), m_beamTech(0), m_torpedoTech(1), m_baseFighters(0), m_baseTorpedoes()
{
}

GSimPlanet::~GSimPlanet() = default;

GSimPlanet* GSimPlanet::asPlanet()
{
    return this;
}

const GSimPlanet* GSimPlanet::asPlanet() const
{
    return this;
}

void GSimPlanet::setDefense(int32_t defense)
{
    m_defense = defense;
    markChanged();
}

void GSimPlanet::setBaseDefense(int32_t defense)
{
    m_baseDefense = defense;
    markChanged();
}

void GSimPlanet::setBeamTech(int32_t tech)
{
    m_beamTech = tech;
    markChanged();
}

void GSimPlanet::setTorpedoTech(int32_t tech)
{
    m_torpedoTech = tech;
    markChanged();
}

void GSimPlanet::setBaseFighters(int32_t n)
{
    m_baseFighters = n;
    markChanged();
}

int32_t GSimPlanet::getNumBaseTorpedoes(int tech) const
{
    checkTorpedoType(tech);
    return m_baseTorpedoes[tech - 1];
}

void GSimPlanet::setNumBaseTorpedoes(int tech, int32_t n)
{
    checkTorpedoType(tech);
    m_baseTorpedoes[tech - 1] = n;
    markChanged();
}

// Values the stock in money and divides by the price of type t, dropping the remainder: 10
// torpedoes at 5 and 4 at 20 are worth 130, which makes 6 of the type costing 20.
int32_t GSimPlanet::getNumBaseTorpedoesAsType(int t) const
{
    checkTorpedoType(t);
    // Summed exactly: ten counts times ten costs can exceed 32 bits.
    int64_t money = 0;
    for (int i = 1; i <= NUM_TORPS; ++i) {
        money += int64_t(m_baseTorpedoes[i - 1]) * getTorpLauncher(i).getTorpedo().getCost().money;
    }
    const int32_t cost = getTorpLauncher(t).getTorpedo().getCost().money;
    // A free type cannot be divided by, so the money value itself is the result, limited to 32
    // bits.
    if (cost == 0) {
        return clampToInt32(money);
    }
    if (money >= 0 && cost > 0) {
        return clampToInt32(money / cost);
    }
    // Negative prices or counts: the unsigned 32-bit division of the game's own arithmetic.
    return static_cast<int32_t>(static_cast<uint32_t>(money) / static_cast<uint32_t>(cost));
}
