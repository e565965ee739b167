// Tests of the classic recording file: the record layout, recording types, normalisation and the
// hull guess.
#include "game/vcrdb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/gameconfig.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/vcrplayer.h"
#include "io/exceptions.h"
#include "tests/game/gamedata_helpers.h"
#include "tests/game/shiplist_helpers.h"
#include "tests/game/vcr_helpers.h"

using gamedatatest::MemoryStream;
using testsupport::ByteWriter;
using vcrtest::dravoRecord;
using vcrtest::Record;
using vcrtest::recordingFile;

namespace {

// The stream dies when this returns, so the tests that use the returned database also rely on its
// constructor having read everything.
GClassicVcrDatabase readRecording(const ByteWriter& w)
{
    MemoryStream s("vcr3.dat", w.str());
    return GClassicVcrDatabase(s);
}

// Distinct values in every field, so a field read from the wrong place shows.
Record distinctRecord()
{
    Record r;
    // The negative seed, and the negative mass and shield further down, come back right only
    // through signed fields, while flags 0xFEDC needs an unsigned or wider one.
    r.seed = -2;
    r.signature = 0x1234;
    r.flags = 0xFEDC;
    r.battleType = 1;
    r.mass[0] = 301;
    r.mass[1] = -302;
    for (int s = 0; s < 2; ++s) {
        vcrtest::Side& d = r.side[s];
        // Shifts each number of the right side 10 away from its left counterpart, such as id 3 and
        // 13 or torpType -12 and -22, so reading the wrong side's block shows.
        int b = 10 * s;
        // Nine characters test the padding of a short name; exactly twenty fill the field and
        // leave no room for a terminator.
        d.name = s == 0 ? "Left Unit" : "A twenty char name!!";
        d.damage = 1 + b;
        d.crew = 2 + b;
        d.id = 3 + b;
        d.owner = 4 + b;
        d.race = 5 + b;
        // Pictures 200 and 210, like experience 240 and 250, still fit an unsigned byte but would
        // turn negative in a signed one.
        d.picture = 200 + b;
        d.hull = 7 + b;
        d.beamType = 8 + b;
        d.beamCount = 9 + b;
        d.experience = 240 + b;
        d.bays = 11 + b;
        d.torpType = -12 - b;
        d.ammunition = 13 + b;
        d.launcherWord = 14 + b;
    }
    r.shield[0] = 98;
    r.shield[1] = -99;
    return r;
}

std::string name(const TVcrObject& o)
{
    // Takes the whole array by size, because a full name has no terminating zero. Padding stays in
    // the result, so expected names must be padded to 20 characters.
    return std::string(o.name, sizeof o.name);
}

}  // namespace

TEST(VcrRecordLayout, UnpacksEveryFieldAndPacksBackToTheSameBytes)
{
    ByteWriter w;
    Record fields = distinctRecord();
    fields.write(w);
    // Stops here on a wrong size: unpacking reads VCR_RECORD_SIZE bytes and would run past the end
    // of a shorter buffer.
    ASSERT_EQ(w.size(), VCR_RECORD_SIZE);

    TVcrFileRecord rec;
    // A named copy, because the input pointer below points into it and must stay valid until
    // unpacking is done.
    const std::string bytes = w.str();
    const uint8_t* in = reinterpret_cast<const uint8_t*>(bytes.data());
    // The returned pointer stands just behind the last byte consumed, so this also checks that the
    // sizes in the layout add up to one record.
    EXPECT_EQ(unpackRecord(in, &rec, vcr_record_layout), in + VCR_RECORD_SIZE);

    EXPECT_EQ(rec.seed, -2);
    EXPECT_EQ(rec.signature, 0x1234);
    EXPECT_EQ(rec.flags, 0xFEDC);
    EXPECT_EQ(rec.battleType, 1);
    EXPECT_EQ(rec.mass[0], 301);
    EXPECT_EQ(rec.mass[1], -302);
    EXPECT_EQ(rec.shield[0], 98);
    EXPECT_EQ(rec.shield[1], -99);
    // 9 characters and 11 blanks: the padding is part of the field and is not stripped on reading.
    EXPECT_EQ(name(rec.object[0]), "Left Unit           ");
    EXPECT_EQ(name(rec.object[1]), "A twenty char name!!");
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        const TVcrObject& o = rec.object[s];
        int b = 10 * s;
        EXPECT_EQ(o.damage, 1 + b);
        EXPECT_EQ(o.crew, 2 + b);
        EXPECT_EQ(o.id, 3 + b);
        EXPECT_EQ(o.owner, 4 + b);
        EXPECT_EQ(o.race, 5 + b);
        EXPECT_EQ(o.picture, 200 + b);
        EXPECT_EQ(o.hull, 7 + b);
        EXPECT_EQ(o.beamType, 8 + b);
        EXPECT_EQ(o.beamCount, 9 + b);
        EXPECT_EQ(o.experience, 240 + b);
        EXPECT_EQ(o.bays, 11 + b);
        EXPECT_EQ(o.torpType, -12 - b);
        EXPECT_EQ(o.ammunition, 13 + b);
        EXPECT_EQ(o.launcherWord, 14 + b);
    }

    uint8_t out[VCR_RECORD_SIZE];
    EXPECT_EQ(packRecord(out, &rec, vcr_record_layout), out + VCR_RECORD_SIZE);
    // Compares the raw bytes, so even a byte that none of the field checks looks at has to survive
    // the round trip.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), sizeof out), bytes);
}

