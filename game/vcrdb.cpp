// Recording databases, and reading the classic recording file.
#include "game/vcrdb.h"

#include "game/shiplist.h"
#include "game/vcrplayer.h"
#include "io/exceptions.h"
#include "ormund/assert.h"

namespace {

// Loads a classic recording into entries that the database owns and deletes. A count is followed
// by fixed-size records, each unpacked, normalized and appended in file order. If seed plus
// signature of the first record, cut to 16 bits, equals the marker, the file is a Dravo one and
// its last record may hold configuration instead of a battle. Each entry guesses its hulls from
// the current ship list when it is built, so that list must be in place before loading.
bool hasDravoMarker(const TVcrFileRecord& rec)
{
    return uint16_t(rec.seed + rec.signature) == VCR_DRAVO_MARKER;
}

}  // namespace

GVcrEntry::GVcrEntry(const TVcrRecord& record)
    : m_result(0),
      m_leftHull(guessHullType(record, 0)),
      m_rightHull(guessHullType(record, 1)),
      m_record(record),
      m_resultRecord(record)
{
}

void GVcrEntry::storeResult(VcrPlayer& player)
{
    // Must precede getResult, because finishing can still settle the result code, as the Dravo
    // player does.
    player.finishBattle(m_resultRecord);
    m_result = player.getResult();
}

int guessHullType(const TVcrRecord& record, int side)
{
    if (side != 0 && record.battleType != 0) {
        return 0;
    }
    const TVcrObject& obj = record.object[side];
    const int numHulls = getNumHulls();
    if (obj.hull != 0 && obj.hull <= numHulls) {
        return obj.hull;
    }
    int found = 0;
    for (int h = 1; h <= numHulls; ++h) {
        const GHull& hull = getHull(h);
        // A hull fits when it offers at least the recorded beams and launchers. Bays are compared
        // only for presence, so 3 recorded bays fit a hull with 1.
        if (hull.getPictureNumber() == obj.picture && hull.getMaxBeams() >= obj.beamCount &&
            hull.getMaxLaunchers() >= record.launchers[side] && (obj.bays == 0 || hull.getNumBays() != 0)) {
            // A second match makes the guess ambiguous, so the search gives up instead of taking
            // the first.
            if (found != 0) {
                return 0;
            }
            found = h;
        }
    }
    return found;
}

GVcrDatabase::~GVcrDatabase() = default;

GVcrDatabaseVisitor::~GVcrDatabaseVisitor() = default;

GClassicVcrDatabase::GClassicVcrDatabase(Stream& file) : m_type(vcrtype_Host), m_capabilities(0)
{
    try {
        load(file);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so entries loaded so
        // far are freed here.
        clear();
        throw;
    }
}

GClassicVcrDatabase::GClassicVcrDatabase(int type, uint16_t capabilities)
    : m_type(type), m_capabilities(capabilities)
{
}

GClassicVcrDatabase::~GClassicVcrDatabase()
{
    clear();
}

void GClassicVcrDatabase::load(Stream& file)
{
    uint8_t header[VCR_HEADER_SIZE];
    if (file.read(header, sizeof header) != sizeof header) {
        throw FileTooShortException(file.getName());
    }
    // Low byte first: bytes 0x2C 0x01 give 300 records.
    const int count = header[0] | (header[1] << 8);

    // A count the file cannot hold fails before anything is allocated for it.
    const int64_t remaining = getRemainingBytes(file);
    // A negative remainder skips this test; a short file is then caught by the read of each
    // record.
    if (remaining >= 0 && remaining < int64_t(count) * int64_t(VCR_RECORD_SIZE)) {
        throw FileTooShortException(file.getName());
    }
    m_content.reserve(count);

    bool dravo = false;
    for (int i = 0; i < count; ++i) {
        uint8_t bytes[VCR_RECORD_SIZE];
        if (file.read(bytes, sizeof bytes) != sizeof bytes) {
            throw FileTooShortException(file.getName());
        }
        TVcrFileRecord rec;
        unpackRecord(bytes, &rec, vcr_record_layout);

        if (m_content.empty()) {
            dravo = hasDravoMarker(rec);
        } else if (dravo && i == count - 1) {
            if (hasDravoMarker(rec) && rec.battleType >= 2) {
                // The configuration record, not a battle.
                m_type = (rec.flags & 0xFF) == 2 ? vcrtype_Dravo2 : vcrtype_DravoUnknown;
                break;
            }
            // In a marked file, a last record without an owner on either side is dropped too.
            if (rec.object[0].owner == 0 || rec.object[1].owner == 0) {
                break;
            }
        }
        TVcrRecord normalized;
        normalizeVcrRecord(normalized, rec);
        addEntry(normalized);
    }

    // The type is still the initial one, so no configuration record was found. The first entry
    // exists, since dravo is set only by a record that is then added.
    if (dravo && m_type == vcrtype_Host) {
        m_type = vcrtype_Dravo3;
        const uint16_t flags = m_content.front()->getRecord().flags;
        // The top bit says that the other 15 hold capabilities: 0x8003 gives 3 and Dravo 4, while
        // 0x8000 gives 0 and stays Dravo 3.
        if ((flags & 0x8000) != 0) {
            m_capabilities = flags & 0x7FFF;
        }
        if (m_capabilities != 0) {
            m_type = vcrtype_Dravo4;
        }
    }
}

void GClassicVcrDatabase::clear()
{
    for (GVcrEntry* e : m_content) {
        delete e;
    }
    m_content.clear();
}

int GClassicVcrDatabase::getNumBattles()
{
    return int(m_content.size());
}

void GClassicVcrDatabase::accept(GVcrDatabaseVisitor& visitor)
{
    visitor.visitClassic(*this);
}

GVcrEntry* GClassicVcrDatabase::addEntry(const TVcrRecord& record)
{
    GVcrEntry* e = new GVcrEntry(record);
    try {
        m_content.push_back(e);
    } catch (...) {
        // If the vector cannot grow, nobody owns the entry yet, so it is deleted before the
        // exception goes on.
        delete e;
        throw;
    }
    return e;
}

GVcrEntry* GClassicVcrDatabase::getEntry(int n)
{
    const std::vector<GVcrEntry*>& content = m_content;
    ORMUND_ASSERT(n >= 0 && n < int(content.size()), "game/vcrdb");
    return content[n];
}
