// The shared classic battle: the battle list's computation, its play window, the simulator and
// other battle lists take turns on the one battle of each algorithm, and each ends as if it had
// been alone; Dravo replays end at the simulator's tick limit; keys stay with the play window.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "client/vcr/vcrplaywindow.h"
#include "client/vcr/vcrselector.h"
#include "client/vcr/vcrweaponsprite.h"
#include "game/hostconfig.h"
#include "game/simfight.h"
#include "tests/client/vcr/vcrplay_helpers.h"
#include "tests/support/uiharness.h"
#include "ui/gui.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"

using vcrplaytest::currentLine;
using vcrplaytest::drain;
using vcrplaytest::dumpLine;
using vcrplaytest::expectedLines;
using vcrplaytest::feed;
using vcrplaytest::frameEvent;
using vcrplaytest::key;
using vcrplaytest::loadRecording;

namespace {

// A battle list window as the program's: not modal, ESC ends its loop.
class ListWindow : public UIWindow {
   public:
    // Clearing st_Modal matters to the nested-loop tests: F4 has to get past this window to
    // BottomScreen, which starts the second loop.
    explicit ListWindow(GClassicVcrDatabase& db) : UIWindow("Battles", 0, 2, 5), selector(db)
    {
        setLayout(&UIVBoxLayout::instance5);
        add(&selector);
        pack();
        setState(st_Modal, false);
    }
    ~ListWindow() override
    {
        // runModal() has already taken the window off the root; a window that a test put there by
        // hand may still be on it.
        if (getOwner() != nullptr) {
            ui_root->remove(this);
        }
        // The selector is a member and is destroyed before the UIWindow base, so it must leave the
        // child list first, or the base would be left with a pointer to a dead widget.
        remove(&selector);
    }
    bool handleEvent(const UIEvent& event, bool secondPass) override
    {
        if (UIWindow::handleEvent(event, secondPass)) {
            return true;
        }
        // ESC waits for the second pass, so whatever handles it in the first pass goes before the
        // list. The code given to stop() is what run() returns, hence cmd_Cancel from runModal().
        if (secondPass && event.type == ev_Key && event.code == 27) {
            stop(cmd_Cancel);
            return true;
        }
        return false;
    }
    // Shows the window and runs its loop.
    int runModal()
    {
        ui_root->add(this);
        const int result = ui_root->run();
        ui_root->remove(this);
        return result;
    }

    WVcrSelector selector;
};

// The main screen's part in this: a widget at the bottom of the root that records every key
// that reaches it and takes F2, F3 and F4 as the main screen's buttons do; F4 runs a loop of
// its own (as the simulator does).
class BottomScreen : public UIWidget {
   public:
    BottomScreen() { setExtent(GfxRect(0, 0, 640, 480), true); }
    bool handleEvent(const UIEvent& event, bool secondPass) override
    {
        // A key can be offered in two passes; counting the first alone gives one entry per key
        // press.
        if (event.type != ev_Key || secondPass) {
            return false;
        }
        // Recorded before the decision to take the key, so keys refused below show up too. An
        // empty list therefore proves that the windows above let nothing through.
        keys.push_back(event.code);
        if (event.code == SDLK_F4 && onF4) {
            // The nested loop runs inside this call. The outer loop, and any play window in it,
            // stands still until onF4 returns.
            onF4();
        }
        return event.code == SDLK_F2 || event.code == SDLK_F3 || event.code == SDLK_F4;
    }
    std::function<void()> onF4;
    std::vector<int> keys;
};

class SharedBattleTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        // bottom goes on the root before any test window, so those windows lie above it and see
        // events first. The counter and frame_delay are globals and would otherwise carry over
        // from an earlier test.
        vcrplaytest::loadFixtureGame();
        frame_delay = 1;
        active_fx_sprites = 0;
        env.root().add(&bottom);
    }
    void TearDown() override
    {
        env.root().remove(&bottom);
        frame_delay = 2;
        vcrplaytest::forgetGame();
    }
    UIRoot& root() { return env.root(); }

    // A nested loop with a Dravo 4 list of another recording: computes battle 1, plays it to
    // the end and closes; the script's steps for it.
    void queueNestedDravo4(uitest::UiScript& script)
    {
        // Each idle event computes 10 battle ticks (5 of them give time 50 in the tests below), so
        // 40 events cover a battle of up to 400 ticks.
        script.idle(40)
            .check([&](UIWidget*) {
                // nested is read when the step runs, not when it is queued. It is null unless the
                // F4 loop is active, so this stops the check before the pointer is used.
                ASSERT_NE(nested, nullptr);
                EXPECT_EQ("Dravo 4", std::string(nested->selector.getAlgorithmName().c_str()));
                // Nothing used the battle since the computation ended there.
                EXPECT_EQ(nestedExpected[0], dumpLine(1, vcrtype_Dravo4, nested->selector.getDisplayStatus(),
                                                      getTime(), nestedDb->getEntry(0)->getResultRecord()));
            })
            .command(cmd_Ok)
            .tick(1)
            .key(km_Alt | SDLK_RIGHT)
            .tick(2)
            .check([&](UIWidget*) {
                // Playing to the end must give the same line as the computation did. Of the two
                // ESC keys that follow, the first closes the play window and the second ends the
                // nested list's loop.
                EXPECT_EQ(nestedExpected[0], currentLine(*nested->selector.getPlayer(), 1, vcrtype_Dravo4));
            })
            .key(27)
            .key(27);
    }
    void installNestedDravo4()
    {
        nestedDb = loadRecording("vcr5");
        nestedExpected = expectedLines("vcr5");
        bottom.onF4 = [this] {
            // The list lives on this lambda's stack, so nested is valid just while runModal() runs
            // and is cleared straight after.
            ListWindow list(*nestedDb);
            nested = &list;
            list.runModal();
            nested = nullptr;
        };
    }

    // Declared first, so it is built before bottom and destroyed after it.
    uitest::UiEnvironment env;
    BottomScreen bottom;
    Ptr<GClassicVcrDatabase> nestedDb;
    std::vector<std::string> nestedExpected;
    ListWindow* nested = nullptr;
};

