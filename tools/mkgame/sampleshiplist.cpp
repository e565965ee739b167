// The sample game's ship list and race names.
#include "tools/mkgame/sampleshiplist.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/beam.h"
#include "game/engine.h"
#include "game/hull.h"
#include "game/racename.h"
#include "game/shiplist.h"
#include "game/torpedo.h"
#include "io/record.h"
#include "tools/common/toolfile.h"

namespace {

// Turns constant tables into six game data files. For beams, torpedoes, engines and hulls, each
// row is copied into a fresh record, packed through that record's layout and appended to a byte
// buffer, which goes to disk once its table is done. The build lists and race names are each
// packed as one large record instead. Row order is part of the data: the code stores no component
// number, so moving a row renumbers it for the hull lists, the SampleHull names and the fuel
// curves.
struct BeamRow {
    const char* name;
    int16_t money, tritanium, duranium, molybdenum, mass, tech, kill, damage;
};

// Light, cheap weapons that mostly kill crew alternate with heavier ones that mostly wreck hulls.
const BeamRow BEAMS[NUM_BEAMS] = {
    {"Glint Emitter", 1, 1, 0, 0, 1, 1, 3, 2},   {"Sear Projector", 3, 1, 2, 0, 1, 1, 1, 8},
    {"Arc Caster", 6, 1, 3, 0, 2, 2, 8, 6},      {"Pulse Scourer", 12, 1, 3, 1, 3, 3, 16, 4},
    {"Ion Needle", 15, 1, 4, 2, 4, 4, 6, 18},    {"Lattice Ray", 25, 1, 6, 3, 4, 5, 22, 14},
    {"Corona Lance", 40, 1, 6, 6, 5, 7, 10, 32}, {"Fathom Cutter", 55, 1, 8, 5, 7, 8, 30, 24},
    {"Zenith Ray", 80, 1, 10, 6, 6, 9, 38, 30},  {"Requiem Beam", 110, 1, 12, 8, 8, 10, 48, 42},
};

// torpedoCost is kept apart from money and the three minerals, which together become the record's
// launcherCost.
struct TorpRow {
    const char* name;
    int16_t torpedoCost, money, tritanium, duranium, molybdenum, mass, tech, kill, damage;
};

// The initialisers are positional and the number columns share one type, so two swapped values
// still compile. A row too many is a compile error, but a missing one would leave a null name and
// zeros.
const TorpRow TORPS[NUM_TORPS] = {
    {"Flicker Dart", 1, 2, 1, 1, 0, 2, 1, 4, 5},        {"Burr Mine", 4, 5, 1, 1, 2, 2, 2, 12, 4},
    {"Wasp Torpedo", 6, 10, 1, 1, 4, 2, 3, 5, 14},      {"Sleet Torpedo", 10, 20, 1, 4, 4, 3, 4, 10, 18},
    {"Hammer Torpedo", 14, 25, 1, 4, 6, 3, 5, 8, 28},   {"Talon Torpedo", 20, 40, 1, 3, 6, 3, 6, 20, 26},
    {"Cleaver Torpedo", 26, 50, 1, 5, 8, 3, 7, 14, 40}, {"Tempest Torpedo", 32, 60, 1, 5, 10, 4, 8, 30, 38},
    {"Sunder Torpedo", 38, 75, 1, 6, 12, 4, 9, 40, 48}, {"Oblivion Torpedo", 48, 90, 1, 8, 14, 5, 10, 45, 62},
};

// Holds no fuel figures: fuelFactor() computes them from the row's position.
struct EngineRow {
    const char* name;
    int16_t money, tritanium, duranium, molybdenum, tech;
};

// The position sets the economical speed. Halyard Drive is the third row, so it runs cheaply up to
// warp 3, and reordering rows changes the fuel curves as well as the numbering.
const EngineRow ENGINES[NUM_ENGINES] = {
    {"Ember Coil", 1, 5, 1, 0, 1},           {"Twin Ember Coil", 4, 5, 2, 1, 2},
    {"Halyard Drive", 9, 5, 2, 3, 3},        {"Spindle Drive", 15, 3, 5, 6, 4},
    {"Cascade Drive", 25, 3, 5, 9, 5},       {"Aurora Drive", 40, 3, 7, 11, 6},
    {"Meridian Drive", 60, 3, 8, 14, 7},     {"Farwind Drive", 85, 3, 9, 18, 8},
    {"Longreach Drive", 120, 3, 13, 24, 10},
};

// Here picture comes first and money last, unlike the other rows, where money stands with the
// minerals. Keep that order when adding a hull.
struct HullRow {
    const char* name;
    int16_t picture, tritanium, duranium, molybdenum, fuel, crew, engines, mass, tech, cargo, bays, launchers,
        beams, money;
};

// In SampleHull order.
const HullRow HULLS[NUM_SAMPLE_HULLS] = {
    {"Mote Skiff", 1, 5, 3, 2, 60, 6, 1, 30, 1, 40, 0, 0, 1, 15},
    {"Tallow Freighter", 2, 8, 4, 2, 200, 12, 2, 80, 1, 250, 0, 0, 0, 20},
    {"Quill Scout", 3, 12, 10, 5, 120, 40, 1, 55, 1, 20, 0, 0, 2, 40},
    {"Brackish Frigate", 4, 30, 20, 15, 180, 120, 2, 140, 3, 60, 0, 2, 4, 110},
    {"Sorrel Destroyer", 5, 45, 30, 30, 240, 180, 2, 170, 5, 80, 0, 4, 4, 160},
    {"Hearth Carrier", 6, 90, 50, 40, 400, 300, 3, 330, 6, 150, 6, 0, 4, 280},
    {"Lantern Cruiser", 7, 80, 60, 60, 350, 360, 3, 290, 7, 120, 0, 4, 6, 300},
    {"Gallow Torpedo Boat", 8, 40, 20, 30, 160, 90, 2, 120, 4, 40, 0, 6, 1, 130},
    {"Cinder Battleship", 9, 200, 120, 100, 600, 700, 5, 480, 9, 250, 0, 6, 8, 600},
    {"Vault Fleet Carrier", 10, 250, 150, 90, 800, 900, 6, 560, 10, 300, 10, 0, 6, 700},
    {"Mire Hauler", 11, 30, 20, 10, 900, 60, 4, 230, 3, 1200, 0, 0, 0, 90},
    {"Thistle Gunboat", 12, 20, 15, 10, 100, 60, 1, 90, 2, 30, 0, 0, 3, 70},
    {"Anvil Dreadnought", 13, 320, 200, 160, 1000, 1200, 8, 800, 10, 400, 0, 8, 10, 950},
    {"Ember Escort Carrier", 14, 50, 30, 20, 250, 150, 2, 160, 4, 90, 3, 0, 2, 150},
    {"Gloam Raider", 15, 60, 40, 35, 300, 200, 3, 180, 6, 70, 0, 2, 5, 220},
    {"Pike Lancer", 16, 70, 45, 45, 280, 240, 2, 210, 8, 60, 0, 1, 6, 260},
};

// The hulls each player may build, in the order the player's list shows them.
const std::vector<int> TRUEHULL[NUM_PLAYERS] = {
    {1, 2, 3, 4, 5, 7, 9, 11, 13}, {1, 2, 12, 5, 8, 15, 9, 11}, {1, 2, 3, 14, 6, 10, 11},
    {2, 12, 4, 8, 16, 9, 11},      {1, 2, 3, 15, 16, 7, 11},    {2, 12, 5, 6, 10, 13, 11},
    {1, 2, 3, 14, 8, 7, 11},       {2, 4, 5, 16, 9, 13, 11},    {1, 2, 12, 8, 6, 10, 11},
    {1, 2, 3, 15, 5, 7, 11},       {2, 12, 14, 4, 16, 9, 11},
};

// The names must fit the fixed widths in RaceFile of 30, 20 and 12 bytes. The longest ones in the
// table take 23, 16 and 9 characters.
struct RaceRow {
    const char* fullName;
    const char* shortName;
    const char* adjective;
};

// Rows run in player order, so row p belongs to the same player as TRUEHULL[p].
const RaceRow RACES[NUM_PLAYERS] = {
    {"The Tessaline Concord", "Tessaline", "Tessaline"},
    {"The Oru Hegemony", "Oru Hegemony", "Oru"},
    {"The Free Cantons of Ysk", "Ysk Cantons", "Yskan"},
    {"The Marrow Kin", "Marrow Kin", "Marrow"},
    {"The Sable Court", "Sable Court", "Sable"},
    {"The Quillon Houses", "Quillon Houses", "Quillonic"},
    {"The Lumen Choir", "Lumen Choir", "Lumen"},
    {"The Vantorian Dominion", "Vantorians", "Vantorian"},
    {"The Corrin Assembly", "Corrin Assembly", "Corrinite"},
    {"The Ashfall Covenant", "Ashfall Covenant", "Ashfall"},
    {"The Harrow Reaches", "Harrowers", "Harrow"},
};

// "race.nm": 11 full names, then 11 short names, then 11 adjectives.
struct RaceFile {
    // With 11 players the three blocks take 330, 220 and 132 bytes, 682 in all. Char arrays need
    // no padding, so the blocks lie back to back as in the file.
    char fullNames[NUM_PLAYERS][30];
    char shortNames[NUM_PLAYERS][20];
    char adjectives[NUM_PLAYERS][12];
};
// The struct's size is also used as the packed size below, so a changed width must stop the build
// here.
static_assert(sizeof(RaceFile) == GRaceNameList::FILE_SIZE);

// Each block is described as one long text field covering all players, not as one field per name.
const RecordField race_file_layout[] = {
    {rf_GameText, sizeof(RaceFile::fullNames), offsetof(RaceFile, fullNames), 0, nullptr},
    {rf_GameText, sizeof(RaceFile::shortNames), offsetof(RaceFile, shortNames), 0, nullptr},
    {rf_GameText, sizeof(RaceFile::adjectives), offsetof(RaceFile, adjectives), 0, nullptr},
    {rf_End, 0, 0, 0, nullptr},
};

constexpr std::size_t TRUEHULL_SIZE = NUM_PLAYERS * NUM_HULLS_PER_PLAYER * 2;
// A two-dimensional array is contiguous, so one run of 16-bit numbers from offset 0 covers every
// player's row in turn.
const RecordField truehull_layout[] = {
    {rf_Int16, NUM_PLAYERS* NUM_HULLS_PER_PLAYER, 0, 0, nullptr},
    {rf_End, 0, 0, 0, nullptr},
};

// Appends one packed record to the file image.
template <class Record>
void append(std::vector<uint8_t>& file, const Record& record, const RecordField* layout, std::size_t size)
{
    // The old size is where the new record starts. The data pointer is taken only after the
    // resize, because growing the vector may move its storage.
    const std::size_t at = file.size();
    file.resize(at + size);
    packRecord(file.data() + at, &record, layout);
}

// The width is deduced from the array itself, so it can't disagree with the field. A plain char
// pointer does not compile here.
template <std::size_t N>
void setName(char (&field)[N], const char* name)
{
    storeGameString(field, N, simple_string(name));
}

// Fuel per distance: each engine runs economically up to its own number as warp, then the
// consumption climbs steeply.
int32_t fuelFactor(int engine, int warp)
{
    // Engine 3 at warp 5 has base 2500 and is 2 over, so it gets 2500 + 2500 * 4 * 3 / 4 = 10000;
    // at warp 3 it pays just the base of 900. The base is a multiple of 100, so the division by 4
    // is exact.
    const int32_t base = 100 * warp * warp;
    // Clamped at zero because the value is squared below: engine 5 at warp 2 would otherwise be
    // charged as if it were 3 over.
    const int over = warp > engine ? warp - engine : 0;
    return base + base * over * over * 3 / 4;
}

}  // namespace

