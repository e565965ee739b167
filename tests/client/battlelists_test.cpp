// The two "Visual Combat Recorder" windows: how they end, moving between battles, a battle
// number that plays at once, "F - File", and the Zorq list's own keys.
#include "client/battlelists.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "arch/posix/diskdir.h"
#include "arch/posix/filestream.h"
#include "client/optionparser.h"
#include "client/vcr/vcrplaywindow.h"
#include "client/vcr/vcrselector.h"
#include "client/zorqvcrselectorwithhandler.h"
#include "tests/client/client_helpers.h"
#include "tests/client/vcr/vcrplay_helpers.h"
#include "tests/support/uiharness.h"
#include "tests/zorq/zorqvcr_helpers.h"
#include "ui/event.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "util/gamedir.h"
#include "zorq/view/zorqplayscreen.h"
#include "zorq/zorqcounters.h"
#include "zorq/zorqvcrdb.h"

namespace {

namespace fs = std::filesystem;

using clienttest::KEY_ENTER;
using clienttest::KEY_ESC;
using clienttest::titleOf;
constexpr int KEY_TAB = 9;
constexpr int KEY_UP = 273;
constexpr int KEY_DOWN = 274;

// Both kinds of list carry this title, so it tells a list from a play screen or the chooser, but
// not a classic list from a Zorq one. The type of the selector inside settles that, see current().
const std::string LIST_TITLE = "Visual Combat Recorder";

// The selector inside a list window.
template <class T>
T* findSelector(UIWidget* w)
{
    // A missing widget counts as nothing found, so a caller may pass the top of an empty screen.
    if (w == nullptr) {
        return nullptr;
    }
    // The widget itself is tested before its children, so the search runs depth first and the
    // first match in child order wins.
    if (T* s = dynamic_cast<T*>(w)) {
        return s;
    }
    if (auto* c = dynamic_cast<UIWidgetContainer*>(w)) {
        for (UIWidget* child = c->getFirstChild(); child != nullptr; child = child->getNext()) {
            if (T* s = findSelector<T>(child)) {
                return s;
            }
        }
    }
    return nullptr;
}

// The fixture game with a classic recording of six battles and a Zorq recording of three duels
// (seeds 42, 43, 44); the game directory for "F - File" is games/vpwork1 of a temporary tree
// whose games/vpwork2 holds a recording of race 2.
class BattleListTest : public testing::Test {
   protected:
    // The body can use env.workDir() because env is declared before the other members and is
    // therefore complete by now.
    BattleListTest()
    {
        vcrplaytest::loadFixtureGame();
        classic = vcrplaytest::loadRecording("vcr1");
        std::vector<zorqvcrtest::Battle> duels;
        // The duels differ in nothing but the seed, so a test can recognise a recorded battle by
        // it: entry 0 has 42.
        for (int seed : {42, 43, 44}) {
            duels.push_back(zorqvcrtest::duel());
            duels.back().seed = seed;
        }
        const std::string zorqFile = env.workDir() + "/zorq1.dat";
        // The duels go through a real file because the database is built from a stream. The lists
        // then run on parsed battles.
        zorqvcrtest::recordingFile(duels).writeFile(zorqFile);
        Ptr<Stream> in = openFileStream(zorqFile.c_str(), open_Read);
        zorq = new GZorqVcrDatabase(*in);

        games = fs::path(env.workDir()) / "games";
        // vpwork1 stays empty. The chooser has to move to vpwork2 before it can return a
        // recording.
        fs::create_directories(games / "vpwork1");
        fs::create_directories(games / "vpwork2");
        clienttest::raceNameFile().writeFile((games / "vpwork2" / "race.nm").string());
        // This form of copy_file throws when the fixture is missing, so the test stops here and
        // not later in a puzzling key sequence.
        fs::copy_file(vcrplaytest::fixtureDir() + "/vcr2.dat", games / "vpwork2" / "vcr2.dat");
        game_directory = openDirectoryPath((games / "vpwork1").c_str());
        // These values are markers. A test that still finds "old.dat" in parameter 0 knows that no
        // game was chosen.
        velmor_options.setParameters("old.dat", "old");
    }
    ~BattleListTest() override { vcrplaytest::forgetGame(); }

