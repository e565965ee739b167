// Tests of the simulation setup files: hand-built images of every version, the writer's bytes,
// round trips, and the rejection of damaged files and of values the game cannot take.
#include "game/simfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/simstate.h"
#include "io/charset.h"
#include "io/exceptions.h"
#include "tests/game/shiplist_helpers.h"

using gamedatatest::MemoryStream;
using shiplisttest::GameDir;
using testsupport::ByteWriter;
using testsupport::ShipListFixture;

namespace {

// The reader puts the name of its stream into its error messages, so the expected texts below
// contain this name.
const char* const FILE_NAME = "test.qxb";

// The length is passed explicitly, so a zero byte inside a string shows up as a difference instead
// of ending the comparison early.
std::string str(const simple_string& s)
{
    return std::string(s.c_str(), s.length());
}

// A writable stream that accepts at most `limit` bytes.
class SinkStream : public Stream {
   public:
    explicit SinkStream(std::size_t limit = std::string::npos) : m_limit(limit) {}

    std::size_t read(void*, std::size_t) override { return 0; }
    std::size_t write(const void* buffer, std::size_t n) override
    {
        // The stored data never grows past the limit, so the subtraction cannot wrap around. When
        // only part of the buffer fits, that part is kept and the smaller count is returned, which
        // is how a full disk looks to the writer.
        n = std::min(n, m_limit - m_data.size());
        m_data.append(static_cast<const char*>(buffer), n);
        return n;
    }
    int getCapabilities() override { return cap_Write; }
    // Seeking is refused, so the writer can only go from front to back; it has to know the version
    // and the unit count before the first record.
    bool setPos(int32_t) override { return false; }
    int32_t getPos() override { return static_cast<int32_t>(m_data.size()); }
    int32_t getSize() override { return static_cast<int32_t>(m_data.size()); }
    simple_string getName() override { return "out.qxb"; }

    const std::string& data() const { return m_data; }

   private:
    std::size_t m_limit;
    std::string m_data;
};

// The fields of a ship record, with valid values that differ from each other and from the
// defaults.
struct ShipBytes {
    std::string name = "Enterprise";
    // The values are acceptable to the reader with the fixture ship list, so a test can change one
    // field and know that a rejection comes from that field.
    int damage = 12, crew = 345, id = 17, owner = 4, beamType = 6, beams = 8, level = 2, bays = 0,
        torpType = 7, ammo = 40, launchers = 5, engine = 8, hull = 4, shield = 88;
    std::string fcode = "abc";
    int agg = 5, mass = 321, flags = 0x21, stored1 = 0x12345678, stored2 = -9;

    // The whole 65 bytes, cut to the record size of the version.
    std::string bytes(int version) const
    {
        ByteWriter w;
        w.text(name, 20).i16(damage).i16(crew).i16(id).i8(owner).u8(0).u8(0).u8(0);
        w.i16(beamType).u8(beams).u8(level).i16(bays).i16(torpType).i16(ammo).i16(launchers);
        w.i16(engine).i16(hull).i16(shield).text(fcode, 3).i16(agg).i16(mass).i16(flags);
        w.i32(stored1).i32(stored2);
        return w.str().substr(0, recordSize(version));
    }

