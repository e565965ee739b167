// Tests of the ship list: the component files, the hull count rules and the truehull table.
#include "game/shiplist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/hullfunc.h"
#include "io/exceptions.h"
#include "tests/game/shiplist_helpers.h"

using shiplisttest::GameDir;
using testsupport::ByteWriter;
using testsupport::ShipListFixture;

namespace {

// Writes ship list files from a fixture into a scratch game, loads them with loadShipList and
// compares the global lists with the fixture's values. A test changes the fixture first, writes
// it, and may then overwrite or remove single files before loading, so that one defect at a time
// decides the outcome. The loaded list is global and outlives a test's directory, so each test
// loads its own data before it looks anything up. Failed loads are judged by exception type and
// message, and in one case by what remains of the earlier list.
std::string str(const simple_string& s)
{
    return std::string(s.c_str(), s.length());
}

// The message of the exception that loadShipList throws, or "" when it succeeds.
template <class E>
std::string loadFailure()
{
    // Only exceptions of type E are turned into text. Another type escapes and fails the test, and
    // an unexpected success gives "", which doesn't match the expected message.
    try {
        loadShipList();
    } catch (E& e) {
        return e.what();
    }
    return "";
}

// Failures are reported at the lines in here, so callers set a SCOPED_TRACE to tell which
// component was meant.
void expectCost(const GCost& c, int money, int tritanium, int duranium, int molybdenum)
{
    EXPECT_EQ(c.money, money);
    EXPECT_EQ(c.tritanium, tritanium);
    EXPECT_EQ(c.duranium, duranium);
    EXPECT_EQ(c.molybdenum, molybdenum);
}

}  // namespace

TEST(ShipList, LoadsEveryFieldOfEveryComponent)
{
    GameDir dir;
    ShipListFixture fixture;
    // Index 6 is torpedo number 7, which the name check below treats as an exception.
    fixture.torpedoes[6].name = "Name of twenty chars";  // fills the field without padding
    dir.write(fixture);
    loadShipList();

    // Each field has its own base value plus the component number, so swapped fields or records
    // off by one show up as wrong numbers: the tritanium cost of beam 3 is 203, its duranium cost
    // 303.
    for (int i = 1; i <= NUM_BEAMS; ++i) {
        SCOPED_TRACE("beam " + std::to_string(i));
        const GBeam& b = getBeam(i);
        EXPECT_EQ(b.getNumber(), i);
        EXPECT_EQ(str(b.getName()), "Beam " + std::to_string(i));
        expectCost(b.getCost(), 100 + i, 200 + i, 300 + i, 400 + i);
        EXPECT_EQ(b.getMass(), 10 + i);
        EXPECT_EQ(b.getTechLevel(), i);
        EXPECT_EQ(b.getKillPower(), 20 + i);
        EXPECT_EQ(b.getDamagePower(), 30 + i);
    }
    for (int i = 1; i <= NUM_TORPS; ++i) {
        SCOPED_TRACE("torpedo " + std::to_string(i));
        const GTorpLauncher& l = getTorpLauncher(i);
        // Launcher and torpedo come from one record and share number, name, mass, tech level and
        // both powers. The cost is what differs: launcher 7 costs 107 money, its torpedo 57 and
        // one of each mineral.
        const GTorpedo& t = l.getTorpedo();
        const std::string name = (i == 7 ? "Name of twenty chars" : "Torpedo " + std::to_string(i));
        EXPECT_EQ(l.getNumber(), i);
        EXPECT_EQ(t.getNumber(), i);
        EXPECT_EQ(str(l.getName()), name);
        EXPECT_EQ(str(t.getName()), name);
        expectCost(l.getCost(), 100 + i, 200 + i, 300 + i, 400 + i);
        expectCost(t.getCost(), 50 + i, 1, 1, 1);
        EXPECT_EQ(l.getMass(), 10 + i);
        EXPECT_EQ(t.getMass(), 10 + i);
        EXPECT_EQ(l.getTechLevel(), i);
        EXPECT_EQ(t.getTechLevel(), i);
        EXPECT_EQ(l.getKillPower(), 40 + i);
        EXPECT_EQ(t.getKillPower(), 40 + i);
        EXPECT_EQ(l.getDamagePower(), 60 + i);
        EXPECT_EQ(t.getDamagePower(), 60 + i);
    }
    for (int i = 1; i <= NUM_ENGINES; ++i) {
        SCOPED_TRACE("engine " + std::to_string(i));
        const GEngine& e = getEngine(i);
        EXPECT_EQ(e.getNumber(), i);
        EXPECT_EQ(str(e.getName()), "Engine " + std::to_string(i));
        expectCost(e.getCost(), 100 + i, 200 + i, 300 + i, 400 + i);
        EXPECT_EQ(e.getMass(), 0);
        EXPECT_EQ(e.getTechLevel(), i);
        // The first and last of the nine factors are checked; for engine 2 they are 2001 and 2009.
        EXPECT_EQ(e.getRecord().fuelFactors[0], 1000 * i + 1);
        EXPECT_EQ(e.getRecord().fuelFactors[8], 1000 * i + 9);
    }

    // Asserted rather than expected, because the loop would otherwise ask for hulls that don't
    // exist.
    ASSERT_EQ(getNumHulls(), 12);
    for (int h = 1; h <= 12; ++h) {
        SCOPED_TRACE("hull " + std::to_string(h));
        const GHull& hull = getHull(h);
        const testsupport::FixtureHull& f = fixture.hulls[h - 1];
        EXPECT_EQ(hull.getNumber(), h);
        EXPECT_EQ(str(hull.getName()), f.name);
        EXPECT_EQ(hull.getPictureNumber(), f.picture);
        expectCost(hull.getCost(), 200 + h, 10 + h, 20 + h, 30 + h);
        EXPECT_EQ(hull.getMaxFuel(), 40 + 10 * h);
        EXPECT_EQ(hull.getMaxCrew(), 50 + h);
        // The remainders keep the values in a small range: hull 3 has 4 engines and hull 4 has 1,
        // while hull 10 is back at tech level 1.
        EXPECT_EQ(hull.getNumEngines(), 1 + h % 4);
        EXPECT_EQ(hull.getMass(), 100 + h);
        EXPECT_EQ(hull.getTechLevel(), 1 + h % 10);
        EXPECT_EQ(hull.getMaxCargo(), 60 + h);
        EXPECT_EQ(hull.getNumBays(), f.bays);
        EXPECT_EQ(hull.getMaxLaunchers(), f.launchers);
        EXPECT_EQ(hull.getMaxBeams(), f.beams);
        EXPECT_EQ(hull.getRecord().unused, 7000 + h);
        // This game folder has no hull function file, so no hull may carry an assignment.
        EXPECT_TRUE(hull.getHullAssignments().empty());
    }
    // The carrier, the torpedo ship and the two hulls that share a picture.
    EXPECT_EQ(getHull(3).getNumBays(), 6);
    EXPECT_EQ(getHull(4).getMaxLaunchers(), 3);
    EXPECT_EQ(getHull(3).getPictureNumber(), getHull(5).getPictureNumber());
}

