// The classic recordings of the sample game.
#include "tools/mkgame/classicrecordings.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/shiplist.h"
#include "game/vcrrecord.h"
#include "io/record.h"
#include "tools/common/toolfile.h"
#include "tools/mkgame/sampleshiplist.h"

namespace {

// A recording starts with its record count.
struct RecordCount {
    uint16_t count;
};
const RecordField record_count_layout[] = {
    {rf_UInt16, 1, 0, 0, nullptr},
    {rf_End, 0, 0, 0, nullptr},
};

// Dravo: bit 15 of the first record's flags announces the capability word in bits 0-14.
const uint16_t CAPABILITY_PRESENT = 0x8000;
// Crew-only weapons and experience levels.
const uint16_t SAMPLE_CAPABILITIES = 3;
// Battle type of the Dravo configuration record, and its version.
const int16_t DRAVO_CONFIG_TYPE = 2;
const uint16_t DRAVO_CONFIG_VERSION = 2;

// One side of a battle with the mass it fights with and its shields.
struct Unit {
    TVcrObject object{};
    int16_t mass = 0;
    int16_t shield = 100;
};

void setName(TVcrObject& o, const char* name)
{
    storeGameString(o.name, sizeof o.name, simple_string(name));
}

// A fully armed and crewed ship of the hull, with its beams and torpedoes of the given types and
// a full load of torpedoes or fighters.
Unit ship(const char* name, int id, int owner, int hull, int beamType, int torpType)
{
    const GHull& h = getHull(hull);
    Unit u;
    TVcrObject& o = u.object;
    setName(o, name);
    o.crew = int16_t(h.getMaxCrew());
    o.id = int16_t(id);
    o.owner = uint8_t(owner);
    o.race = uint8_t(owner);
    o.picture = uint8_t(h.getPictureNumber());
    o.hull = uint8_t(hull);
    int mass = h.getMass();
    if (h.getMaxBeams() > 0) {
        o.beamType = int16_t(beamType);
        o.beamCount = uint8_t(h.getMaxBeams());
        mass += h.getMaxBeams() * getBeam(beamType).getMass();
    }
    if (h.getMaxLaunchers() > 0) {
        o.torpType = int16_t(torpType);
        o.launcherWord = int16_t(h.getMaxLaunchers());
        o.ammunition = int16_t(h.getMaxLaunchers() * 8);
        mass += h.getMaxLaunchers() * getTorpLauncher(torpType).getMass();
    }
    if (h.getNumBays() > 0) {
        o.bays = int16_t(h.getNumBays());
        o.ammunition = int16_t(h.getNumBays() * 6);
    }
    u.mass = int16_t(mass);
    return u;
}

// A planet; with a starbase it has more beams and bays and the base's fighters.
Unit planet(const char* name, int id, int owner, int defense, bool starbase)
{
    Unit u;
    TVcrObject& o = u.object;
    setName(o, name);
    o.id = int16_t(id);
    o.owner = uint8_t(owner);
    o.race = uint8_t(owner);
    o.beamType = int16_t(starbase ? 8 : 4);
    o.beamCount = uint8_t(starbase ? 10 : 4);
    o.bays = int16_t(starbase ? 12 : defense / 20);
    o.ammunition = int16_t(starbase ? 40 + defense / 4 : defense / 20);
    u.mass = int16_t(100 + defense);
    return u;
}

struct Battle {
    int16_t seed;
    Unit left;
    Unit right;
    // The right side is a planet.
    bool planet = false;
};

TVcrFileRecord makeRecord(const Battle& b)
{
    TVcrFileRecord r{};
    r.seed = b.seed;
    r.battleType = b.planet ? 1 : 0;
    r.mass[0] = b.left.mass;
    r.mass[1] = b.right.mass;
    r.object[0] = b.left.object;
    r.object[1] = b.right.object;
    r.shield[0] = b.left.shield;
    r.shield[1] = b.right.shield;
    return r;
}

// seed + signature is the Dravo marker (both read as signed 16-bit values, summed mod 65536).
void markDravo(TVcrFileRecord& r)
{
    r.signature = int16_t(uint16_t(VCR_DRAVO_MARKER - uint16_t(r.seed)));
}

void writeRecording(const std::string& path, const std::vector<TVcrFileRecord>& records)
{
    std::vector<uint8_t> file(VCR_HEADER_SIZE + records.size() * VCR_RECORD_SIZE);
    RecordCount count{uint16_t(records.size())};
    uint8_t* p = packRecord(file.data(), &count, record_count_layout);
    for (const TVcrFileRecord& r : records) {
        p = packRecord(p, &r, vcr_record_layout);
    }
    writeToolFile(path, file);
}

std::vector<TVcrFileRecord> records(const std::vector<Battle>& battles)
{
    std::vector<TVcrFileRecord> v;
    for (const Battle& b : battles) {
        v.push_back(makeRecord(b));
    }
    return v;
}

// The classic host's random tables take seeds 1 to 119.
std::vector<Battle> hostBattles()
{
    std::vector<Battle> v;
    v.push_back(
        {23, ship("Quiet Ember", 14, 1, hull_Scout, 3, 0), ship("Saltmarsh", 207, 2, hull_Gunboat, 2, 0)});
    v.push_back({58, ship("Hearthkeeper", 31, 3, hull_Carrier, 5, 0),
                 ship("Nine Needles", 118, 4, hull_TorpedoBoat, 4, 6)});
    v.push_back(
        {91, ship("Lamplighter", 77, 5, hull_Cruiser, 7, 7), planet("Harrowgate", 143, 11, 80, true), true});
    {
        Battle b{7, ship("Slow Barley", 160, 6, hull_Freighter, 0, 0),
                 ship("Knifewind", 55, 7, hull_Raider, 1, 2)};
        b.left.object.crew = 8;
        v.push_back(b);
    }
    v.push_back({112, ship("Greyhaven", 9, 8, hull_Destroyer, 6, 5),
                 ship("Oathbreaker", 302, 9, hull_Frigate, 5, 4)});
    return v;
}

std::vector<Battle> dravoBattles(int variant)
{
    std::vector<Battle> v;
    v.push_back({int16_t(1201 + variant), ship("Cinderfall", 88, 2, hull_Battleship, 9, 8),
                 ship("Stormcrow's Due", 412, 10, hull_FleetCarrier, 7, 0)});
    v.push_back({int16_t(-3310 + variant), ship("Mirewatch", 64, 4, hull_EscortCarrier, 4, 0),
                 ship("Brackwater", 233, 5, hull_Frigate, 6, 3)});
    v.push_back({int16_t(777 + variant), ship("Long Anvil", 3, 1, hull_Dreadnought, 10, 10),
                 planet("Quillon Prime", 12, 6, 150, true), true});
    {
        Battle b{int16_t(4242 + variant), ship("Tallow Wick", 190, 9, hull_Hauler, 0, 0),
                 ship("Thorn of Ysk", 21, 3, hull_Lancer, 4, 1)};
        b.left.object.crew = 20;
        v.push_back(b);
    }
    v.push_back({int16_t(-9 + variant), ship("Gallowglass", 140, 11, hull_TorpedoBoat, 2, 9),
                 ship("Sorrel Nine", 141, 8, hull_Destroyer, 5, 7)});
    return v;
}

}  // namespace

