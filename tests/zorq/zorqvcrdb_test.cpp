// Tests of the Zorq recording reader: layouts, the file and record checks and their messages, and
// the database of battles.
#include "zorq/zorqvcrdb.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "arch/posix/filestream.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "io/charset.h"
#include "io/exceptions.h"
#include "io/translate.h"
#include "tests/game/gamedata_helpers.h"
#include "tests/game/shiplist_helpers.h"
#include "tests/support/tempdir.h"
#include "tests/zorq/zorqvcr_helpers.h"
#include "zorq/zorqnullvisualizer.h"

using gamedatatest::MemoryStream;
using testsupport::ByteWriter;
using zorqvcrtest::Attack;
using zorqvcrtest::Battle;
using zorqvcrtest::duel;
using zorqvcrtest::Fleet;
using zorqvcrtest::Header;
using zorqvcrtest::recordingFile;
using zorqvcrtest::Ship;

namespace {

// Expected texts of the reader's exceptions in their untranslated form. rejection() hands back a
// std::string, so comparing it with these pointers compares the characters and not the addresses.
const char* const MISSING_HEADER = "File damaged (missing header)";
const char* const VERSION = "Unknown file format version";
const char* const TRUNCATED = "File damaged (truncated)";
const char* const UNSUPPORTED = "Unsupported file format";
const char* const COUNT_ZERO = "Invalid file format (object count is zero)";
const char* const NUMBERING = "Invalid file format (inconsistent ship numbering)";
const char* const ATTACK_POINTER = "Invalid file format (invalid attack list pointer)";
const char* const OWNER = "Invalid file format (invalid owner information)";

// The tests for a stream of unknown size pass -1 as reportedSize; the other callers leave the
// default.
std::unique_ptr<GZorqVcrDatabase> read(const ByteWriter& w, int32_t reportedSize = -2)
{
    // The stream is a local and is gone when the function returns, while the callers go on using
    // the database. The constructor therefore has to take everything it needs out of the stream.
    MemoryStream s("zorq1.dat", w.str(), reportedSize);
    return std::make_unique<GZorqVcrDatabase>(s);
}

// The message a file is rejected with, or "" when it is read.
std::string rejection(const ByteWriter& w, int32_t reportedSize = -2)
{
    // Only FileFormatException counts as a rejection. Another exception type passes through and
    // fails the calling test instead of being taken for a message.
    try {
        read(w, reportedSize);
    } catch (FileFormatException& e) {
        return e.what();
    }
    // The empty string stands for success, which lets the tables of cases list accepted files
    // beside rejected ones with "" as their message.
    return "";
}

// The name field is filled to its full width and has no terminator, so the length comes from the
// array. The padding belongs to the result: "Alpha" comes back followed by 15 blanks.
std::string name(const ZorqShip::Data& d)
{
    return std::string(d.name, sizeof d.name);
}

// Every test reads with the fixture ship list of 12 hulls and the default host configuration.
class ZorqVcrTest : public ::testing::Test {
   protected:
    // The ship list has to be written before loadShipList() is called. The record tests depend on
    // its length: hull 12 is accepted and hull 13 is refused.
    void SetUp() override
    {
        m_dir.write(testsupport::ShipListFixture());
        loadShipList();
        setDefaultConfig();
    }
    // GoogleTest creates a new fixture object for each test, so each one starts with its own
    // directory.
    shiplisttest::GameDir m_dir;
};

using ZorqVcrLayout = ZorqVcrTest;
using ZorqVcrFile = ZorqVcrTest;
using ZorqVcrRecord = ZorqVcrTest;
using ZorqVcrDatabase = ZorqVcrTest;

}  // namespace

// The 16 fields between name and rating get the values 1 to 16 in file order, so two swapped
// fields or a shifted offset show up as a wrong number at a known index.
TEST_F(ZorqVcrLayout, ShipEntryUnpacksEveryFieldAndPacksBack)
{
    Ship s;
    s.name = "A twenty char name!!";
    s.damage = 1;
    s.crew = 2;
    s.id = 3;
    s.player = 4;
    s.hull = 5;
    s.level = 6;
    s.beams = 7;
    s.beamType = 8;
    s.launchers = 9;
    s.torpedoes = 10;
    s.torpType = 11;
    s.bays = 12;
    s.fighters = 13;
    s.mass = 14;
    s.shield = 15;
    s.maxFightersOut = 16;
    // This value does not fit into 16 bits, so it comes back unchanged only if all four bytes of
    // the field are read with their sign.
    s.rating = -100000;
    s.compensation = 18;
    s.flags = 19;
    s.fate = -1;
    ByteWriter w;
    s.write(w);
    // The size is asserted, not just expected, because the unpacking below relies on the buffer
    // holding a full entry.
    ASSERT_EQ(w.size(), ZORQ_VCR_SHIP_SIZE);

    ZorqShip::Data d;
    // unpackRecord() returns the position behind the bytes it consumed, so this also proves that
    // the layout covers the entry exactly, with no byte left over.
    EXPECT_EQ(unpackRecord(w.data().data(), &d, zorq_vcr_ship_layout), w.data().data() + ZORQ_VCR_SHIP_SIZE);
    EXPECT_EQ(name(d), "A twenty char name!!");
    const int values[] = {d.damage,   d.crew,      d.id,        d.player,          d.hull,      d.level,
                          d.beams,    d.beam_type, d.launchers, d.torpedoes,       d.torp_type, d.bays,
                          d.fighters, d.mass,      d.shield,    d.max_fighters_out};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(values[i], i + 1) << "field " << i;
    }
    EXPECT_EQ(d.rating, -100000);
    EXPECT_EQ(d.compensation, 18);
    EXPECT_EQ(d.flags, 19);
    EXPECT_EQ(d.fate, -1);

    // The buffer starts uninitialised, so the comparison with the written bytes holds only if
    // packRecord() fills every one of them.
    uint8_t out[ZORQ_VCR_SHIP_SIZE];
    EXPECT_EQ(packRecord(out, &d, zorq_vcr_ship_layout), out + sizeof out);
    // Passing the length keeps the zero bytes inside the entry; a string built from the pointer
    // alone would end at the first of them.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), sizeof out), w.str());
}

