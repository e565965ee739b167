// Fuzz target of the ship list loader. The input replaces files of a valid ship list: for each of
// torpspec.dat, beamspec.dat, engspec.dat, hullspec.dat, truehull.dat, hullfunc.usr, hullfunc.qx,
// shiplist.txt and hullfunc.txt in turn, a little-endian 16-bit length and that many bytes (cut
// to what is left). The length 0xFFFF, or the end of the input, keeps the valid binary file and
// leaves the text file out.
#include "game/shiplist.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "arch/posix/diskdir.h"
#include "io/exceptions.h"
#include "tests/support/shiplist_fixture.h"
#include "tests/support/tempdir.h"
#include "util/gamedir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const files[] = {"torpspec.dat", "beamspec.dat", "engspec.dat",
                                        "hullspec.dat", "truehull.dat", "hullfunc.usr",
                                        "hullfunc.qx",  "shiplist.txt", "hullfunc.txt"};
    testsupport::TempDir dir;
    testsupport::ShipListFixture().writeTo(dir.path().string());

    size_t pos = 0;
    for (const char* name : files) {
        if (size - pos < 2) {
            break;
        }
        const size_t length = data[pos] | (data[pos + 1] << 8);
        pos += 2;
        if (length == 0xFFFF) {
            continue;
        }
        const size_t n = std::min(length, size - pos);
        dir.writeText(name, std::string(reinterpret_cast<const char*>(data + pos), n));
        pos += n;
    }

    game_file_directory = openDirectoryPath(dir.path().string().c_str());
    try {
        loadShipList();
        // Everything the loader accepted must be usable.
        for (int h = 1; h <= getNumHulls(); ++h) {
            for (int p = 1; p <= NUM_PLAYERS; ++p) {
                findTruehullSlot(p, h);
                getHull(h).hasHullFunction(1, p, true);
            }
        }
    } catch (FileFormatException&) {
    } catch (FileOpenException&) {
    }
    game_file_directory = Ptr<Directory>();
    return 0;
}
