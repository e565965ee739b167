// Tests of the whole Zorq play screen in its modal loop: the layout, the keys that reach the
// windows below it, the close request, and battles that never end.
#include "zorq/view/zorqplayscreen.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/zorq/view/zorqplay_helpers.h"
#include "ui/root.h"
#include "zorq/view/zorqshiplist.h"
#include "zorq/zorqsim.h"

using namespace zorqplaytest;

namespace {

// A window below the play screen, as the battle lists and the simulator's results are: it logs
// the keys offered to it in the first pass and ends its own loop on a close request.
class StubWindow : public UIWidget {
   public:
    static constexpr int CLOSED = 77;

    StubWindow() : UIWidget(0) { setExtent(GfxRect(100, 100, 200, 100)); }
    void draw(GfxCanvas&, SDL_Surface*) override {}
    bool handleEvent(const UIEvent& event, bool secondPass) override
    {
        if (event.type != ev_Key) {
            return false;
        }
        if (!secondPass) {
            keys.push_back(event.code);
        }
        if (event.code == key_Close) {
            stop(CLOSED);
            return true;
        }
        return false;
    }

    std::vector<int> keys;
};

class ZorqPlayScreenTest : public ::testing::Test {
   protected:
    ViewModeGuard m_guard;
    uitest::UiEnvironment m_env;
    zorqviewtest::ViewGame m_game;
};

ZorqPlayScreen* findScreen(UIWidget* top)
{
    return dynamic_cast<ZorqPlayScreen*>(top);
}

}  // namespace

TEST_F(ZorqPlayScreenTest, OnlyTheFunctionKeysReachTheWindowsBelow)
{
    auto entry = crossfire();
    StubWindow stub;
    m_env.root().add(&stub);
    uitest::UiScript script(m_env);
    // 'z' would start a nested play in the Zorq battle list; Space, 's' and Enter re-run
    // simulations in the results window.
    script.key('z').key(' ').key('s').key(13).key('x').key(SDLK_UP).key(SDLK_PAGEDOWN).key(km_Ctrl | 'z');
    script.key(SDLK_F2).key(SDLK_F3).key(km_Shift | SDLK_F4).key(SDLK_F5).key(SDLK_F1).key(SDLK_F10);
    script.check([&](UIWidget* top) { EXPECT_NE(findScreen(top), nullptr); }).key(27);
    script.run([&] { playZorqBattle(*entry); });
    EXPECT_EQ(stub.keys, (std::vector<int>{SDLK_F2, SDLK_F3, km_Shift | SDLK_F4}));
    m_env.root().remove(&stub);
}

TEST_F(ZorqPlayScreenTest, ACloseRequestEndsThePlayScreenAndTheLoopBelow)
{
    for (bool byQuitKey : {false, true}) {
        auto entry = crossfire();
        StubWindow stub;
        m_env.root().add(&stub);
        uitest::UiScript script(m_env);
        script.key('f').key(km_Ctrl | SDLK_RIGHT);
        if (byQuitKey) {
            script.key(km_Ctrl | km_Alt | 'q');
        } else {
            script.close();
        }
        int result = 0;
        script.run([&] {
            playZorqBattle(*entry);
            // The request was posted again for the loop that runs below the play screen.
            result = m_env.root().run();
        });
        EXPECT_EQ(result, StubWindow::CLOSED) << byQuitKey;
        EXPECT_EQ(stub.keys, std::vector<int>{key_Close}) << byQuitKey;
        // The battle stays where the user left it.
        EXPECT_EQ(entry->battle.time, 21) << byQuitKey;
        m_env.root().remove(&stub);
    }
}

TEST_F(ZorqPlayScreenTest, EscLeavesWithTheBattleAtTheTimeReached)
{
    auto entry = crossfire();
    uitest::UiScript script(m_env);
    script.key(SDLK_RIGHT).tick(7).key(27);
    script.run([&] { playZorqBattle(*entry); });
    EXPECT_EQ(entry->battle.time, 7);
    // The screen is gone and so is its view.
    EXPECT_EQ(m_env.root().getFirstChild(), nullptr);
    EXPECT_EQ(entry->battle.getVisualizer(), nullptr);
}

TEST_F(ZorqPlayScreenTest, TheButtonsActOnClicks)
{
    auto entry = crossfire();
    // Where each button is, from a first run.
    GfxRect buttons[ZorqPlayControlWidget::NUM_BUTTONS];
    {
        uitest::UiScript script(m_env);
        script.check([&](UIWidget* top) {
            ZorqPlayScreen* s = findScreen(top);
            ASSERT_NE(s, nullptr);
            for (int i = 0; i < ZorqPlayControlWidget::NUM_BUTTONS; ++i) {
                buttons[i] = s->getPlayControl().getButton(i).getExtent();
                EXPECT_EQ(int(buttons[i].w), 24);
                EXPECT_EQ(int(buttons[i].h), 24);
            }
        });
        script.key(27);
        script.run([&] { playZorqBattle(*entry); });
    }
    auto centre = [&](int b) { return std::pair<int, int>(buttons[b].x + 12, buttons[b].y + 12); };
    struct Case {
        int button;
        int32_t time;
        bool running;
    };
    uitest::UiScript script(m_env);
    std::vector<Case> expected;
    auto clickOn = [&](int b, int32_t time, bool running) {
        script.click(centre(b).first, centre(b).second);
        script.check([&, b, time, running](UIWidget* top) {
            ZorqPlayScreen* s = findScreen(top);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->getPlayWidget().getBattle().battle.time, time) << "button " << b;
            EXPECT_EQ(s->getPlayWidget().isRunning(), running) << "button " << b;
        });
    };
    clickOn(ZorqPlayControlWidget::btn_Forward, 20, false);
    clickOn(ZorqPlayControlWidget::btn_Forward, 40, false);
    clickOn(ZorqPlayControlWidget::btn_Back, 20, false);
    clickOn(ZorqPlayControlWidget::btn_Play, 20, true);
    clickOn(ZorqPlayControlWidget::btn_End, 186, false);
    clickOn(ZorqPlayControlWidget::btn_Start, 0, false);
    script.key(27);
    script.run([&] { playZorqBattle(*entry); });
}

