// The simulation results window: the class list's texts, the runs of Space and 's', how a series
// ends, and watching samples.
#include "client/sim/simresultwindow.h"

#include <gtest/gtest.h>

#include <string>

#include "client/sim/simglobals.h"
#include "client/sim/simvcrvisitor.h"
#include "client/vcr/vcrselector.h"
#include "game/simoptions.h"
#include "game/simrun.h"
#include "game/vcrdb.h"
#include "tests/client/sim/sim_helpers.h"
#include "tests/client/sim/simscreen_helpers.h"
#include "tests/support/uiharness.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "util/random.h"
#include "zorq/zorqvcrdb.h"

using simscreentest::titleOf;

namespace {

// A made-up run of a two-ship setup: the winner keeps its ship, the loser's is destroyed.
GSimBattleResult madeUpRun(int64_t weight, int64_t total,
                           const Ptr<GVcrDatabase>& battles = Ptr<GVcrDatabase>())
{
    GSimBattleResult r;
    r.init(0);
    r.this_battle_weight = weight;
    r.total_battle_weight = total;
    r.battles = battles;
    return r;
}

void addMadeUpRun(GSimResultSummary& summary, const GSimState& setup, int loser, int64_t weight,
                  int64_t total, const Ptr<GVcrDatabase>& battles = Ptr<GVcrDatabase>())
{
    GSimState after(setup);
    after.getShip(loser).setOwner(0);
    summary.addBattleResult(setup, after, madeUpRun(weight, total, battles));
}

// Shows the window with the script; nothing is run before.
void runWindow(uitest::UiScript& script, WSimResultWindow& window)
{
    script.run([&] {
        ui_root->centerWindow(&window);
        ui_root->add(&window);
        ui_root->run();
        ui_root->remove(&window);
    });
}

// The Zorq branch of the runs replaced by one whose runs have no series end and the given
// battles, while it lives.
class EndlessSeries {
   public:
    explicit EndlessSeries(bool withBattles)
    {
        with_battles = withBattles;
        m_previous = setSimZorqRun(&run);
    }
    ~EndlessSeries() { setSimZorqRun(m_previous); }
    EndlessSeries(const EndlessSeries&) = delete;
    EndlessSeries& operator=(const EndlessSeries&) = delete;

    static inline bool with_battles = true;

   private:
    static void run(GSimState&, const GSimOptions&, GSimBattleResult& result)
    {
        result.series_length = 0;
        if (with_battles) {
            result.battles = new GZorqVcrDatabase();
        }
    }
    SimZorqRun m_previous;
};

int list_changes = 0;

void countChange(int)
{
    ++list_changes;
}

}  // namespace

TEST(WSimClassResultList, ShowsWeightShareAndUnitsPerPlayer)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    GSimState setup;
    simscreentest::makeTwoShipSetup(setup);
    setup.getShip(1).setOwner(3);
    GSimOptions options;
    WSimResultWindow window(setup, options);
    GSimResultSummary& summary = window.getSummary();
    addMadeUpRun(summary, setup, 1, 9, 12);
    addMadeUpRun(summary, setup, 0, 3, 12);
    window.getClassList().refresh();
    ASSERT_EQ(summary.getNumClasses(), 2);
    EXPECT_EQ(window.getClassList().getSize(), 2);
    EXPECT_EQ(window.getClassList().formatClassWeight(0), "9 (75.0%)");
    EXPECT_EQ(window.getClassList().formatClassWeight(1), "3 (25.0%)");
    EXPECT_EQ(window.getClassList().getPlayerMask(), (1 << 1) | (1 << 3));

    uitest::UiScript script(env);
    script.check([&](UIWidget* top) {
        EXPECT_EQ(titleOf(top), "Simulation Results");
        EXPECT_TRUE(uitest::checkLayout(*top));
        const WSimClassResultList& list = window.getClassList();
        const GfxRect& e = list.getExtent();
        const int line = list.getLineHeight();
        // The header: the adjectives of players 1 and 3 over their columns.
        const uitest::DrawnText* solar = env.textLog().find("Tessa");
        const uitest::DrawnText* avian = env.textLog().find("Yskan");
        ASSERT_NE(solar, nullptr) << env.textLog().dump();
        ASSERT_NE(avian, nullptr) << env.textLog().dump();
        EXPECT_EQ(solar->y, e.y);
        EXPECT_EQ(solar->x, e.x + list.getFirstColumnWidth());
        EXPECT_EQ(avian->x, e.x + list.getFirstColumnWidth() + list.getPlayerColumnWidth());
        EXPECT_EQ(env.textLog().find("Oru"), nullptr) << "player 2 owns nothing";
        // The lines: weights, then per player the units or "-", right-aligned in their columns.
        const std::vector<uitest::DrawnText> first =
            env.textLog().findIn(makeRect(e.x, e.y + line, e.w, line));
        const std::vector<uitest::DrawnText> second =
            env.textLog().findIn(makeRect(e.x, e.y + 2 * line, e.w, line));
        auto texts = [](const std::vector<uitest::DrawnText>& v) {
            std::string s;
            for (const auto& t : v) {
                s += "[" + t.text + "]";
            }
            return s;
        };
        EXPECT_EQ(texts(first), "[9 (75.0%)][1][-]");
        EXPECT_EQ(texts(second), "[3 (25.0%)][-][1]");
        if (second.size() == 3) {
            EXPECT_EQ(second[1].x + second[1].box.w,
                      e.x + list.getFirstColumnWidth() + list.getPlayerColumnWidth());
        }
    });
    script.key(27);
    runWindow(script, window);
}

