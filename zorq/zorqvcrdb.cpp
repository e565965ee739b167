// Reading Zorq recordings: the file and record layouts, the checks of a battle record and the
// database of battles.
#include "zorq/zorqvcrdb.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "game/shiplist.h"
#include "io/exceptions.h"
#include "io/translate.h"
#include "ormund/assert.h"

// There is no terminating zero among these bytes, so they have to be compared by length, as
// readZorqVcrHeader does with memcmp, and not as a string.
const char ZORQ_VCR_SIGNATURE[ZORQ_VCR_SIGNATURE_SIZE] = {'Z', 'O', 'R', 'Q', 'V', 'C', 'R', 0x1A};

// Rows stand in file order and carry no file position, so moving, adding or dropping one shifts
// every field after it. The fields take 8 + 4 * 2 + 18 + 4 = 38 bytes. The last number starts at
// byte 34, which is not a multiple of 4, one reason to unpack field by field and not copy the
// bytes over the struct.
const RecordField zorq_vcr_header_layout[] = {
    {rf_Bytes, ZORQ_VCR_SIGNATURE_SIZE, offsetof(ZorqVcrHeader, signature), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqVcrHeader, version), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqVcrHeader, reserved1), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqVcrHeader, reserved2), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqVcrHeader, num_battles), 0, nullptr},
    {rf_Bytes, 18, offsetof(ZorqVcrHeader, reserved3), 0, nullptr},
    {rf_Int32, 1, offsetof(ZorqVcrHeader, reserved4), 0, nullptr},
    {rf_End, 0, 0, 0, nullptr},
};

// The first field is the record size that readZorqVcrRecord has already read on its own; it is
// part of the record and is unpacked here again. Each of the three tables is described by a count,
// an entry size and an offset from the start of the record.
const RecordField zorq_vcr_record_header_layout[] = {
    {rf_Int32, 1, offsetof(ZorqVcrRecordHeader, size), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqVcrRecordHeader, x), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqVcrRecordHeader, y), 0, nullptr},
    {rf_Int32, 1, offsetof(ZorqVcrRecordHeader, seed), 0, nullptr},
    {rf_Int32, 1, offsetof(ZorqVcrRecordHeader, duration), 0, nullptr},
    {rf_Int32, 1, offsetof(ZorqVcrRecordHeader, reserved), 0, nullptr},
    {rf_Int32, 1, offsetof(ZorqVcrRecordHeader, num_fleets), 0, nullptr},
    {rf_Int32, 1, offsetof(ZorqVcrRecordHeader, fleet_size), 0, nullptr},
    {rf_Int32, 1, offsetof(ZorqVcrRecordHeader, fleet_offset), 0, nullptr},
    {rf_Int32, 1, offsetof(ZorqVcrRecordHeader, num_ships), 0, nullptr},
    {rf_Int32, 1, offsetof(ZorqVcrRecordHeader, ship_size), 0, nullptr},
    {rf_Int32, 1, offsetof(ZorqVcrRecordHeader, ship_offset), 0, nullptr},
    {rf_Int32, 1, offsetof(ZorqVcrRecordHeader, num_attacks), 0, nullptr},
    {rf_Int32, 1, offsetof(ZorqVcrRecordHeader, attack_size), 0, nullptr},
    {rf_Int32, 1, offsetof(ZorqVcrRecordHeader, attack_offset), 0, nullptr},
    {rf_End, 0, 0, 0, nullptr},
};

// Ships and attacks are given as ranges, a first index and a count, into the tables shared by the
// whole record; load checks both ranges.
const RecordField zorq_vcr_fleet_layout[] = {
    {rf_Int16, 1, offsetof(ZorqFleet::Data, player), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqFleet::Data, first_ship), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqFleet::Data, num_ships), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqFleet::Data, speed), 0, nullptr},
    {rf_Int32, 1, offsetof(ZorqFleet::Data, first_attack), 0, nullptr},
    {rf_Int32, 1, offsetof(ZorqFleet::Data, num_attacks), 0, nullptr},
    {rf_Int32, 1, offsetof(ZorqFleet::Data, x), 0, nullptr},
    {rf_Int32, 1, offsetof(ZorqFleet::Data, y), 0, nullptr},
    {rf_End, 0, 0, 0, nullptr},
};

