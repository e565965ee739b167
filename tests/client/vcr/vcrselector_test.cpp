// The classic battle list's body: moving through the battles, the idle computation and its
// stored results, unplayable battles, and the description of the units.
#include "client/vcr/vcrselector.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "client/vcr/instantresult.h"
#include "game/racename.h"
#include "gfx/palette.h"
#include "tests/client/vcr/vcrplay_helpers.h"
#include "tests/game/gamedata_helpers.h"
#include "tests/game/shiplist_helpers.h"
#include "tests/support/uiharness.h"
#include "ui/gui.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"

using vcrplaytest::dumpLine;
using vcrplaytest::expectedLines;
using vcrplaytest::feed;
using vcrplaytest::frameEvent;
using vcrplaytest::loadRecording;

namespace {

// A plain window holding the selector, on the root.
struct ListWindow {
    // The members are destroyed in reverse order, the selector before the window. The destructor
    // therefore takes the selector out first, so that the window does not outlive a child it still
    // holds.
    UIWindow window{"Battles", 0, 2, 5};
    WVcrSelector selector;

    explicit ListWindow(GClassicVcrDatabase& db) : selector(db)
    {
        window.setLayout(&UIVBoxLayout::instance5);
        window.add(&selector);
        window.pack();
    }
    // Separate from the constructor so that a test decides when the list appears. It uses the
    // global ui_root, so a ListWindow has to be gone before the fixture's env is; as a local of
    // the test body it is.
    void show() { ui_root->add(&window); }
    ~ListWindow()
    {
        // A window without an owner is not on the root, either because show was not called or
        // because it was removed already, so there is nothing to take off.
        if (window.getOwner() != nullptr) {
            ui_root->remove(&window);
        }
        window.remove(&selector);
    }
};

// Idle events until the selector knows the result (bounded); the number of events.
int computeAll(UIRoot& root, WVcrSelector& s, int limit = 200000)
{
    int n = 0;
    // Status 0 means that the result is not known yet. A negative status, an unplayable battle,
    // ends the loop as well, and a battle whose result is already known returns 0 events. Reaching
    // the limit returns the limit, which keeps a stuck computation from hanging the test.
    while (s.getDisplayStatus() == 0 && n < limit) {
        feed(root, frameEvent(ev_Idle));
        ++n;
    }
    return n;
}

// Sets up the fixture game and switches the instant result on. The switch is a global that one of
// the tests turns off, so TearDown sets it to 1 again.
class SelectorTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        vcrplaytest::loadFixtureGame();
        vcr_instant_result = 1;
    }
    void TearDown() override
    {
        vcr_instant_result = 1;
        vcrplaytest::forgetGame();
    }
    UIRoot& root() { return env.root(); }

    uitest::UiEnvironment env;
};

TEST_F(SelectorTest, SetCurrentClampsToTheDatabase)
{
    Ptr<GClassicVcrDatabase> db = loadRecording("vcr1");
    ASSERT_EQ(6, db->getNumBattles());
    ListWindow list(*db);
    list.show();
    EXPECT_EQ(0, list.selector.getCurrent());
    struct Case {
        int n;
        int shown;
    };
    // With 6 battles the valid indexes are 0 to 5. So 6 and 1000 end at 5, and -5 and -1 end at 0.
    // The order mixes both ends, so each call starts from a different position.
    const Case cases[] = {{3, 3}, {-5, 0}, {5, 5}, {6, 5}, {1000, 5}, {-1, 0}, {1, 1}};
    for (const Case& c : cases) {
        list.selector.setCurrent(c.n);
        EXPECT_EQ(c.shown, list.selector.getCurrent()) << c.n;
        EXPECT_EQ(db->getEntry(c.shown), list.selector.getEntry()) << c.n;
    }
    list.selector.setCurrent(5);
    // Next on the last battle stays there instead of wrapping around to the first; previous on
    // battle 0 below does the same at the other end.
    feed(root(), vcrplaytest::command(cmd_Next));
    EXPECT_EQ(5, list.selector.getCurrent());
    feed(root(), vcrplaytest::command(cmd_Previous));
    EXPECT_EQ(4, list.selector.getCurrent());
    // The parameter of cmd_GoTo is the index counted from 0, not the number shown in the title.
    feed(root(), vcrplaytest::command(cmd_GoTo, 2));
    EXPECT_EQ(2, list.selector.getCurrent());
    list.selector.setCurrent(0);
    list.selector.previous();
    EXPECT_EQ(0, list.selector.getCurrent());
}