// The script steps after F4 are consumed by the nested loop until its last ESC; the rest reach the
// outer list again. So the Dravo 3 computation is interrupted at tick 50, a whole Dravo 4 battle
// is computed and played, and the first must still end with its recorded result.
TEST_F(SharedBattleTest, NestedLoopDuringTheComputation)
{
    installNestedDravo4();
    Ptr<GClassicVcrDatabase> db = loadRecording("vcr3");
    const std::vector<std::string> expected = expectedLines("vcr3");
    ListWindow list(*db);
    // Indexes count from 0 and battle numbers in the dump lines from 1: index 1 goes with
    // expected[1] and battle 2.
    list.selector.setCurrent(1);

    uitest::UiScript script(env);
    script.setTimeLimit(120);
    script.idle(5).check([&](UIWidget*) {
        // Status 0 means no result yet, so the F4 that follows does arrive in the middle of the
        // computation.
        EXPECT_EQ(50, getTime());
        EXPECT_EQ(0, list.selector.getDisplayStatus());
    });
    script.key(SDLK_F4);
    queueNestedDravo4(script);
    script.idle(40)
        .check([&](UIWidget* top) {
            EXPECT_EQ(top, &list);
            EXPECT_EQ(expected[1], dumpLine(2, vcrtype_Dravo3, list.selector.getDisplayStatus(), getTime(),
                                            db->getEntry(1)->getResultRecord()));
        })
        .key(27);
    script.run([&] { EXPECT_EQ(cmd_Cancel, list.runModal()); });
    EXPECT_EQ(vcrres_RightDestroyed, db->getEntry(1)->getResult());
    EXPECT_EQ(vcrres_LeftDestroyed, nestedDb->getEntry(0)->getResult());
}