const RecordField zorq_vcr_ship_layout[] = {
    {rf_GameText, 20, offsetof(ZorqShip::Data, name), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqShip::Data, damage), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqShip::Data, crew), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqShip::Data, id), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqShip::Data, player), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqShip::Data, hull), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqShip::Data, level), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqShip::Data, beams), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqShip::Data, beam_type), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqShip::Data, launchers), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqShip::Data, torpedoes), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqShip::Data, torp_type), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqShip::Data, bays), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqShip::Data, fighters), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqShip::Data, mass), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqShip::Data, shield), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqShip::Data, max_fighters_out), 0, nullptr},
    {rf_Int32, 1, offsetof(ZorqShip::Data, rating), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqShip::Data, compensation), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqShip::Data, flags), 0, nullptr},
    {rf_Int16, 1, offsetof(ZorqShip::Data, fate), 0, nullptr},
    {rf_End, 0, 0, 0, nullptr},
};

namespace {

const char* const MODULE = "zorq/zorqvcrdb";

// Highest experience level; the modifier tables have one entry per level from 1.
const int MAX_EXPERIENCE_LEVEL = 10;

// Bytes read per step while a record comes in, so that memory follows the bytes actually
// there, not the size the record claims.
const std::size_t READ_STEP = 65536;

// Being noreturn, it lets the checks below go straight on to code that relies on the tested
// condition.
[[noreturn]] void fail(const char* message)
{
    throw FileFormatException(translate(message));
}

// True when count entries of the size at the offset lie inside the record. The values come from
// the file; 64 bits hold every product of two of them.
bool isTableInside(int32_t offset, int32_t count, std::size_t entrySize, std::size_t recordSize)
{
    return offset >= 0 && int64_t(offset) + int64_t(count) * int64_t(entrySize) <= int64_t(recordSize);
}

// What the engine can play: counts that fit its weapon arrays, weapon types of the ship list,
// values its formulas can divide by and experience levels it has modifiers for.
bool isPlayableShip(const ZorqShip::Data& s)
{
    if (s.shield < 0 || s.shield > 100) {
        return false;
    }
    if (s.beams < 0 || s.beams > ZorqShip::MAX_BEAMS || s.launchers < 0 ||
        s.launchers > ZorqShip::MAX_LAUNCHERS || s.bays < 0 || s.bays > ZorqShip::MAX_BAYS) {
        return false;
    }
    // A weapon type matters only if there are weapons of that kind: 0 beams with beam type 0 pass,
    // 4 beams with beam type 0 do not.
    if ((s.beams != 0 && (s.beam_type < 1 || s.beam_type > NUM_BEAMS)) ||
        (s.launchers != 0 && (s.torp_type < 1 || s.torp_type > NUM_TORPS))) {
        return false;
    }
    if (s.level < 0 || s.level > MAX_EXPERIENCE_LEVEL) {
        return false;
    }
    // Hits divide by the mass + 1; a negative stock would be fired or launched without end.
    if (s.mass < 0 || s.torpedoes < 0 || s.fighters < 0) {
        return false;
    }
    // A planet passes with whatever hull number it has, so code that looks up a hull must test the
    // planet flag first.
    const bool isPlanet = (s.flags & ZorqShip::FLAG_PLANET) != 0;
    return isPlanet || (s.hull >= 1 && s.hull <= getNumHulls());
}

}  // namespace

