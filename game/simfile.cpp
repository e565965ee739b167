// Simulation setup files (".qxb"): the reader of every version and the writer.
#include "game/simfile.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/shiplist.h"
#include "game/simstate.h"
#include "io/exceptions.h"
#include "io/record.h"
#include "io/translate.h"
#include "ormund/assert.h"
#include "ormund/format.h"

namespace {

// Converts a simulator setup between GSimState and the bytes of a setup file: header, count word,
// ship records, then at most one planet record. Reading takes the version from the header, which
// fixes the record size; each record is unpacked into a plain struct, checked, and handed to the
// unit's setters. Writing runs the other way through the same layout tables, once a pass over the
// units has chosen version 3 or 4. Records carry no marker or length of their own, so they must be
// taken strictly in file order and with the size of their version.
const char* const MODULE = "game/simfile";

// Version 0 has its own 6-byte signature; later versions share one followed by a version digit
// ('0' for version 1) and 0x1A.
const char SIGNATURE_V0[] = "QXsim\x1A";
// Both signature sizes leave out the terminating NUL of the literal, which is not in the file.
const std::size_t SIGNATURE_V0_SIZE = 6;
const char SIGNATURE[] = "QXbsim";
const std::size_t SIGNATURE_SIZE = 6;
const std::size_t HEADER_SIZE = 8;
const uint8_t END_OF_HEADER = 0x1A;

// Indexes RECORD_SIZE, so a new version needs an entry there as well, and MAX_RECORD_SIZE must
// stay the largest entry.
const int MAX_VERSION = 4;
// Every record of a file, ship or planet, has the size of its version; shorter records end early
// and the missing fields keep their defaults.
const std::size_t RECORD_SIZE[MAX_VERSION + 1] = {51, 53, 53, 57, 65};
// Sizes the buffers of readers and writers. The writers pack the complete layout, 65 bytes, even
// when they store fewer, so a smaller buffer would overflow.
const std::size_t MAX_RECORD_SIZE = 65;

// The count word: ships in bits 0..14, a planet record follows when bit 15 is set.
const uint16_t COUNT_MASK = 0x7FFF;
// Three ships and a planet give 0x8003, stored low byte first as 03 80.
const uint16_t HAS_PLANET = 0x8000;

// Limits of what the combat algorithms can take: the Zorq engine holds 20 beams, 20 launchers
// and 50 bays per ship, the experience modifiers cover levels 1 to 10, owners are players 1..12
// (0 for a unit destroyed in a run).
const int32_t MAX_OWNER = 12;
const int32_t MAX_BEAMS = 20;
const int32_t MAX_LAUNCHERS = 20;
const int32_t MAX_BAYS = 50;
const int32_t MAX_LEVEL = 10;

// Clamping of the planet's values as older versions may have stored them.
const int32_t MAX_BEAM_TECH = 10;
const int32_t MAX_TORPEDO_TECH = 10;
const int32_t MAX_BASE_DEFENSE = 200;
const int32_t MAX_DEFENSE = 1000;

// A ship record in memory, with most numbers widened to 32 bits. Its member offsets are not the
// file's offsets; those follow from the order and widths in ship_layout.
struct ShipRecord {
    char name[20];
    int32_t damage;
    int32_t crew;
    int32_t id;
    int8_t owner;
    // File bytes 27 to 29. Reading ignores them and writing leaves them zero.
    uint8_t unused27[3];
    int32_t beamType;
    uint8_t numBeams;
    uint8_t experienceLevel;
    int32_t numBays;
    int32_t torpedoType;
    int32_t ammo;
    int32_t numLaunchers;
    int32_t engineType;
    int32_t hullType;
    int32_t shield;
    char friendlyCode[3];
    int32_t aggressiveness;  // from version 1
    int32_t mass;            // from version 3
    int32_t flags;           // from version 3
    int32_t storedValue1;    // version 4
    int32_t storedValue2;    // version 4
};

// The order of the entries is the file format. Fields up to friendlyCode fill 51 bytes,
// aggressiveness makes 53, mass and flags 57, the stored values 65, which are the sizes in
// RECORD_SIZE. A new field can therefore only go at the end, before rf_End.
const RecordField ship_layout[] = {
    {rf_GameText, 20, offsetof(ShipRecord, name), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(ShipRecord, damage), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(ShipRecord, crew), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(ShipRecord, id), 0, nullptr},
    {rf_Bytes, 1, offsetof(ShipRecord, owner), 0, nullptr},
    {rf_Bytes, 3, offsetof(ShipRecord, unused27), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(ShipRecord, beamType), 0, nullptr},
    {rf_Bytes, 1, offsetof(ShipRecord, numBeams), 0, nullptr},
    {rf_Bytes, 1, offsetof(ShipRecord, experienceLevel), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(ShipRecord, numBays), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(ShipRecord, torpedoType), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(ShipRecord, ammo), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(ShipRecord, numLaunchers), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(ShipRecord, engineType), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(ShipRecord, hullType), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(ShipRecord, shield), 0, nullptr},
    {rf_Bytes, 3, offsetof(ShipRecord, friendlyCode), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(ShipRecord, aggressiveness), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(ShipRecord, mass), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(ShipRecord, flags), 0, nullptr},
    {rf_Int32, 1, offsetof(ShipRecord, storedValue1), 0, nullptr},
    {rf_Int32, 1, offsetof(ShipRecord, storedValue2), 0, nullptr},
    {rf_End, 0, 0, 0, nullptr},
};

// A planet record in memory, as long in the file as a ship record of the same version. The number
// in an unused member's name is its byte offset in the file.
struct PlanetRecord {
    // Indexed by torpedo type minus 1. Versions 0 and 1 have these bytes too, but the reader
    // passes over them in favour of oldTorpedoes.
    int32_t baseTorpedoes[NUM_TORPS];  // from version 2
    int32_t unused20;
    int32_t id;
    int32_t owner;
    int32_t unused28;
    int32_t beamTech;
    uint8_t unused32;
    uint8_t experienceLevel;
    int32_t baseFighters;
    int32_t unused36;
    int32_t oldTorpedoes;  // versions 0 and 1: torpedoes of the torpedo-tech type
    int32_t torpedoTech;
    int32_t baseDefense;
    int32_t defense;
    int32_t shield;  // written, not read
    char friendlyCode[3];
    int32_t unused51;
    int32_t unused53;
    int32_t flags;
    int32_t storedValue1;
    int32_t storedValue2;
};

// As for ships, the order is the format: versions 0 and 1 to 2 end after 51 and 53 bytes, so they
// carry no flags, and the stored values are found in version 4 alone.
const RecordField planet_layout[] = {
    {rf_Int16AsInt32, NUM_TORPS, offsetof(PlanetRecord, baseTorpedoes), 0, nullptr},
    {rf_Int32, 1, offsetof(PlanetRecord, unused20), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(PlanetRecord, id), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(PlanetRecord, owner), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(PlanetRecord, unused28), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(PlanetRecord, beamTech), 0, nullptr},
    {rf_Bytes, 1, offsetof(PlanetRecord, unused32), 0, nullptr},
    {rf_Bytes, 1, offsetof(PlanetRecord, experienceLevel), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(PlanetRecord, baseFighters), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(PlanetRecord, unused36), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(PlanetRecord, oldTorpedoes), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(PlanetRecord, torpedoTech), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(PlanetRecord, baseDefense), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(PlanetRecord, defense), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(PlanetRecord, shield), 0, nullptr},
    {rf_Bytes, 3, offsetof(PlanetRecord, friendlyCode), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(PlanetRecord, unused51), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(PlanetRecord, unused53), 0, nullptr},
    {rf_Int16AsInt32, 1, offsetof(PlanetRecord, flags), 0, nullptr},
    {rf_Int32, 1, offsetof(PlanetRecord, storedValue1), 0, nullptr},
    {rf_Int32, 1, offsetof(PlanetRecord, storedValue2), 0, nullptr},
    {rf_End, 0, 0, 0, nullptr},
};

// Reads exactly n bytes; a partial read counts as a short file, so callers never work on a
// half-filled buffer.
void readFully(Stream& stream, void* buffer, std::size_t n)
{
    if (stream.read(buffer, n) != n) {
        throw FileTooShortException(stream.getName());
    }
}

// Writes exactly n bytes or throws; what was written before the failure stays in the stream.
void writeFully(Stream& stream, const void* buffer, std::size_t n)
{
    if (stream.write(buffer, n) != n) {
        throw FileIOException(formatText(translate("Unable to write %s"), stream.getName()));
    }
}

// The name of the first value of the ship that no combat algorithm or the current ship list can
// take, with the value; null when all are fine.
const char* findInvalidShipValue(const ShipRecord& r, int32_t& value)
{
    const int32_t owner = r.owner;
    const int32_t beams = r.numBeams;
    const int32_t level = r.experienceLevel;
    struct Check {
        const char* name;
        int32_t value;
        bool ok;
    };
    // The first failing row is the one reported, so the order decides which name the user sees.
    // Type 0 passes for beams and torpedoes only while the ship has none of the weapon: 4 beams of
    // type 0 are refused, 0 beams of type 0 are fine. Beam count and level are unsigned bytes and
    // need no lower bound, while owner is a signed byte, so 0xFF arrives as -1 and fails.
    const Check checks[] = {
        {"owner", owner, owner >= 0 && owner <= MAX_OWNER},
        {"hull type", r.hullType, r.hullType >= 0 && r.hullType <= getNumHulls()},
        {"engine type", r.engineType, r.engineType >= 1 && r.engineType <= NUM_ENGINES},
        {"beam type", r.beamType, r.beamType >= (beams != 0 ? 1 : 0) && r.beamType <= NUM_BEAMS},
        {"number of beams", beams, beams <= MAX_BEAMS},
        {"torpedo type", r.torpedoType,
         r.torpedoType >= (r.numLaunchers != 0 ? 1 : 0) && r.torpedoType <= NUM_TORPS},
        {"number of torpedo launchers", r.numLaunchers,
         r.numLaunchers >= 0 && r.numLaunchers <= MAX_LAUNCHERS},
        {"number of fighter bays", r.numBays, r.numBays >= 0 && r.numBays <= MAX_BAYS},
        {"ammunition", r.ammo, r.ammo >= 0},
        {"experience level", level, level <= MAX_LEVEL},
        {"crew", r.crew, r.crew >= 0},
    };
    for (const Check& c : checks) {
        if (!c.ok) {
            value = c.value;
            return c.name;
        }
    }
    return nullptr;
}

// The planet's counterpart of findInvalidShipValue; value is set only when a name is returned.
// Techs and defenses are not tested here because readPlanet replaces bad ones instead of refusing
// the file.
const char* findInvalidPlanetValue(const PlanetRecord& r, int version, int32_t& value)
{
    const int32_t level = r.experienceLevel;
    if (r.owner < 0 || r.owner > MAX_OWNER) {
        value = r.owner;
        return "owner";
    }
    if (level > MAX_LEVEL) {
        value = level;
        return "experience level";
    }
    if (r.baseFighters < 0) {
        value = r.baseFighters;
        return "number of starbase fighters";
    }
    // Tests just the torpedo field that readPlanet will use for this version, so leftovers in the
    // other one cannot make a file fail.
    if (version < 2) {
        if (r.oldTorpedoes < 0) {
            value = r.oldTorpedoes;
            return "number of stored torpedoes";
        }
    } else {
        for (int32_t n : r.baseTorpedoes) {
            if (n < 0) {
                value = n;
                return "number of stored torpedoes";
            }
        }
    }
    return nullptr;
}

// Flags as the version keeps them: versions below 3 have none, only version 4 keeps fl_Version4.
int32_t flagsForVersion(int32_t flags, int version)
{
    if (version < 3) {
        return 0;
    }
    if (version < 4) {
        // For example 0x31 in a version 3 file becomes 0x21.
        return flags & ~GSimObject::fl_Version4;
    }
    return flags;
}

// Reads the next record and appends it as a ship. The index is zero-based and serves the error
// message only, which counts from 1.
void readShip(GSimState& state, Stream& stream, int version, int index)
{
    uint8_t buffer[MAX_RECORD_SIZE];
    const std::size_t size = RECORD_SIZE[version];
    readFully(stream, buffer, size);

    // Defaults must be in place before unpacking, which touches only fields inside the first size
    // bytes: a version 1 ship keeps mass 100, and a version 0 ship keeps agg_Kill too.
    ShipRecord r = {};
    r.aggressiveness = GSimShip::agg_Kill;
    r.mass = 100;
    unpackRecordBounded(buffer, &r, ship_layout, 0, size);

    int32_t value = 0;
    // Checked before addShip, so a refused record leaves no half-filled ship in the setup.
    if (const char* field = findInvalidShipValue(r, value)) {
        throw FileFormatException(formatText(translate("File %s: invalid %s (%d) in ship %d."),
                                             stream.getName(), translate(field), value, index + 1));
    }

    GSimShip& ship = state.getShip(state.addShip());
    // The hull first: for a real hull it loads the hull's values, which the record then replaces.
    ship.setHullType(r.hullType);
    ship.setCrew(r.crew);
    ship.setMass(r.mass);
    ship.setBeamType(r.beamType);
    ship.setNumBeams(r.numBeams);
    ship.setTorpedoType(r.torpedoType);
    ship.setNumLaunchers(r.numLaunchers);
    ship.setNumBays(r.numBays);
    ship.setAmmo(r.ammo);
    ship.setEngineType(r.engineType);
    ship.setAggressiveness(version == 0 ? int32_t(GSimShip::agg_Kill) : r.aggressiveness);
    ship.setExperienceLevel(r.experienceLevel);
    ship.setOwner(r.owner);
    ship.setId(r.id);
    ship.setDamage(r.damage);
    ship.setShield(r.shield);
    // The character arrays have fixed length and no terminator, so the size has to be passed
    // along.
    ship.setName(fromGameString(r.name, sizeof r.name));
    ship.setFriendlyCode(fromGameString(r.friendlyCode, sizeof r.friendlyCode));
    ship.setFlags(flagsForVersion(r.flags, version));
    ship.setStoredValue1(r.storedValue1);
    ship.setStoredValue2(r.storedValue2);
}

// Reads the record behind the last ship and makes it the setup's planet. As with ships, nothing is
// added until the record has passed its check.
void readPlanet(GSimState& state, Stream& stream, int version)
{
    uint8_t buffer[MAX_RECORD_SIZE];
    const std::size_t size = RECORD_SIZE[version];
    readFully(stream, buffer, size);

    PlanetRecord r = {};
    unpackRecordBounded(buffer, &r, planet_layout, 0, size);

    int32_t value = 0;
    if (const char* field = findInvalidPlanetValue(r, version, value)) {
        throw FileFormatException(formatText(translate("File %s: invalid %s (%d) in the planet."),
                                             stream.getName(), translate(field), value));
    }

    // A value out of range falls back to a fixed default, not to the nearest limit: beam tech 11
    // becomes 0, torpedo tech 0 becomes 1, and base defense 250 becomes 0.
    const int32_t beamTech = (r.beamTech >= 0 && r.beamTech <= MAX_BEAM_TECH) ? r.beamTech : 0;
    const int32_t torpedoTech = (r.torpedoTech >= 1 && r.torpedoTech <= MAX_TORPEDO_TECH) ? r.torpedoTech : 1;
    const int32_t baseDefense = (r.baseDefense >= 0 && r.baseDefense <= MAX_BASE_DEFENSE) ? r.baseDefense : 0;
    const int32_t defense = (r.defense >= 0 && r.defense <= MAX_DEFENSE) ? r.defense : 0;

    state.addPlanet();
    GSimPlanet& planet = state.getPlanet();
    planet.setDefense(defense);
    planet.setBaseDefense(baseDefense);
    planet.setBeamTech(beamTech);
    planet.setTorpedoTech(torpedoTech);
    planet.setBaseFighters(r.baseFighters);
    planet.setOwner(r.owner);
    planet.setId(r.id);
    // The record has no damage or name, and its shield is ignored, so each planet starts
    // undamaged, with full shield and the same name.
    planet.setDamage(0);
    planet.setShield(100);
    planet.setName("Planet");
    planet.setExperienceLevel(r.experienceLevel);
    planet.setFriendlyCode(fromGameString(r.friendlyCode, sizeof r.friendlyCode));
    planet.setFlags(flagsForVersion(r.flags, version));
    planet.setStoredValue1(r.storedValue1);
    planet.setStoredValue2(r.storedValue2);
    // Each type is set, including those with no torpedoes, so the stock does not depend on what
    // the planet held before.
    for (int type = 1; type <= NUM_TORPS; ++type) {
        int32_t n;
        if (version < 2) {
            // The single old count goes to the tech after its correction above: tech 6 with 40
            // torpedoes gives 40 of type 6 and none of the others, and a stored tech of 0 puts
            // them under type 1.
            n = (type == torpedoTech) ? r.oldTorpedoes : 0;
        } else {
            n = r.baseTorpedoes[type - 1];
        }
        planet.setNumBaseTorpedoes(type, n);
    }
}

bool needsVersion4(const GSimObject& unit)
{
    // Stored values exist only in version 4; writing version 3 would drop them.
    return (unit.getFlags() & GSimObject::fl_Version4) != 0 || unit.getStoredValue1() != 0 ||
           unit.getStoredValue2() != 0;
}

// Fills a zeroed record from the ship and writes its first size bytes. Flags need no masking for
// version 3, since writeSimFile picks that version only when no unit has fl_Version4 set.
void writeShip(const GSimShip& ship, Stream& stream, std::size_t size)
{
    ShipRecord r = {};
    storeGameString(r.name, sizeof r.name, ship.getName());
    r.damage = ship.getDamage();
    r.crew = ship.getCrew();
    r.id = ship.getId();
    r.owner = static_cast<int8_t>(ship.getOwner());
    r.beamType = ship.getBeamType();
    r.numBeams = static_cast<uint8_t>(ship.getNumBeams());
    r.experienceLevel = static_cast<uint8_t>(ship.getExperienceLevel());
    r.numBays = ship.getNumBays();
    r.torpedoType = ship.getTorpedoType();
    r.ammo = ship.getAmmo();
    r.numLaunchers = ship.getNumLaunchers();
    r.engineType = ship.getEngineType();
    r.hullType = ship.getHullType();
    r.shield = ship.getShield();
    storeGameString(r.friendlyCode, sizeof r.friendlyCode, ship.getFriendlyCode());
    r.aggressiveness = ship.getAggressiveness();
    r.mass = ship.getMass();
    r.flags = ship.getFlags();
    r.storedValue1 = ship.getStoredValue1();
    r.storedValue2 = ship.getStoredValue2();

    uint8_t buffer[MAX_RECORD_SIZE];
    // Packs all 65 bytes; cutting the output to 57 for version 3 drops exactly the two stored
    // values, which are zero in that case.
    packRecord(buffer, &r, ship_layout);
    writeFully(stream, buffer, size);
}

// Works like writeShip. Torpedoes go out by type, and oldTorpedoes stays 0 because the writer
// produces no version below 2.
void writePlanet(const GSimPlanet& planet, Stream& stream, std::size_t size)
{
    PlanetRecord r = {};
    for (int type = 1; type <= NUM_TORPS; ++type) {
        r.baseTorpedoes[type - 1] = planet.getNumBaseTorpedoes(type);
    }
    r.id = planet.getId();
    r.owner = planet.getOwner();
    r.beamTech = planet.getBeamTech();
    r.experienceLevel = static_cast<uint8_t>(planet.getExperienceLevel());
    r.baseFighters = planet.getBaseFighters();
    r.torpedoTech = planet.getTorpedoTech();
    r.baseDefense = planet.getBaseDefense();
    r.defense = planet.getDefense();
    r.shield = planet.getShield();
    storeGameString(r.friendlyCode, sizeof r.friendlyCode, planet.getFriendlyCode());
    r.unused51 = -1;
    r.flags = planet.getFlags();
    r.storedValue1 = planet.getStoredValue1();
    r.storedValue2 = planet.getStoredValue2();

    uint8_t buffer[MAX_RECORD_SIZE];
    packRecord(buffer, &r, planet_layout);
    writeFully(stream, buffer, size);
}

}  // namespace

