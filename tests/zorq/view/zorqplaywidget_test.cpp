// Tests of the Zorq play screen's battle view: playing on the timer's ticks, seeking by keys and
// buttons, the view switch, marking ships by mouse and list, and where the cards go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/zorq/view/zorqplay_helpers.h"
#include "zorq/view/zorqplayscreen.h"
#include "zorq/view/zorqshiplist.h"

using namespace zorqplaytest;

namespace {

// Ticks the crossfire battle lasts, and the first and the last death in it.
const int32_t CROSSFIRE_END = 186;

const int KEY_RIGHT = SDLK_RIGHT;
const int KEY_LEFT = SDLK_LEFT;

// One step of a user's script.
struct Step {
    // Press and Drag send the same event, a mouse position with the left button down. A Drag is
    // one only because no Release came before it.
    enum Kind { Key, Tick, Press, Drag, Release } kind;
    // Key code, number of ticks, or the ship whose sprite is pressed or dragged over.
    int arg;
};

// Modifiers are or-ed into the code, as in km_Ctrl | KEY_RIGHT.
Step key(int code)
{
    return Step{Step::Key, code};
}
// Stands for n separate timer events, not one jump: ticks(5) dispatches five events, and a running
// battle moves on by at most one tick for each.
Step ticks(int n)
{
    return Step{Step::Tick, n};
}
Step press(int ship)
{
    return Step{Step::Press, ship};
}
Step drag(int ship)
{
    return Step{Step::Drag, ship};
}
// Needs no ship: the argument is ignored and the button goes up where the last press or drag was.
Step release()
{
    return Step{Step::Release, 0};
}

// What the screen shows after a script.
struct Outcome {
    int32_t time;
    bool running;
    // The value of view_mode after the script: 0 is the flat view, 1 the isometric one.
    int view;
    // The ship of each card, -1 without card.
    int card0, card1;
    // The marked ships, "0,2".
    std::string marked;
};

// Google Test finds this operator through the argument's namespace and uses it to print both
// outcomes when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Outcome& o)
{
    return os << "time " << o.time << (o.running ? " running" : " paused") << ", view " << o.view
              << ", cards " << o.card0 << "/" << o.card1 << ", marked {" << o.marked << "}";
}

// EXPECT_EQ on outcomes relies on this. A field added to Outcome has to be compared here too, or a
// difference in it goes unnoticed.
bool operator==(const Outcome& a, const Outcome& b)
{
    return a.time == b.time && a.running == b.running && a.view == b.view && a.card0 == b.card0 &&
           a.card1 == b.card1 && a.marked == b.marked;
}

class ZorqPlayWidgetTest : public ::testing::Test {
   protected:
    // Runs the steps on a play screen of the crossfire battle opened in `view`.
    Outcome play(int view, const std::vector<Step>& steps)
    {
        // Has to come before the screen is built, because a new screen opens in the view that
        // view_mode names at that moment.
        view_mode = view;
        // Declared before the screen, which works on this battle, so that it is destroyed after
        // it.
        auto entry = crossfire();
        ZorqPlayScreen screen(*entry);
        m_env.root().add(&screen);
        ZorqPlayWidget& w = screen.getPlayWidget();
        // Kept across the steps, so that a Release happens at the point of the last Press or Drag.
        int x = 0, y = 0;
        for (const Step& s : steps) {
            switch (s.kind) {
                case Step::Key:
                    dispatch(keyEvent(s.arg));
                    break;
                case Step::Tick:
                    for (int i = 0; i < s.arg; ++i) {
                        dispatch(tickEvent());
                    }
                    break;
                case Step::Press:
                case Step::Drag: {
                    // Looked up at each step and not once at the start: ships move as the battle
                    // plays, and a Tab changes to another visualizer with its own sprites.
                    Ptr<GfxSprite3D> sprite = w.getVisualizer().getShipSprite(s.arg);
                    // An ASSERT cannot be used in a function that returns a value, so a missing
                    // sprite is recorded as a failure and the script goes on with the previous
                    // position.
                    EXPECT_NE(sprite.ptr(), nullptr) << "ship " << s.arg;
                    if (sprite.ptr() != nullptr) {
                        // Aims at the middle of the sprite's rectangle on the screen, which
                        // depends on the view.
                        const GfxRect& r = sprite->getRect();
                        x = r.x + r.w / 2;
                        y = r.y + r.h / 2;
                    }
                    dispatch(mouseEvent(x, y, mb_Left));
                    break;
                }
                case Step::Release:
                    dispatch(mouseEvent(x, y, 0));
                    break;
            }
        }
        Outcome o;
        o.time = entry->battle.time;
        o.running = w.isRunning();
        o.view = view_mode;
        o.card0 = w.getCard(0) != nullptr ? w.getCard(0)->getShip() : -1;
        o.card1 = w.getCard(1) != nullptr ? w.getCard(1)->getShip() : -1;
        // Goes through the ships by index, so the text is sorted whatever the order of the clicks:
        // click(2) and then click(0) give "0,2".
        for (int i = 0; i < int(entry->battle.ships.size()); ++i) {
            if (w.getVisualizer().isShipMarked(i)) {
                o.marked += (o.marked.empty() ? "" : ",") + std::to_string(i);
            }
        }
        // The cards belong to the scene of the current view, whichever view built them.
        for (int c = 0; c < 2; ++c) {
            if (w.getCard(c) != nullptr) {
                EXPECT_EQ(w.getCard(c)->getManager(), &w.getVisualizer().getSprites()) << "card " << c;
            }
        }
        // The screen is a local variable, so the root has to let go of it before it is destroyed
        // here.
        m_env.root().remove(&screen);
        return o;
    }