TEST_F(SelectorTest, OneBattleComputedThenNothingMore)
{
    Ptr<GClassicVcrDatabase> source = loadRecording("vcr1");
    // A database with a single battle, so that once it is computed there is nothing left that
    // could ask for idle events.
    GClassicVcrDatabase db(vcrtype_Host);
    db.addEntry(source->getEntry(0)->getRecord());
    ListWindow list(db);
    list.show();
    EXPECT_TRUE(list.selector.hasState(st_WantIdle));
    // The root has to carry the flag too, and it must lose it again once the selector is finished.
    EXPECT_TRUE(root().hasState(st_WantIdle));

    // At most 10 ticks per idle event.
    feed(root(), frameEvent(ev_Idle));
    EXPECT_EQ(10, getTime());
    feed(root(), frameEvent(ev_Idle));
    EXPECT_EQ(20, getTime());
    EXPECT_EQ(0, list.selector.getDisplayStatus());

    computeAll(root(), list.selector);
    // 24 events of 10 ticks reach 240, and the 25th stops at 249 when it finds the end. The two
    // events fed above are part of these 25.
    EXPECT_EQ(249, getTime());
    EXPECT_EQ(vcrres_LeftCaptured, list.selector.getDisplayStatus());
    EXPECT_FALSE(list.selector.hasState(st_WantIdle));
    EXPECT_FALSE(root().hasState(st_WantIdle));

    // With one battle both moves stay on index 0. They still go through the selector's movement
    // code, which must not take the computed battle for a new one.
    list.selector.next();
    list.selector.previous();
    EXPECT_EQ(0, list.selector.getCurrent());
    EXPECT_FALSE(list.selector.hasState(st_WantIdle));
    // Nothing was started.
    EXPECT_EQ(249, getTime());
}

TEST_F(SelectorTest, StoredResultsEqualDirectRuns)
{
    for (const char* name : {"vcr1", "vcr2", "vcr3", "vcr4", "vcr5"}) {
        Ptr<GClassicVcrDatabase> db = loadRecording(name);
        const std::vector<std::string> expected = expectedLines(name);
        ListWindow list(*db);
        list.show();
        for (int i = 0; i < db->getNumBattles(); ++i) {
            list.selector.setCurrent(i);
            // The battles are computed one after the other in the same selector, so this also
            // covers the change from a finished battle to the next.
            const int events = computeAll(root(), list.selector);
            const GVcrEntry& e = *db->getEntry(i);
            const int32_t status = list.selector.getDisplayStatus();
            if (status < 0) {
                // Not playable: found before the computation or at its first step.
                EXPECT_LE(events, 1);
                // An unplayable battle is expected in the dump with its negative status, time 0
                // and the record as it was read.
                EXPECT_EQ(expected[size_t(i)], dumpLine(i + 1, db->getType(), status, 0, e.getRecord()))
                    << name;
                continue;
            }
            // The time is global, so it is read before the next setCurrent can start another
            // battle.
            const int32_t time = getTime();
            // Result and end record are taken from the entry, where the selector has stored them;
            // only the time comes from the running state.
            EXPECT_EQ(expected[size_t(i)],
                      dumpLine(i + 1, db->getType(), e.getResult(), time, e.getResultRecord()))
                << name;
            EXPECT_EQ(e.getResult(), status);
            // Ten ticks per idle event; the tick that finds the end is the last.
            EXPECT_EQ((time + 10) / 10, events) << name << " battle " << i + 1;
        }
        // Back to a computed battle: the stored result at once, no computation.
        list.selector.setCurrent(0);
        // No idle event is fed between the move and this check, so the status cannot come from a
        // new computation.
        EXPECT_EQ(db->getEntry(0)->getResult(), list.selector.getDisplayStatus());
        EXPECT_FALSE(list.selector.hasState(st_WantIdle));
    }
}