TEST_F(ZorqVcrLayout, FleetEntryAndHeadersUnpackEveryFieldAndPackBack)
{
    // The values follow the declaration order of Fleet: player, firstShip, numShips, speed,
    // firstAttack, numAttacks, x, y. The signs alternate and the last four need more than 16 bits.
    // A layout only moves values, so a first ship of -4 passes here although the reader refuses
    // such numbering.
    Fleet f{3, -4, 5, -6, 70000, -80000, 900000, -1000000};
    ByteWriter fw;
    f.write(fw);
    ASSERT_EQ(fw.size(), ZORQ_VCR_FLEET_SIZE);
    ZorqFleet::Data fd;
    unpackRecord(fw.data().data(), &fd, zorq_vcr_fleet_layout);
    EXPECT_EQ(fd.player, 3);
    EXPECT_EQ(fd.first_ship, -4);
    EXPECT_EQ(fd.num_ships, 5);
    EXPECT_EQ(fd.speed, -6);
    EXPECT_EQ(fd.first_attack, 70000);
    EXPECT_EQ(fd.num_attacks, -80000);
    EXPECT_EQ(fd.x, 900000);
    EXPECT_EQ(fd.y, -1000000);
    uint8_t fout[ZORQ_VCR_FLEET_SIZE];
    packRecord(fout, &fd, zorq_vcr_fleet_layout);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(fout), sizeof fout), fw.str());

    // The header is written field by field: one 32-bit size, two 16-bit coordinates and twelve
    // 32-bit values, 4 + 4 + 48 = 56 bytes. The numbers count upwards, so a misplaced field is
    // recognised by its value.
    ByteWriter rw;
    rw.i32(1)
        .i16(-2)
        .i16(3)
        .i32(-4)
        .i32(5)
        .i32(6)
        .i32(7)
        .i32(8)
        .i32(9)
        .i32(10)
        .i32(11)
        .i32(12)
        .i32(13)
        .i32(14)
        .i32(-15);
    ASSERT_EQ(rw.size(), ZORQ_VCR_RECORD_HEADER_SIZE);
    ZorqVcrRecordHeader rh;
    unpackRecord(rw.data().data(), &rh, zorq_vcr_record_header_layout);
    // The 16-bit coordinates widen to 32 bits here, so x has to arrive as -2 and not as 65534.
    const int32_t values[] = {
        rh.size,      rh.x,           rh.y,           rh.seed,         rh.duration,
        rh.reserved,  rh.num_fleets,  rh.fleet_size,  rh.fleet_offset, rh.num_ships,
        rh.ship_size, rh.ship_offset, rh.num_attacks, rh.attack_size,  rh.attack_offset};
    const int32_t expected[] = {1, -2, 3, -4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, -15};
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(values[i], expected[i]) << "field " << i;
    }
    uint8_t rout[ZORQ_VCR_RECORD_HEADER_SIZE];
    packRecord(rout, &rh, zorq_vcr_record_header_layout);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(rout), sizeof rout), rw.str());

    ByteWriter hw;
    Header h;
    h.version = 7;
    h.reserved1 = -1;
    h.reserved2 = 2;
    // Because the count is set, the battle count of 0 passed to write() below has no effect.
    h.numBattles = 3;
    h.reserved3 = 0xA5;
    h.reserved4 = -5;
    h.write(hw, 0);
    ASSERT_EQ(hw.size(), ZORQ_VCR_HEADER_SIZE);
    ZorqVcrHeader fh;
    unpackRecord(hw.data().data(), &fh, zorq_vcr_header_layout);
    // The signature is eight bytes without a terminator, so it is compared by length and not as a
    // C string.
    EXPECT_EQ(std::memcmp(fh.signature, ZORQ_VCR_SIGNATURE, 8), 0);
    EXPECT_EQ(fh.version, 7);
    EXPECT_EQ(fh.reserved1, -1);
    EXPECT_EQ(fh.reserved2, 2);
    EXPECT_EQ(fh.num_battles, 3);
    // Index 17 is the last of the 18 filler bytes. The value there shows that the array is filled
    // to its end and that the 32-bit field behind it starts at the right place.
    EXPECT_EQ(fh.reserved3[17], 0xA5);
    EXPECT_EQ(fh.reserved4, -5);
    uint8_t hout[ZORQ_VCR_HEADER_SIZE];
    packRecord(hout, &fh, zorq_vcr_header_layout);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(hout), sizeof hout), hw.str());
}