void writeSampleClassicRecordings(const std::string& dir)
{
    writeRecording(dir + "/vcr1.dat", records(hostBattles()));

    // Dravo 2: the marker in the first record, the configuration record last.
    {
        std::vector<TVcrFileRecord> v = records(dravoBattles(0));
        markDravo(v.front());
        TVcrFileRecord config{};
        config.seed = 1;
        config.battleType = DRAVO_CONFIG_TYPE;
        config.flags = DRAVO_CONFIG_VERSION;
        markDravo(config);
        v.push_back(config);
        writeRecording(dir + "/vcr2.dat", v);
    }

    // Dravo 3: the marker only.
    {
        std::vector<TVcrFileRecord> v = records(dravoBattles(1));
        markDravo(v.front());
        writeRecording(dir + "/vcr3.dat", v);
    }

    // Dravo 4: the marker and the capability word; experienced crews on both sides.
    {
        std::vector<Battle> battles = dravoBattles(2);
        battles[0].left.object.experience = 3;
        battles[0].right.object.experience = 1;
        battles[1].left.object.experience = 4;
        battles[3].right.object.experience = 2;
        battles[4].left.object.experience = 2;
        battles[4].right.object.experience = 4;
        std::vector<TVcrFileRecord> v = records(battles);
        v.front().flags = CAPABILITY_PRESENT | SAMPLE_CAPABILITIES;
        markDravo(v.front());
        writeRecording(dir + "/vcr4.dat", v);
    }
}