    // Blocks until the list has ended, so a script must be complete before this is called. Battle
    // numbers count from 1 and 0 means none: 3 plays the battle at index 2 at once, 0 starts in
    // the list. The result is true when a game was chosen and false when the list was cancelled.
    bool show(bool isZorq, int battle)
    {
        return isZorq ? showZorqBattleList(*zorq, battle) : showClassicBattleList(*classic, battle);
    }

    // The index counts from 0. Another window on top or a list without the expected selector gives
    // -1, which can't be mistaken for the first battle.
    static int current(UIWidget* top, bool isZorq)
    {
        if (titleOf(top) != LIST_TITLE) {
            return -1;
        }
        if (isZorq) {
            auto* s = findSelector<ZorqVcrSelectorWithHandler>(top);
            return s != nullptr ? s->getCurrent() : -1;
        }
        auto* s = findSelector<WVcrSelector>(top);
        return s != nullptr ? s->getCurrent() : -1;
    }

    // Play screens are told by their type, since each kind of recording has its own class.
    static bool isPlayScreen(UIWidget* top, bool isZorq)
    {
        return isZorq ? dynamic_cast<ZorqPlayScreen*>(top) != nullptr
                      : dynamic_cast<WVcrPlayWindow*>(top) != nullptr;
    }

    // Must stay the first member: it is then built before the databases and destroyed after them.
    uitest::UiEnvironment env;
    Ptr<GClassicVcrDatabase> classic;
    Ptr<GZorqVcrDatabase> zorq;
    fs::path games;
};

struct Kind {
    const char* name;
    bool zorq;
};
// Nearly all behaviour is shared by the two lists, so most tests loop over this table and name the
// kind in the trace.
const Kind both_kinds[] = {{"classic", false}, {"Zorq", true}};

TEST_F(BattleListTest, EscAndCloseEndTheListWithCancel)
{
    for (const Kind& k : both_kinds) {
        for (bool close : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (close ? ", close" : ", ESC"));
            uitest::UiScript script(env);
            // The script only collects steps here. They run in this order once script.run() has
            // opened the list, so this check sees the list before the key or close request
            // arrives.
            script.check([&](UIWidget* top) {
                EXPECT_EQ(titleOf(top), LIST_TITLE);
                EXPECT_FALSE(top->hasState(st_Modal));
                EXPECT_TRUE(uitest::checkLayout(*top));
            });
            if (close) {
                script.close();
            } else {
                script.key(KEY_ESC);
            }
            // Starts with the value the test does not expect, so a list that never returned a
            // result can't pass as cancelled.
            bool result = true;
            script.run([&] { result = show(k.zorq, 0); });
            EXPECT_FALSE(result);
            // An empty root shows that the list took its window off the screen on both ways out.
            EXPECT_EQ(env.root().getFirstChild(), nullptr);
        }
    }
}

TEST_F(BattleListTest, KeysWheelAndArrowButtonsMoveBetweenBattles)
{
    // One move per step and the battle shown after it; the Zorq recording has three battles.
    struct Step {
        const char* name;
        std::function<void(uitest::UiScript&)> act;
        int classic;
        int zorq;
    };
    // Starting at index 0, the classic list goes 1, 2, 3, 2, 1, 0. The Zorq list has no battle
    // after index 2, so "wheel down" leaves it at 2, and its last "wheel up" finds it at 0 already
    // and leaves it there. Both ends are thus covered by the shorter recording.
    const Step steps[] = {
        {"Down", [](uitest::UiScript& s) { s.key(KEY_DOWN); }, 1, 1},
        {"'+'", [](uitest::UiScript& s) { s.key('+'); }, 2, 2},
        {"wheel down", [](uitest::UiScript& s) { s.wheel(-1); }, 3, 2},
        {"Up", [](uitest::UiScript& s) { s.key(KEY_UP); }, 2, 1},
        {"'-'", [](uitest::UiScript& s) { s.key('-'); }, 1, 0},
        {"wheel up", [](uitest::UiScript& s) { s.wheel(1); }, 0, 0},
    };
    for (const Kind& k : both_kinds) {
        SCOPED_TRACE(k.name);
        uitest::UiScript script(env);
        script.check([&](UIWidget* top) { EXPECT_EQ(current(top, k.zorq), 0); });
        for (const Step& step : steps) {
            step.act(script);
            // The check runs later, inside script.run(), and refers to the element of the steps
            // array. The array has to outlive the run.
            script.check([&](UIWidget* top) {
                EXPECT_EQ(current(top, k.zorq), k.zorq ? step.zorq : step.classic) << "after " << step.name;
            });
        }
        script.key(KEY_ESC);
        script.run([&] { show(k.zorq, 0); });
    }
}