// Unpacks the first record of each file into memory and packs it again. The returned pointers must
// have moved by exactly RECORD_SIZE, and the bytes must match, which ties each layout table to its
// record size.
TEST(ShipList, RecordLayoutsRoundTrip)
{
    ShipListFixture fixture;
    const ByteWriter files[] = {fixture.beamFile(), fixture.torpedoFile(), fixture.engineFile(),
                                fixture.hullFile()};
    // The three arrays run in parallel with files; a new record type needs an entry in each, in
    // the same position, and a higher loop bound.
    const RecordField* layouts[] = {GBeam::layout, GTorpLauncher::layout, GEngine::layout, GHull::layout};
    const size_t sizes[] = {GBeam::RECORD_SIZE, GTorpLauncher::RECORD_SIZE, GEngine::RECORD_SIZE,
                            GHull::RECORD_SIZE};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("layout " + std::to_string(k));
        const std::vector<uint8_t>& in = files[k].data();
        ASSERT_EQ(in.size() % sizes[k], 0u);
        // Raw storage stands in for the record structs, so it needs alignment for their fields and
        // room for the largest.
        alignas(8) uint8_t record[256];
        // Starts as zeros, so a nonzero input byte that the layout leaves out shows up as a
        // difference.
        std::vector<uint8_t> out(sizes[k]);
        const uint8_t* end = unpackRecord(in.data(), record, layouts[k]);
        EXPECT_EQ(end, in.data() + sizes[k]);
        EXPECT_EQ(packRecord(out.data(), record, layouts[k]), out.data() + sizes[k]);
        EXPECT_EQ(std::vector<uint8_t>(in.begin(), in.begin() + sizes[k]), out);
    }
}