TEST_F(SharedBattleTest, NestedLoopInTheMiddleOfPlay)
{
    installNestedDravo4();
    Ptr<GClassicVcrDatabase> db = loadRecording("vcr3");
    const std::vector<std::string> expected = expectedLines("vcr3");
    ListWindow list(*db);
    list.selector.setCurrent(1);
    std::string before;
    int32_t paused = 0;

    uitest::UiScript script(env);
    script.setTimeLimit(120);
    script.command(cmd_Ok).tick(61).key(SDLK_RIGHT).check([&](UIWidget* top) {
        WVcrPlayWindow* w = dynamic_cast<WVcrPlayWindow*>(top);
        ASSERT_NE(w, nullptr);
        // The right arrow has stopped the running playback. Time must stand still from here, or
        // the comparison after the nested loop would mean nothing.
        EXPECT_FALSE(w->getVisualizer().isRunning());
        paused = getTime();
        EXPECT_GT(paused, 30);
        // Shield of side 0, damage of side 1 and position of side 0 form a fingerprint of the
        // battle. It is compared after the nested loop has used other data.
        before = std::to_string(list.selector.getPlayer()->getShield(0)) + " " +
                 std::to_string(list.selector.getPlayer()->getDamage(1)) + " " +
                 std::to_string(list.selector.getPlayer()->getObjectX(0));
    });
    // F4 passes the play window and the list to the screen below.
    script.key(SDLK_F4);
    queueNestedDravo4(script);
    script.tick(1).check([&](UIWidget* top) {
        WVcrPlayWindow* w = dynamic_cast<WVcrPlayWindow*>(top);
        ASSERT_NE(w, nullptr);
        // The global visualizer must point to this window again, not to that of the closed nested
        // one. The cast makes both sides base class pointers, so the same address is compared.
        EXPECT_EQ(vcr_visualizer.ptr(), static_cast<VcrVisualizer*>(&w->getVisualizer()));
        EXPECT_EQ(paused, getTime());
        EXPECT_EQ(before, std::to_string(list.selector.getPlayer()->getShield(0)) + " " +
                              std::to_string(list.selector.getPlayer()->getDamage(1)) + " " +
                              std::to_string(list.selector.getPlayer()->getObjectX(0)));
        EXPECT_EQ("Dravo 3", std::string(list.selector.getPlayer()->getAlgorithmName().c_str()));
    });
    // Played on to the end, frame by frame.
    script.key(SDLK_RIGHT).tick(3000).check([&](UIWidget* top) {
        WVcrPlayWindow* w = dynamic_cast<WVcrPlayWindow*>(top);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->getVisualizer().isOver());
        EXPECT_EQ(expected[1], currentLine(*list.selector.getPlayer(), 2, vcrtype_Dravo3));
    });
    // The first ESC closes the play window, the idle events let the list compute the battle to its
    // end, and the second ESC ends the list's loop.
    script.key(27).idle(40).key(27);
    script.run([&] { list.runModal(); });
    // The list computed the result after the window closed.
    EXPECT_EQ(vcrres_RightDestroyed, db->getEntry(1)->getResult());
}

// No event loop here: both lists stay on the root and events are fed by hand, so the idle events
// go to the upper list while it is there and to the lower one after its removal.
TEST_F(SharedBattleTest, TwoStackedListsBothFinishRight)
{
    Ptr<GClassicVcrDatabase> a = loadRecording("vcr3");
    Ptr<GClassicVcrDatabase> b = loadRecording("vcr5");
    const std::vector<std::string> expectedA = expectedLines("vcr3");
    const std::vector<std::string> expectedB = expectedLines("vcr5");
    ListWindow lower(*a);
    lower.selector.setCurrent(1);
    root().add(&lower);
    for (int i = 0; i < 5; ++i) {
        feed(root(), frameEvent(ev_Idle));
    }
    EXPECT_EQ(50, getTime());
    {
        ListWindow upper(*b);
        root().add(&upper);
        // The bound of 100 idle events, about 1000 ticks, makes a computation that does not finish
        // fail the check below instead of hanging the test.
        for (int i = 0; i < 100 && upper.selector.getDisplayStatus() == 0; ++i) {
            feed(root(), frameEvent(ev_Idle));
        }
        EXPECT_EQ(expectedB[0], dumpLine(1, vcrtype_Dravo4, upper.selector.getDisplayStatus(), getTime(),
                                         b->getEntry(0)->getResultRecord()));
        // The lower list waited for its turn.
        EXPECT_EQ(0, lower.selector.getDisplayStatus());
        root().remove(&upper);
    }
    for (int i = 0; i < 100 && lower.selector.getDisplayStatus() == 0; ++i) {
        feed(root(), frameEvent(ev_Idle));
    }
    EXPECT_EQ(expectedA[1], dumpLine(2, vcrtype_Dravo3, lower.selector.getDisplayStatus(), getTime(),
                                     a->getEntry(1)->getResultRecord()));
    root().remove(&lower);
}