TEST(WSimClassResultList, WeightsBeyond64BitsAndAnEmptySum)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    GSimState setup;
    simscreentest::makeTwoShipSetup(setup);
    GSimOptions options;
    {
        WSimResultWindow window(setup, options);
        const int64_t big = 4000000000000000000;
        for (int i = 0; i < 3; ++i) {
            addMadeUpRun(window.getSummary(), setup, 1, big, big);
        }
        window.getClassList().refresh();
        EXPECT_EQ(window.getClassList().formatClassWeight(0), "12000000000000000000 (100.0%)");
    }
    {
        WSimResultWindow window(setup, options);
        addMadeUpRun(window.getSummary(), setup, 1, 0, 12);
        EXPECT_EQ(window.getClassList().formatClassWeight(0), "0 (0.0%)");
    }
}

TEST(RunSimulations, SpaceAddsOneRunAndSeriesStopAtTheirEnd)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    GSimState setup;
    simscreentest::makeTwoShipSetup(setup);
    GSimOptions options;
    options.setAlgorithm(GSimOptions::alg_Host);
    options.setSeedControl(true);
    options.setOnlyOneBattle(true);
    WSimResultWindow window(setup, options);
    ASSERT_TRUE(runFirstSimulation(window));
    window.getClassList().refresh();
    const int64_t length = window.getLatestResult().series_length;
    ASSERT_GT(length, 1);
    EXPECT_EQ(length % GSimBattleResult::NUM_SEEDS, 0);

    uitest::UiScript script(env);
    SignalConnection counter(window.getClassList().sig_change.add(&countChange));
    script.check([&](UIWidget*) {
        EXPECT_EQ(window.getSummary().getNumRuns(), 1);
        list_changes = 0;
    });
    script.key(' ').check([&](UIWidget*) {
        EXPECT_EQ(window.getSummary().getNumRuns(), 2);
        EXPECT_EQ(window.getClassList().getSize(), window.getSummary().getNumClasses());
        EXPECT_EQ(list_changes, 1) << "the list is refreshed once";
    });
    // 's' runs up to the end of the series: length - 2 more runs, each but the last followed by a
    // look at the events.
    script.key('s').idle(int(length) - 3).check([&](UIWidget*) {
        EXPECT_EQ(window.getSummary().getNumRuns(), length);
    });
    // A second 's' right after it runs a whole further series.
    script.key('s').idle(int(length) - 1).check([&](UIWidget*) {
        EXPECT_EQ(window.getSummary().getNumRuns(), 2 * length);
    });
    // A key during a series stops it after the run in progress; the key is used up.
    script.key('s').idle(4).key('x').check([&](UIWidget* top) {
        EXPECT_EQ(window.getSummary().getNumRuns(), 2 * length + 5);
        EXPECT_EQ(top, &window);
    });
    script.key(27);
    runWindow(script, window);
}

TEST(RunSimulations, AKeyWaitingStopsASeriesAfterOneRun)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    GSimState setup;
    simscreentest::makeTwoShipSetup(setup);
    GSimOptions options;
    WSimResultWindow window(setup, options);
    ASSERT_TRUE(runFirstSimulation(window));
    uitest::UiScript script(env);
    script.key('s')
        .key('q')
        .check([&](UIWidget*) { EXPECT_EQ(window.getSummary().getNumRuns(), 2); })
        .key(27);
    runWindow(script, window);
}

