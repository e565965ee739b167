// Helpers of the ship list and hull function tests: the fixture ship list in a scratch game.
#pragma once

#include <filesystem>
#include <string>

#include "tests/game/gamedata_helpers.h"
#include "tests/support/shiplist_fixture.h"

namespace shiplisttest {

using gamedatatest::ConsoleCapture;

// A scratch game whose game folder receives the ship list files.
class GameDir : public gamedatatest::ScratchGame {
   public:
    void write(const testsupport::ShipListFixture& fixture) const { fixture.writeTo(gameDir()); }
    void writeBinary(const std::string& name, const testsupport::ByteWriter& w) const
    {
        writeGame(name, w.str());
    }
    void remove(const std::string& name) const { std::filesystem::remove(gameDir() + "/" + name); }
};

}  // namespace shiplisttest