TEST(ShipList, HullCountComesFromTheFileSize)
{
    // A hull record has 60 bytes, so the count is the file size divided by 60, rounded down and
    // capped at 220. For example, 12 * 60 + 59 = 779 bytes give 12 hulls, and 233 * 60 + 20 =
    // 14,000 bytes would give 233 without the cap.
    struct Case {
        int hulls;
        size_t extraBytes;
        int expected;  // -1: too short
    } cases[] = {
        {9, 59, -1},     // 599 bytes: nine whole records
        {10, 0, 10},     // the smallest list
        {12, 59, 12},    // a partial record at the end is not a hull
        {233, 20, 220},  // 14,000 bytes: only the first 220 are read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("hulls " + std::to_string(c.hulls));
        GameDir dir;
        ShipListFixture fixture;
        while (int(fixture.hulls.size()) < c.hulls) {
            const int h = int(fixture.hulls.size()) + 1;
            fixture.hulls.push_back(ShipListFixture::plainHull(h, "Hull " + std::to_string(h)));
        }
        fixture.hulls.resize(c.hulls);
        // The fixture's truehull table refers to hulls up to 12. With a shorter list those entries
        // would be rejected, and the test would fail for the wrong reason.
        for (auto& row : fixture.truehull) {
            row.fill(0);
        }
        dir.write(fixture);
        // Replaces the hull file that dir.write has just made, so this has to come second.
        ByteWriter hulls = fixture.hullFile();
        hulls.fill(c.extraBytes, 0x55);
        dir.writeBinary("hullspec.dat", hulls);

        if (c.expected < 0) {
            EXPECT_EQ(loadFailure<FileTooShortException>(), "File `hullspec.dat' is too short");
        } else {
            ASSERT_NO_THROW(loadShipList());
            EXPECT_EQ(getNumHulls(), c.expected);
            EXPECT_EQ(hull_spec.size(), size_t(c.expected));
            // The name of the last hull shows that the records were read in step up to the end.
            EXPECT_EQ(str(getHull(c.expected).getName()), "Hull " + std::to_string(c.expected));
        }
    }
}

TEST(ShipList, ShortComponentFilesAreErrorsNamingTheFile)
{
    // Each size is one byte below what the loader needs. The truehull file has 11 players with 20
    // slots of two bytes, 440 in total. The second beam case is an empty file.
    struct Case {
        const char* file;
        size_t size;
    } cases[] = {
        {"beamspec.dat", 10 * 36 - 1}, {"torpspec.dat", 10 * 38 - 1}, {"engspec.dat", 9 * 66 - 1},
        {"beamspec.dat", 0},           {"truehull.dat", 439},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GameDir dir;
        ShipListFixture fixture;
        dir.write(fixture);
        ByteWriter full;
        const std::string name = c.file;
        // The last branch serves any name not listed before it, so a new file in the table needs
        // its own branch here.
        full = name == "beamspec.dat"   ? fixture.beamFile()
               : name == "torpspec.dat" ? fixture.torpedoFile()
               : name == "engspec.dat"  ? fixture.engineFile()
                                        : fixture.truehullFile();
        ByteWriter cut;
        cut.bytes(std::string_view(full.str()).substr(0, c.size));
        dir.writeBinary(c.file, cut);
        EXPECT_EQ(loadFailure<FileFormatException>(), "Error reading `" + name + "'");
    }
}

TEST(ShipList, MissingFilesAreOpenErrorsNamingTheFile)
{
    for (const char* file : {"torpspec.dat", "beamspec.dat", "engspec.dat", "hullspec.dat", "truehull.dat"}) {
        SCOPED_TRACE(file);
        GameDir dir;
        dir.write(ShipListFixture());
        dir.remove(file);
        const std::string message = loadFailure<FileOpenException>();
        // rfind with start position 0 finds the text only at the very beginning, which makes this
        // a prefix test. The rest of the message is left open.
        EXPECT_EQ(message.rfind(std::string(file) + ": ", 0), 0u) << message;
    }
}

TEST(ShipList, TruehullValuesMustNameExistingHulls)
{
    struct Case {
        // Zero marks an empty slot. The fixture has 12 hulls, so 12 is the last good value and 13
        // the first bad one; 220 is refused although a hull file may hold that many, because the
        // limit is the number of hulls loaded.
        int value;
        bool valid;
    } cases[] = {{0, true}, {12, true}, {13, false}, {-1, false}, {-32768, false}, {220, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.value));
        GameDir dir;
        ShipListFixture fixture;
        fixture.truehull[10][19] = c.value;  // the very last value of the file
        dir.write(fixture);
        if (c.valid) {
            EXPECT_NO_THROW(loadShipList());
        } else {
            EXPECT_EQ(loadFailure<FileFormatException>(), "File `truehull.dat' is invalid");
        }
    }
}

TEST(ShipList, FindsTheFirstTruehullSlotOfAHull)
{
    GameDir dir;
    ShipListFixture fixture;
    // Slots are numbered from 1 and 0 means not found, so the 9 at index 19 is reported as slot
    // 20. The row replaces player 2's former hulls, which is why hull 2 is no longer found.
    fixture.truehull[1] = {0, 4, 7, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9};
    dir.write(fixture);
    loadShipList();

    EXPECT_EQ(findTruehullSlot(2, 4), 2);  // stands in slots 2 and 4
    EXPECT_EQ(findTruehullSlot(2, 7), 3);
    EXPECT_EQ(findTruehullSlot(2, 9), 20);
    EXPECT_EQ(findTruehullSlot(2, 2), 0);
    EXPECT_EQ(findTruehullSlot(1, 1), 1);
    EXPECT_EQ(findTruehullSlot(11, 12), 2);
    EXPECT_EQ(findTruehullSlot(11, 3), 0);
    // The carrier is buildable by player 3 alone.
    int players = 0;
    for (int p = 1; p <= NUM_PLAYERS; ++p) {
        players += findTruehullSlot(p, 3) != 0;
    }
    EXPECT_EQ(players, 1);
}