    // Planet records have the same sizes. Versions 1 and 2 share 53 bytes and differ only in where
    // the planet's torpedo counts are. The version is used as an index and must be 0 to 4.
    static std::size_t recordSize(int version)
    {
        static const std::size_t sizes[] = {51, 53, 53, 57, 65};
        return sizes[version];
    }
};

struct PlanetBytes {
    // The ten counts take up the 20 bytes that hold the name in a ship record. Each equals its
    // type number, so a count read into the wrong type is noticed.
    int torps[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // oldTorps is the single torpedo count of versions 0 and 1. It is written in each version,
    // with a value unlike the ten counts, so the tests can see which of the two sources the reader
    // used.
    int id = 123, owner = 7, beamTech = 5, level = 3, fighters = 44, oldTorps = 17, torpTech = 4,
        baseDefense = 150, defense = 321, shield = 50;
    std::string fcode = "ATT";
    int flags = 0x41, stored1 = 99, stored2 = 100;

    // Id, level, shield, friendly code and flags lie at the same offsets as in a ship record. The
    // constants fill places that have no meaning for a planet here, such as -1 where a ship has
    // its aggressiveness.
    std::string bytes(int version) const
    {
        ByteWriter w;
        for (int t : torps) {
            w.i16(t);
        }
        w.i32(0).i16(id).i16(owner).i16(0).i16(beamTech).u8(0).u8(level).i16(fighters).i16(0).i16(oldTorps);
        w.i16(torpTech).i16(baseDefense).i16(defense).i16(shield).text(fcode, 3).i16(-1).i16(0).i16(flags);
        w.i32(stored1).i32(stored2);
        return w.str().substr(0, ShipBytes::recordSize(version));
    }
};

// Version 0 has a signature of six bytes without a digit. Later versions use eight bytes, and
// their digit is one less than the version: version 3 is written as '2'.
std::string header(int version)
{
    if (version == 0) {
        return std::string("QXsim\x1A", 6);
    }
    return std::string("QXbsim") + char('0' + version - 1) + '\x1A';
}

// The top bit of the 16-bit word says that a planet record follows the ships. Three ships and a
// planet give 0x8003.
std::string countWord(int ships, bool planet)
{
    return ByteWriter().u16(unsigned(ships) | (planet ? 0x8000u : 0u)).str();
}

void read(GSimState& state, const std::string& image)
{
    MemoryStream stream(FILE_NAME, image);
    readSimFile(state, stream);
}

// The message of the exception E that reading the image throws; "" when reading succeeds.
template <class E>
std::string readFailure(const std::string& image)
{
    // Only E is caught. An exception of an unrelated type leaves this function and fails the
    // calling test, so the tests check the type of the error as well as its text.
    GSimState state;
    try {
        read(state, image);
    } catch (E& e) {
        return e.what();
    }
    return "";
}

std::string write(const GSimState& state)
{
    SinkStream out;
    writeSimFile(state, out);
    return out.data();
}

// Names are not compared here because a planet's name is not in the file; expectSameShip() adds
// that check for ships.
void expectSameUnit(const GSimObject& a, const GSimObject& b)
{
    EXPECT_EQ(a.getId(), b.getId());
    EXPECT_EQ(str(a.getFriendlyCode()), str(b.getFriendlyCode()));
    EXPECT_EQ(a.getOwner(), b.getOwner());
    EXPECT_EQ(a.getExperienceLevel(), b.getExperienceLevel());
    EXPECT_EQ(a.getFlags(), b.getFlags());
    EXPECT_EQ(a.getStoredValue1(), b.getStoredValue1());
    EXPECT_EQ(a.getStoredValue2(), b.getStoredValue2());
}

void expectSameShip(const GSimShip& a, const GSimShip& b)
{
    expectSameUnit(a, b);
    EXPECT_EQ(str(a.getName()), str(b.getName()));
    EXPECT_EQ(a.getDamage(), b.getDamage());
    EXPECT_EQ(a.getShield(), b.getShield());
    EXPECT_EQ(a.getCrew(), b.getCrew());
    EXPECT_EQ(a.getHullType(), b.getHullType());
    EXPECT_EQ(a.getMass(), b.getMass());
    EXPECT_EQ(a.getBeamType(), b.getBeamType());
    EXPECT_EQ(a.getNumBeams(), b.getNumBeams());
    EXPECT_EQ(a.getTorpedoType(), b.getTorpedoType());
    EXPECT_EQ(a.getNumLaunchers(), b.getNumLaunchers());
    EXPECT_EQ(a.getNumBays(), b.getNumBays());
    EXPECT_EQ(a.getAmmo(), b.getAmmo());
    EXPECT_EQ(a.getEngineType(), b.getEngineType());
    EXPECT_EQ(a.getAggressiveness(), b.getAggressiveness());
}

// Damage and shield are left out on purpose: reading gives a planet damage 0 and shield 100
// whatever it had before, so a round trip need not preserve them.
void expectSamePlanet(const GSimPlanet& a, const GSimPlanet& b)
{
    expectSameUnit(a, b);
    EXPECT_EQ(a.getDefense(), b.getDefense());
    EXPECT_EQ(a.getBaseDefense(), b.getBaseDefense());
    EXPECT_EQ(a.getBeamTech(), b.getBeamTech());
    EXPECT_EQ(a.getTorpedoTech(), b.getTorpedoTech());
    EXPECT_EQ(a.getBaseFighters(), b.getBaseFighters());
    for (int t = 1; t <= NUM_TORPS; ++t) {
        EXPECT_EQ(a.getNumBaseTorpedoes(t), b.getNumBaseTorpedoes(t)) << "type " << t;
    }
}

// A setup with a custom ship, a carrier, a torpedo ship and a planet with a starbase.
GSimState sampleSetup()
{
    GSimState state;
    GSimShip& custom = state.getShip(state.addShip());
    custom.setName("Custom");
    custom.setId(3);
    custom.setOwner(12);
    custom.setMass(777);
    custom.setCrew(1234);
    custom.setNumBeams(20);
    custom.setBeamType(1);
    custom.setNumLaunchers(20);
    custom.setTorpedoType(10);
    custom.setAmmo(10000);
    custom.setEngineType(1);
    custom.setAggressiveness(-1);
    custom.setFriendlyCode("NTP");
    custom.setDamage(149);
    custom.setShield(0);
    // None of the flags used in this setup contains 0x10, and no stored values are set. Either
    // would make the writer choose version 4, and the tests that expect 57-byte records would
    // fail.
    custom.setFlags(0x61);

    GSimShip& carrier = state.getShip(state.addShip());
    // The hull is assigned before the other fields because doing so also fills in the ship's
    // equipment from the ship list.
    carrier.setHullType(3);
    carrier.setName("Carrier");
    carrier.setId(999);
    carrier.setOwner(1);
    carrier.setAggressiveness(13);
    carrier.setExperienceLevel(10);

    GSimShip& boat = state.getShip(state.addShip());
    boat.setHullType(4);
    // The name is exactly 20 characters long and fills its field without padding. The code below
    // has only two of three characters, so the reader has to remove the padding again.
    boat.setName("Twenty characters ok");
    boat.setOwner(0);
    boat.setFriendlyCode("12");

    state.addPlanet();
    GSimPlanet& p = state.getPlanet();
    p.setId(500);
    p.setOwner(2);
    p.setDefense(600);
    p.setBaseDefense(200);
    p.setBeamTech(10);
    p.setTorpedoTech(9);
    p.setBaseFighters(60);
    p.setFriendlyCode("NUK");
    p.setExperienceLevel(1);
    p.setFlags(0x20);
    for (int t = 1; t <= NUM_TORPS; ++t) {
        p.setNumBaseTorpedoes(t, 1000 * t);
    }
    return state;
}

// The fixture ship list (12 hulls) and the default configuration.
class SimFileTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        load(ShipListFixture());
        setDefaultConfig();
    }
    void TearDown() override { setDefaultConfig(); }