TEST_F(ZorqVcrFile, ReadsEveryBattleWithItsHeaderFleetsShipsAndAttacks)
{
    Battle a = duel();
    a.x = 1234;
    a.y = -567;
    a.seed = -2;  // the seed is unsigned in the battle
    a.duration = 345;
    a.reserved = 99;
    a.ships[1].fate = 1;
    a.ships[0].shield = 60;
    Battle b = duel();
    b.seed = 7;
    // The second fleet now uses entries 1 and 2 of a list of three. Its range ends exactly at the
    // end of the list, which is the furthest it may reach.
    b.fleets[1].numAttacks = 2;
    b.attacks.push_back({1, 30});  // player 2's own ship: the target choice skips it
    Header h;
    h.reserved1 = 11;
    h.reserved4 = 12;
    ByteWriter w;
    w.fill(3, 0xEE).append(recordingFile({a, b}, h)).fill(10, 0xFF);  // bytes after the records are ignored
    MemoryStream s("zorq2.dat", w.str());
    // The file starts at offset 3 of the stream, so the reader has to count from the current
    // position and not from the start of the stream.
    ASSERT_TRUE(s.setPos(3));
    GZorqVcrDatabase db(s);

    EXPECT_EQ(db.getHeader().reserved1, 11);
    EXPECT_EQ(db.getHeader().reserved4, 12);
    EXPECT_EQ(db.getHeader().num_battles, 2);
    ASSERT_EQ(db.getNumBattles(), 2);

    const ZorqVcrEntry& e = db.getEntry(0);
    // The record takes 56 + 2 * 24 + 2 * 62 + 2 * 4 = 236 bytes, and the size field includes the
    // header.
    EXPECT_EQ(e.header.size, int32_t(a.record().size()));
    EXPECT_EQ(e.header.x, 1234);
    EXPECT_EQ(e.header.y, -567);
    EXPECT_EQ(e.header.seed, -2);
    EXPECT_EQ(e.header.duration, 345);
    EXPECT_EQ(e.header.reserved, 99);
    EXPECT_EQ(e.header.num_fleets, 2);
    EXPECT_EQ(e.header.num_ships, 2);
    EXPECT_EQ(e.header.num_attacks, 2);
    EXPECT_EQ(e.header.ship_offset, 56 + 48);

    const ZorqBattle& battle = e.battle;
    // The header keeps the signed -2, while the battle holds the same 32 bits as an unsigned
    // number.
    EXPECT_EQ(battle.seed, 0xFFFFFFFEu);
    EXPECT_EQ(battle.initial_seed, 0xFFFFFFFEu);
    // Reading only sets the battle up. No time has passed and no visualizer is attached until a
    // caller plays it.
    EXPECT_EQ(battle.time, 0);
    EXPECT_FALSE(battle.is_terminated);
    EXPECT_EQ(battle.getVisualizer(), nullptr);
    ASSERT_EQ(battle.fleets.size(), 2u);
    ASSERT_EQ(battle.ships.size(), 2u);
    EXPECT_EQ(battle.fleets[1]->data.player, 2);
    EXPECT_EQ(battle.fleets[1]->data.first_ship, 1);
    EXPECT_EQ(battle.fleets[1]->data.x, 10000);
    EXPECT_EQ(battle.fleets[1]->data.first_attack, 1);
    // Ships point into the fleet list of their own battle. Comparing addresses catches a link to
    // an equal fleet in another copy.
    EXPECT_EQ(battle.ships[0]->fleet, battle.fleets[0].get());
    EXPECT_EQ(battle.ships[1]->fleet, battle.fleets[1].get());
    // The back pointer has to name the battle at its final place in the database, so moving or
    // copying an entry must not leave it pointing at the old object.
    EXPECT_EQ(battle.ships[1]->battle, &battle);
    EXPECT_EQ(name(battle.ships[0]->data), "Alpha               ");
    EXPECT_EQ(battle.ships[1]->data.id, 22);
    EXPECT_EQ(battle.ships[1]->data.fate, 1);
    EXPECT_EQ(battle.ships[0]->data.shield, 60);
    // The list is flat, with target and priority in turn. Entry n therefore sits at index 2 * n,
    // and a fleet's first_attack counts entries, not elements.
    EXPECT_EQ(battle.attack_list, (std::vector<int16_t>{1, 0, 0, 0}));

    EXPECT_EQ(db.getEntry(1).battle.seed, 7u);
    EXPECT_EQ(db.getEntry(1).battle.attack_list, (std::vector<int16_t>{1, 0, 0, 0, 1, 30}));
    EXPECT_EQ(db.getEntry(1).battle.fleets[1]->data.num_attacks, 2);
}

TEST_F(ZorqVcrFile, HeaderAnnouncingFewerBattlesReadsOnlyThose)
{
    Header h;
    h.numBattles = 1;
    // This battle would be refused for its entry size if it were read, so the successful load
    // shows that the reader stops after the announced count.
    Battle broken = duel();
    broken.fleetSize = 26;
    EXPECT_EQ(read(recordingFile({duel(), broken}, h))->getNumBattles(), 1);

    h.numBattles = 0;
    EXPECT_EQ(read(recordingFile({duel()}, h))->getNumBattles(), 0);
    h.numBattles = 0x8000;  // a negative count in the file's signed field
    EXPECT_EQ(read(recordingFile({duel()}, h))->getNumBattles(), 0);
}