TEST_F(SharedBattleTest, ASimulationBetweenTwoIdleStepsRestartsTheComputation)
{
    Ptr<GClassicVcrDatabase> a = loadRecording("vcr3");
    const std::vector<std::string> expected = expectedLines("vcr3");
    ListWindow list(*a);
    // The third battle is chosen so that the intruder, which plays the first one, works on
    // different units.
    list.selector.setCurrent(2);
    root().add(&list);
    for (int i = 0; i < 3; ++i) {
        feed(root(), frameEvent(ev_Idle));
    }
    // As the simulator does: a player of its own on the same algorithm and a battle of its own.
    {
        Ptr<VcrPlayer> other = createVcrPlayer(*a);
        other->setVisualizer(Ptr<VcrVisualizer>(new VcrNullVisualizer()));
        other->initBattle(a->getEntry(0)->getRecord());
        // 77 cycles of another record leave the shared battle in a state that is not the list's
        // own after 3 idle events. Continuing from it would show in the time or in the result
        // record compared below.
        for (int i = 0; i < 77; ++i) {
            other->playCycle();
        }
    }
    for (int i = 0; i < 100 && list.selector.getDisplayStatus() == 0; ++i) {
        feed(root(), frameEvent(ev_Idle));
    }
    EXPECT_EQ(expected[2], dumpLine(3, vcrtype_Dravo3, list.selector.getDisplayStatus(), getTime(),
                                    a->getEntry(2)->getResultRecord()));
    root().remove(&list);
}

TEST_F(SharedBattleTest, AnEndlessDravoBattleEndsAtTheLimit)
{
    // The units stay farther apart than any of their weapons reach.
    assignOption(findOption("StandoffDistance"), "60000");
    Ptr<GClassicVcrDatabase> source = loadRecording("vcr3");
    GClassicVcrDatabase db(vcrtype_Dravo3);
    GVcrEntry* entry = db.addEntry(source->getEntry(0)->getRecord());
    const int limit = GSimClassicFights::DRAVO_TICK_LIMIT;
    {
        ListWindow list(db);
        root().add(&list);
        // The loop allows limit / 10 + 2 idle events, enough even if the limit is no multiple of
        // 10: for 95 it would be 11 events, or 110 ticks.
        for (int i = 0; i <= limit / 10 + 1 && list.selector.getDisplayStatus() == 0; ++i) {
            feed(root(), frameEvent(ev_Idle));
        }
        EXPECT_EQ(vcrres_Stalemate, list.selector.getDisplayStatus());
        // The time must be exactly the limit although an idle event computes 10 ticks at once, so
        // the limit has to be tested per tick.
        EXPECT_EQ(limit, getTime());
        root().remove(&list);
    }
    {
        // The list's block has ended before this player is created. The player is declared before
        // the window, which refers to it and so must be destroyed first.
        Ptr<VcrPlayer> player = createVcrPlayer(db);
        WVcrPlayWindow window(*player, *entry, 0);
        root().add(&window);
        feed(root(), key(km_Alt | SDLK_RIGHT));
        drain(root());
        EXPECT_TRUE(window.getVisualizer().isOver());
        EXPECT_EQ(limit, getTime());
        EXPECT_EQ(vcrres_Stalemate, player->getResult());
        // Stepping from the end plays nothing more.
        feed(root(), key(km_Shift | SDLK_RIGHT));
        EXPECT_EQ(limit, getTime());
        root().remove(&window);
    }
    // The option is global; going back to the defaults and reloading the host configuration keeps
    // the huge distance out of later tests.
    setDefaultConfig();
    loadHostConfiguration();
}

TEST_F(SharedBattleTest, KeysStayWithThePlayWindow)
{
    Ptr<GClassicVcrDatabase> db = loadRecording("vcr1");
    Ptr<VcrPlayer> player = createVcrPlayer(*db);
    WVcrPlayWindow window(*player, *db->getEntry(0), 0);
    root().add(&window);
    for (int code : std::vector<int>{'f', 'F', 13, SDLK_UP, SDLK_DOWN, SDLK_PAGEUP, '1', 'x', km_Ctrl | 'f',
                                     SDLK_F5, SDLK_F1}) {
        // A true result does not tell who took the key, so the bottom's record is checked after
        // the loop as well.
        EXPECT_TRUE(feed(root(), key(code))) << code;
        drain(root());
    }
    EXPECT_TRUE(bottom.keys.empty());
    for (int code : std::vector<int>{SDLK_F2, SDLK_F3}) {
        EXPECT_TRUE(feed(root(), key(code))) << code;
    }
    // Comparing the whole list also shows that both keys arrived once and in order, and that none
    // of the earlier ones slipped through late.
    EXPECT_EQ((std::vector<int>{SDLK_F2, SDLK_F3}), bottom.keys);
    root().remove(&window);
}

}  // namespace
