// The classic battle record: file layout, in-memory form and the conversion between them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "io/record.h"

// One side of a classic battle (42 bytes, the same in the file and in memory).
struct TVcrObject {
    // Display character set, space padded, no terminator.
    char name[20];
    // Percent.
    int16_t damage;
    int16_t crew;
    // Ship or planet number.
    int16_t id;
    // Player 1..12.
    uint8_t owner;
    uint8_t race;
    uint8_t picture;
    // 0 = not given.
    uint8_t hull;
    // 1..10, 0 = none.
    int16_t beamType;
    uint8_t beamCount;
    // Dravo 4 only; 0 = none.
    uint8_t experience;
    int16_t bays;
    // 1..10, 0 = none.
    int16_t torpType;
    // Torpedoes or fighters aboard as the file has them; use TVcrRecord's fighters/torpedoes.
    int16_t ammunition;
    // Torpedo launchers as the file has them (a planet may pack two counts into the word); use
    // TVcrRecord::launchers.
    int16_t launcherWord;
};

// The 100 bytes of a record in the file, unpacked in the same order.
struct TVcrFileRecord {
    // Start value of the battle's random generator.
    int16_t seed;
    // Host-specific.
    int16_t signature;
    // Dravo: bit 15 in the first record announces the capability word in bits 0-14; the low byte
    // of the configuration record is its version.
    uint16_t flags;
    // 0 ship against ship; otherwise the right side is a planet.
    int16_t battleType;
    int16_t mass[2];
    // Left, right.
    TVcrObject object[2];
    // Percent.
    int16_t shield[2];
};

// A record in memory: the file fields followed by the counts both combat algorithms and the
// display use in place of the sides' ammunition and launcher fields. Index 0 left, 1 right.
struct TVcrRecord : TVcrFileRecord {
    int16_t fighters[2];
    int16_t torpedoes[2];
    int16_t launchers[2];
};

static_assert(sizeof(TVcrObject) == 42, "TVcrObject is 42 bytes");
static_assert(sizeof(TVcrFileRecord) == 100, "TVcrFileRecord is 100 bytes");
static_assert(sizeof(TVcrRecord) == 112, "TVcrRecord is 112 bytes");

constexpr std::size_t VCR_OBJECT_SIZE = 42;
constexpr std::size_t VCR_RECORD_SIZE = 100;
// Size of the record count in front of the records.
constexpr std::size_t VCR_HEADER_SIZE = 2;
// seed + signature (mod 65536) of a Dravo recording's first record and configuration record.
constexpr uint16_t VCR_DRAVO_MARKER = 0xBEEF;

// Codec layouts: one side, and a whole file record (into a TVcrFileRecord).
extern const RecordField vcr_object_layout[];
extern const RecordField vcr_record_layout[];

// Builds the in-memory form of an unpacked file record: copies the 100 bytes and derives fighters,
// torpedoes and launchers of each side (which may clear the side's ammunition or beam count).
// Reads the host configuration's PlanetsHaveTubes.
void normalizeVcrRecord(TVcrRecord& out, const TVcrFileRecord& in);
