// The game interface of the simulator when no game is attached.
#pragma once

#include "game/simgameif.h"

class GSimulatorNullInterface : public GSimulatorGameInterface {
   public:
    GSimulatorNullInterface();
    ~GSimulatorNullInterface() override;

    // "Planet #<id>".
    simple_string getPlanetName(int32_t id) override;
    // The rest knows nothing: false, status 0.
    bool isGameLoaded() override;
    bool updateShipFromGame(GSimShip& ship) override;
    bool writeShipToGame(const GSimShip& ship) override;
    int getShipStatus(const GSimShip& ship) override;
    bool jumpToShip(const GSimShip& ship) override;
};