void writeSampleShipList(const std::string& dir)
{
    std::vector<uint8_t> beams;
    for (int i = 0; i < NUM_BEAMS; ++i) {
        const BeamRow& row = BEAMS[i];
        GBeam::Record r{};
        setName(r.name, row.name);
        r.cost = {row.money, row.tritanium, row.duranium, row.molybdenum};
        r.mass = row.mass;
        r.techLevel = row.tech;
        r.killPower = row.kill;
        r.damagePower = row.damage;
        append(beams, r, GBeam::layout, GBeam::RECORD_SIZE);
    }
    writeToolFile(dir + "/beamspec.dat", beams);

    std::vector<uint8_t> torps;
    for (int i = 0; i < NUM_TORPS; ++i) {
        const TorpRow& row = TORPS[i];
        GTorpedoRecord r{};
        setName(r.name, row.name);
        r.torpedoCost = row.torpedoCost;
        r.launcherCost = {row.money, row.tritanium, row.duranium, row.molybdenum};
        r.mass = row.mass;
        r.techLevel = row.tech;
        r.killPower = row.kill;
        r.damagePower = row.damage;
        append(torps, r, GTorpLauncher::layout, GTorpLauncher::RECORD_SIZE);
    }
    writeToolFile(dir + "/torpspec.dat", torps);

    std::vector<uint8_t> engines;
    for (int i = 0; i < NUM_ENGINES; ++i) {
        const EngineRow& row = ENGINES[i];
        GEngine::Record r{};
        setName(r.name, row.name);
        r.cost = {row.money, row.tritanium, row.duranium, row.molybdenum};
        r.techLevel = row.tech;
        // Warp 1 to 9 lands in elements 0 to 8, and i + 1 turns the row index into the engine
        // number that fuelFactor() compares with the warp.
        for (int warp = 1; warp <= 9; ++warp) {
            r.fuelFactors[warp - 1] = fuelFactor(i + 1, warp);
        }
        append(engines, r, GEngine::layout, GEngine::RECORD_SIZE);
    }
    writeToolFile(dir + "/engspec.dat", engines);

    std::vector<uint8_t> hulls;
    // The table is sized by NUM_SAMPLE_HULLS, so a new hull needs both an enum value and a row at
    // the matching place: hull_Skiff is 1 and comes first.
    for (const HullRow& row : HULLS) {
        GHull::Record r{};
        setName(r.name, row.name);
        r.pictureNumber = row.picture;
        r.tritanium = row.tritanium;
        r.duranium = row.duranium;
        r.molybdenum = row.molybdenum;
        r.fuel = row.fuel;
        r.crew = row.crew;
        r.engines = row.engines;
        r.mass = row.mass;
        r.techLevel = row.tech;
        r.cargo = row.cargo;
        r.bays = row.bays;
        r.launchers = row.launchers;
        r.beams = row.beams;
        r.money = row.money;
        append(hulls, r, GHull::layout, GHull::RECORD_SIZE);
    }
    writeToolFile(dir + "/hullspec.dat", hulls);

    // Starts as all zeros, so slots beyond a player's list stay 0. The first player fills nine
    // slots, the third seven.
    int16_t truehull[NUM_PLAYERS][NUM_HULLS_PER_PLAYER] = {};
    for (int p = 0; p < NUM_PLAYERS; ++p) {
        // The second condition keeps writes inside the row; hulls beyond the slot limit would be
        // dropped without a message.
        for (std::size_t slot = 0; slot < TRUEHULL[p].size() && slot < std::size_t(NUM_HULLS_PER_PLAYER);
             ++slot) {
            truehull[p][slot] = int16_t(TRUEHULL[p][slot]);
        }
    }
    std::vector<uint8_t> truehullFile;
    // The array is passed by reference and does not decay to a pointer, so append() packs the
    // whole table as a single record.
    append(truehullFile, truehull, truehull_layout, TRUEHULL_SIZE);
    writeToolFile(dir + "/truehull.dat", truehullFile);

    RaceFile races;
    for (int p = 0; p < NUM_PLAYERS; ++p) {
        setName(races.fullNames[p], RACES[p].fullName);
        setName(races.shortNames[p], RACES[p].shortName);
        setName(races.adjectives[p], RACES[p].adjective);
    }
    std::vector<uint8_t> raceFile;
    append(raceFile, races, race_file_layout, sizeof races);
    writeToolFile(dir + "/race.nm", raceFile);
}