TEST_F(SelectorTest, ResultLineOnlyWithInstantResult)
{
    for (int instant : {0, 1}) {
        // Loaded anew for each setting: the computation stores its result in the entry, and with a
        // stored result the second round would have nothing to wait for.
        Ptr<GClassicVcrDatabase> db = loadRecording("vcr1");
        vcr_instant_result = instant;
        ListWindow list(*db);
        list.show();
        list.selector.setCurrent(1);
        // The log collects texts until it is cleared. Without this, texts drawn before the redraw
        // could satisfy the search.
        env.textLog().clear();
        root().redrawDirty();
        EXPECT_EQ(instant != 0, env.textLog().contains("unknown. Wait while computing...")) << instant;
        computeAll(root(), list.selector);
        env.textLog().clear();
        root().redrawDirty();
        // Computed and stored either way.
        EXPECT_EQ(vcrres_RightDestroyed, db->getEntry(1)->getResult());
        const std::string text =
            getBattleResultText(vcrres_RightDestroyed, db->getEntry(1)->getRecord()).c_str();
        const uitest::DrawnText* line = env.textLog().find(text);
        // With the setting off the line must be missing although the result has been computed, so
        // the setting governs the display and not the computation.
        EXPECT_EQ(instant != 0, line != nullptr) << instant << "\n" << env.textLog().dump();
        if (line != nullptr) {
            // The result line is placed relative to the selector's top edge, not to the screen.
            EXPECT_EQ(list.selector.getExtent().y + 195, line->y);
            EXPECT_EQ(1, line->slot);
        }
    }
}

TEST_F(SelectorTest, TitleNamesTheBattleAndTheAlgorithm)
{
    struct Case {
        const char* recording;
        const char* algorithm;
    };
    // Dravo's name follows the word of the recording shown, whatever was set before.
    const Case cases[] = {
        {"vcr5", "Dravo 4"}, {"vcr3", "Dravo 3"}, {"vcr4", "Dravo 2"}, {"vcr5", "Dravo 4"}, {"vcr1", "Host"}};
    for (const Case& c : cases) {
        Ptr<GClassicVcrDatabase> db = loadRecording(c.recording);
        ListWindow list(*db);
        list.show();
        env.textLog().clear();
        root().redrawScreen();
        EXPECT_EQ(c.algorithm, std::string(list.selector.getAlgorithmName().c_str())) << c.recording;
        const uitest::DrawnText* name = env.textLog().find(c.algorithm);
        ASSERT_NE(name, nullptr) << c.recording << "\n" << env.textLog().dump();
        const GfxRect& e = list.selector.getExtent();
        // The algorithm's name is right-aligned: its right edge meets the selector's right edge,
        // however long the name is.
        EXPECT_EQ(e.x + e.w, name->x + name->box.w);
        // The title counts from 1, so index 0 is shown as battle #1.
        const std::string title = "Battle #1 of " + std::to_string(db->getNumBattles()) + ":";
        EXPECT_NE(env.textLog().find(title), nullptr) << title;
    }
}

