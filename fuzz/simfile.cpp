// Fuzz target of the simulation setup file reader: any bytes are read as "fuzz.qxb" against the
// fixture ship list; bad files are rejected by FileFormatException (FileTooShortException
// included). A setup that was accepted must be usable and must survive being written and read
// again unchanged.
#include "game/simfile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "arch/posix/diskdir.h"
#include "fuzz/inputstream.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/simstate.h"
#include "io/exceptions.h"
#include "tests/support/shiplist_fixture.h"
#include "tests/support/tempdir.h"
#include "util/gamedir.h"

namespace {

class StringSink : public Stream {
   public:
    std::size_t read(void*, std::size_t) override { return 0; }
    std::size_t write(const void* buffer, std::size_t n) override
    {
        m_data.append(static_cast<const char*>(buffer), n);
        return n;
    }
    int getCapabilities() override { return cap_Write; }
    bool setPos(int32_t) override { return false; }
    int32_t getPos() override { return static_cast<int32_t>(m_data.size()); }
    int32_t getSize() override { return static_cast<int32_t>(m_data.size()); }
    simple_string getName() override { return "fuzz-out.qxb"; }
    const std::string& data() const { return m_data; }

   private:
    std::string m_data;
};

void loadFixtureShipList()
{
    testsupport::TempDir dir;
    testsupport::ShipListFixture().writeTo(dir.path().string());
    game_file_directory = openDirectoryPath(dir.path().string().c_str());
    loadShipList();
    game_file_directory = Ptr<Directory>();
    setDefaultConfig();
}

std::string save(const GSimState& state)
{
    StringSink out;
    writeSimFile(state, out);
    return out.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool loaded = (loadFixtureShipList(), true);
    (void)loaded;

    GSimState state;
    FuzzInputStream in("fuzz.qxb", data, size);
    try {
        readSimFile(state, in);
    } catch (FileFormatException&) {
        return 0;
    }

    // What consumers of an accepted setup look up.
    for (int i = 0; i < state.getNumShips(); ++i) {
        const GSimShip& ship = state.getShip(i);
        if (!ship.isCustomShip() && ship.findHull() == nullptr) {
            std::abort();
        }
        ship.getMaxShield();
    }
    if (state.hasPlanet()) {
        const GSimPlanet& planet = state.getPlanet();
        planet.getNumBaseTorpedoesAsType(planet.getTorpedoTech());
        planet.getMaxShield();
    }

    // Saved and read again, the setup saves to the same bytes; an exception here escapes and fails.
    const std::string first = save(state);
    GSimState again;
    FuzzInputStream in2("fuzz-out.qxb", reinterpret_cast<const uint8_t*>(first.data()), first.size());
    readSimFile(again, in2);
    if (save(again) != first) {
        std::abort();
    }
    return 0;
}