// Fills a freshly made battle from one complete record, size field included. All tables are
// unpacked into local vectors and checked there, so a FileFormatException from a check leaves both
// the battle and the caller's header as they were.
void ZorqBattle::load(const uint8_t* record, std::size_t size, ZorqVcrRecordHeader& header)
{
    ORMUND_ASSERT(time == 0, MODULE);
    ORMUND_ASSERT(ships.empty(), MODULE);
    ORMUND_ASSERT(fleets.empty(), MODULE);
    ORMUND_ASSERT(attack_list.empty(), MODULE);
    ORMUND_ASSERT(!is_terminated, MODULE);

    // Unpacking the header reads its full length, so this must come first.
    if (size < ZORQ_VCR_RECORD_HEADER_SIZE) {
        fail("File damaged (truncated)");
    }
    ZorqVcrRecordHeader h;
    unpackRecord(record, &h, zorq_vcr_record_header_layout);

    // The loops below step through the tables by these constants, so a file with other entry sizes
    // would be read at wrong positions.
    if (h.fleet_size != int32_t(ZORQ_VCR_FLEET_SIZE) || h.ship_size != int32_t(ZORQ_VCR_SHIP_SIZE) ||
        h.attack_size != int32_t(ZORQ_VCR_ATTACK_SIZE)) {
        fail("Unsupported file format");
    }
    // Positive counts are also what makes the table checks and the conversions to std::size_t
    // below valid.
    if (h.num_fleets <= 0 || h.num_ships <= 0 || h.num_attacks <= 0) {
        fail("Invalid file format (object count is zero)");
    }
    if (!isTableInside(h.fleet_offset, h.num_fleets, ZORQ_VCR_FLEET_SIZE, size) ||
        !isTableInside(h.ship_offset, h.num_ships, ZORQ_VCR_SHIP_SIZE, size) ||
        !isTableInside(h.attack_offset, h.num_attacks, ZORQ_VCR_ATTACK_SIZE, size)) {
        fail("File damaged (truncated)");
    }

    // Everything is checked before the battle changes; the tables are inside the record, so
    // their sizes are bounded by the bytes read.
    std::vector<ZorqFleet::Data> fleetData(std::size_t(h.num_fleets));
    // Number of ships claimed by the fleets so far, and so the first ship the next fleet must
    // name. Fleets of 3 and 2 ships must start at 0 and 3, and the final 5 must equal the ship
    // count of the header.
    int32_t shipNumber = 0;
    for (std::size_t i = 0; i < fleetData.size(); ++i) {
        ZorqFleet::Data& f = fleetData[i];
        unpackRecord(record + h.fleet_offset + i * ZORQ_VCR_FLEET_SIZE, &f, zorq_vcr_fleet_layout);
        // An empty fleet would take the next fleet's first ship.
        if (f.first_ship != shipNumber || f.num_ships <= 0 || f.first_ship + f.num_ships > h.num_ships) {
            fail("Invalid file format (inconsistent ship numbering)");
        }
        // A fleet may have no attacks, and its start may then equal the total. With 10 attacks in
        // the record, start 8 and count 2 pass, while start 8 and count 3 fail. The sum is done in
        // 64 bits because two 32-bit values from the file could overflow.
        if (f.first_attack < 0 || f.first_attack > h.num_attacks || f.num_attacks < 0 ||
            int64_t(f.first_attack) + f.num_attacks > h.num_attacks) {
            fail("Invalid file format (invalid attack list pointer)");
        }
        if (f.player < 1 || f.player > NUM_OWNERS) {
            fail("Invalid file format (invalid owner information)");
        }
        shipNumber += f.num_ships;
    }
    // Catches ships left over after the last fleet, which would belong to nobody.
    if (shipNumber != h.num_ships) {
        fail("Invalid file format (inconsistent ship numbering)");
    }

    std::vector<ZorqShip::Data> shipData(std::size_t(h.num_ships));
    // Index of the owning fleet for each ship, kept until the ship objects are built.
    std::vector<std::size_t> shipFleet(shipData.size());
    std::size_t fleet = 0;
    for (std::size_t i = 0; i < shipData.size(); ++i) {
        ZorqShip::Data& s = shipData[i];
        unpackRecord(record + h.ship_offset + i * ZORQ_VCR_SHIP_SIZE, &s, zorq_vcr_ship_layout);
        // The index stays in range because the fleets are not empty and together cover exactly all
        // ships.
        const ZorqFleet::Data& f = fleetData[fleet];
        if (s.player != f.player) {
            fail("Invalid file format (invalid owner information)");
        }
        if (!isPlayableShip(s)) {
            fail("Unsupported file format");
        }
        shipFleet[i] = fleet;
        // Moves on after the last ship of a fleet. For a fleet with first ship 0 and 3 ships this
        // happens at i = 2, so ship 3 is checked against the next fleet.
        if (int32_t(i + 1) == f.first_ship + f.num_ships) {
            ++fleet;
        }
    }

    // Attacks are stored flat, two values each: attack i has its target ship at 2 * i and its
    // priority at 2 * i + 1.
    std::vector<int16_t> attacks(2 * std::size_t(h.num_attacks));
    for (std::size_t i = 0; i < std::size_t(h.num_attacks); ++i) {
        uint16_t entry[2];
        unpackUInt16Array(record + h.attack_offset + i * ZORQ_VCR_ATTACK_SIZE, entry, 2);
        const int16_t target = int16_t(entry[0]);
        const int16_t priority = int16_t(entry[1]);
        // The target choice divides by a weight that only a negative priority can bring to 0.
        if (target < 0 || target >= h.num_ships || priority < 0) {
            fail("Invalid file format (invalid attack list pointer)");
        }
        attacks[2 * i] = target;
        attacks[2 * i + 1] = priority;
    }

    // All checks have passed; from here on the battle itself is changed.
    setSeed(uint32_t(h.seed));
    // Fleets come before ships because each ship is constructed with a reference to its fleet. The
    // fleets are held by pointer, so their addresses do not depend on the vector's storage.
    fleets.reserve(fleetData.size());
    for (const ZorqFleet::Data& f : fleetData) {
        fleets.push_back(std::make_unique<ZorqFleet>(f));
        fleets.back()->resetStatus();
    }
    ships.reserve(shipData.size());
    for (std::size_t i = 0; i < shipData.size(); ++i) {
        ships.push_back(std::make_unique<ZorqShip>(shipData[i], *fleets[shipFleet[i]], *this));
        ships.back()->initialize(int32_t(i));
    }
    attack_list = std::move(attacks);
    header = h;
}