    // The first member, so it saves view_mode before the other members are built and puts it back
    // after they are gone.
    ViewModeGuard m_guard;
    uitest::UiEnvironment m_env;
    zorqviewtest::ViewGame m_game;
};

}  // namespace

TEST(ZorqPlayViewMode, TheFirstScreenOfARunIsIsometric)
{
    // Every test puts the view back, so this is still the value the program starts with.
    EXPECT_EQ(view_mode, 1);
}

// Each case plays on its own battle and screen in the view it names, so the order of the cases
// doesn't matter and a new one can go anywhere in the table.
TEST_F(ZorqPlayWidgetTest, ScriptsOfKeysTicksAndClicks)
{
    struct Case {
        const char* name;
        int view;
        std::vector<Step> steps;
        Outcome expected;
    };
    // The release is part of the click: without it the next press would count as a drag with the
    // button held and mark nothing.
    auto click = [](int ship) { return std::vector<Step>{press(ship), release()}; };
    // Strings clicks and single keys together into one script; a lone key goes in as a braced list
    // of one step.
    auto join = [](std::initializer_list<std::vector<Step>> parts) {
        std::vector<Step> all;
        for (const auto& p : parts) {
            all.insert(all.end(), p.begin(), p.end());
        }
        return all;
    };
    // The times can be added up from the keys. Two Ctrl+Right, 'f' and Ctrl+Left give 20 + 20 + 1
    // - 20 = 21. From the end at 186, Ctrl+Left goes to 166, so 20 of the 400 ticks reach the end
    // again and the rest let the explosions finish. In the list scripts the first Space unfolds a
    // fleet and Down then moves to its ship, where '1', '2' or another Space acts on that ship.
    const std::vector<Case> cases = {
        {"opens paused at time 0 in the view used last", 1, {}, {0, false, 1, -1, -1, ""}},
        {"opens in the flat view after a flat screen", 0, {}, {0, false, 0, -1, -1, ""}},
        {"Right plays one tick per timer tick", 1, {key(KEY_RIGHT), ticks(5)}, {5, true, 1, -1, -1, ""}},
        {"Right twice starts and stops",
         1,
         {key(KEY_RIGHT), ticks(3), key(KEY_RIGHT), ticks(2)},
         {3, false, 1, -1, -1, ""}},
        {"ticks while paused play nothing", 0, {ticks(4)}, {0, false, 0, -1, -1, ""}},
        {"Ctrl+Right while playing jumps 20 ticks and pauses",
         1,
         {key(KEY_RIGHT), ticks(2), key(km_Ctrl | KEY_RIGHT), ticks(3)},
         {22, false, 1, -1, -1, ""}},
        {"Ctrl+Left goes back 20 ticks and stops at 0",
         0,
         {key(km_Ctrl | KEY_RIGHT), key(km_Ctrl | KEY_RIGHT), key('f'), key(km_Ctrl | KEY_LEFT)},
         {21, false, 0, -1, -1, ""}},
        {"Ctrl+Left below 0 gives 0",
         0,
         {key('f'), key('f'), key(km_Ctrl | KEY_LEFT)},
         {0, false, 0, -1, -1, ""}},
        {"'b' at time 0 pauses and stays at 0",
         1,
         {key(KEY_RIGHT), key('b'), ticks(2)},
         {0, false, 1, -1, -1, ""}},
        {"'f' steps and 'b' steps back",
         0,
         {key('f'), key('f'), key('f'), key('b')},
         {2, false, 0, -1, -1, ""}},
        {"Alt+Right plays to the end, paused",
         1,
         {key(KEY_RIGHT), key(km_Alt | KEY_RIGHT)},
         {CROSSFIRE_END, false, 1, -1, -1, ""}},
        {"Alt+Left goes back to the start",
         0,
         {key(km_Alt | KEY_RIGHT), key(km_Alt | KEY_LEFT)},
         {0, false, 0, -1, -1, ""}},
        {"playback stops by itself at the end",
         0,
         {key(km_Alt | KEY_RIGHT), key(km_Ctrl | KEY_LEFT), key(KEY_RIGHT), ticks(400)},
         {CROSSFIRE_END, false, 0, -1, -1, ""}},
        {"playing again after the end only lets the explosions play out",
         1,
         {key(km_Alt | KEY_RIGHT), key(KEY_RIGHT), ticks(400), key(KEY_RIGHT), ticks(3)},
         {CROSSFIRE_END, false, 1, -1, -1, ""}},
        {"Tab while playing keeps playing in the other view",
         1,
         {key(KEY_RIGHT), ticks(2), key('\t'), ticks(2)},
         {4, true, 0, -1, -1, ""}},
        {"Tab from the flat view gives the isometric one", 0, {key('\t')}, {0, false, 1, -1, -1, ""}},
        {"a click on a ship in the right half marks it and takes the right card",
         1,
         click(2),
         {0, false, 1, -1, 2, "2"}},
        {"a click on a ship in the left half takes the left card", 0, click(1), {0, false, 0, 1, -1, "1"}},
        {"a second marked ship gets the other card",
         1,
         join({click(2), click(0)}),
         {0, false, 1, 0, 2, "0,2"}},
        {"clicking a marked ship again unmarks it and keeps its card",
         0,
         join({click(2), click(2)}),
         {0, false, 0, -1, 2, ""}},
        {"with both cards in use a newly marked ship gets none",
         1,
         join({click(2), click(0), click(3)}),
         {0, false, 1, 0, 2, "0,2,3"}},
        {"a held button marks only the ship pressed first",
         1,
         {press(0), drag(1), drag(2), drag(3), release()},
         {0, false, 1, 0, -1, "0"}},
        {"a view switch drops the marks and keeps the cards",
         1,
         join({click(2), click(0), {key('\t')}}),
         {0, false, 0, 0, 2, ""}},
        {"cards follow the ships through a seek",
         0,
         join({click(3), {key(km_Ctrl | KEY_RIGHT)}}),
         {20, false, 0, -1, 3, "3"}},
        {"'1' and '2' without a ship row do nothing", 1, {key('1'), key('2')}, {0, false, 1, -1, -1, ""}},
        {"'1' shows the list's ship on the left card",
         1,
         {key(' '), key(SDLK_DOWN), key('1')},
         {0, false, 1, 0, -1, ""}},
        {"'2' shows the list's ship on the right card, '2' again another ship",
         0,
         {key(' '), key(SDLK_DOWN), key('2'), key(SDLK_DOWN), key(' '), key(SDLK_DOWN), key('2')},
         {0, false, 0, -1, 1, ""}},
        {"Space on a ship row marks the ship as a click does",
         1,
         {key(' '), key(SDLK_DOWN), key(' ')},
         {0, false, 1, 0, -1, "0"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(play(c.view, c.steps), c.expected) << c.name;
    }
}

TEST_F(ZorqPlayWidgetTest, PlaybackWaitsForTheLastExplosion)
{
    view_mode = 0;
    auto entry = crossfire();
    ZorqPlayScreen screen(*entry);
    m_env.root().add(&screen);
    ZorqPlayWidget& w = screen.getPlayWidget();
    // Stops two ticks short, at 184, so that the end is reached by ordinary playback and not by a
    // seek.
    w.seek(CROSSFIRE_END - 2);
    w.setRunning(true);
    // Limits the loop, so that a battle that fails to end makes the assertion below fail instead
    // of hanging the test.
    int guard = 0;
    while (!entry->battle.is_terminated && guard++ < 10) {
        dispatch(tickEvent());
    }
    ASSERT_TRUE(entry->battle.is_terminated);
    // The last ship's explosion still plays.
    EXPECT_GT(w.getVisualizer().getLiveExplosions(), 0);
    // The end of the battle alone does not stop playback: it keeps running on the timer until no
    // explosion is left.
    EXPECT_TRUE(w.isRunning());
    guard = 0;
    while (w.isRunning() && guard++ < 1000) {
        dispatch(tickEvent());
    }
    EXPECT_FALSE(w.isRunning());
    EXPECT_EQ(w.getVisualizer().getLiveExplosions(), 0);
    // The ticks spent on the explosions don't count as battle time, which stays at 186.
    EXPECT_EQ(entry->battle.time, CROSSFIRE_END);
    m_env.root().remove(&screen);
}

// dispatch returns true when either pass takes the event, so false means that the tick stays free
// for other widgets, both paused and running.
TEST_F(ZorqPlayWidgetTest, TicksAreNeverTaken)
{
    view_mode = 1;
    auto entry = crossfire();
    ZorqPlayScreen screen(*entry);
    m_env.root().add(&screen);
    EXPECT_FALSE(dispatch(tickEvent()));
    screen.getPlayWidget().setRunning(true);
    EXPECT_FALSE(dispatch(tickEvent()));
    // The untaken tick was offered in both passes, yet the battle moved on by one: only one of the
    // passes may play it.
    EXPECT_EQ(entry->battle.time, 1);
    m_env.root().remove(&screen);
}

// The counter is checked after every action, so both a missing signal and a doubled one show up.
TEST_F(ZorqPlayWidgetTest, ChangedIsRaisedAfterStepsSeeksAndViewSwitches)
{
    struct Counter {
        int n = 0;
        void count() { ++n; }
    } counter;
    view_mode = 1;
    auto entry = crossfire();
    ZorqPlayScreen screen(*entry);
    m_env.root().add(&screen);
    ZorqPlayWidget& w = screen.getPlayWidget();
    // Declared after the counter and the screen, so it is destroyed before the two objects it
    // connects.
    SignalConnection c(w.sig_changed.add(&counter, &Counter::count));
    dispatch(tickEvent());
    EXPECT_EQ(counter.n, 0) << "paused";
    w.setRunning(true);
    dispatch(tickEvent());
    EXPECT_EQ(counter.n, 1);
    // Goes from tick 1 to 50 but raises the signal once, for the whole seek and not for each tick
    // played on the way.
    w.seek(50);
    EXPECT_EQ(counter.n, 2);
    w.seek(50);
    EXPECT_EQ(counter.n, 2) << "a seek to the current time is nothing";
    dispatch(keyEvent('\t'));
    EXPECT_EQ(counter.n, 3);
    m_env.root().remove(&screen);
}

TEST_F(ZorqPlayWidgetTest, AViewSwitchKeepsTheSnapshotsAndTheBattleState)
{
    view_mode = 1;
    auto entry = crossfire();
    ZorqPlayScreen screen(*entry);
    m_env.root().add(&screen);
    ZorqPlayWidget& w = screen.getPlayWidget();
    // Far enough into the battle for several snapshots to be taken on the way; the check for more
    // than two makes sure that the comparison after the switch means something.
    w.seek(150);
    const std::size_t tokens = w.getVisualizer().getStatusTokens().size();
    const std::string state = zorqviewtest::battleState(entry->battle);
    ASSERT_GT(tokens, 2u);
    // The switch puts another visualizer in place, so the lines below ask the widget for it again.
    // It must have taken over the snapshots, and the battle must point to it.
    dispatch(keyEvent('\t'));
    EXPECT_EQ(w.getVisualizer().getStatusTokens().size(), tokens);
    EXPECT_EQ(zorqviewtest::battleState(entry->battle), state);
    EXPECT_EQ(entry->battle.getVisualizer(), &w.getVisualizer());
    // Seeking back restores a snapshot instead of replaying from the start.
    const int64_t before = w.getVisualizer().getCyclesPlayed();
    // Ten cycles played means that the state of tick 120 was restored and only 121 to 130 were
    // replayed; a replay from the start would count 130.
    w.seek(130);
    EXPECT_EQ(w.getVisualizer().getCyclesPlayed() - before, 10);
    m_env.root().remove(&screen);
}

TEST_F(ZorqPlayWidgetTest, CardsSitEitherSideOfTheCentreAtMost280Wide)
{
    struct Case {
        GfxRect extent;
        int width;
        int left0, left1;
    };
    // A card is half the width less one pixel, at most 280, and one pixel is left free on each
    // side of the centre. For a width of 516 the centre is 258: the cards are 257 wide, at 0 and
    // 259. For 1000 the limit applies: 500 - 1 - 280 = 219 on the left and 501 on the right.
    for (const Case& c : {
             Case{GfxRect(0, 0, 516, 480), 257, 0, 259},
             Case{GfxRect(0, 0, 1000, 480), 280, 219, 501},
             Case{GfxRect(10, 20, 100, 300), 49, 10, 61},
             // An odd width: the centre is x + w / 2.
             Case{GfxRect(0, 0, 101, 300), 49, 0, 51},
         }) {
        view_mode = 0;
        auto entry = crossfire();
        ZorqShipList list(entry->battle);
        // Built without a play screen around it, so that the test can give it any extent directly.
        ZorqPlayWidget w(*entry, list);
        w.setExtent(c.extent);
        w.showShipInfo(0, 0);
        w.showShipInfo(1, 2);
        const int centre = c.extent.x + c.extent.w / 2;
        // Both cards share this bottom edge. It is counted from the bottom of the extent, not from
        // its height: the third case starts at y 20 and is 300 high, so its bottom is 320.
        const int bottom = c.extent.getBottom() - 9 - ui_font_heights[2];
        for (int card = 0; card < 2; ++card) {
            ASSERT_NE(w.getCard(card), nullptr);
            const GfxRect& r = w.getCard(card)->getRect();
            EXPECT_EQ(int(r.w), c.width) << c.extent << " card " << card;
            EXPECT_EQ(int(r.x), card == 0 ? c.left0 : c.left1) << c.extent << " card " << card;
            EXPECT_EQ(r.getBottom(), bottom) << c.extent << " card " << card;
            EXPECT_TRUE(card == 0 ? r.getRight() < centre : int(r.x) > centre)
                << c.extent << " card " << card;
        }
        // Showing another ship on an existing card keeps the card.
        ZorqShipDisplay* first = w.getCard(0);
        w.showShipInfo(0, 3);
        EXPECT_EQ(w.getCard(0), first);
        EXPECT_EQ(first->getShip(), 3);
    }
}

TEST_F(ZorqPlayWidgetTest, TheDistanceIsShownForTwoCards)
{
    view_mode = 1;
    auto entry = crossfire();
    ZorqShipList list(entry->battle);
    ZorqPlayWidget w(*entry, list);
    w.setExtent(GfxRect(0, 0, 516, 480));
    // Both start at -1, which is no ship index, so the values checked at the end must come from
    // the last call.
    int left = -1, right = -1;
    EXPECT_FALSE(w.getShownShips(left, right));
    // The right card alone is not enough. It is filled first here, and the left ship is still
    // reported first: the order follows the cards, not the calls.
    w.showShipInfo(1, 3);
    EXPECT_FALSE(w.getShownShips(left, right));
    w.showShipInfo(0, 1);
    ASSERT_TRUE(w.getShownShips(left, right));
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 3);
}

TEST_F(ZorqPlayWidgetTest, TheViewStartsOver50x50AndFollowsTheLayout)
{
    view_mode = 0;
    auto entry = crossfire();
    entry->battle.time = 0;
    ZorqShipList list(entry->battle);
    ZorqPlayWidget w(*entry, list);
    // No extent has been set yet, so this is the area that the widget gives its view by itself.
    EXPECT_EQ(w.getVisualizer().getArea(), GfxRect(0, 0, 50, 50));
    EXPECT_EQ(entry->battle.time, 0);
    EXPECT_FALSE(w.isRunning());
    // The area follows the position and the height of 400, but the width of 30 is raised to 50,
    // the least that the view gets.
    w.setExtent(GfxRect(5, 6, 30, 400));
    EXPECT_EQ(w.getVisualizer().getArea(), GfxRect(5, 6, 50, 400));
    // The minimum leaves no trace: a larger extent is used exactly as given.
    w.setExtent(GfxRect(0, 0, 516, 480));
    EXPECT_EQ(w.getVisualizer().getArea(), GfxRect(0, 0, 516, 480));
}