TEST_F(ZorqVcrFile, RejectsDamagedHeadersAndTruncatedRecords)
{
    // The whole file has 38 + 2 * 236 = 510 bytes, and the cuts below are measured from this
    // layout.
    const std::string full = recordingFile({duel(), duel()}).str();
    const size_t oneRecord = duel().record().size();
    // Returns the first n bytes of the complete file, so each cut file differs from a good one
    // only in where it ends.
    auto cut = [&](size_t n) {
        ByteWriter w;
        w.bytes(std::string_view(full).substr(0, n));
        return w;
    };
    Header otherSignature;
    // The explicit length is needed because the literal contains zero bytes, and a plain C string
    // would end at the first of them.
    otherSignature.signature = std::string("VCR1\0\0\0\0", 8);
    Header noEof;
    // The eighth byte is a blank in place of 0x1A, so a check of the seven letters alone would let
    // this file pass.
    noEof.signature = "ZORQVCR ";
    Header version1;
    version1.version = 1;
    Header versionMinus;
    versionMinus.version = -1;
    Header tooMany;
    tooMany.numBattles = 3;
    Battle tiny = duel();
    // One byte less than the 56-byte record header, the largest size that cannot hold it.
    tiny.size = 55;
    Battle huge = duel();
    huge.size = 0x7FFFFFFF;
    Battle negative = duel();
    negative.size = -8;

    // The cuts fall just inside a boundary. 37 bytes are one short of the file header, and 38 +
    // 236 + 3 = 277 bytes leave three of the four bytes of the second record's size field.
    struct Case {
        const char* what;
        ByteWriter file;
        const char* message;
    } cases[] = {
        {"empty file", cut(0), MISSING_HEADER},
        {"37 bytes", cut(37), MISSING_HEADER},
        {"another signature", recordingFile({duel()}, otherSignature), MISSING_HEADER},
        {"signature without 0x1A", recordingFile({duel()}, noEof), MISSING_HEADER},
        {"version 1", recordingFile({duel()}, version1), VERSION},
        {"version -1", recordingFile({duel()}, versionMinus), VERSION},
        {"more battles announced than present", recordingFile({duel(), duel()}, tooMany), TRUNCATED},
        {"size field cut", cut(38 + oneRecord + 3), TRUNCATED},
        {"second record cut by one byte", cut(full.size() - 1), TRUNCATED},
        {"record smaller than its header", recordingFile({tiny}), TRUNCATED},
        {"record size beyond the file", recordingFile({huge}), TRUNCATED},
        {"negative record size", recordingFile({negative}), TRUNCATED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rejection(c.file), c.message);
    }
    // The uncut file has to pass, which shows that the rejections above come from the cut and not
    // from the data.
    EXPECT_EQ(rejection(cut(full.size())), "");
}

// Passes everything on to a file stream and counts the bytes read; it stops reading after 1 MiB,
// so that a reader that ignores the file's size cannot pull in gigabytes.
class CountingStream : public Stream {
   public:
    // The wrapper keeps only a reference, so the file has to outlive it.
    explicit CountingStream(Stream& file) : m_file(file) {}

    std::size_t read(void* buffer, std::size_t n) override
    {
        // The inner minimum keeps the unsigned subtraction from wrapping once the limit is
        // reached. After 1000000 bytes a request for 100000 is cut to 48576; at the limit n
        // becomes 0 and the caller sees the end of the data.
        n = std::min(n, READ_LIMIT - std::min(READ_LIMIT, m_bytesRead));
        const std::size_t got = m_file.read(buffer, n);
        // Counts the bytes delivered and not those requested, so a short read at the end of the
        // file adds only what arrived.
        m_bytesRead += got;
        return got;
    }
    std::size_t write(const void*, std::size_t) override { return 0; }
    int getCapabilities() override { return m_file.getCapabilities(); }
    bool setPos(int32_t pos) override { return m_file.setPos(pos); }
    int32_t getPos() override { return m_file.getPos(); }
    // Both size queries are passed on unchanged, because the test needs the pair that a big file
    // gives: -1 here and the true size from getSize64().
    int32_t getSize() override { return m_file.getSize(); }
    int64_t getSize64() override { return m_file.getSize64(); }
    int64_t getPos64() override { return m_file.getPos64(); }
    simple_string getName() override { return m_file.getName(); }

    std::size_t bytesRead() const { return m_bytesRead; }

   private:
    // std::min takes its arguments by reference, so the constant needs a definition; a static
    // constexpr member has one without further code since C++17.
    static constexpr std::size_t READ_LIMIT = 1 << 20;
    Stream& m_file;
    std::size_t m_bytesRead = 0;
};

TEST_F(ZorqVcrFile, FileOfTwoGigabytesAndMoreKeepsTheSizeCheck)
{
    // The record claims 2 GiB - 1 bytes; the file, though larger than a 32-bit size can say,
    // holds 27 bytes fewer behind the size field. It is refused before the record is read.
    Battle huge = duel();
    huge.size = 0x7FFFFFFF;
    testsupport::TempDir dir;
    const std::string path = dir.file("zorq1.dat");
    {
        // The inner block closes the stream, so its buffered bytes are on disk before the file is
        // extended and opened again.
        std::ofstream out(path, std::ios::binary);
        out << recordingFile({huge}).str();
    }
    // This makes 2147483664 bytes. Behind the 38-byte file header 2147483626 are left, fewer than
    // the 2147483647 the record claims, so a size check in 64 bits has to refuse it.
    const int64_t fileSize = (int64_t(1) << 31) + 16;
    // truncate() also lengthens a file, and the added range reads as zeros. File systems with
    // sparse files store no data for it.
    if (::truncate(path.c_str(), off_t(fileSize)) != 0) {
        GTEST_SKIP() << "the file system refuses a sparse file of " << fileSize << " bytes";
    }

    Ptr<Stream> file = openFileStream(path.c_str(), open_Read);
    // The size does not fit into the 32-bit result, which is -1 here, the value the other tests
    // use for an unknown size. Only the 64-bit query still supports the check.
    EXPECT_EQ(file->getSize(), -1);
    EXPECT_EQ(file->getSize64(), fileSize);
    CountingStream counted(*file);
    EXPECT_EQ(getRemainingBytes(counted), fileSize);
    try {
        GZorqVcrDatabase db(counted);
        // ADD_FAILURE() records the failure without throwing, so the handler below does not
        // mistake it for a rejection.
        ADD_FAILURE() << "the file was read";
    } catch (FileFormatException& e) {
        EXPECT_STREQ(e.what(), TRUNCATED);
    }
    // 38 + 4 = 42 bytes: the file header and the size field. A larger count would mean that the
    // reader began on the record before checking its size.
    EXPECT_EQ(counted.bytesRead(), ZORQ_VCR_HEADER_SIZE + 4);
    EXPECT_EQ(file->getPos64(), int64_t(ZORQ_VCR_HEADER_SIZE + 4));
}