ZorqVcrEntry::ZorqVcrEntry() : header() {}

ZorqVcrEntry::ZorqVcrEntry(const ZorqBattle& b) : battle(b), header() {}

GZorqVcrDatabase::GZorqVcrDatabase() : m_header() {}

// Reads as many records as the file header announces. Either a short record or bad contents ends
// in an exception, so no partly read database is ever handed out. The buffer is shared by all
// records to reuse its memory.
GZorqVcrDatabase::GZorqVcrDatabase(Stream& file) : m_header()
{
    readZorqVcrHeader(file);
    std::vector<uint8_t> buffer;
    for (int i = 0; i < m_header.num_battles; ++i) {
        if (!readZorqVcrRecord(file, buffer)) {
            fail("File damaged (truncated)");
        }
    }
}

GZorqVcrDatabase::~GZorqVcrDatabase() = default;

void GZorqVcrDatabase::readZorqVcrHeader(Stream& file)
{
    uint8_t bytes[ZORQ_VCR_HEADER_SIZE];
    if (file.read(bytes, sizeof bytes) != sizeof bytes) {
        fail("File damaged (missing header)");
    }
    // Unpacked into a local first, so m_header only ever takes a header whose signature and
    // version were accepted.
    ZorqVcrHeader h;
    unpackRecord(bytes, &h, zorq_vcr_header_layout);
    if (std::memcmp(h.signature, ZORQ_VCR_SIGNATURE, ZORQ_VCR_SIGNATURE_SIZE) != 0) {
        fail("File damaged (missing header)");
    }
    if (h.version != ZORQ_VCR_VERSION) {
        fail("Unknown file format version");
    }
    m_header = h;
}

// Reads one record and appends it as an entry. Returns false if the record is incomplete, while
// contents that load rejects come out as an exception; in both cases no entry is added.
bool GZorqVcrDatabase::readZorqVcrRecord(Stream& file, std::vector<uint8_t>& buffer)
{
    uint8_t sizeField[4];
    if (file.read(sizeField, sizeof sizeField) != sizeof sizeField) {
        return false;
    }
    uint32_t sizeValue;
    unpackUInt32Array(sizeField, &sizeValue, 1);
    // Sizes of 2^31 and above turn negative here and are rejected by the next check.
    const int32_t size = int32_t(sizeValue);
    // A record too small for its header cannot be complete.
    if (size < int32_t(ZORQ_VCR_RECORD_HEADER_SIZE)) {
        return false;
    }
    // The size counts its own 4 bytes, which are already consumed, so a record of 100 bytes needs
    // 96 more. A negative result skips this test, and the reads below then detect a short file.
    const int64_t remaining = getRemainingBytes(file);
    if (remaining >= 0 && remaining < int64_t(size) - int64_t(sizeof sizeField)) {
        return false;
    }

    // The size field goes back to the front because table offsets count from there.
    buffer.assign(sizeField, sizeField + sizeof sizeField);
    std::size_t have = buffer.size();
    while (have < std::size_t(size)) {
        // For a record of 200000 bytes, the 4 bytes present are followed by three full steps, up
        // to 196612, and a last one of 3388.
        const std::size_t step = std::min(READ_STEP, std::size_t(size) - have);
        buffer.resize(have + step);
        if (file.read(buffer.data() + have, step) != step) {
            return false;
        }
        have += step;
    }

    auto entry = std::make_unique<ZorqVcrEntry>();
    entry->battle.load(buffer.data(), buffer.size(), entry->header);
    m_entries.push_back(std::move(entry));
    return true;
}

int GZorqVcrDatabase::getNumBattles()
{
    // Counts the entries, not the header's number, which addBattle leaves unchanged.
    return int(m_entries.size());
}

void GZorqVcrDatabase::accept(GVcrDatabaseVisitor& visitor)
{
    visitor.visitZorq(*this);
}

void GZorqVcrDatabase::addBattle(const ZorqBattle& battle)
{
    m_entries.push_back(std::make_unique<ZorqVcrEntry>(battle));
}

// The index starts at 0. Entries are held by pointer, so the returned reference stays valid when
// addBattle makes the vector grow.
ZorqVcrEntry& GZorqVcrDatabase::getEntry(int n)
{
    ORMUND_ASSERT(n >= 0 && n < int(m_entries.size()), MODULE);
    return *m_entries[n];
}
