// The simulator's questions to a loaded game.
#pragma once

#include <cstdint>

#include "ormund/object.h"
#include "ormund/sstring.h"

class GSimShip;

class GSimulatorGameInterface : public Object {
   public:
    ~GSimulatorGameInterface() override;

    // The name of the game's planet with that id.
    virtual simple_string getPlanetName(int32_t id) = 0;
    virtual bool isGameLoaded() = 0;
    // Fills the ship from the game's ship of the same id; false when that failed.
    virtual bool updateShipFromGame(GSimShip& ship) = 0;
    // Writes the ship back to the game; false when that failed.
    virtual bool writeShipToGame(const GSimShip& ship) = 0;
    // 0 the game does not know the ship, 1 it is the player's own and can be written back, other
    // values: known but read-only.
    virtual int getShipStatus(const GSimShip& ship) = 0;
    // Asks the game to show the ship; true when it will.
    virtual bool jumpToShip(const GSimShip& ship) = 0;
};