TEST(ClassicVcrDatabase, EmptyFileIsAnEmptyHostRecording)
{
    // With a count of 0 there is no first record that could carry the Dravo marker, so the type
    // falls back to host.
    GClassicVcrDatabase db = readRecording(recordingFile({}));
    EXPECT_EQ(db.getNumBattles(), 0);
    EXPECT_EQ(db.getType(), vcrtype_Host);
    EXPECT_EQ(db.getCapabilities(), 0);
}

TEST(ClassicVcrDatabase, ReadsRecordsInFileOrderFromTheCurrentPosition)
{
    Record a, b;
    a.seed = 11;
    a.side[0].name = "First";
    b.seed = 22;
    ByteWriter w;
    // The five bytes in front must not be taken for the record count: reading starts where the
    // stream stands, not at offset 0.
    w.fill(5, 0xAA).append(recordingFile({a, b})).fill(7, 0x55);  // trailing bytes are not read
    MemoryStream s("vcr1.dat", w.str());
    ASSERT_TRUE(s.setPos(5));
    GClassicVcrDatabase db(s);
    ASSERT_EQ(db.getNumBattles(), 2);
    EXPECT_EQ(db.getEntry(0)->getRecord().seed, 11);
    EXPECT_EQ(db.getEntry(1)->getRecord().seed, 22);
    EXPECT_EQ(name(db.getEntry(0)->getRecord().object[0]), "First               ");
    // A battle that has not been played yet has result 0.
    EXPECT_EQ(db.getEntry(0)->getResult(), 0);
    // 5 bytes skipped, 2 of count and two records of 100 bytes give 207; the 7 bytes of filler
    // stay unread, so a caller could go on reading behind the recording.
    EXPECT_EQ(s.getPos(), 5 + 2 + 200);
}

TEST(ClassicVcrDatabase, TruncatedFileNamesTheStream)
{
    // The full file has 202 bytes. Cutting it to 2 + 100 + 99 = 201 leaves the second record a
    // single byte short, the smallest shortage possible.
    std::string twoRecords = recordingFile({Record(), Record()}).str();
    struct Case {
        const char* what;
        std::string bytes;
        int32_t reportedSize;
    } cases[] = {
        {"no count", "", -2},
        {"half a count", std::string(1, '\1'), -2},
        {"record cut short", twoRecords.substr(0, 2 + 100 + 99), -2},
        // A stream that cannot tell its size fails when the read comes up short.
        {"record cut short, unknown size", twoRecords.substr(0, 2 + 100 + 99), -1},
        {"count beyond the file, unknown size", std::string("\xFF\xFF", 2), -1},
        {"count beyond the file", std::string("\xFF\xFF", 2), -2},
    };
    // A file can be found too short either by comparing the count with the stream's size or by a
    // read that comes up short; both ways must end in the same exception naming the stream.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStream s("vcr7.dat", c.bytes, c.reportedSize);
        // Caught by hand because the message is checked too. An exception of another type is not
        // caught here and fails the test through the framework.
        try {
            GClassicVcrDatabase db(s);
            ADD_FAILURE() << "no exception";
        } catch (FileTooShortException& e) {
            EXPECT_NE(std::string(e.what()).find("vcr7.dat"), std::string::npos) << e.what();
        }
    }
}

