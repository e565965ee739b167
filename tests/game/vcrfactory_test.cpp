// Tests of createVcrPlayer and of what the interface promises of every algorithm it creates.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/vcrdb.h"
#include "game/vcrplayer.h"
#include "tests/game/gamedata_helpers.h"
#include "tests/game/shiplist_helpers.h"

namespace {

// The length is passed along with the pointer, so the copy does not depend on where a terminator
// stands.
std::string str(const simple_string& s)
{
    return std::string(s.c_str(), s.length());
}

// Counts battleInitialized.
struct InitCounter : VcrNullVisualizer {
    int initialized = 0;
    void battleInitialized() override { ++initialized; }
};

// The fixture ship list and the default host configuration, which the algorithms read.
class CreateVcrPlayer : public ::testing::Test {
   protected:
    // The fixture files must be written before loadShipList, which reads them.
    void SetUp() override
    {
        m_dir.write(testsupport::ShipListFixture());
        loadShipList();
        setDefaultConfig();
        // The Dravo algorithm keeps its accepted capability word process-wide; start from none,
        // whatever an earlier test (a viewed recording, a simulation) left behind.
        GClassicVcrDatabase dravo(vcrtype_Dravo3);
        createVcrPlayer(dravo)->setCapabilities(0);
    }
    shiplisttest::GameDir m_dir;
};

// Both sides are equal except for the owner, and the zeroed rest means no launchers, no bays and
// no damage. Host and Dravo 3 both accept this record, so a test can break a single field and know
// what caused the refusal.
TVcrRecord beamDuel()
{
    TVcrRecord r{};
    r.seed = 5;
    r.mass[0] = r.mass[1] = 100;
    for (TVcrObject& o : r.object) {
        o.crew = 100;
        o.owner = 1;
        o.beamType = 3;
        o.beamCount = 2;
    }
    r.object[1].owner = 2;
    r.shield[0] = r.shield[1] = 100;
    return r;
}

}  // namespace

TEST_F(CreateVcrPlayer, AlgorithmByRecordingType)
{
    struct Case {
        int type;
        const char* name;
    } cases[] = {
        {vcrtype_Host, "Host"},
        {vcrtype_Dravo2, "Dravo 2"},
        {vcrtype_Dravo3, "Dravo 3"},
        {vcrtype_Dravo4, "Dravo 3"},  // "Dravo 4" only once a capability word is accepted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GClassicVcrDatabase db(c.type);
        Ptr<VcrPlayer> p = createVcrPlayer(db);
        ASSERT_NE(p.ptr(), nullptr);
        EXPECT_EQ(str(p->getAlgorithmName()), c.name);
    }

    // The name follows the accepted capability word, so the same kind of player that was "Dravo 3"
    // in the loop becomes "Dravo 4" here. The word outlives the player, hence the reset to 0 at
    // the end.
    GClassicVcrDatabase db(vcrtype_Dravo4);
    Ptr<VcrPlayer> p = createVcrPlayer(db);
    ASSERT_TRUE(p->setCapabilities(1));
    EXPECT_EQ(str(p->getAlgorithmName()), "Dravo 4");
    ASSERT_TRUE(p->setCapabilities(0));
}

TEST_F(CreateVcrPlayer, UnknownRecordingTypeIsARuntimeError)
{
    // The list holds values around the accepted types and also vcrtype_DravoUnknown, which has an
    // enumerator but no player.
    for (int type : {-1, 1, int(vcrtype_DravoUnknown), 6, 100}) {
        SCOPED_TRACE(type);
        GClassicVcrDatabase db(type);
        // The exception is caught by hand because its text is checked as well as its type.
        try {
            createVcrPlayer(db);
            ADD_FAILURE() << "no exception";
        } catch (std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Invalid VCR type");
        }
    }
}

TEST_F(CreateVcrPlayer, UnplayableRecordGivesMinusOneWithoutTellingTheVisualizer)
{
    struct Case {
        int type;
        TVcrRecord bad;
    };
    // The bad field is on the left for Host and on the right for Dravo 3, each with a beam count
    // that the algorithm refuses.
    TVcrRecord hostBad = beamDuel();
    hostBad.object[0].beamCount = 11;
    TVcrRecord dravoBad = beamDuel();
    dravoBad.object[1].beamCount = 21;
    Case cases[] = {{vcrtype_Host, hostBad}, {vcrtype_Dravo3, dravoBad}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GClassicVcrDatabase db(c.type);
        Ptr<VcrPlayer> p = createVcrPlayer(db);
        Ptr<InitCounter> counter(new InitCounter);
        p->setVisualizer(counter);

        // checkBattle may correct the record it is given, so it gets a copy and initBattle still
        // sees the bad one. A true result means that something was wrong.
        TVcrRecord copy = c.bad;
        EXPECT_TRUE(p->checkBattle(copy));
        p->initBattle(c.bad);
        EXPECT_EQ(p->getResult(), vcrres_Invalid);
        EXPECT_EQ(counter->initialized, 0);
        EXPECT_FALSE(p->playCycle());

        // The same player must recover from a refused record: the result goes from vcrres_Invalid
        // back to 0, and a count of exactly 1 shows that the refused battle was not announced.
        p->initBattle(beamDuel());
        EXPECT_EQ(p->getResult(), 0);
        EXPECT_EQ(getTime(), 0);
        EXPECT_EQ(counter->initialized, 1);
        EXPECT_EQ(vcr_statistics[0].fights, 1);
    }
}

TEST_F(CreateVcrPlayer, EntryStoresTheFinalResult)
{
    GClassicVcrDatabase db(vcrtype_Host);
    GVcrEntry* e = db.addEntry(beamDuel());
    Ptr<VcrPlayer> p = createVcrPlayer(db);
    p->setVisualizer(Ptr<VcrVisualizer>(new VcrNullVisualizer));
    p->initBattle(e->getRecord());
    int ticks = 0;
    // The bound turns a battle that does not end into a finished loop instead of a hanging test.
    while (p->playCycle() && ticks < 100000) {
        ++ticks;
    }
    e->storeResult(*p);
    // 0 is the result of a battle still running, so a nonzero value shows that storeResult ran
    // after the end.
    EXPECT_NE(e->getResult(), 0);
    EXPECT_EQ(e->getResult(), p->getResult());
    EXPECT_GT(getTime(), 0);
}