    // Writing and loading belong together: the reader checks hull types against the list loaded
    // last. A test can call this again with another list, and the next SetUp() brings back the
    // normal one.
    void load(const ShipListFixture& fixture)
    {
        m_dir.write(fixture);
        loadShipList();
    }

   private:
    GameDir m_dir;
};

}  // namespace

// The fields hold different values, so two neighbors read in the wrong order would be noticed. The
// negative second stored value also shows that it is read as a signed number.
TEST_F(SimFileTest, ReadsEveryShipFieldOfVersion4)
{
    ShipBytes b;
    GSimState state;
    read(state, header(4) + countWord(1, false) + b.bytes(4));
    ASSERT_EQ(state.getNumShips(), 1);
    EXPECT_FALSE(state.hasPlanet());
    const GSimShip& s = state.getShip(0);
    EXPECT_EQ(str(s.getName()), "Enterprise");
    EXPECT_EQ(s.getDamage(), 12);
    EXPECT_EQ(s.getCrew(), 345);
    EXPECT_EQ(s.getId(), 17);
    EXPECT_EQ(s.getOwner(), 4);
    EXPECT_EQ(s.getBeamType(), 6);
    EXPECT_EQ(s.getNumBeams(), 8);
    EXPECT_EQ(s.getExperienceLevel(), 2);
    EXPECT_EQ(s.getNumBays(), 0);
    EXPECT_EQ(s.getTorpedoType(), 7);
    EXPECT_EQ(s.getAmmo(), 40);
    EXPECT_EQ(s.getNumLaunchers(), 5);
    EXPECT_EQ(s.getEngineType(), 8);
    EXPECT_EQ(s.getHullType(), 4);
    EXPECT_EQ(s.getShield(), 88);
    EXPECT_EQ(str(s.getFriendlyCode()), "abc");
    EXPECT_EQ(s.getAggressiveness(), 5);
    EXPECT_EQ(s.getMass(), 321);
    EXPECT_EQ(s.getFlags(), 0x21);
    EXPECT_EQ(s.getStoredValue1(), 0x12345678);
    EXPECT_EQ(s.getStoredValue2(), -9);
}