TEST_F(ZorqVcrFile, StreamOfUnknownSizeIsReadAsFarAsItGoes)
{
    // Without a size from the stream, a record that claims 2 GiB fails at the end of the data
    // instead of asking for its claimed size up front.
    Battle huge = duel();
    huge.size = 0x7FFFFFFF;
    EXPECT_EQ(rejection(recordingFile({huge}), -1), TRUNCATED);

    // A record larger than one read step, padded behind its tables.
    Battle large = duel();
    // The padding counts in the size field, so the record claims 236 + 200000 bytes. The battle
    // behind it is found only if the reader consumes the padding too; otherwise it would look for
    // the next record inside it.
    large.padding = 200000;
    EXPECT_EQ(rejection(recordingFile({large, duel()}), -1), "");
    EXPECT_EQ(read(recordingFile({large, duel()}), -1)->getNumBattles(), 2);
}

TEST_F(ZorqVcrRecord, ChecksEveryRecordRule)
{
    using Change = std::function<void(Battle&)>;
    // Each case changes one valid duel() and names the expected message. Cases that break two
    // rules fix the order of the checks: entry sizes before counts, numbering before attack
    // ranges, owner before ship values. The bounds need 64-bit sums: an attack table of 8 bytes at
    // 0x7FFFFFFE ends at 0x80000006, which is negative in a signed 32-bit number. Three attacks at
    // offset 228 end at 240, behind the 236 bytes of the record.
    struct Case {
        const char* what;
        Change change;
        const char* message;
    } cases[] = {
        // Entry sizes come first, even when all counts are valid.
        {"fleet entry size 26", [](Battle& b) { b.fleetSize = 26; }, UNSUPPORTED},
        {"ship entry size 60", [](Battle& b) { b.shipSize = 60; }, UNSUPPORTED},
        {"attack entry size 8", [](Battle& b) { b.attackSize = 8; }, UNSUPPORTED},
        {"entry size before count", [](Battle& b) { b.attackSize = 8, b.numFleets = 0; }, UNSUPPORTED},
        {"no fleets", [](Battle& b) { b.numFleets = 0; }, COUNT_ZERO},
        {"no ships", [](Battle& b) { b.numShips = 0; }, COUNT_ZERO},
        {"no attacks", [](Battle& b) { b.numAttacks = 0; }, COUNT_ZERO},
        {"negative fleet count", [](Battle& b) { b.numFleets = int32_t(0x80000000); }, COUNT_ZERO},
        {"negative ship count", [](Battle& b) { b.numShips = -1; }, COUNT_ZERO},

        // The tables must lie inside the record.
        {"fleet table before the record", [](Battle& b) { b.fleetOffset = int32_t(0x80000000); }, TRUNCATED},
        {"ship table past the end", [](Battle& b) { b.shipOffset = b.record().size() - 61; }, TRUNCATED},
        {"attack count beyond the record", [](Battle& b) { b.numAttacks = 3; }, TRUNCATED},
        {"huge count times entry size", [](Battle& b) { b.numShips = 0x7FFFFFFF; }, TRUNCATED},
        {"offset plus table overflows 32 bits", [](Battle& b) { b.attackOffset = 0x7FFFFFFE; }, TRUNCATED},

        // Fleets and their ship numbering.
        {"first fleet starts at ship 1", [](Battle& b) { b.fleets[0].firstShip = 1; }, NUMBERING},
        {"second fleet overlaps the first", [](Battle& b) { b.fleets[1].firstShip = 0; }, NUMBERING},
        {"fleet beyond the ship count", [](Battle& b) { b.fleets[1].numShips = 2; }, NUMBERING},
        {"fleet without ships",
         [](Battle& b) {
             // The ship ranges still join without a gap, 0 + 0 = 0 and 0 + 2 = 2, so only the
             // count of zero itself can cause the numbering message.
             b.fleets[0].numShips = 0, b.fleets[1].firstShip = 0, b.fleets[1].numShips = 2,
             b.ships[1].player = 1;
         },
         NUMBERING},
        {"negative ship count in a fleet", [](Battle& b) { b.fleets[0].numShips = -1; }, NUMBERING},
        {"ships left over", [](Battle& b) { b.ships.push_back(b.ships[1]); }, NUMBERING},
        {"negative first attack", [](Battle& b) { b.fleets[0].firstAttack = -1; }, ATTACK_POINTER},
        {"first attack above the count",
         [](Battle& b) { b.fleets[1].firstAttack = 3, b.fleets[1].numAttacks = 0; }, ATTACK_POINTER},
        {"negative attack count", [](Battle& b) { b.fleets[1].numAttacks = -1; }, ATTACK_POINTER},
        {"attack range past the list", [](Battle& b) { b.fleets[1].numAttacks = 2; }, ATTACK_POINTER},
        {"attack range overflowing 32 bits", [](Battle& b) { b.fleets[1].numAttacks = 0x7FFFFFFF; },
         ATTACK_POINTER},
        {"numbering before attack pointer",
         [](Battle& b) { b.fleets[1].firstShip = 2, b.fleets[1].numAttacks = -1; }, NUMBERING},
        {"fleet of player 0", [](Battle& b) { b.fleets[0].player = 0, b.ships[0].player = 0; }, OWNER},
        {"fleet of player 13", [](Battle& b) { b.fleets[1].player = 13, b.ships[1].player = 13; }, OWNER},
        {"ship of another player than its fleet", [](Battle& b) { b.ships[1].player = 3; }, OWNER},
        {"owner before ship values", [](Battle& b) { b.ships[1].player = 3, b.ships[1].shield = 200; },
         OWNER},

        // Ship values the engine cannot play.
        {"shield -1", [](Battle& b) { b.ships[0].shield = -1; }, UNSUPPORTED},
        {"shield 101", [](Battle& b) { b.ships[1].shield = 101; }, UNSUPPORTED},
        {"21 beams", [](Battle& b) { b.ships[0].beams = 21; }, UNSUPPORTED},
        {"negative beams", [](Battle& b) { b.ships[0].beams = -1; }, UNSUPPORTED},
        {"21 launchers", [](Battle& b) { b.ships[0].launchers = 21, b.ships[0].torpType = 1; }, UNSUPPORTED},
        {"negative launchers", [](Battle& b) { b.ships[0].launchers = -1, b.ships[0].torpType = 1; },
         UNSUPPORTED},
        {"51 bays", [](Battle& b) { b.ships[0].bays = 51; }, UNSUPPORTED},
        {"negative bays", [](Battle& b) { b.ships[0].bays = -1; }, UNSUPPORTED},
        {"beam type 0 with beams", [](Battle& b) { b.ships[0].beamType = 0; }, UNSUPPORTED},
        {"beam type 11", [](Battle& b) { b.ships[0].beamType = 11; }, UNSUPPORTED},
        {"torpedo type 0 with launchers", [](Battle& b) { b.ships[0].launchers = 1; }, UNSUPPORTED},
        {"torpedo type 11", [](Battle& b) { b.ships[0].launchers = 1, b.ships[0].torpType = 11; },
         UNSUPPORTED},
        {"experience level -1", [](Battle& b) { b.ships[0].level = -1; }, UNSUPPORTED},
        {"experience level 11", [](Battle& b) { b.ships[0].level = 11; }, UNSUPPORTED},
        {"negative mass", [](Battle& b) { b.ships[1].mass = -1; }, UNSUPPORTED},
        {"negative torpedoes", [](Battle& b) { b.ships[0].torpedoes = -1; }, UNSUPPORTED},
        {"negative fighters", [](Battle& b) { b.ships[0].fighters = -1; }, UNSUPPORTED},
        {"ship without hull", [](Battle& b) { b.ships[0].hull = 0; }, UNSUPPORTED},
        {"hull beyond the ship list", [](Battle& b) { b.ships[0].hull = 13; }, UNSUPPORTED},
        {"negative hull", [](Battle& b) { b.ships[0].hull = -1; }, UNSUPPORTED},

        // Attack-list entries.
        {"negative target", [](Battle& b) { b.attacks[0].ship = -1; }, ATTACK_POINTER},
        {"target beyond the ships", [](Battle& b) { b.attacks[1].ship = 2; }, ATTACK_POINTER},
        {"negative priority", [](Battle& b) { b.attacks[1].priority = -1; }, ATTACK_POINTER},

        // Accepted limits.
        {"shields 0 and 100", [](Battle& b) { b.ships[0].shield = 0, b.ships[1].shield = 100; }, ""},
        {"20 beams of type 10", [](Battle& b) { b.ships[0].beams = 20, b.ships[0].beamType = 10; }, ""},
        {"20 launchers of type 10",
         [](Battle& b) { b.ships[0].launchers = 20, b.ships[0].torpType = 10, b.ships[0].torpedoes = 0; },
         ""},
        {"50 bays", [](Battle& b) { b.ships[0].bays = 50, b.ships[0].fighters = 0; }, ""},
        {"no beams, no beam type", [](Battle& b) { b.ships[0].beams = 0, b.ships[0].beamType = 0; }, ""},
        {"no launchers, torpedo type 99", [](Battle& b) { b.ships[0].torpType = 99; }, ""},
        {"levels 0 and 10", [](Battle& b) { b.ships[0].level = 0, b.ships[1].level = 10; }, ""},
        {"mass 0", [](Battle& b) { b.ships[1].mass = 0; }, ""},
        {"hull 12", [](Battle& b) { b.ships[0].hull = 12; }, ""},
        {"planet without hull", [](Battle& b) { b.ships[1].hull = 0, b.ships[1].flags = 1; }, ""},
        {"player 12", [](Battle& b) { b.fleets[1].player = 12, b.ships[1].player = 12; }, ""},
        {"priority 32767", [](Battle& b) { b.attacks[0].priority = 32767; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new battle for each case keeps the changes from adding up.
        Battle b = duel();
        c.change(b);
        // A bad battle ends the whole file, even after a good one.
        EXPECT_EQ(rejection(recordingFile({duel(), b})), c.message);
    }
}

TEST_F(ZorqVcrRecord, TablesMayLieAnywhereInTheRecord)
{
    // The attack list first, then the ships, then the fleets, with a gap before them.
    Battle d = duel();
    ByteWriter w;
    // The size is written as 0 for now, because the length is known only after the last table;
    // patchU32() fills it in below.
    w.i32(0).i16(0).i16(0).i32(d.seed).i32(0).i32(0);
    // The attacks start at 56, the ships at 56 + 8 = 64 and the fleets at 64 + 124 + 6 = 194,
    // where the 6 is the gap.
    const int32_t attacks = 56, ships = attacks + 8, fleets = ships + 2 * 62 + 6;
    // The header lists count, entry size and offset for fleets, ships and attacks in this fixed
    // order, whatever the order of the tables behind it.
    w.i32(2).i32(24).i32(fleets).i32(2).i32(62).i32(ships).i32(2).i32(4).i32(attacks);
    for (const Attack& a : d.attacks) {
        w.i16(a.ship).i16(a.priority);
    }
    for (const Ship& s : d.ships) {
        s.write(w);
    }
    // The gap is filled with a value other than zero, so a fleet table read from too early an
    // offset gives visibly wrong numbers.
    w.fill(6, 0xCC);
    for (const Fleet& f : d.fleets) {
        f.write(w);
    }
    // 194 + 2 * 24 = 242 bytes, written over the first four.
    w.patchU32(0, uint32_t(w.size()));
    ByteWriter file;
    Header().write(file, 1);
    file.append(w);

    std::unique_ptr<GZorqVcrDatabase> db = read(file);
    ASSERT_EQ(db->getNumBattles(), 1);
    const ZorqBattle& b = db->getEntry(0).battle;
    EXPECT_EQ(b.fleets[1]->data.x, 10000);
    EXPECT_EQ(name(b.ships[1]->data), "Beta                ");
    EXPECT_EQ(b.attack_list, (std::vector<int16_t>{1, 0, 0, 0}));
}

TEST_F(ZorqVcrRecord, ShipsJoinTheirFleetsInOrder)
{
    // Fleet 0: ships 0-2 of player 3; fleet 1: ship 3 of player 5; fleet 2: ships 4-5 of player 3.
    Battle b;
    // Fleets 0 and 2 both use attack entry 0. Unlike the ship ranges, which have to follow each
    // other without overlap, attack ranges may be shared.
    Fleet f0{3, 0, 3, 50, 0, 1, 0, 0};
    Fleet f1{5, 3, 1, 50, 1, 2, 5000, 0};
    Fleet f2{3, 4, 2, 50, 0, 1, 0, 5000};
    b.fleets = {f0, f1, f2};
    // Player 3 owns two fleets, so a ship's fleet has to follow from its number. A search by owner
    // would put ships 4 and 5 into fleet 0.
    const int owners[] = {3, 3, 3, 5, 3, 3};
    for (int i = 0; i < 6; ++i) {
        Ship s;
        s.id = 100 + i;
        s.player = owners[i];
        s.beams = 1;
        // The types run from 1 to 6 and stay within the accepted range of 1 to 10.
        s.beamType = 1 + i;
        b.ships.push_back(s);
    }
    b.attacks = {{3, 0}, {0, 0}, {4, 5}};
    std::unique_ptr<GZorqVcrDatabase> db = read(recordingFile({b}));
    const ZorqBattle& battle = db->getEntry(0).battle;
    const int fleetOf[] = {0, 0, 0, 1, 2, 2};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(battle.ships[i]->fleet, battle.fleets[fleetOf[i]].get());
        EXPECT_EQ(battle.ships[i]->data.id, 100 + i);
    }

    // The same record with ship 3 owned by player 3 is refused.
    b.ships[3].player = 3;
    EXPECT_EQ(rejection(recordingFile({b})), OWNER);
}

TEST_F(ZorqVcrRecord, MessagesAreTranslated)
{
    struct German : Translator {
        const char* translate(const char* text) override
        {
            // Other texts come back unchanged, so a different rejection would show its English
            // message in the comparison.
            return std::strcmp(text, "Unsupported file format") == 0 ? "Nicht unterstuetztes Dateiformat"
                                                                     : text;
        }
    } german;
    // The translator is a global setting and this one is a local object, so the previous one has
    // to be back in place before the function ends. rejection() catches the expected exception,
    // and the check comes only after the reset.
    Translator* previous = setTranslator(&german);
    Battle b = duel();
    b.fleetSize = 26;
    const std::string message = rejection(recordingFile({b}));
    setTranslator(previous);
    EXPECT_EQ(message, "Nicht unterstuetztes Dateiformat");
}

TEST_F(ZorqVcrRecord, ShipNamesAreConvertedToTheDisplayCharacterSet)
{
    Battle b = duel();
    // 0x84 is the a with diaeresis in code page 437. The escape ends before the s because that is
    // not a hexadecimal digit.
    b.ships[0].name = "K\x84sig";
    setCharsets(findCharset("latin1"), findCharset("cp437"));
    std::unique_ptr<GZorqVcrDatabase> db = read(recordingFile({b}));
    // The character sets are reset before the name is looked at, so the conversion has to happen
    // while the file is loaded and not on access.
    setCharsets(nullptr, nullptr);
    // The same letter is 0xE4 in Latin-1. One byte replaces one byte, so the name keeps its width
    // of 20 with 15 blanks of padding.
    EXPECT_EQ(name(db->getEntry(0).battle.ships[0]->data), "K\xE4sig               ");
}

TEST_F(ZorqVcrRecord, LoadedBattlePlaysLikeTheSameBattleBuiltByHand)
{
    Battle rec = duel();
    rec.seed = 12345;
    rec.ships[0].launchers = 2;
    rec.ships[0].torpType = 3;
    rec.ships[0].torpedoes = 10;
    rec.ships[1].bays = 2;
    rec.ships[1].fighters = 6;
    rec.ships[1].maxFightersOut = 4;
    std::unique_ptr<GZorqVcrDatabase> db = read(recordingFile({rec}));
    // A reference into the database and not a copy: playing changes the entry itself, and db has
    // to live until the last comparison.
    ZorqBattle& loaded = db->getEntry(0).battle;

    ZorqBattle built;
    built.setSeed(12345);
    for (size_t i = 0; i < 2; ++i) {
        // The fleet is created before its ship is added, because addShip() is not told which fleet
        // the ship belongs to.
        const int f = built.addFleet(rec.fleets[i].player);
        ZorqFleet::Data& d = built.fleets[f]->data;
        d.speed = int16_t(rec.fleets[i].speed);
        d.x = rec.fleets[i].x;
        d.y = rec.fleets[i].y;
        d.first_attack = rec.fleets[i].firstAttack;
        d.num_attacks = rec.fleets[i].numAttacks;
        // The ship data comes from the loaded battle before it is played, so both battles start
        // from the same values and the test compares fleets, attacks, seed and play.
        built.addShip(loaded.ships[i]->data);
    }
    for (const Attack& a : rec.attacks) {
        built.addAttack(a.ship, a.priority);
    }

    // Each battle gets its own visualizer before init(). Declared last, they are also destroyed
    // before the battles they refer to.
    ZorqNullVisualizer v1(loaded), v2(built);
    loaded.init();
    built.init();
    int ticks = 0;
    bool done1 = false, done2 = false;
    // The limit turns a battle that does not end into a failure at the check of done1 below, not
    // into a test that hangs.
    while (!done1 && ticks < 100000) {
        done1 = loaded.playCycle();
        done2 = built.playCycle();
        ++ticks;
        ASSERT_EQ(done1, done2) << "tick " << ticks;
        // Comparing the seeds after every tick reports the first tick at which the battles part,
        // even if they would later end with the same result.
        ASSERT_EQ(loaded.seed, built.seed) << "tick " << ticks;
    }
    EXPECT_TRUE(done1);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(loaded.ships[i]->status.alive, built.ships[i]->status.alive);
        EXPECT_EQ(loaded.ships[i]->status.damage, built.ships[i]->status.damage);
        EXPECT_EQ(loaded.ships[i]->status.crew, built.ships[i]->status.crew);
    }
}

