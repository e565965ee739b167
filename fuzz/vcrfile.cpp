// Fuzz target of the classic recording reader: any bytes are read into a database or rejected
// with FileTooShortException; each battle read is then normalised, its hulls guessed against the
// fixture ship list and its result texts built, with and without planet tubes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "game/gameconfig.h"
#include "game/gamedirectory.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/vcrdb.h"
#include "game/vcrplayer.h"
#include "io/exceptions.h"
#include "io/stream.h"
#include "tests/support/shiplist_fixture.h"
#include "tests/support/tempdir.h"

namespace {

// Reads the fuzz input; reports its size like a file does.
class InputStream : public Stream {
   public:
    InputStream(const uint8_t* data, size_t size) : m_data(data), m_size(size), m_pos(0) {}
    std::size_t read(void* buffer, std::size_t n) override
    {
        n = std::min(n, m_size - m_pos);
        if (n > 0) {
            std::memcpy(buffer, m_data + m_pos, n);
        }
        m_pos += n;
        return n;
    }
    std::size_t write(const void*, std::size_t) override { return 0; }
    int getCapabilities() override { return cap_Read | cap_Seek; }
    bool setPos(int32_t pos) override
    {
        if (pos < 0 || size_t(pos) > m_size) {
            return false;
        }
        m_pos = size_t(pos);
        return true;
    }
    int32_t getPos() override { return int32_t(m_pos); }
    int32_t getSize() override { return int32_t(m_size); }
    simple_string getName() override { return simple_string("fuzz.dat"); }

   private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos;
};

void loadFixtureShipList()
{
    static bool loaded = false;
    if (!loaded) {
        testsupport::TempDir dir;
        testsupport::ShipListFixture().writeTo(dir.path().string());
        setGameDirectory(simple_string(dir.path().c_str()), simple_string(dir.path().c_str()));
        loadShipList();
        loaded = true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    loadFixtureShipList();
    for (int tubes = 0; tubes < 2; ++tubes) {
        setDefaultConfig();
        config.PlanetsHaveTubes = uint8_t(tubes);
        InputStream in(data, size);
        try {
            GClassicVcrDatabase db(in);
            for (int i = 0; i < db.getNumBattles(); ++i) {
                GVcrEntry* e = db.getEntry(i);
                for (int side = 0; side < 2; ++side) {
                    const int hull = e->getHull(side);
                    if (hull < 0 || hull > getNumHulls()) {
                        __builtin_trap();
                    }
                    if (hull != 0) {
                        getHull(hull).getName();
                    }
                }
                for (int32_t result : {-1, 0, 1, 2, 3, 4, 8, 9, 16, 32}) {
                    getBattleResultText(result, e->getRecord());
                }
            }
        } catch (FileTooShortException&) {
        }
    }
    return 0;
}