void readSimFile(GSimState& state, Stream& stream)
{
    uint8_t header[HEADER_SIZE];
    // Only 6 bytes at first: in a version 0 file the count word follows right here, and reading a
    // full 8-byte header would swallow it.
    readFully(stream, header, SIGNATURE_V0_SIZE);

    int version;
    if (std::memcmp(header, SIGNATURE_V0, SIGNATURE_V0_SIZE) == 0) {
        version = 0;
    } else if (std::memcmp(header, SIGNATURE, SIGNATURE_SIZE) == 0) {
        // Fetches the remaining two header bytes, the version digit and the end mark.
        readFully(stream, header + SIGNATURE_SIZE, HEADER_SIZE - SIGNATURE_SIZE);
        // The byte after the digit is not checked.
        version = int(header[SIGNATURE_SIZE]) - '0' + 1;
        if (version < 1 || version > MAX_VERSION) {
            throw FileFormatException(
                formatText(translate("File %s has an unsupported version."), stream.getName()));
        }
    } else {
        throw FileFormatException(formatText(translate("File %s is missing signature."), stream.getName()));
    }

    uint8_t countBytes[2];
    readFully(stream, countBytes, sizeof countBytes);
    // Assembled from bytes, low one first, so the result does not depend on the machine's byte
    // order.
    const uint16_t count = uint16_t(countBytes[0] | countBytes[1] << 8);

    const int numShips = count & COUNT_MASK;
    for (int i = 0; i < numShips; ++i) {
        readShip(state, stream, version, i);
    }
    // Without the bit the setup gets no planet, and anything after the last ship stays unread.
    if ((count & HAS_PLANET) != 0) {
        readPlanet(state, stream, version);
    }
}