TEST_F(ZorqVcrDatabase, InMemoryDatabaseCopiesAddedBattles)
{
    GZorqVcrDatabase db;
    EXPECT_EQ(db.getNumBattles(), 0);
    EXPECT_EQ(db.getHeader().num_battles, 0);
    // A database made without a file has an all-zero header; even the signature is not filled in.
    EXPECT_EQ(db.getHeader().signature[0], 0);

    ZorqBattle b;
    b.setSeed(99);
    b.addFleet(4);
    ZorqShip::Data s;
    s.player = 4;
    s.hull = 1;
    s.crew = 10;
    b.addShip(s);
    b.addAttack(0, 0);
    db.addBattle(b);
    b.setSeed(5);  // the database holds its own copy

    ASSERT_EQ(db.getNumBattles(), 1);
    ZorqVcrEntry& e = db.getEntry(0);
    EXPECT_EQ(e.battle.initial_seed, 99u);
    ASSERT_EQ(e.battle.ships.size(), 1u);
    // The links have to lead into the copy. A copy that took over the pointers as they are would
    // still refer to b's fleets and to b itself.
    EXPECT_EQ(e.battle.ships[0]->fleet, e.battle.fleets[0].get());
    EXPECT_EQ(e.battle.ships[0]->battle, &e.battle);
    // addBattle() leaves the record header at zero although the battle has a seed of 99 and one
    // ship. For added battles these values have to come from the battle, not from the header.
    EXPECT_EQ(e.header.size, 0);
    EXPECT_EQ(e.header.seed, 0);
    EXPECT_EQ(e.header.num_ships, 0);
    EXPECT_EQ(e.header.duration, 0);
}

TEST_F(ZorqVcrDatabase, VisitorSeesTheZorqKind)
{
    struct Visitor : GVcrDatabaseVisitor {
        int classic = 0, zorq = 0;
        GZorqVcrDatabase* seen = nullptr;
        void visitClassic(GClassicVcrDatabase&) override { ++classic; }
        void visitZorq(GZorqVcrDatabase& db) override
        {
            ++zorq;
            seen = &db;
        }
    } v;
    std::unique_ptr<GZorqVcrDatabase> db = read(recordingFile({duel()}));
    // The call goes through the base class, so the visitor learns the kind of database from
    // accept() alone.
    GVcrDatabase& base = *db;
    base.accept(v);
    EXPECT_EQ(v.classic, 0);
    EXPECT_EQ(v.zorq, 1);
    // The visitor has to receive the database itself and not a copy; the counters above show that
    // it was called exactly once.
    EXPECT_EQ(v.seen, db.get());
    EXPECT_EQ(base.getNumBattles(), 1);
}