// The first record decides whether the recording is Dravo at all. Only then is the last record
// looked at: it may be a configuration that fixes the type, or an ownerless record that is dropped
// from the count.
TEST(ClassicVcrDatabase, RecordingTypeFromTheDravoMarker)
{
    Record battle;
    Record ownerless;
    ownerless.side[1].owner = 0;
    // The marker together with battle type 2 makes a configuration record when it closes a Dravo
    // recording; it then sets the type and does not count as a battle.
    Record config = dravoRecord(0x4321);
    config.battleType = 2;

    struct Case {
        const char* what;
        std::vector<Record> records;
        int battles;
        int type;
        int capabilities;
    };
    Record cfgV2 = config, cfgV3 = config, cfgBig = config;
    // 0x0102 must give the same type as the plain 2 of cfgBig, so the bit 0x0100 has no say in the
    // version.
    cfgV2.flags = 0x0102;
    cfgV3.flags = 0x0003;
    // Battle type 7 is handled like 2, whereas type 1 below is still a battle.
    cfgBig.battleType = 7;
    cfgBig.flags = 2;
    Record markerType1 = dravoRecord(5);  // the marker with a planet battle type is a battle
    markerType1.battleType = 1;
    // Bit 0x8000 says that the low bits are a capability word. 0x8006 gives capabilities 6 and
    // type Dravo 4; 0x8000 has the flag but no bits, and 0x0006 has bits but no flag, so both stay
    // Dravo 3 with capabilities 0.
    Record caps6 = dravoRecord(), caps0 = dravoRecord(), noFlag = dravoRecord();
    caps6.flags = 0x8006;
    caps0.flags = 0x8000;
    noFlag.flags = 0x0006;
    Record leftOwnerless;
    leftOwnerless.side[0].owner = 0;
    Record firstOwnerless = dravoRecord();
    firstOwnerless.side[0].owner = 0;
    Record configFirst = config;  // the configuration test never applies to the first record
    // Dropping happens only at the end of a Dravo recording: of three records with the ownerless
    // one last 2 battles remain, with it in the middle 3, and in a classic file 3.
    Case cases[] = {
        {"classic, last owner 0 kept", {battle, battle, ownerless}, 3, vcrtype_Host, 0},
        {"classic, marker last", {battle, config}, 2, vcrtype_Host, 0},
        {"dravo, config version 2", {dravoRecord(), battle, cfgV2}, 2, vcrtype_Dravo2, 0},
        {"dravo, config version 3", {dravoRecord(), battle, cfgV3}, 2, vcrtype_DravoUnknown, 0},
        {"dravo, config battle type 7", {dravoRecord(), cfgBig}, 1, vcrtype_Dravo2, 0},
        {"dravo, last marker type 1", {dravoRecord(), markerType1}, 2, vcrtype_Dravo3, 0},
        {"dravo, last right owner 0", {dravoRecord(), battle, ownerless}, 2, vcrtype_Dravo3, 0},
        {"dravo, last left owner 0", {dravoRecord(), leftOwnerless}, 1, vcrtype_Dravo3, 0},
        {"dravo, middle owner 0 kept", {dravoRecord(), ownerless, battle}, 3, vcrtype_Dravo3, 0},
        {"dravo, first owner 0 kept", {firstOwnerless}, 1, vcrtype_Dravo3, 0},
        {"dravo, capabilities 6", {caps6, battle}, 2, vcrtype_Dravo4, 6},
        {"dravo, flag without capabilities", {caps0, battle}, 2, vcrtype_Dravo3, 0},
        {"dravo, capabilities without flag", {noFlag}, 1, vcrtype_Dravo3, 0},
        {"dravo, only record", {dravoRecord()}, 1, vcrtype_Dravo3, 0},
        {"dravo, config as only record", {configFirst}, 1, vcrtype_Dravo3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GClassicVcrDatabase db = readRecording(recordingFile(c.records));
        EXPECT_EQ(db.getNumBattles(), c.battles);
        EXPECT_EQ(db.getType(), c.type);
        EXPECT_EQ(db.getCapabilities(), c.capabilities);
    }
}

TEST(ClassicVcrDatabase, EmptyDatabaseOfAType)
{
    GClassicVcrDatabase db(vcrtype_Dravo4);
    EXPECT_EQ(db.getType(), vcrtype_Dravo4);
    EXPECT_EQ(db.getCapabilities(), 0);
    EXPECT_EQ(db.getNumBattles(), 0);

    TVcrRecord rec{};
    rec.seed = 42;
    // The pointer returned is the entry that getEntry(0) finds, so a caller can go on working with
    // the stored entry and not with a copy.
    GVcrEntry* e = db.addEntry(rec);
    EXPECT_EQ(db.getNumBattles(), 1);
    EXPECT_EQ(db.getEntry(0), e);
    EXPECT_EQ(e->getRecord().seed, 42);
    EXPECT_EQ(e->getResult(), 0);
}

TEST(ClassicVcrDatabase, EntryOutsideTheDatabaseIsAnInternalError)
{
    GClassicVcrDatabase db(vcrtype_Host);
    db.addEntry(TVcrRecord{});
    // The check ends the process instead of throwing, so each call runs in a child process whose
    // exit code and error output are matched. The pattern is a regular expression, hence the
    // escaped parentheses. Index 1 is the first one beyond the single entry.
    EXPECT_EXIT(db.getEntry(1), ::testing::ExitedWithCode(1), "n >= 0 && n < int\\(content.size\\(\\)\\)");
    EXPECT_EXIT(db.getEntry(-1), ::testing::ExitedWithCode(1), "game/vcrdb");
}

TEST(ClassicVcrDatabase, VisitorSeesTheClassicDatabase)
{
    struct Visitor : GVcrDatabaseVisitor {
        GClassicVcrDatabase* classic = nullptr;
        int zorq = 0;
        // Keeps the address of what it was given, so the test can tell that it is the very same
        // object.
        void visitClassic(GClassicVcrDatabase& db) override { classic = &db; }
        void visitZorq(GZorqVcrDatabase&) override { ++zorq; }
    };
    // Held through the base class, so accept() has to find the right visit method from the
    // object's real type.
    Ptr<GVcrDatabase> db(new GClassicVcrDatabase(0));
    Visitor v;
    db->accept(v);
    EXPECT_EQ(v.classic, db.ptr());
    EXPECT_EQ(v.zorq, 0);
}

namespace {

// The record as normalisation leaves it, for one file record.
TVcrRecord normalized(const Record& fields)
{
    ByteWriter w;
    fields.write(w);
    std::string bytes = w.str();
    TVcrFileRecord file;
    unpackRecord(bytes.data(), &file, vcr_record_layout);
    TVcrRecord out;
    normalizeVcrRecord(out, file);
    return out;
}

// The configuration is global. Resetting it on entry and in the destructor keeps tests
// independent, even when an assertion leaves the test early.
struct ConfigGuard {
    ConfigGuard() { setDefaultConfig(); }
    ~ConfigGuard() { setDefaultConfig(); }
};

}  // namespace

TEST(NormalizeVcrRecord, DerivesFightersTorpedoesAndLaunchers)
{
    ConfigGuard guard;
    // Ammunition means fighters or torpedoes depending on the launcher word. Outside planet tubes
    // a nonzero word makes it torpedoes, if there is a torpedo type, and clears the ammunition
    // field; with a zero word it stays and counts as fighters if there are bays. Beams without a
    // type are dropped: 6 beams of type 0 become 0.
    struct Case {
        const char* what;
        int battleType;
        // Matters only for the right side of a battle of type 1. There the launcher word splits
        // into bytes: 0x0305 means 5 launchers and 3 torpedoes, and the ammunition 9 is left to
        // the fighters. Anywhere else the same word reads as 0x0305 launchers with 9 torpedoes.
        // 0x8002 gives 128 torpedoes, not a negative number.
        bool planetTubes;
        int side;
        int bays, torpType, ammunition, launcherWord, beamType, beamCount;
        // expected
        int fighters, torpedoes, launchers, ammunitionAfter, beamCountAfter;
    } cases[] = {
        {"torpedo ship with bays", 0, false, 0, 5, 3, 20, 4, 1, 2, 0, 20, 4, 0, 2},
        {"torpedo ship, right", 0, false, 1, 0, 3, 20, 4, 1, 2, 0, 20, 4, 0, 2},
        {"carrier", 0, false, 0, 5, 0, 30, 0, 0, 6, 30, 0, 0, 30, 0},
        {"no bays: ammunition is no fighters", 0, false, 0, 0, 0, 30, 0, 1, 3, 0, 0, 0, 30, 3},
        {"launchers without torpedo type", 0, false, 0, 0, 0, 20, 4, 1, 1, 0, 0, 0, 0, 1},
        {"planet tubes", 1, true, 1, 7, 4, 9, 0x0305, 2, 3, 9, 3, 5, 9, 3},
        {"planet tubes, no bays", 1, true, 1, 0, 4, 9, 0x0305, 2, 3, 0, 3, 5, 9, 3},
        {"planet tubes, no torpedo type", 1, true, 1, 7, 0, 9, 0x0305, 2, 3, 9, 0, 0, 9, 3},
        {"planet tubes, high byte 0x80", 1, true, 1, 0, 4, 0, int16_t(0x8002), 0, 0, 0, 0x80, 2, 0, 0},
        {"planet without tubes option", 1, false, 1, 7, 4, 9, 0x0305, 2, 3, 0, 9, 0x0305, 0, 3},
        {"tubes option, ship battle", 0, true, 1, 7, 4, 9, 0x0305, 2, 3, 0, 9, 0x0305, 0, 3},
        {"tubes option, left of planet", 1, true, 0, 7, 4, 9, 0x0305, 2, 3, 0, 9, 0x0305, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for each case, since the value would otherwise carry over from the case before.
        config.PlanetsHaveTubes = c.planetTubes ? 1 : 0;
        Record fields;
        fields.battleType = c.battleType;
        vcrtest::Side& d = fields.side[c.side];
        d.bays = c.bays;
        d.torpType = c.torpType;
        d.ammunition = c.ammunition;
        d.launcherWord = c.launcherWord;
        d.beamType = c.beamType;
        d.beamCount = c.beamCount;
        TVcrRecord r = normalized(fields);
        const int s = c.side;
        EXPECT_EQ(r.fighters[s], c.fighters);
        EXPECT_EQ(r.torpedoes[s], c.torpedoes);
        EXPECT_EQ(r.launchers[s], c.launchers);
        EXPECT_EQ(r.object[s].ammunition, c.ammunitionAfter);
        EXPECT_EQ(r.object[s].beamCount, c.beamCountAfter);
        // The launcher word itself is kept as read.
        EXPECT_EQ(r.object[s].launcherWord, int16_t(c.launcherWord));
        // The other side is untouched.
        EXPECT_EQ(r.fighters[1 - s], 0);
        EXPECT_EQ(r.launchers[1 - s], 0);
    }
}

namespace {

// The fixture ship list loaded from a scratch game (hulls 3 and 5 share picture 50).
class VcrHullGuess : public ::testing::Test {
   protected:
    void SetUp() override
    {
        // The files must be on disk before loadShipList() runs.
        m_dir.write(testsupport::ShipListFixture());
        loadShipList();
    }
    shiplisttest::GameDir m_dir;
};

}  // namespace

// A hull number from 1 to 12 is taken as it stands. Otherwise the picture selects the candidates,
// and those with too few beams, bays or launchers for the record fall out; the guess counts only
// if exactly one is left. Picture 104 with 2 beams and 3 launchers gives hull 4, while a third
// beam or a fourth launcher gives 0. The planet's side gives 0 whatever its hull number says.
TEST_F(VcrHullGuess, GuessesTheOnlyFittingHull)
{
    struct Case {
        const char* what;
        int battleType, side, hull, picture, beamCount, bays, torpType, launchers;
        int expected;
    } cases[] = {
        {"carriers 3 and 5 share the picture", 0, 0, 0, 50, 4, 6, 0, 0, 0},
        {"hull byte wins over the guess", 0, 0, 5, 50, 4, 6, 0, 0, 5},
        {"hull byte wins even when nothing fits", 0, 1, 2, 1, 9, 9, 1, 9, 2},
        {"torpedo boat", 0, 0, 0, 104, 2, 0, 1, 3, 4},
        {"too many launchers", 0, 0, 0, 104, 2, 0, 1, 4, 0},
        {"too many beams", 0, 1, 0, 104, 3, 0, 1, 3, 0},
        {"bays the hull lacks", 0, 0, 0, 104, 0, 1, 0, 0, 0},
        {"fewer weapons than the hull", 0, 1, 0, 101, 0, 0, 0, 0, 1},
        {"unknown picture", 0, 0, 0, 99, 0, 0, 0, 0, 0},
        {"planet side", 1, 1, 4, 104, 0, 0, 0, 0, 0},
        {"ship facing a planet", 1, 0, 0, 104, 2, 0, 1, 3, 4},
        {"hull byte beyond the ship list is guessed", 0, 0, 200, 104, 2, 0, 1, 3, 4},
        {"hull byte 13 is beyond 12 hulls", 0, 0, 13, 50, 4, 6, 0, 0, 0},
        {"hull byte 12 is the last hull", 0, 0, 12, 50, 4, 6, 0, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TVcrRecord r{};
        r.battleType = c.battleType;
        TVcrObject& o = r.object[c.side];
        o.hull = c.hull;
        o.picture = c.picture;
        // A beam type is present in each case, so only the beam count varies.
        o.beamType = 1;
        o.beamCount = c.beamCount;
        o.bays = c.bays;
        o.torpType = c.torpType;
        // The guess works on the derived launcher count; the launcher word stays 0 here.
        r.launchers[c.side] = c.launchers;
        EXPECT_EQ(guessHullType(r, c.side), c.expected);
        GVcrEntry e(r);
        EXPECT_EQ(e.getHull(c.side), c.expected);
        EXPECT_EQ(c.side == 0 ? e.getLeftHull() : e.getRightHull(), c.expected);
    }
}

TEST_F(VcrHullGuess, ReadingAFileGuessesFromTheNormalizedRecord)
{
    ConfigGuard guard;
    // Three launchers in the file's launcher word fit the torpedo boat; the ammunition does not
    // count as launchers.
    Record r;
    r.side[0].picture = 104;
    r.side[0].torpType = 2;
    r.side[0].launcherWord = 3;
    // Taken for launchers, 40 would rule out hull 4, which already fails at 4 launchers.
    r.side[0].ammunition = 40;
    r.side[1].picture = 104;
    r.side[1].torpType = 0;  // no torpedo type: no launchers
    // Nine launchers would rule out hull 4 as well, but normalisation turns them into 0, so the
    // guess still succeeds.
    r.side[1].launcherWord = 9;
    GClassicVcrDatabase db = readRecording(recordingFile({r}));
    ASSERT_EQ(db.getNumBattles(), 1);
    EXPECT_EQ(db.getEntry(0)->getLeftHull(), 4);
    EXPECT_EQ(db.getEntry(0)->getRightHull(), 4);
    EXPECT_EQ(db.getEntry(0)->getRecord().torpedoes[0], 40);
}

TEST(VcrEntry, StoreResultTakesThePlayersFinalRecordAndResult)
{
    TVcrRecord rec{};
    rec.object[0].damage = 10;
    GVcrEntry e(rec);
    vcrtest::StubPlayer p;
    e.storeResult(p);
    EXPECT_EQ(e.getResult(), vcrres_LeftDestroyed);
    EXPECT_EQ(e.getResultRecord().object[0].damage, 100);
    // The starting record must keep its own damage, so that the battle can be played again from
    // the beginning.
    EXPECT_EQ(e.getRecord().object[0].damage, 10);
    // The result is a global variable; cleared so that later tests do not start with this battle's
    // outcome.
    vcr_result = 0;
}