void writeSimFile(const GSimState& state, Stream& stream)
{
    const int numShips = state.getNumShips();
    // A larger count would run into bit 15 and read back as a planet flag.
    ORMUND_ASSERT(numShips <= COUNT_MASK, MODULE);

    // One unit that needs version 4 raises the whole file to it, since all records share one size.
    // This must be settled before the header is written.
    int version = 3;
    for (int i = 0; i < numShips; ++i) {
        if (needsVersion4(state.getShip(i))) {
            version = 4;
        }
    }
    if (state.hasPlanet() && needsVersion4(state.getPlanet())) {
        version = 4;
    }

    uint8_t header[HEADER_SIZE + 2];
    std::memcpy(header, SIGNATURE, SIGNATURE_SIZE);
    // The digit is one less than the version: '2' for version 3, '3' for version 4.
    header[SIGNATURE_SIZE] = uint8_t('0' + version - 1);
    header[SIGNATURE_SIZE + 1] = END_OF_HEADER;
    const uint16_t count = uint16_t(numShips | (state.hasPlanet() ? HAS_PLANET : 0));
    header[HEADER_SIZE] = uint8_t(count & 0xFF);
    header[HEADER_SIZE + 1] = uint8_t(count >> 8);
    writeFully(stream, header, sizeof header);

    const std::size_t size = RECORD_SIZE[version];
    for (int i = 0; i < numShips; ++i) {
        writeShip(state.getShip(i), stream, size);
    }
    if (state.hasPlanet()) {
        writePlanet(state.getPlanet(), stream, size);
    }
}
