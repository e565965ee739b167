// The Zorq recording file "zorq%d.dat" and the database of its fleet battles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/vcrdb.h"
#include "io/record.h"
#include "io/stream.h"
#include "zorq/zorqbattle.h"

// "ZORQVCR" followed by 0x1A: the first bytes of every Zorq recording.
constexpr std::size_t ZORQ_VCR_SIGNATURE_SIZE = 8;
extern const char ZORQ_VCR_SIGNATURE[ZORQ_VCR_SIGNATURE_SIZE];

// Sizes in the file. Each battle record starts with its own int32 size (the size field
// included), followed by the record header and the three tables the header points to.
constexpr std::size_t ZORQ_VCR_HEADER_SIZE = 38;
constexpr std::size_t ZORQ_VCR_RECORD_HEADER_SIZE = 56;
constexpr std::size_t ZORQ_VCR_FLEET_SIZE = 24;
constexpr std::size_t ZORQ_VCR_SHIP_SIZE = 62;
constexpr std::size_t ZORQ_VCR_ATTACK_SIZE = 4;

// The only format version there is.
constexpr int16_t ZORQ_VCR_VERSION = 0;

// The file header. The reserved fields are kept as read and not interpreted.
struct ZorqVcrHeader {
    char signature[ZORQ_VCR_SIGNATURE_SIZE];
    int16_t version;
    int16_t reserved1;
    int16_t reserved2;
    // Battle records that follow.
    int16_t num_battles;
    uint8_t reserved3[18];
    int32_t reserved4;
};

// The header of one battle record; offsets count from the record's size field.
struct ZorqVcrRecordHeader {
    int32_t size;
    // Where the battle took place.
    int16_t x;
    int16_t y;
    int32_t seed;
    // Ticks the battle lasted when the host played it.
    int32_t duration;
    int32_t reserved;
    int32_t num_fleets;
    int32_t fleet_size;
    int32_t fleet_offset;
    int32_t num_ships;
    int32_t ship_size;
    int32_t ship_offset;
    int32_t num_attacks;
    int32_t attack_size;
    int32_t attack_offset;
};

// Codec layouts of the file header, the record header, and the fleet and ship entries (into
// ZorqFleet::Data and ZorqShip::Data; ship names are recoded to the display character set).
extern const RecordField zorq_vcr_header_layout[];
extern const RecordField zorq_vcr_record_header_layout[];
extern const RecordField zorq_vcr_fleet_layout[];
extern const RecordField zorq_vcr_ship_layout[];

// One battle of a Zorq database: the battle as recorded, and its record header for the battle
// list (all zero for a battle added by the simulator).
struct ZorqVcrEntry {
    // An empty battle, to be loaded.
    ZorqVcrEntry();
    // A copy of the battle, with a zeroed record header.
    explicit ZorqVcrEntry(const ZorqBattle& b);

    ZorqBattle battle;
    ZorqVcrRecordHeader header;
};

// The battles of a Zorq recording, or those the simulator generated, in order.
class GZorqVcrDatabase : public GVcrDatabase {
   public:
    // An empty database with a zeroed file header.
    GZorqVcrDatabase();
    // Reads a whole recording from the stream's current position. A bad file is a
    // FileFormatException with a translated message; then no battle of it is kept.
    explicit GZorqVcrDatabase(Stream& file);
    ~GZorqVcrDatabase() override;

    int getNumBattles() override;
    void accept(GVcrDatabaseVisitor& visitor) override;

    // Appends an entry holding a copy of the battle and a zeroed record header.
    void addBattle(const ZorqBattle& battle);

    // Entry n, 0-based; n must be a valid index.
    ZorqVcrEntry& getEntry(int n);
    const ZorqVcrHeader& getHeader() const { return m_header; }

   private:
    GZorqVcrDatabase(const GZorqVcrDatabase&) = delete;
    GZorqVcrDatabase& operator=(const GZorqVcrDatabase&) = delete;

    void readZorqVcrHeader(Stream& file);
    // Reads one record into a new entry; false when the file ends inside it.
    bool readZorqVcrRecord(Stream& file, std::vector<uint8_t>& buffer);

    std::vector<std::unique_ptr<ZorqVcrEntry>> m_entries;
    ZorqVcrHeader m_header;
};