TEST_F(SelectorTest, UnplayableBattlesExplainWhy)
{
    Ptr<GClassicVcrDatabase> source = loadRecording("vcr1");
    // A seed outside the host's tables: the configuration or the record is at fault.
    TVcrRecord bad = source->getEntry(0)->getRecord();
    bad.seed = 200;
    GClassicVcrDatabase host(vcrtype_Host);
    host.addEntry(bad);
    // A word with a feature the player does not know.
    GClassicVcrDatabase dravo(vcrtype_Dravo4, 0x10);
    // The same record as in the host recording, but here the capabilities given to the database
    // make it unplayable, not the record.
    dravo.addEntry(source->getEntry(0)->getRecord());

    struct Case {
        GClassicVcrDatabase* db;
        const char* text;
    };
    const Case cases[] = {{&host, "Most likely, you do"}, {&dravo, "The recording uses"}};
    for (const Case& c : cases) {
        ListWindow list(*c.db);
        list.show();
        // Known as soon as the list is shown, without an idle event, so the selector has no reason
        // to ask for one.
        EXPECT_EQ(vcrres_Invalid, list.selector.getDisplayStatus());
        EXPECT_FALSE(list.selector.hasState(st_WantIdle));
        env.textLog().clear();
        root().redrawScreen();
        EXPECT_TRUE(env.textLog().contains("Battle cannot be played!")) << env.textLog().dump();

        uitest::UiScript script(env);
        // cmd_Ok would normally play the battle. Here it must bring up the error box with the
        // reason, and isPlaying stays false. The space key closes the box, after which the list
        // window is on top again.
        script.command(cmd_Ok)
            .check([&](UIWidget* top) {
                EXPECT_EQ("window \"Error\"", uitest::describeWidget(top));
                EXPECT_TRUE(env.textLog().contains(c.text)) << env.textLog().dump();
                EXPECT_FALSE(list.selector.isPlaying());
            })
            .key(' ')
            .check([&](UIWidget* top) { EXPECT_EQ(top, &list.window); })
            .key(27);
        script.run([&] {
            // The list window stops on ESC in the second pass like the program's.
            while (!script.isDone()) {
                UIEvent e;
                getEvent(e, true);
                // ESC is taken here and not passed to the root, so it ends this loop. Otherwise
                // the loop ends when the script has no steps left.
                if (e.type == ev_Key && e.code == 27) {
                    break;
                }
                feed(root(), e);
            }
        });
    }
}

TEST_F(SelectorTest, EmptyDatabaseShowsItsTitleAndDoesNothing)
{
    GClassicVcrDatabase db(vcrtype_Dravo4, 3);
    ListWindow list(db);
    list.show();
    // -1 stands for no battle. The title adds 1 to it, which gives the "#0 of 0" checked below.
    EXPECT_EQ(-1, list.selector.getCurrent());
    EXPECT_EQ(nullptr, list.selector.getEntry());
    EXPECT_FALSE(list.selector.hasState(st_WantIdle));
    env.textLog().clear();
    root().redrawScreen();
    EXPECT_NE(env.textLog().find("Battle #0 of 0:"), nullptr) << env.textLog().dump();
    for (int cmd : {cmd_Next, cmd_Previous, cmd_Ok}) {
        feed(root(), vcrplaytest::command(cmd));
        EXPECT_EQ(-1, list.selector.getCurrent());
        // The list window is still the root's first child, so none of the commands has opened a
        // window above it.
        EXPECT_EQ(root().getFirstChild(), &list.window);
    }
    // Neither a jump to an index that does not exist nor an idle event nobody asked for may change
    // the empty list.
    feed(root(), vcrplaytest::command(cmd_GoTo, 3));
    feed(root(), frameEvent(ev_Idle));
    EXPECT_EQ(-1, list.selector.getCurrent());
}