TEST_F(ZorqPlayScreenTest, TheLayoutFillsTheScreen)
{
    auto entry = crossfire();
    ZorqPlayScreen screen(*entry);
    EXPECT_EQ(screen.getExtent(), GfxRect(0, 0, 640, 480));
    EXPECT_TRUE(uitest::checkLayout(screen));
    const GfxRect& view = screen.getPlayWidget().getExtent();
    const GfxRect& list = screen.getShipList().getExtent();
    EXPECT_EQ(view.x, 0);
    EXPECT_EQ(int(view.h), 480);
    EXPECT_EQ(view.getRight() + 4, int(list.x)) << "a divider of 4 pixels";
    EXPECT_EQ(list.getRight(), 640);
    EXPECT_EQ(screen.getPlayWidget().getVisualizer().getArea(), view);
    EXPECT_EQ(entry->battle.time, 0);
}

TEST_F(ZorqPlayScreenTest, TheNextScreenOpensInTheViewUsedLast)
{
    auto entry = crossfire();
    ASSERT_EQ(view_mode, 1);
    std::vector<int> views;
    for (int run = 0; run < 3; ++run) {
        uitest::UiScript script(m_env);
        script.check([&](UIWidget* top) {
            ZorqPlayScreen* s = findScreen(top);
            ASSERT_NE(s, nullptr);
            views.push_back(dynamic_cast<ZorqIsoVisualizer*>(&s->getPlayWidget().getVisualizer()) != nullptr);
            // Every screen opens paused at time 0.
            EXPECT_EQ(s->getPlayWidget().getBattle().battle.time, 0);
            EXPECT_FALSE(s->getPlayWidget().isRunning());
        });
        if (run == 0) {
            script.key('\t');
        }
        script.key('f').key(27);
        script.run([&] { playZorqBattle(*entry); });
    }
    EXPECT_EQ(views, (std::vector<int>{1, 0, 0}));
}

TEST_F(ZorqPlayScreenTest, ABattleThatNeverEndsStopsAtTheTickLimit)
{
    for (int view : {0, 1}) {
        view_mode = view;
        auto entry = standoff();
        ZorqPlayScreen screen(*entry);
        m_env.root().add(&screen);
        ZorqPlayWidget& w = screen.getPlayWidget();
        dispatch(keyEvent(SDLK_RIGHT));
        dispatch(keyEvent(km_Alt | SDLK_RIGHT));
        EXPECT_EQ(entry->battle.time, ZORQ_SIM_TICK_LIMIT) << view;
        EXPECT_TRUE(entry->battle.is_terminated) << view;
        EXPECT_FALSE(w.isRunning()) << view;
        // Playing on from there ends at once.
        dispatch(keyEvent(SDLK_RIGHT));
        dispatch(tickEvent());
        dispatch(tickEvent());
        EXPECT_FALSE(w.isRunning()) << view;
        EXPECT_EQ(entry->battle.time, ZORQ_SIM_TICK_LIMIT) << view;
        dispatch(keyEvent('f'));
        EXPECT_EQ(entry->battle.time, ZORQ_SIM_TICK_LIMIT) << view;
        // Back from the limit through the snapshots, and to the start.
        dispatch(keyEvent(km_Ctrl | SDLK_LEFT));
        EXPECT_EQ(entry->battle.time, ZORQ_SIM_TICK_LIMIT - 20) << view;
        EXPECT_FALSE(entry->battle.is_terminated) << view;
        dispatch(keyEvent(km_Alt | SDLK_LEFT));
        EXPECT_EQ(entry->battle.time, 0) << view;
        EXPECT_FALSE(w.isRunning()) << view;
        m_env.root().remove(&screen);
    }
}

TEST_F(ZorqPlayScreenTest, TheListShowsDeathsAsTheyHappenAndUndoesThemBackwards)
{
    view_mode = 0;
    auto entry = crossfire();
    ZorqPlayScreen screen(*entry);
    m_env.root().add(&screen);
    ZorqPlayWidget& w = screen.getPlayWidget();
    ZorqShipList& list = screen.getShipList();
    // Unfold the first fleet and move the current row away from its ship.
    list.selectShip(0);
    list.moveCurrent(+1);
    m_env.root().redrawDirty();
    const std::string row = list.getRowText(1).c_str();
    auto colourOfRow = [&]() {
        m_env.textLog().clear();
        m_env.root().redrawDirty();
        const uitest::DrawnText* t = m_env.textLog().find(row);
        return t != nullptr ? t->color : -100;
    };
    EXPECT_EQ(colourOfRow(), -100) << "nothing changed, nothing drawn";
    // Ship 0 dies at tick 183.
    w.seek(182);
    EXPECT_EQ(colourOfRow(), -100) << "no death yet, no redraw";
    w.seek(184);
    EXPECT_EQ(list.getDeadCount(), 1);
    EXPECT_EQ(colourOfRow(), 1);
    w.seek(10);
    EXPECT_EQ(list.getDeadCount(), 0);
    EXPECT_EQ(colourOfRow(), 0);
    m_env.root().remove(&screen);
}
