// The process-wide ship list and its loader.
#include "game/shiplist.h"

#include <cstdint>

#include "game/hullfunc.h"
#include "io/directory.h"
#include "io/exceptions.h"
#include "io/stream.h"
#include "io/translate.h"
#include "ormund/assert.h"
#include "ormund/format.h"
#include "util/gamedir.h"

// Loads the ship component files and hands out the items by their one-based numbers. loadShipList
// fills launchers, beams and engines, then hulls; the truehull table and the hull functions come
// last because they refer to the finished hull list. Item n sits at index n - 1, and the getters
// assert that the number is valid and loaded. References they return end with the next load, which
// clears the lists.
std::vector<std::unique_ptr<GHull>> hull_spec;

namespace {

const char BEAM_FILE[] = "beamspec.dat";
const char TORP_FILE[] = "torpspec.dat";
const char ENGINE_FILE[] = "engspec.dat";
const char HULL_FILE[] = "hullspec.dat";
const char TRUEHULL_FILE[] = "truehull.dat";

// 11 rows of 20 int16.
const size_t TRUEHULL_SIZE = NUM_PLAYERS * NUM_HULLS_PER_PLAYER * 2;

std::vector<std::unique_ptr<GBeam>>& beams()
{
    static std::vector<std::unique_ptr<GBeam>> list;
    return list;
}

std::vector<std::unique_ptr<GTorpLauncher>>& launchers()
{
    static std::vector<std::unique_ptr<GTorpLauncher>> list;
    return list;
}

std::vector<std::unique_ptr<GEngine>>& engines()
{
    static std::vector<std::unique_ptr<GEngine>> list;
    return list;
}

// Hull numbers indexed by player - 1 and slot - 1. A 0 names no hull.
int16_t truehull[NUM_PLAYERS][NUM_HULLS_PER_PLAYER];

[[noreturn]] void throwReadError(const char* fileName)
{
    throw FileFormatException(formatText(translate("Error reading `%s'"), fileName));
}

// Reads one record of T's layout; a short read is an error naming the file.
template <class T>
std::unique_ptr<T> readComponent(Stream& stream, const char* fileName, int number)
{
    // The file bytes go through a buffer and T's layout instead of straight into the record, so
    // padding or byte order in memory does not matter. T has to supply RECORD_SIZE, Record, layout
    // and a constructor from number and record.
    uint8_t buffer[T::RECORD_SIZE];
    if (stream.read(buffer, sizeof buffer) != sizeof buffer) {
        throwReadError(fileName);
    }
    typename T::Record record{};
    unpackRecord(buffer, &record, T::layout);
    return std::make_unique<T>(number, record);
}

template <class T>
void loadComponents(const char* fileName, int count, std::vector<std::unique_ptr<T>>& list)
{
    // Opened before the list is cleared, so a missing file throws while the old components are
    // still in place.
    Ptr<Stream> stream = openFileInDirectoryChecked(game_file_directory, fileName, open_Read);
    list.clear();
    for (int i = 1; i <= count; ++i) {
        list.push_back(readComponent<T>(*stream, fileName, i));
    }
}

void loadTruehull()
{
    Ptr<Stream> stream = openFileInDirectoryChecked(game_file_directory, TRUEHULL_FILE, open_Read);
    uint8_t buffer[TRUEHULL_SIZE];
    if (stream->read(buffer, sizeof buffer) != sizeof buffer) {
        throwReadError(TRUEHULL_FILE);
    }

    // Checked completely before it replaces the table, so the table never names a missing hull.
    int16_t table[NUM_PLAYERS][NUM_HULLS_PER_PLAYER];
    // The check needs the new hull count, so hull_spec has to be filled before this function runs.
    const int numHulls = getNumHulls();
    const uint8_t* p = buffer;
    for (int player = 0; player < NUM_PLAYERS; ++player) {
        for (int slot = 0; slot < NUM_HULLS_PER_PLAYER; ++slot) {
            // Low byte first: 0x2C 0x01 gives 300. The cast restores the sign, so 0xFF 0xFF
            // becomes -1 and is rejected below.
            const int16_t value = static_cast<int16_t>(p[0] | (p[1] << 8));
            p += 2;
            if (value < 0 || value > numHulls) {
                throw FileFormatException(formatText(translate("File `%s' is invalid"), TRUEHULL_FILE));
            }
            table[player][slot] = value;
        }
    }
    for (int player = 0; player < NUM_PLAYERS; ++player) {
        for (int slot = 0; slot < NUM_HULLS_PER_PLAYER; ++slot) {
            truehull[player][slot] = table[player][slot];
        }
    }
}

void loadHulls()
{
    Ptr<Stream> stream = openFileInDirectoryChecked(game_file_directory, HULL_FILE, open_Read);
    hull_spec.clear();
    // The file size determines the number of hulls; the division drops an incomplete record at the
    // end. Records beyond MAX_HULLS are not read.
    int count = stream->getSize() / static_cast<int32_t>(GHull::RECORD_SIZE);
    if (count < MIN_HULLS) {
        throw FileTooShortException(HULL_FILE);
    }
    if (count > MAX_HULLS) {
        count = MAX_HULLS;
    }
    for (int i = 1; i <= count; ++i) {
        hull_spec.push_back(readComponent<GHull>(*stream, HULL_FILE, i));
    }

    loadTruehull();

    // The order matters: the definitions supply the standard list, the assignment file may then
    // clear or change what that list gave, and the implied functions are resolved last so that
    // they follow from the final assignments.
    loadHullFunctionDefinitions();
    applyStandardAssignments();
    loadHullFunctionAssignments();
    for (const std::unique_ptr<GHull>& hull : hull_spec) {
        resolveImpliedFunctions(*hull);
    }
}

}  // namespace