// describeVcrUnit on records of its own, with a ship list and race names of the test's own.
class DescribeTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        // The array counts from 0 and hull numbers from 1, so hulls[5] is hull 6. The files have
        // to be written before loadShipList reads them.
        testsupport::ShipListFixture fixture;
        // Hull 6: 4 launchers, no bays; hull 7: 2 bays.
        fixture.hulls[5].launchers = 4;
        fixture.hulls[6].bays = 2;
        m_dir.write(fixture);
        loadShipList();
        setDefaultConfig();
        testsupport::ByteWriter names;
        // The names come in three blocks, one per form, with 11 fields each of 30, 20 and 12
        // characters. A block must be complete before the next begins, because a name is found by
        // its position. The descriptions use the third form, as in "Adj1".
        for (int p = 1; p <= 11; ++p) {
            names.text("Full " + std::to_string(p), 30);
        }
        for (int p = 1; p <= 11; ++p) {
            names.text("Short " + std::to_string(p), 20);
        }
        for (int p = 1; p <= 11; ++p) {
            names.text("Adj" + std::to_string(p), 12);
        }
        race_names.load(*gamedatatest::memoryStream("race.nm", names.str()));
    }
    // race_names is a global, so the names made up here must not stay for later tests.
    void TearDown() override { race_names = GRaceNameList(); }

    static TVcrRecord record()
    {
        TVcrRecord r;
        // Starting from zeros gives a unit without any weapons, so a test case sets only the
        // fields it is about.
        std::memset(&r, 0, sizeof r);
        r.seed = 1;
        for (int side = 0; side < 2; ++side) {
            // Names are 20 characters filled up with spaces, without a terminator. The copies
            // below replace only the first letters, and the description drops the spaces at the
            // end.
            std::memset(r.object[side].name, ' ', 20);
            r.object[side].owner = uint8_t(side + 1);
            r.object[side].crew = 10;
            r.object[side].id = int16_t(100 + side);
            r.mass[side] = 150;
            r.shield[side] = 100;
        }
        std::memcpy(r.object[0].name, "Alpha", 5);
        std::memcpy(r.object[1].name, "Beta", 4);
        return r;
    }

    // The texts of the block of the side, drawn at (0, 0) in the given width.
    std::vector<uitest::DrawnText> describe(const TVcrRecord& r, int side)
    {
        GClassicVcrDatabase db(vcrtype_Host);
        db.addEntry(r);
        // The selector is never put on the root; it only supplies the text context for the
        // drawing.
        WVcrSelector selector(db);
        // Sets the background to a known color, so that the pixel checks below can tell filled
        // background from untouched screen.
        selector.getTextContext().bgColor = int(standard_colors[2]);
        env.textLog().clear();
        ui_screen->lock();
        describeVcrUnit(selector, *ui_screen, 0, 0, 420, side);
        ui_screen->unlock();
        // Below the lines, the rest of the block is the background.
        const int lines = int(env.textLog().entries().size());
        EXPECT_EQ(2, uitest::colorAt(5, 15 * lines + 2));
        EXPECT_EQ(2, uitest::colorAt(400, 69));
        return env.textLog().entries();
    }

    uitest::UiEnvironment env;
    shiplisttest::GameDir m_dir;
};

std::string texts(const std::vector<uitest::DrawnText>& v)
{
    // Joins text and color of each entry in drawing order, so one comparison checks wording,
    // color, order and number of lines.
    std::string s;
    for (const uitest::DrawnText& t : v) {
        s += t.text + " [" + std::to_string(t.color) + "]\n";
    }
    return s;
}

