// Recording databases, and the classic one read from "vcr%d.dat".
#pragma once

#include <cstdint>
#include <vector>

#include "game/vcrrecord.h"
#include "io/stream.h"
#include "ormund/object.h"

class VcrPlayer;
class GVcrDatabaseVisitor;
class GClassicVcrDatabase;
class GZorqVcrDatabase;

// One battle of a classic database: the record as read, the guessed hulls and, once computed, the
// result.
class GVcrEntry {
   public:
    // Copies the record; result 0; both hulls guessed.
    explicit GVcrEntry(const TVcrRecord& record);

    // After the player's battle has ended: the player's final record becomes the result record and
    // the shared result code the entry's result.
    void storeResult(VcrPlayer& player);

    // 0 not yet computed, else a VcrResultCode.
    int32_t getResult() const { return m_result; }
    // Hull numbers, 0 when no single hull fits or for a planet.
    int32_t getLeftHull() const { return m_leftHull; }
    int32_t getRightHull() const { return m_rightHull; }
    int32_t getHull(int side) const { return side == 0 ? m_leftHull : m_rightHull; }
    const TVcrRecord& getRecord() const { return m_record; }
    // The record as the combat algorithm left it; meaningful after storeResult.
    const TVcrRecord& getResultRecord() const { return m_resultRecord; }

   private:
    int32_t m_result;
    int32_t m_leftHull;
    int32_t m_rightHull;
    TVcrRecord m_record;
    TVcrRecord m_resultRecord;
};

// The hull of a side (0 left, 1 right): the record's hull byte, else the only ship list hull that
// fits the side's picture and weapons; 0 for a planet or when none or several fit. A hull byte
// beyond the ship list counts as not given.
int guessHullType(const TVcrRecord& record, int side);

// Any recording database; the visitor tells the concrete kind.
class GVcrDatabase : public Object {
   public:
    ~GVcrDatabase() override;
    virtual int getNumBattles() = 0;
    virtual void accept(GVcrDatabaseVisitor& visitor) = 0;
};

// Acts on the concrete kind of a database; keeps any result itself.
class GVcrDatabaseVisitor : public Object {
   public:
    ~GVcrDatabaseVisitor() override;
    virtual void visitClassic(GClassicVcrDatabase& db) = 0;
    virtual void visitZorq(GZorqVcrDatabase& db) = 0;
};

// Recording types of a classic database: which host wrote it and therefore which combat
// algorithm replays it.
enum {
    // Classic host.
    vcrtype_Host = 0,
    // Dravo with a configuration record of an unknown version: cannot be played.
    vcrtype_DravoUnknown = 2,
    // Dravo, version-2 configuration record.
    vcrtype_Dravo2 = 3,
    // Dravo without configuration record.
    vcrtype_Dravo3 = 4,
    // As vcrtype_Dravo3, with a non-zero capability word.
    vcrtype_Dravo4 = 5
};

// The battles of a classic recording, in file order.
class GClassicVcrDatabase : public GVcrDatabase {
   public:
    // Reads a whole recording from the stream's current position. A truncated count or record is
    // a FileTooShortException naming the stream.
    explicit GClassicVcrDatabase(Stream& file);
    // An empty database of that recording type and capability word (the simulator's).
    explicit GClassicVcrDatabase(int type, uint16_t capabilities = 0);
    ~GClassicVcrDatabase() override;

    int getNumBattles() override;
    void accept(GVcrDatabaseVisitor& visitor) override;

    // Appends an entry built from the record; the database keeps it.
    GVcrEntry* addEntry(const TVcrRecord& record);
    // Entry n, 0-based; n must be a valid index.
    GVcrEntry* getEntry(int n);

    int getType() const { return m_type; }
    // 0 unless read from a Dravo 4 recording.
    uint16_t getCapabilities() const { return m_capabilities; }

   private:
    GClassicVcrDatabase(const GClassicVcrDatabase&) = delete;
    GClassicVcrDatabase& operator=(const GClassicVcrDatabase&) = delete;

    void load(Stream& file);
    void clear();

    std::vector<GVcrEntry*> m_content;
    int32_t m_type;
    uint16_t m_capabilities;
};