TEST_F(BattleListTest, BattleNumberPlaysAtOnceAndTheListShowsItAfterwards)
{
    for (const Kind& k : both_kinds) {
        SCOPED_TRACE(k.name);
        uitest::UiScript script(env);
        // Number 3 opens the play screen before any key is sent. The first ESC uncovers the list
        // with index 2 selected, the second one ends it.
        script.check([&](UIWidget* top) { EXPECT_TRUE(isPlayScreen(top, k.zorq)) << titleOf(top); })
            .key(KEY_ESC)
            .check([&](UIWidget* top) { EXPECT_EQ(current(top, k.zorq), 2); })
            .key(KEY_ESC);
        bool result = true;
        script.run([&] { result = show(k.zorq, 3); });
        EXPECT_FALSE(result);
    }
}

TEST_F(BattleListTest, FileKeyDuringPlayOpensNothing)
{
    for (const Kind& k : both_kinds) {
        SCOPED_TRACE(k.name);
        uitest::UiScript script(env);
        // ENTER puts the play screen over the list. The "f" that follows must not reach the file
        // button of the list below, which would put the chooser on top.
        script.key(KEY_ENTER)
            .key('f')
            .check([&](UIWidget* top) { EXPECT_TRUE(isPlayScreen(top, k.zorq)) << titleOf(top); })
            .key(KEY_ESC)
            .check([&](UIWidget* top) { EXPECT_EQ(titleOf(top), LIST_TITLE); })
            .key(KEY_ESC);
        bool result = true;
        script.run([&] { result = show(k.zorq, 0); });
        EXPECT_FALSE(result);
        EXPECT_EQ(std::string(velmor_options.getParameter(0).c_str()), "old.dat");
    }
}

TEST_F(BattleListTest, FileOpensTheChooserOnTheGameAndAChosenGameEndsTheList)
{
    for (const Kind& k : both_kinds) {
        SCOPED_TRACE(k.name);
        // The classic round replaces both parameters. Without this reset the Zorq round could pass
        // on the values left by it.
        velmor_options.setParameters("old.dat", "old");
        uitest::UiScript script(env);
        script.key('f')
            .check([&](UIWidget* top) { EXPECT_EQ(titleOf(top), "Choose Game"); })
            // The button of the list below does not open a second chooser.
            .key('f')
            .check([&](UIWidget* top) {
                EXPECT_EQ(titleOf(top), "Choose Game");
                // The root's first child is the top window, so the next one lies directly below.
                // It must be the list, with no second chooser in between.
                ASSERT_NE(top->getNext(), nullptr);
                EXPECT_EQ(titleOf(top->getNext()), LIST_TITLE);
            })
            // Opened on games with vpwork1 current: down to vpwork2, over to its race 2.
            .key(KEY_DOWN)
            .key(KEY_TAB)
            .key(KEY_ENTER);
        bool result = false;
        script.run([&] { result = show(k.zorq, 0); });
        EXPECT_TRUE(result);
        // Parameter 0 receives the recording and parameter 1 its game folder.
        EXPECT_EQ(std::string(velmor_options.getParameter(0).c_str()),
                  (games / "vpwork2" / "vcr2.dat").string());
        EXPECT_EQ(std::string(velmor_options.getParameter(1).c_str()), (games / "vpwork2").string());
    }
}