TEST_F(DescribeTest, WeaponLines)
{
    struct Case {
        const char* what;
        // Changes a fresh record, so the cases do not depend on each other.
        std::function<void(TVcrRecord&)> set;
        const char* expected;
    };
    const Case cases[] = {
        {"beams only, hull with launchers unused",
         [](TVcrRecord& r) {
             // The record has no launchers, but hull 6 has 4 in the ship list. This difference
             // produces the "not used" line, in color 1 instead of 0.
             r.object[0].hull = 6;
             r.object[0].beamType = 5;
             r.object[0].beamCount = 3;
         },
         "Alpha (Id #100, a Adj1 Hull 6) [4]\n100% shield (150 kt), 0 % damaged, 10 crewmen [0]\n3 x Beam 5 "
         "[0]\n"
         "(up to 4 torpedo launchers not used) [1]\n"},
        {"the same with a torpedo type and torpedoes",
         [](TVcrRecord& r) {
             r.object[0].hull = 6;
             // With a torpedo type set, the line names the type and the stock. The plural follows
             // each number: 4 give "Torpedo 2s", 1 gives "1 torp".
             r.object[0].torpType = 2;
             r.torpedoes[0] = 1;
         },
         "Alpha (Id #100, a Adj1 Hull 6) [4]\n100% shield (150 kt), 0 % damaged, 10 crewmen [0]\n"
         "(up to 4 Torpedo 2s with 1 torp not used) [1]\n"},
        {"hull with bays unused",
         [](TVcrRecord& r) {
             // The same comparison for bays: the hull has 2, the record has none, and the 5
             // fighters are still mentioned.
             r.object[0].hull = 7;
             r.fighters[0] = 5;
         },
         "Alpha (Id #100, a Adj1 Hull 7) [4]\n100% shield (150 kt), 0 % damaged, 10 crewmen [0]\n"
         "(2 fighter bays with 5 fighters not used) [1]\n"},
        {"bays and launchers",
         [](TVcrRecord& r) {
             // With both bays and launchers the line lists only the ammunition; the 4 bays and 2
             // launchers do not appear in it.
             r.object[0].bays = 4;
             r.launchers[0] = 2;
             r.object[0].torpType = 3;
             r.torpedoes[0] = 20;
             r.fighters[0] = 1;
         },
         "Alpha (Id #100, a Adj1 starship) [4]\n100% shield (150 kt), 0 % damaged, 10 crewmen [0]\n"
         "20 Torpedo 3s and 1 fighter [0]\n"},
        {"bays",
         [](TVcrRecord& r) {
             r.object[0].bays = 1;
             r.fighters[0] = 2;
         },
         "Alpha (Id #100, a Adj1 starship) [4]\n100% shield (150 kt), 0 % damaged, 10 crewmen [0]\n"
         "1 fighter bay with 2 fighters [0]\n"},
        {"launchers",
         [](TVcrRecord& r) {
             r.launchers[0] = 1;
             r.object[0].torpType = 10;
             r.torpedoes[0] = 1;
             // A crew of 1 checks the singular "crewman", next to the singular "launcher" and
             // "torp".
             r.object[0].crew = 1;
         },
         "Alpha (Id #100, a Adj1 starship) [4]\n100% shield (150 kt), 0 % damaged, 1 crewman [0]\n"
         "1 x Torpedo 10 launcher with 1 torp [0]\n"},
        {"owner 200, hull 250, 3 beams of type 0, negative shield",
         [](TVcrRecord& r) {
             // Values out of range fall back to general words: the owner becomes "Alien", the hull
             // "starship", and the shield of -7 is shown as 0%.
             r.object[0].owner = 200;
             r.object[0].hull = 250;
             r.object[0].beamCount = 3;
             r.shield[0] = -7;
         },
         "Alpha (Id #100, a Alien starship) [0]\n0% shield (150 kt), 0 % damaged, 10 crewmen [0]\n3 x #0 "
         "[0]\n"},
        {"types outside the ship list",
         [](TVcrRecord& r) {
             // A type without a name in the ship list is shown by its number, also when the number
             // is negative.
             r.object[0].beamType = 11;
             r.object[0].beamCount = 2;
             r.launchers[0] = 2;
             r.object[0].torpType = -3;
             r.torpedoes[0] = 4;
         },
         "Alpha (Id #100, a Adj1 starship) [4]\n100% shield (150 kt), 0 % damaged, 10 crewmen [0]\n2 x #11 "
         "[0]\n"
         "2 x #-3 launchers with 4 torps [0]\n"},
        {"the viewpoint player's own", [](TVcrRecord& r) { r.object[0].owner = 0; },
         "Alpha (Id #100, our starship) [0]\n100% shield (150 kt), 0 % damaged, 10 crewmen [0]\n"},
    };
    for (const Case& c : cases) {
        TVcrRecord r = record();
        c.set(r);
        EXPECT_EQ(c.expected, texts(describe(r, 0))) << c.what;
    }
}

TEST_F(DescribeTest, PlanetSide)
{
    TVcrRecord r = record();
    // Battle type 1 makes the right side a planet. Its line then leaves out the crew, although the
    // record still holds 10.
    r.battleType = 1;
    // The hull number must be ignored for a planet. On a ship, hull 6 would add its name and the
    // line about unused launchers.
    r.object[1].hull = 6;
    r.object[1].owner = 12;
    r.object[1].beamType = 4;
    r.object[1].beamCount = 5;
    EXPECT_EQ("Beta (Id #101, a Alien planet) [0]\n100% shield (150 kt), 0 % damaged [0]\n5 x Beam 4 [0]\n",
              texts(describe(r, 1)));
    // The left side of the same battle is a ship.
    EXPECT_EQ("Alpha (Id #100, a Adj1 starship) [4]\n100% shield (150 kt), 0 % damaged, 10 crewmen [0]\n",
              texts(describe(r, 0)));
}

}  // namespace