TEST_F(SimFileTest, OlderVersionsGiveTheMissingFieldsTheirDefaults)
{
    struct Case {
        int version, agg, mass, flags, stored1;
    } cases[] = {
        {0, -1, 100, 0, 0}, {1, 5, 100, 0, 0}, {2, 5, 100, 0, 0}, {3, 5, 321, 0x21, 0}, {4, 5, 321, 0x31, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        ShipBytes first;
        first.flags = 0x31;
        first.stored1 = 99;
        first.stored2 = 0;
        ShipBytes second;
        second.id = 18;
        second.name = "Second";
        GSimState state;
        read(state,
             header(c.version) + countWord(2, false) + first.bytes(c.version) + second.bytes(c.version));
        ASSERT_EQ(state.getNumShips(), 2);
        const GSimShip& s = state.getShip(0);
        EXPECT_EQ(s.getAggressiveness(), c.agg);
        EXPECT_EQ(s.getMass(), c.mass);
        EXPECT_EQ(s.getFlags(), c.flags);
        EXPECT_EQ(s.getStoredValue1(), c.stored1);
        EXPECT_EQ(s.getCrew(), 345);
        EXPECT_EQ(str(s.getFriendlyCode()), "abc");
        // The second record starts right after the first one's size.
        EXPECT_EQ(state.getShip(1).getId(), 18);
        EXPECT_EQ(str(state.getShip(1).getName()), "Second");
    }
}

TEST_F(SimFileTest, ReadsThePlanetOfEveryVersion)
{
    for (int version = 0; version <= 4; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        PlanetBytes b;
        GSimState state;
        read(state, header(version) + countWord(0, true) + b.bytes(version));
        EXPECT_EQ(state.getNumShips(), 0);
        ASSERT_TRUE(state.hasPlanet());
        const GSimPlanet& p = state.getPlanet();
        EXPECT_EQ(p.getId(), 123);
        EXPECT_EQ(p.getOwner(), 7);
        EXPECT_EQ(p.getBeamTech(), 5);
        EXPECT_EQ(p.getExperienceLevel(), 3);
        EXPECT_EQ(p.getBaseFighters(), 44);
        EXPECT_EQ(p.getTorpedoTech(), 4);
        EXPECT_EQ(p.getBaseDefense(), 150);
        EXPECT_EQ(p.getDefense(), 321);
        EXPECT_EQ(str(p.getFriendlyCode()), "ATT");
        // Not stored: name, damage and shield.
        EXPECT_EQ(str(p.getName()), "Planet");
        EXPECT_EQ(p.getDamage(), 0);
        // The bytes contain shield 50, yet the planet has 100: the reader passes over that field.
        EXPECT_EQ(p.getShield(), 100);
        for (int t = 1; t <= NUM_TORPS; ++t) {
            // Versions 0 and 1 hold one count, for the torpedo tech's type.
            const int expected = version < 2 ? (t == 4 ? 17 : 0) : t;
            EXPECT_EQ(p.getNumBaseTorpedoes(t), expected) << "type " << t;
        }
        EXPECT_EQ(p.getFlags(), version < 3 ? 0 : version < 4 ? 0x41 : 0x41);
        EXPECT_EQ(p.getStoredValue1(), version < 4 ? 0 : 99);
    }
}

// A bad value in these four fields does not reject the file. Beam tech outside 0 to 10, base
// defense outside 0 to 200 and defense outside 0 to 1000 become 0; torpedo tech outside 1 to 10
// becomes 1, since 0 is not a torpedo type.
TEST_F(SimFileTest, PlanetValuesOutsideTheirRangesAreReplaced)
{
    struct Case {
        int beamTech, torpTech, baseDefense, defense;
        int expBeamTech, expTorpTech, expBaseDefense, expDefense;
    } cases[] = {
        {12, 4, 150, 321, 0, 4, 150, 321},  {-1, 4, 150, 321, 0, 4, 150, 321},
        {10, 0, 150, 321, 10, 1, 150, 321}, {0, 11, 150, 321, 0, 1, 150, 321},
        {5, 10, 201, 321, 5, 10, 0, 321},   {5, 1, -1, 321, 5, 1, 0, 321},
        {5, 4, 200, 1001, 5, 4, 200, 0},    {5, 4, 0, -5, 5, 4, 0, 0},
        {0, 1, 0, 1000, 0, 1, 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("beam tech " + std::to_string(c.beamTech) + ", torpedo tech " +
                     std::to_string(c.torpTech) + ", base defense " + std::to_string(c.baseDefense) +
                     ", defense " + std::to_string(c.defense));
        PlanetBytes b;
        b.beamTech = c.beamTech;
        b.torpTech = c.torpTech;
        b.baseDefense = c.baseDefense;
        b.defense = c.defense;
        GSimState state;
        read(state, header(3) + countWord(0, true) + b.bytes(3));
        const GSimPlanet& p = state.getPlanet();
        EXPECT_EQ(p.getBeamTech(), c.expBeamTech);
        EXPECT_EQ(p.getTorpedoTech(), c.expTorpTech);
        EXPECT_EQ(p.getBaseDefense(), c.expBaseDefense);
        EXPECT_EQ(p.getDefense(), c.expDefense);
    }

    // The old single torpedo count goes to the type the torpedo tech has after the repair.
    PlanetBytes b;
    // Tech 11 is replaced by 1 before the count is stored. In the opposite order the 17 torpedoes
    // would be assigned to a type that does not exist.
    b.torpTech = 11;
    GSimState state;
    read(state, header(1) + countWord(0, true) + b.bytes(1));
    EXPECT_EQ(state.getPlanet().getNumBaseTorpedoes(1), 17);
}

TEST_F(SimFileTest, DamagedFilesAreRejectedWithTheirName)
{
    // A record of version 3 has 57 bytes, so the row that keeps 56 of them lacks just the last
    // one.
    const std::string ship = ShipBytes().bytes(3);
    struct Case {
        const char* what;
        std::string image;
        // Selects the exception type to expect. A file that ends inside its signature counts as
        // too short, while one that is long enough but has other letters there is missing its
        // signature.
        bool tooShort;
        std::string message;
    } cases[] = {
        {"empty", "", true, "File `test.qxb' is too short"},
        {"five bytes", "QXsim", true, "File `test.qxb' is too short"},
        {"signature without digit", "QXbsim", true, "File `test.qxb' is too short"},
        {"digit without end byte", "QXbsim2", true, "File `test.qxb' is too short"},
        {"no count word", header(3), true, "File `test.qxb' is too short"},
        {"half a count word", header(3) + "\x01", true, "File `test.qxb' is too short"},
        {"no record", header(3) + countWord(1, false), true, "File `test.qxb' is too short"},
        {"short record", header(3) + countWord(1, false) + ship.substr(0, 56), true,
         "File `test.qxb' is too short"},
        {"missing planet", header(3) + countWord(1, true) + ship, true, "File `test.qxb' is too short"},
        {"version 5", "QXbsim4\x1A" + countWord(0, false), false,
         "File test.qxb has an unsupported version."},
        {"digit below 0", "QXbsim/\x1A" + countWord(0, false), false,
         "File test.qxb has an unsupported version."},
        {"letter digit", "QXbsimA\x1A" + countWord(0, false), false,
         "File test.qxb has an unsupported version."},
        {"wrong signature", "QXbsin2\x1A" + countWord(0, false), false,
         "File test.qxb is missing signature."},
        {"lower case", "qxsim\x1A" + countWord(0, false), false, "File test.qxb is missing signature."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.tooShort) {
            EXPECT_EQ(readFailure<FileTooShortException>(c.image), c.message);
        } else {
            EXPECT_EQ(readFailure<FileFormatException>(c.image), c.message);
        }
    }

    // The byte after the version digit is not checked.
    GSimState state;
    read(state, std::string("QXbsim2X") + countWord(1, false) + ship);
    EXPECT_EQ(state.getNumShips(), 1);
}

TEST_F(SimFileTest, ShipsBeforeAnErrorStayInTheSetup)
{
    ShipBytes bad;
    // Engine 0 is not allowed, so the second ship is bad. The count promises three ships but only
    // two records follow; a format error instead of a too-short error shows that reading stops at
    // the bad ship. The first ship stays and the bad one is not added.
    bad.engine = 0;
    GSimState state;
    MemoryStream stream(FILE_NAME, header(3) + countWord(3, false) + ShipBytes().bytes(3) + bad.bytes(3));
    EXPECT_THROW(readSimFile(state, stream), FileFormatException);
    EXPECT_EQ(state.getNumShips(), 1);
}

TEST_F(SimFileTest, ShipValuesTheGameCannotTakeAreRejected)
{
    struct Case {
        const char* field;
        // Each row changes one or two fields of an otherwise valid record. For the limits there
        // are rows on both sides, such as 20 and 21 beams, so a shifted comparison fails in one of
        // them.
        void (*change)(ShipBytes&);
        bool accepted;
    } cases[] = {
        {"owner", [](ShipBytes& b) { b.owner = 13; }, false},
        {"owner", [](ShipBytes& b) { b.owner = -1; }, false},
        {"owner", [](ShipBytes& b) { b.owner = 0; }, true},
        {"owner", [](ShipBytes& b) { b.owner = 12; }, true},
        {"hull type", [](ShipBytes& b) { b.hull = 13; }, false},
        {"hull type", [](ShipBytes& b) { b.hull = -1; }, false},
        {"hull type", [](ShipBytes& b) { b.hull = 12; }, true},
        {"hull type", [](ShipBytes& b) { b.hull = 0; }, true},
        {"engine type", [](ShipBytes& b) { b.engine = 0; }, false},
        {"engine type", [](ShipBytes& b) { b.engine = 10; }, false},
        {"engine type", [](ShipBytes& b) { b.engine = 1; }, true},
        {"engine type", [](ShipBytes& b) { b.engine = 9; }, true},
        {"beam type", [](ShipBytes& b) { b.beamType = 11; }, false},
        {"beam type", [](ShipBytes& b) { b.beamType = -1; }, false},
        {"beam type", [](ShipBytes& b) { b.beamType = 0; }, false},  // beams without a type
        {"beam type", [](ShipBytes& b) { b.beamType = 3, b.beams = 0; }, true},
        {"beam type", [](ShipBytes& b) { b.beamType = 0, b.beams = 0; }, true},
        {"number of beams", [](ShipBytes& b) { b.beams = 21; }, false},
        {"number of beams", [](ShipBytes& b) { b.beams = 255; }, false},
        {"number of beams", [](ShipBytes& b) { b.beams = 20; }, true},
        {"torpedo type", [](ShipBytes& b) { b.torpType = 11; }, false},
        {"torpedo type", [](ShipBytes& b) { b.torpType = 0; }, false},  // launchers without a type
        {"torpedo type", [](ShipBytes& b) { b.torpType = 0, b.launchers = 0; }, true},
        {"number of torpedo launchers", [](ShipBytes& b) { b.launchers = 21; }, false},
        {"number of torpedo launchers", [](ShipBytes& b) { b.launchers = -1; }, false},
        {"number of torpedo launchers", [](ShipBytes& b) { b.launchers = 20; }, true},
        {"number of fighter bays", [](ShipBytes& b) { b.bays = 51; }, false},
        {"number of fighter bays", [](ShipBytes& b) { b.bays = -3; }, false},
        {"number of fighter bays", [](ShipBytes& b) { b.bays = 50; }, true},
        {"ammunition", [](ShipBytes& b) { b.ammo = -1; }, false},
        {"ammunition", [](ShipBytes& b) { b.ammo = 32767; }, true},
        {"experience level", [](ShipBytes& b) { b.level = 11; }, false},
        {"experience level", [](ShipBytes& b) { b.level = 10; }, true},
        {"crew", [](ShipBytes& b) { b.crew = -1; }, false},
        {"crew", [](ShipBytes& b) { b.crew = 0; }, true},
    };
    for (const Case& c : cases) {
        ShipBytes b;
        c.change(b);
        // The changed ship comes second, after a valid one, so the message has to name ship 2: the
        // numbers in messages start at 1.
        const std::string image = header(4) + countWord(2, false) + ShipBytes().bytes(4) + b.bytes(4);
        const std::string message = readFailure<FileFormatException>(image);
        SCOPED_TRACE(std::string(c.field) + ": " + message);
        if (c.accepted) {
            EXPECT_EQ(message, "");
        } else {
            EXPECT_NE(message.find("test.qxb"), std::string::npos);
            EXPECT_NE(message.find("ship 2"), std::string::npos);
            EXPECT_NE(message.find(c.field), std::string::npos);
        }
    }
}

TEST_F(SimFileTest, PlanetValuesTheGameCannotTakeAreRejected)
{
    struct Case {
        const char* field;
        // The version decides where the torpedo counts come from: the single old count up to
        // version 1, the ten counts from version 2 on. A negative number in the unused source must
        // not reject the file.
        int version;
        void (*change)(PlanetBytes&);
        bool accepted;
    } cases[] = {
        {"owner", 3, [](PlanetBytes& b) { b.owner = 13; }, false},
        {"owner", 3, [](PlanetBytes& b) { b.owner = -1; }, false},
        {"owner", 3, [](PlanetBytes& b) { b.owner = 0; }, true},
        {"experience level", 3, [](PlanetBytes& b) { b.level = 11; }, false},
        {"starbase fighters", 3, [](PlanetBytes& b) { b.fighters = -1; }, false},
        {"stored torpedoes", 3, [](PlanetBytes& b) { b.torps[9] = -1; }, false},
        {"stored torpedoes", 3, [](PlanetBytes& b) { b.oldTorps = -1; }, true},  // not read
        {"stored torpedoes", 1, [](PlanetBytes& b) { b.oldTorps = -1; }, false},
        {"stored torpedoes", 1, [](PlanetBytes& b) { b.torps[0] = -1; }, true},  // not read
    };
    for (const Case& c : cases) {
        PlanetBytes b;
        c.change(b);
        const std::string message =
            readFailure<FileFormatException>(header(c.version) + countWord(0, true) + b.bytes(c.version));
        SCOPED_TRACE(std::string(c.field) + ": " + message);
        if (c.accepted) {
            EXPECT_EQ(message, "");
        } else {
            EXPECT_NE(message.find("test.qxb"), std::string::npos);
            EXPECT_NE(message.find("planet"), std::string::npos);
            EXPECT_NE(message.find(c.field), std::string::npos);
        }
    }
}

TEST_F(SimFileTest, HullsAreCheckedAgainstTheCurrentShipList)
{
    ShipBytes b;
    // Hull 12 is the last one of the normal fixture, so the image is valid now and stops being
    // valid once the list is shorter.
    b.hull = 12;
    const std::string image = header(3) + countWord(1, false) + b.bytes(3);
    EXPECT_EQ(readFailure<FileFormatException>(image), "");

    ShipListFixture small;
    small.hulls.resize(MIN_HULLS);
    // Hulls that no longer exist are also removed from the table that refers to them by number;
    // otherwise it would still point past the end of the shortened list.
    for (auto& row : small.truehull) {
        for (int& h : row) {
            h = h > MIN_HULLS ? 0 : h;
        }
    }
    load(small);
    EXPECT_NE(readFailure<FileFormatException>(image).find("hull type"), std::string::npos);
}

TEST_F(SimFileTest, WritesVersion3ByteForByte)
{
    GSimState state;
    GSimShip& s = state.getShip(state.addShip());
    ShipBytes b;
    // Stored values other than 0 would make the writer switch to version 4. The flags 0x21 are
    // harmless in this respect because they lack 0x10.
    b.stored1 = b.stored2 = 0;
    // This must be the first setter. It loads the hull's equipment and mass 104, which the later
    // calls replace by the values in b; called last, it would overwrite them.
    s.setHullType(b.hull);
    s.setName(b.name.c_str());
    s.setDamage(b.damage);
    s.setCrew(b.crew);
    s.setId(b.id);
    s.setOwner(b.owner);
    s.setBeamType(b.beamType);
    s.setNumBeams(b.beams);
    s.setExperienceLevel(b.level);
    s.setNumBays(b.bays);
    s.setTorpedoType(b.torpType);
    s.setAmmo(b.ammo);
    s.setNumLaunchers(b.launchers);
    s.setEngineType(b.engine);
    s.setShield(b.shield);
    s.setFriendlyCode(b.fcode.c_str());
    s.setAggressiveness(b.agg);
    s.setMass(b.mass);
    s.setFlags(b.flags);

    state.addPlanet();
    GSimPlanet& p = state.getPlanet();
    PlanetBytes pb;
    // The writer leaves the place of the old single count at 0, since version 3 has the ten
    // counts.
    pb.oldTorps = 0;
    pb.stored1 = pb.stored2 = 0;
    for (int t = 1; t <= NUM_TORPS; ++t) {
        p.setNumBaseTorpedoes(t, pb.torps[t - 1]);
    }
    p.setId(pb.id);
    p.setOwner(pb.owner);
    p.setBeamTech(pb.beamTech);
    p.setExperienceLevel(pb.level);
    p.setBaseFighters(pb.fighters);
    p.setTorpedoTech(pb.torpTech);
    p.setBaseDefense(pb.baseDefense);
    p.setDefense(pb.defense);
    // The shield is written with its current value although the reader does not use it. The byte
    // comparison covers it, whereas a round trip could not.
    p.setShield(pb.shield);
    p.setFriendlyCode(pb.fcode.c_str());
    p.setFlags(pb.flags);

    const std::string expected = "QXbsim2\x1A" + countWord(1, true) + b.bytes(3) + pb.bytes(3);
    EXPECT_EQ(write(state), expected);
}

TEST_F(SimFileTest, RoundTripOfVersion3KeepsEveryUnitField)
{
    const GSimState original = sampleSetup();
    const std::string image = write(original);
    // The signature has 8 bytes and the count word 2, followed by three ships and one planet of 57
    // bytes each: 238 bytes in all.
    ASSERT_EQ(image.size(), 10u + 4 * 57);
    EXPECT_EQ(image.substr(0, 8), "QXbsim2\x1A");
    EXPECT_EQ(image.substr(8, 2), countWord(3, true));

    GSimState copy;
    read(copy, image);
    ASSERT_EQ(copy.getNumShips(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("ship " + std::to_string(i));
        expectSameShip(copy.getShip(i), original.getShip(i));
    }
    ASSERT_TRUE(copy.hasPlanet());
    expectSamePlanet(copy.getPlanet(), original.getPlanet());
    EXPECT_EQ(str(copy.getPlanet().getName()), "Planet");

    // Writing what was read gives the same bytes.
    EXPECT_EQ(write(copy), image);

    // An empty setup.
    EXPECT_EQ(write(GSimState()), "QXbsim2\x1A" + countWord(0, false));
}

TEST_F(SimFileTest, UnitsWithVersion4DataAreWrittenAsVersion4)
{
    // The flag that only version 4 keeps, on a ship or on the planet; or stored values alone.
    struct Case {
        const char* what;
        void (*change)(GSimState&);
    } cases[] = {
        {"ship flag", [](GSimState& s) { s.getShip(1).setFlags(0x10); }},
        {"planet flag", [](GSimState& s) { s.getPlanet().setFlags(0x30); }},
        {"ship value", [](GSimState& s) { s.getShip(2).setStoredValue2(-1); }},
        {"planet value", [](GSimState& s) { s.getPlanet().setStoredValue1(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GSimState original = sampleSetup();
        c.change(original);
        const std::string image = write(original);
        ASSERT_EQ(image.size(), 10u + 4 * 65);
        EXPECT_EQ(image.substr(0, 8), "QXbsim3\x1A");
        GSimState copy;
        read(copy, image);
        for (int i = 0; i < 3; ++i) {
            expectSameShip(copy.getShip(i), original.getShip(i));
        }
        expectSamePlanet(copy.getPlanet(), original.getPlanet());
    }
}

TEST_F(SimFileTest, ResavingAVersion4SetupKeepsItsStoredValues)
{
    // Version 4 without the version-4 flag on any unit, but with stored values.
    ShipBytes ship;
    // No unit has the flag 0x10, so the version can only follow from the stored values. A writer
    // that looked at the flag alone would choose version 3, which has no room for them, and they
    // would be lost on saving.
    ship.flags = 0x01;
    PlanetBytes planet;
    planet.flags = 0;
    const std::string image = header(4) + countWord(1, true) + ship.bytes(4) + planet.bytes(4);
    GSimState state;
    read(state, image);
    const std::string saved = write(state);
    EXPECT_EQ(saved.substr(0, 8), "QXbsim3\x1A");

    GSimState again;
    read(again, saved);
    EXPECT_EQ(again.getShip(0).getStoredValue1(), 0x12345678);
    EXPECT_EQ(again.getShip(0).getStoredValue2(), -9);
    EXPECT_EQ(again.getPlanet().getStoredValue1(), 99);
    EXPECT_EQ(again.getPlanet().getStoredValue2(), 100);
}

TEST_F(SimFileTest, AVersion3FileLosesTheVersion4Flag)
{
    ShipBytes ship;
    // The flag is not valid in a version 3 file and is dropped on reading, 0x50 to 0x40. Because
    // it is gone, saving the setup again stays at version 3.
    ship.flags = 0x10 | 0x40;
    GSimState state;
    read(state, header(3) + countWord(1, false) + ship.bytes(3));
    EXPECT_EQ(state.getShip(0).getFlags(), 0x40);
    EXPECT_EQ(write(state).substr(0, 8), "QXbsim2\x1A");
}

TEST_F(SimFileTest, ReadingMarksTheSetupChanged)
{
    GSimState state;
    read(state, header(3) + countWord(1, true) + ShipBytes().bytes(3) + PlanetBytes().bytes(3));
    // Both marks are checked: the one of the setup, whose units were added, and the one of the
    // ship, whose fields were filled in.
    EXPECT_TRUE(state.isStructureChanged());
    EXPECT_TRUE(state.getShip(0).isChanged());
}

TEST_F(SimFileTest, IncompleteWritesAreReported)
{
    const GSimState state = sampleSetup();
    // The size of a complete write is the reference: one byte less must fail and exactly this size
    // must succeed.
    const std::size_t full = write(state).size();
    // The limits stop the output at different places: at once, inside the signature, inside the
    // count word, right after it, one byte before the first record ends (10 + 57 = 67) and one
    // byte before the end of the file.
    for (std::size_t limit :
         {std::size_t(0), std::size_t(5), std::size_t(9), std::size_t(10), std::size_t(66), full - 1}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        SinkStream out(limit);
        try {
            writeSimFile(state, out);
            // This records a failure without throwing, so the handler below cannot swallow it.
            ADD_FAILURE() << "no exception";
        } catch (FileIOException& e) {
            EXPECT_STREQ(e.what(), "Unable to write out.qxb");
        }
    }
    SinkStream exact(full);
    EXPECT_NO_THROW(writeSimFile(state, exact));
}

TEST_F(SimFileTest, NamesAreRecodedFriendlyCodesAreNot)
{
    // The setup uses latin1 and the file cp437, where the same letter has different codes: 0x81 in
    // the file is 0xFC in the game. The friendly code contains 0x81 too, but must keep it, in both
    // directions.
    setCharsets(findCharset("latin1"), findCharset("cp437"));
    ShipBytes b;
    b.name = "M\x81ller";  // cp437 u-umlaut
    b.fcode = "\x81x\x81";
    GSimState state;
    read(state, header(3) + countWord(1, false) + b.bytes(3));
    EXPECT_EQ(str(state.getShip(0).getName()), "M\xFCller");
    EXPECT_EQ(str(state.getShip(0).getFriendlyCode()), "\x81x\x81");
    const std::string saved = write(state);
    // The character sets are global, so they are reset as soon as the setup is written and do not
    // affect later tests.
    setCharsets(nullptr, nullptr);
    // The record starts at byte 10, after the signature and the count word. Its first 20 bytes are
    // the name, and the friendly code follows at offset 48.
    EXPECT_EQ(saved.substr(10, 20), b.bytes(3).substr(0, 20));
    EXPECT_EQ(saved.substr(10 + 48, 3), "\x81x\x81");
}