TEST(RunSimulations, WithoutSeriesEndRunsUntilAKeyAndPostsACloseRequestAgain)
{
    uitest::UiEnvironment env;
    simtest::SimGame game;
    EndlessSeries endless(true);
    GSimState setup;
    simscreentest::makeTwoShipSetup(setup);
    GSimOptions options;
    options.setAlgorithm(GSimOptions::alg_Zorq);
    WSimResultWindow window(setup, options);
    ASSERT_FALSE(runFirstSimulation(window)) << "an empty database is no fight";
    EXPECT_EQ(window.getSummary().getNumRuns(), 0);

    uitest::UiScript script(env);
    script.idle(7).key('z').close().idle(2);
    script.run([&] {
        runSimulations(window, true, 0);
        EXPECT_EQ(window.getSummary().getNumRuns(), 8);
        runSimulations(window, true, 0);
        EXPECT_EQ(window.getSummary().getNumRuns(), 9);
        // The close request is not used up by the series.
        ASSERT_TRUE(hasPendingEvents());
        UIEvent event;
        getEvent(event, true);
        EXPECT_EQ(event.type, ev_Key);
        EXPECT_EQ(event.code, key_Close);
        // Counted runs stop at the count, looking at the events between them.
        runSimulations(window, false, 3);
        EXPECT_EQ(window.getSummary().getNumRuns(), 12);
    });
}

TEST(WSimResultWindow, EnterOnAClassWithoutBattlesDoesNothing)
{
    for (bool withDatabase : {false, true}) {
        SCOPED_TRACE(withDatabase ? "empty database" : "no database");
        uitest::UiEnvironment env;
        simtest::SimGame game;
        EndlessSeries endless(withDatabase);
        GSimState setup;
        simscreentest::makeTwoShipSetup(setup);
        GSimOptions options;
        options.setAlgorithm(GSimOptions::alg_Zorq);
        WSimResultWindow window(setup, options);
        runSimulations(window, false, 1);
        window.getClassList().refresh();
        ASSERT_EQ(window.getSummary().getNumClasses(), 1);
        uitest::UiScript script(env);
        // Enter, and the button that posts it: the next step still finds the results on top.
        script.key(13).check([&](UIWidget* top) {
            EXPECT_EQ(top, &window);
            simscreentest::postClick(*simscreentest::findButton(top, "ENTER - Watch sample"));
        });
        script.idle().check([&](UIWidget* top) { EXPECT_EQ(top, &window); }).key(27);
        runWindow(script, window);
    }
}

TEST(WSimResultWindow, TheSampleShownSurvivesTheNextRunOfItsClass)
{
    // The same runs every time: with an unlucky first class its next run can take long to come.
    setRandomState(12345);
    uitest::UiEnvironment env;
    simtest::SimGame game;
    GSimState setup;
    simscreentest::makeTwoShipSetup(setup);
    GSimOptions options;
    options.setAlgorithm(GSimOptions::alg_Host);
    WSimResultWindow window(setup, options);
    ASSERT_TRUE(runFirstSimulation(window));
    window.getClassList().refresh();
    const GVcrDatabase* first = window.getSummary().getClass(0).getSample().ptr();

    uitest::UiScript script(env);
    script.key(13).check([&](UIWidget* top) {
        EXPECT_EQ(titleOf(top), "Visual Combat Recorder");
        EXPECT_TRUE(uitest::checkLayout(*top));
        auto* selector = simscreentest::findWidget<WVcrSelector>(top);
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(&selector->getDatabase(), first);
        // Runs while the sample is shown, until the next run of its class has replaced it.
        auto stillSample = [&] {
            const GSimResultSummary& summary = window.getSummary();
            for (int i = 0; i < summary.getNumClasses(); ++i) {
                if (summary.getClass(i).getSample().ptr() == first) {
                    return true;
                }
            }
            return false;
        };
        for (int i = 0; i < 100 && stillSample(); ++i) {
            runSimulations(window, false, 1);
        }
        EXPECT_FALSE(stillSample());
    });
    // The list goes on with the battle it shows: computing its result, moving, repainting.
    script.idle(30).key(SDLK_DOWN).key(SDLK_UP).check([&](UIWidget* top) {
        auto* selector = simscreentest::findWidget<WVcrSelector>(top);
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(&selector->getDatabase(), first);
        ui_root->redrawScreen();
    });
    // The window's close request ends the chooser, Escape the results.
    script.close().check([&](UIWidget* top) { EXPECT_EQ(top, &window); }).key(27);
    runWindow(script, window);
}
