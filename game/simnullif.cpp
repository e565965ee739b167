// The game interface of the simulator when no game is attached.
#include "game/simnullif.h"

#include "io/translate.h"
#include "ormund/format.h"

// Stands in for a loaded game so that the simulator can ask its questions without testing for a
// missing one. It holds no state: planet names are built from the id, and every other answer is a
// refusal.
GSimulatorNullInterface::GSimulatorNullInterface() = default;

GSimulatorNullInterface::~GSimulatorNullInterface() = default;

simple_string GSimulatorNullInterface::getPlanetName(int32_t id)
{
    return formatText(translate("Planet #%d"), id);
}

bool GSimulatorNullInterface::isGameLoaded()
{
    return false;
}

bool GSimulatorNullInterface::updateShipFromGame(GSimShip&)
{
    return false;
}

bool GSimulatorNullInterface::writeShipToGame(const GSimShip&)
{
    return false;
}

int GSimulatorNullInterface::getShipStatus(const GSimShip&)
{
    return 0;
}

bool GSimulatorNullInterface::jumpToShip(const GSimShip&)
{
    return false;
}