TEST_F(BattleListTest, CancelledChooserKeepsTheListAndCloseInItEndsBoth)
{
    for (const Kind& k : both_kinds) {
        SCOPED_TRACE(k.name);
        uitest::UiScript script(env);
        // The first ESC ends just the chooser, and "f" must work again afterwards. The close
        // request is sent to the second chooser but has to end the list below as well.
        script.key('f')
            .key(KEY_ESC)
            .check([&](UIWidget* top) { EXPECT_EQ(titleOf(top), LIST_TITLE); })
            .key('f')
            .check([&](UIWidget* top) { EXPECT_EQ(titleOf(top), "Choose Game"); })
            .close();
        bool result = true;
        script.run([&] { result = show(k.zorq, 0); });
        EXPECT_FALSE(result);
        EXPECT_EQ(env.root().getFirstChild(), nullptr);
        EXPECT_EQ(std::string(velmor_options.getParameter(0).c_str()), "old.dat");
    }
}

TEST_F(BattleListTest, RandomVariantsThenTheRecordedBattle)
{
    // The seeds of the variants are predicted by drawing two numbers and then restarting the
    // generator with the same value. This works while each "z" takes the next number and nothing
    // else calls rand() in between.
    std::srand(7);
    const uint32_t first = uint32_t(std::rand());
    const uint32_t second = uint32_t(std::rand());
    // With equal numbers the test could not tell a new variant from a repeated one.
    ASSERT_NE(first, second);
    std::srand(7);

    std::vector<uint32_t> played;
    auto record = [&](UIWidget* top) {
        // A failed ASSERT leaves just this lambda. Nothing is stored then, so the comparison at
        // the end fails too.
        ASSERT_TRUE(isPlayScreen(top, true)) << titleOf(top);
        played.push_back(zorq->getEntry(0).battle.initial_seed);
    };
    auto recorded = [&](UIWidget* top) {
        EXPECT_EQ(titleOf(top), LIST_TITLE);
        // The variant's seed is written into the database entry while it plays. Back in the list
        // the recorded seed must be there again, or ENTER would replay the variant.
        EXPECT_EQ(zorq->getEntry(0).battle.initial_seed, 42u);
    };
    uitest::UiScript script(env);
    script.key('z').tick(5).check(record).key(KEY_ESC).check(recorded);
    script.key('z').tick(5).check(record).key(KEY_ESC).check(recorded);
    script.key(KEY_ENTER).check(record).key(KEY_ESC).key(KEY_ESC);
    script.run([&] { showZorqBattleList(*zorq, 0); });
    EXPECT_THAT(played, testing::ElementsAre(first, second, 42u));
}

TEST_F(BattleListTest, MessageLogOnlyWithStatistics)
{
    // The counters are global, so they are cleared before the test and again after it.
    clearZorqEventCounters();
    uitest::UiScript script(env);
    clienttest::recordTexts(script, env);
    // With no event counted the first "i" opens nothing. The event is then counted while the list
    // is open, which shows that the key looks at the counters when it is pressed.
    script.key('i')
        .check([&](UIWidget* top) { EXPECT_EQ(titleOf(top), LIST_TITLE); })
        .check([](UIWidget*) { countZorqEvent("Torp missing", 3); })
        .key('i')
        .check([&](UIWidget* top) {
            EXPECT_EQ(titleOf(top), "ZORQ Message Log");
            EXPECT_TRUE(env.textLog().contains("Torp missing: 3")) << env.textLog().dump();
        })
        .key(KEY_ESC)
        .check([&](UIWidget* top) { EXPECT_EQ(titleOf(top), LIST_TITLE); })
        .key(KEY_ESC);
    script.run([&] { showZorqBattleList(*zorq, 0); });
    clearZorqEventCounters();
}

TEST_F(BattleListTest, DetailsButtonOpensCombatDetails)
{
    uitest::UiScript script(env);
    // The details window lies over the list, so the first ESC returns to the list and the second
    // one ends it.
    script.key('l')
        .check([&](UIWidget* top) { EXPECT_EQ(titleOf(top), "Combat Details"); })
        .key(KEY_ESC)
        .check([&](UIWidget* top) { EXPECT_EQ(titleOf(top), LIST_TITLE); })
        .key(KEY_ESC);
    script.run([&] { showZorqBattleList(*zorq, 0); });
}

}  // namespace