TEST(ShipList, AnInvalidTruehullLeavesTheTableAlone)
{
    GameDir dir;
    ShipListFixture fixture;
    dir.write(fixture);
    loadShipList();

    // A valid change stands before the invalid 99. If values were stored as they were checked,
    // hull 5 would already be in slot 1 when the load fails.
    fixture.truehull[0][0] = 5;
    fixture.truehull[0][5] = 99;
    dir.write(fixture);
    EXPECT_THROW(loadShipList(), FileFormatException);
    EXPECT_EQ(findTruehullSlot(1, 1), 1);
    EXPECT_EQ(findTruehullSlot(1, 5), 0);
}

TEST(ShipList, ALoadReplacesTheWholeList)
{
    GameDir first;
    ShipListFixture big;
    big.hulls.push_back(ShipListFixture::plainHull(13, "Thirteen"));
    first.write(big);
    // Assigns function 3 to hull 13 in the first game. The mask 0x0FFE expected below has bits 1
    // to 11 set, one for each player.
    first.writeGame("hullfunc.usr", "3,,Alchemy\nStandard = 13\n");
    loadShipList();
    ASSERT_EQ(getNumHulls(), 13);
    EXPECT_EQ(getHull(13).getHullAssignment(3, true), 0x0FFE);

    // The second game becomes the current one while the first still exists. It has fewer hulls and
    // no hull function file, so anything left over from the first load would show.
    GameDir second;
    ShipListFixture small;
    small.hulls.resize(10);
    small.beams[0].name = "Other Beam";
    // Hulls 11 and 12 are gone, so slots that name them must be emptied for the load to succeed.
    for (auto& row : small.truehull) {
        row.fill(0);
    }
    second.write(small);
    loadShipList();
    EXPECT_EQ(getNumHulls(), 10);
    EXPECT_TRUE(getHullFunctions().empty());
    EXPECT_EQ(str(getBeam(1).getName()), "Other Beam");
    for (int h = 1; h <= 10; ++h) {
        EXPECT_TRUE(getHull(h).getHullAssignments().empty()) << h;
    }
    EXPECT_EQ(findTruehullSlot(1, 1), 0);
}

TEST(ShipList, GameDirectoryFileWinsOverTheSpecificationFolder)
{
    GameDir dir;
    // The specification folder gets a full set and the game folder just the beams. The search
    // therefore works file by file: beams come from the game, hulls from the specification.
    ShipListFixture().writeTo(dir.specDir());
    ShipListFixture gameFixture;
    gameFixture.beams[9].name = "Game Beam";
    dir.writeBinary("beamspec.dat", gameFixture.beamFile());

    loadShipList();
    EXPECT_EQ(str(getBeam(10).getName()), "Game Beam");
    EXPECT_EQ(str(getBeam(9).getName()), "Beam 9");
    EXPECT_EQ(getNumHulls(), 12);
}

using ShipListDeathTest = ::testing::Test;

// The patterns are regular expressions, so the parentheses of the asserted text are escaped. The
// upper limit for hulls is the loaded count, 12 here, which is why a list must be loaded before 13
// can be tested; the other limits are constants.
TEST_F(ShipListDeathTest, NumbersOutsideTheListsAreInternalErrors)
{
    GameDir dir;
    dir.write(ShipListFixture());
    loadShipList();
    EXPECT_DEATH(getBeam(0), "bid > 0 && bid <= NUM_BEAMS");
    EXPECT_DEATH(getBeam(11), "bid > 0 && bid <= NUM_BEAMS");
    EXPECT_DEATH(getTorpLauncher(11), "tid > 0 && tid <= NUM_TORPS");
    EXPECT_DEATH(getEngine(10), "eid > 0 && eid <= NUM_ENGINES");
    EXPECT_DEATH(getHull(13), "hid > 0 && unsigned\\(hid\\) <= hull_spec.size\\(\\)");
    EXPECT_DEATH(getHull(-1), "hid > 0 && unsigned\\(hid\\) <= hull_spec.size\\(\\)");
    EXPECT_DEATH(findTruehullSlot(12, 1), "pid > 0 && pid <= NUM_PLAYERS");
    EXPECT_DEATH(findTruehullSlot(0, 1), "pid > 0 && pid <= NUM_PLAYERS");
}