GBeam& getBeam(int bid)
{
    ORMUND_ASSERT(bid > 0 && bid <= NUM_BEAMS, "game/spec");
    // The first check covers the fixed range, this one a list that has not been loaded or was only
    // partly filled.
    ORMUND_ASSERT(unsigned(bid) <= beams().size(), "game/spec");
    return *beams()[bid - 1];
}

GTorpLauncher& getTorpLauncher(int tid)
{
    ORMUND_ASSERT(tid > 0 && tid <= NUM_TORPS, "game/spec");
    ORMUND_ASSERT(unsigned(tid) <= launchers().size(), "game/spec");
    return *launchers()[tid - 1];
}

GEngine& getEngine(int eid)
{
    ORMUND_ASSERT(eid > 0 && eid <= NUM_ENGINES, "game/spec");
    ORMUND_ASSERT(unsigned(eid) <= engines().size(), "game/spec");
    return *engines()[eid - 1];
}

GHull& getHull(int hid)
{
    ORMUND_ASSERT(hid > 0 && unsigned(hid) <= hull_spec.size(), "game/spec");
    return *hull_spec[hid - 1];
}

int getNumHulls()
{
    return static_cast<int>(hull_spec.size());
}

// Returns the one-based slot of the first match in the player's row, or 0 when the hull is not
// there.
int findTruehullSlot(int pid, int hid)
{
    ORMUND_ASSERT(pid > 0 && pid <= NUM_PLAYERS, "game/spec");
    for (int slot = 0; slot < NUM_HULLS_PER_PLAYER; ++slot) {
        if (truehull[pid - 1][slot] == hid) {
            return slot + 1;
        }
    }
    return 0;
}

void loadShipList()
{
    // Every loader below opens its file through this directory, so it has to be set beforehand.
    ORMUND_ASSERT(game_file_directory.ptr(), "game/spec");
    loadComponents<GTorpLauncher>(TORP_FILE, NUM_TORPS, launchers());
    loadComponents<GBeam>(BEAM_FILE, NUM_BEAMS, beams());
    loadComponents<GEngine>(ENGINE_FILE, NUM_ENGINES, engines());
    loadHulls();
}
