// Playback control of the classic play window on a battle of known length: frames and the
// battle clock, speed, seek checkpoints, seeking, the transport buttons and keys.
#include <gtest/gtest.h>

#include <cstring>

#include "client/vcr/vcrplaywindow.h"
#include "client/vcr/vcrspritevisualizer.h"
#include "client/vcr/vcrweaponsprite.h"
#include "tests/client/vcr/vcrplay_helpers.h"
#include "tests/support/uiharness.h"
#include "ui/abstractbutton.h"
#include "ui/gui.h"

using vcrplaytest::command;
using vcrplaytest::drain;
using vcrplaytest::feed;
using vcrplaytest::frameEvent;
using vcrplaytest::key;
using vcrplaytest::TickPlayer;

namespace {

TVcrRecord plainRecord()
{
    TVcrRecord r;
    std::memset(&r, 0, sizeof r);
    for (int side = 0; side < 2; ++side) {
        std::memset(r.object[side].name, ' ', sizeof r.object[side].name);
        r.object[side].owner = uint8_t(side + 1);
        r.object[side].crew = 10;
        r.shield[side] = 100;
        r.mass[side] = 100;
    }
    std::memcpy(r.object[0].name, "Left", 4);
    std::memcpy(r.object[1].name, "Right", 5);
    return r;
}

// A play window on a battle of n ticks, on the root, with frame delay 1.
class PlaybackTest : public ::testing::Test {
   protected:
    explicit PlaybackTest(int32_t n = 120) : player(n), entry(plainRecord()) {}

    void SetUp() override
    {
        frame_delay = 1;
        active_fx_sprites = 0;
    }
    void TearDown() override
    {
        window.reset();
        frame_delay = 2;
    }

    WVcrPlayWindow& open()
    {
        window = std::make_unique<WVcrPlayWindow>(player, entry, 0);
        env.root().add(window.get());
        return *window;
    }
    VcrSpriteVisualizer& vis() { return window->getVisualizer(); }
    UIRoot& root() { return env.root(); }

    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            feed(root(), frameEvent(ev_Tick));
        }
    }
    // Frames until the battle has played out and paused (bounded).
    void playOut()
    {
        for (int i = 0; i < 100000 && vis().isRunning(); ++i) {
            feed(root(), frameEvent(frame_delay != 0 ? ev_Tick : ev_Idle));
        }
        ASSERT_FALSE(vis().isRunning());
    }
    bool playPressed() { return root().findById(WVcrPlayWindow::id_Play)->hasState(st_Highlight); }

    uitest::UiEnvironment env;
    TickPlayer player;
    GVcrEntry entry;
    std::unique_ptr<WVcrPlayWindow> window;
};

class LongPlaybackTest : public PlaybackTest {
   protected:
    LongPlaybackTest() : PlaybackTest(6000) {}
};

TEST_F(PlaybackTest, OpensOnANewBattleAndPlaysAtOnce)
{
    player.word = 77;
    open();
    EXPECT_EQ(1, player.inits);
    EXPECT_EQ(0, player.word);
    EXPECT_EQ(0, getTime());
    EXPECT_TRUE(vis().isRunning());
    EXPECT_TRUE(playPressed());
    ASSERT_NE(vis().getUnitSprite(0).ptr(), nullptr);
    ASSERT_NE(vis().getUnitSprite(1).ptr(), nullptr);
    // The countdown starts at the delay, so the first frame only counts down.
    ticks(1);
    EXPECT_EQ(0, getTime());
    ticks(5);
    EXPECT_EQ(5, getTime());
}

TEST_F(PlaybackTest, DelayGivesFramesPerTick)
{
    frame_delay = 3;
    open();
    // The countdown starts at the delay: the first tick waits three frames.
    ticks(3);
    EXPECT_EQ(0, getTime());
    ticks(1);
    EXPECT_EQ(1, getTime());
    ticks(6);
    EXPECT_EQ(3, getTime());
}

TEST_F(PlaybackTest, WeaponsInFlightHoldTheClock)
{
    player.fireAt = 3;
    open();
    ticks(4);
    EXPECT_EQ(3, getTime());
    EXPECT_EQ(1, active_fx_sprites);
    // The beam shows for 6 frames; the clock waits until it is gone.
    ticks(5);
    EXPECT_EQ(3, getTime());
    EXPECT_EQ(1, active_fx_sprites);
    ticks(1);
    EXPECT_EQ(0, active_fx_sprites);
    EXPECT_EQ(3, getTime());
    ticks(1);
    EXPECT_EQ(4, getTime());
}

TEST_F(PlaybackTest, CheckpointsOfAShortBattleAndABackwardSeek)
{
    open();
    playOut();
    EXPECT_TRUE(vis().isOver());
    EXPECT_EQ(120, getTime());
    EXPECT_EQ(vcrres_Stalemate, player.getResult());
    EXPECT_EQ(50, vis().getTicksPerStatus());
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(slot < 3, vis().hasCheckpoint(slot)) << slot;
    }
    EXPECT_EQ(100, vis().getCheckpointTime());

    const int cycles = player.cycles;
    vis().seek(75, false);
    EXPECT_EQ(1, player.restores);
    EXPECT_EQ(25, player.cycles - cycles);
    EXPECT_EQ(75, getTime());
    EXPECT_FALSE(vis().isOver());
    EXPECT_FALSE(vis().isRunning());
    EXPECT_EQ(0, player.getResult());
}

TEST_F(PlaybackTest, ForwardSeeksUseTheLatestCoveredCheckpoint)
{
    open();
    playOut();
    vis().seek(0, false);
    EXPECT_EQ(0, getTime());

    int cycles = player.cycles;
    int restores = player.restores;
    vis().seek(110, false);
    EXPECT_EQ(restores + 1, player.restores);
    EXPECT_EQ(10, player.cycles - cycles);
    EXPECT_EQ(110, getTime());

    // Beyond the checkpoints, the battle plays on from where it is.
    vis().seek(115, false);
    restores = player.restores;
    cycles = player.cycles;
    vis().seek(118, false);
    EXPECT_EQ(restores, player.restores);
    EXPECT_EQ(3, player.cycles - cycles);

    // From the end of a finished battle, forward is nothing.
    vis().seekToEnd();
    playOut();
    ASSERT_TRUE(vis().isOver());
    restores = player.restores;
    cycles = player.cycles;
    vis().seek(getTime() + 20, true);
    EXPECT_EQ(restores, player.restores);
    EXPECT_EQ(cycles, player.cycles);
    EXPECT_TRUE(vis().isOver());
    EXPECT_FALSE(vis().isRunning());
}

TEST_F(LongPlaybackTest, IntervalDoublesAtTime5000)
{
    open();
    vis().seek(5000, false);
    EXPECT_EQ(5000, getTime());
    // Nothing was played at 5000 yet, so nothing was saved there.
    EXPECT_EQ(50, vis().getTicksPerStatus());
    EXPECT_EQ(4950, vis().getCheckpointTime());

    feed(root(), key(km_Shift | SDLK_RIGHT));
    EXPECT_EQ(5001, getTime());
    EXPECT_EQ(100, vis().getTicksPerStatus());
    for (int slot = 0; slot < VcrSpriteVisualizer::NUM_CHECKPOINTS; ++slot) {
        EXPECT_EQ(slot <= 50, vis().hasCheckpoint(slot)) << slot;
    }
    // Each slot holds its own time (restoring checks it, too).
    for (int slot : {0, 1, 25, 49, 50}) {
        vis().restoreCheckpoint(slot);
        EXPECT_EQ(slot * 100, getTime());
    }
}

TEST_F(LongPlaybackTest, SeekToTheEndCoversTheWholeBattle)
{
    open();
    // The key posts the end button's command.
    feed(root(), key(km_Alt | SDLK_RIGHT));
    drain(root());
    EXPECT_EQ(6000, getTime());
    EXPECT_TRUE(vis().isOver());
    EXPECT_EQ(100, vis().getTicksPerStatus());
    EXPECT_EQ(6000, vis().getCheckpointTime());
    // No final effects to play out: paused at once.
    EXPECT_FALSE(vis().isRunning());
    EXPECT_FALSE(playPressed());

    const int cycles = player.cycles;
    vis().seek(3050, false);
    EXPECT_EQ(50, player.cycles - cycles);
    EXPECT_EQ(3050, getTime());
}

TEST_F(PlaybackTest, SpeedLimitsAndTheFrameSource)
{
    open();
    struct Case {
        int delay;
        int key;
        int expected;
    };
    const Case cases[] = {{0, '+', 0}, {1, '+', 0}, {20, '-', 20}, {19, '-', 20}, {5, '+', 4}, {5, '-', 6}};
    for (const Case& c : cases) {
        frame_delay = c.delay;
        feed(root(), key(c.key));
        EXPECT_EQ(c.expected, frame_delay) << "delay " << c.delay << " key " << char(c.key);
        if (c.expected != c.delay) {
            EXPECT_LE(vis().getCountdown(), frame_delay);
        }
    }

    // To delay 0: idle events become the frames, and the play button stays pressed.
    frame_delay = 1;
    feed(root(), key('+'));
    EXPECT_TRUE(window->hasState(st_WantIdle));
    EXPECT_TRUE(root().hasState(st_WantIdle));
    EXPECT_TRUE(playPressed());
    int32_t t = getTime();
    ticks(3);
    EXPECT_EQ(t, getTime());
    feed(root(), frameEvent(ev_Idle));
    feed(root(), frameEvent(ev_Idle));
    EXPECT_EQ(t + 2, getTime());

    // Back to delay 1: ticks again, no idle events wanted.
    feed(root(), key('-'));
    EXPECT_FALSE(window->hasState(st_WantIdle));
    EXPECT_TRUE(playPressed());
    t = getTime();
    feed(root(), frameEvent(ev_Idle));
    EXPECT_EQ(t, getTime());
    ticks(2);
    EXPECT_EQ(t + 2, getTime());

    // Paused at delay 0: no idle events either.
    frame_delay = 0;
    feed(root(), command(WVcrPlayWindow::id_Play));
    EXPECT_FALSE(vis().isRunning());
    EXPECT_FALSE(window->hasState(st_WantIdle));
    EXPECT_FALSE(playPressed());
}

TEST_F(PlaybackTest, PlayButtonPausesResumesAndRestartsAFinishedBattle)
{
    open();
    ticks(11);
    ASSERT_EQ(10, getTime());
    feed(root(), key(SDLK_RIGHT));
    drain(root());
    EXPECT_FALSE(vis().isRunning());
    ticks(5);
    EXPECT_EQ(10, getTime());
    feed(root(), key(SDLK_RIGHT));
    drain(root());
    EXPECT_TRUE(vis().isRunning());
    ticks(5);
    EXPECT_EQ(15, getTime());

    playOut();
    EXPECT_EQ(120, getTime());
    feed(root(), key(SDLK_RIGHT));
    drain(root());
    EXPECT_EQ(0, getTime());
    EXPECT_TRUE(vis().isRunning());
    EXPECT_FALSE(vis().isOver());
    ticks(3);
    EXPECT_EQ(3, getTime());
}

TEST_F(PlaybackTest, ShiftArrowsStepOneTickAndStopAtTheEnds)
{
    open();
    // Shift+Left at time 0: nothing.
    feed(root(), key(km_Shift | SDLK_LEFT));
    EXPECT_EQ(0, getTime());
    EXPECT_EQ(0, player.restores);

    // While running, Shift+Right does nothing.
    feed(root(), key(km_Shift | SDLK_RIGHT));
    EXPECT_EQ(0, getTime());

    feed(root(), command(WVcrPlayWindow::id_Play));
    ASSERT_FALSE(vis().isRunning());
    for (int i = 1; i <= 3; ++i) {
        feed(root(), key(km_Shift | SDLK_RIGHT));
        EXPECT_EQ(i, getTime());
    }
    feed(root(), key(km_Shift | SDLK_LEFT));
    EXPECT_EQ(2, getTime());
    EXPECT_FALSE(vis().isRunning());

    vis().seekToEnd();
    playOut();
    ASSERT_TRUE(vis().isOver());
    const int cycles = player.cycles;
    feed(root(), key(km_Shift | SDLK_RIGHT));
    EXPECT_EQ(120, getTime());
    EXPECT_EQ(cycles, player.cycles);
    feed(root(), key(km_Shift | SDLK_LEFT));
    EXPECT_EQ(119, getTime());
}

TEST_F(PlaybackTest, SeekButtonsAndTheirKeys)
{
    open();
    vis().seek(50, false);
    ASSERT_EQ(50, getTime());
    ASSERT_FALSE(vis().isRunning());
    struct Case {
        const char* what;
        UIEvent event;
        int32_t time;
        bool running;
    };
    const Case cases[] = {
        {"Ctrl+Left", key(km_Ctrl | SDLK_LEFT), 30, false},
        {"Ctrl+Left again", key(km_Ctrl | SDLK_LEFT), 10, false},
        {"Ctrl+Left below 0", key(km_Ctrl | SDLK_LEFT), 0, false},
        {"Ctrl+Right while paused", key(km_Ctrl | SDLK_RIGHT), 20, false},
        {"Right", key(SDLK_RIGHT), 20, true},
        {"Ctrl+Right while playing", key(km_Ctrl | SDLK_RIGHT), 40, true},
        {"H", key('h'), 0, false},
        {"Right", key(SDLK_RIGHT), 0, true},
        {"Alt+Right (nothing left to show)", key(km_Alt | SDLK_RIGHT), 120, false},
        {"Alt+Left", key(km_Alt | SDLK_LEFT), 0, false},
    };
    for (const Case& c : cases) {
        // The hot key posts the command; the loop would take it next.
        feed(root(), c.event);
        drain(root());
        EXPECT_EQ(c.time, getTime()) << c.what;
        EXPECT_EQ(c.running, vis().isRunning()) << c.what;
    }

    // The "H" button (either case of its key) and the first button both rewind.
    for (const UIEvent& e : {key('H'), key('h'), key(km_Alt | SDLK_LEFT), command(0)}) {
        vis().seek(60, false);
        feed(root(), e);
        drain(root());
        EXPECT_EQ(0, getTime()) << e.code;
    }
}

TEST_F(PlaybackTest, PausesByItselfAfterTheLastExplosion)
{
    player.destroyRight = true;
    player.finalResult = vcrres_RightDestroyed;
    player.length = 10;
    open();
    ticks(12);
    ASSERT_TRUE(vis().isOver());
    EXPECT_EQ(nullptr, vis().getUnitSprite(1).ptr());
    EXPECT_TRUE(vis().getSpriteManager().hasZRange(3, 4));
    EXPECT_TRUE(vis().isRunning());
    int frames = 0;
    while (vis().isRunning() && frames < 1000) {
        ticks(1);
        ++frames;
    }
    EXPECT_FALSE(vis().isRunning());
    EXPECT_FALSE(playPressed());
    // An explosion of 48 particles has 74 frames.
    EXPECT_GE(frames, 70);
    EXPECT_FALSE(vis().getSpriteManager().hasZRange(3, 4));

    // A seek to the end of a destroyed unit plays its explosion again.
    vis().seek(0, false);
    vis().seekToEnd();
    EXPECT_TRUE(vis().getSpriteManager().hasZRange(3, 4));
    EXPECT_TRUE(vis().isRunning());
}

TEST_F(PlaybackTest, EscAndTheCloseRequestEndTheLoop)
{
    open();
    uitest::UiScript script(env);
    script.tick(3).key(27);
    EXPECT_EQ(0, script.runRoot());
    EXPECT_EQ(2, getTime());

    uitest::UiScript again(env);
    again.tick(2).close();
    EXPECT_EQ(0, again.runRoot());
    // The close request is posted again for the loop below.
    ASSERT_TRUE(hasPendingEvents());
    UIEvent e;
    getEvent(e, true);
    EXPECT_EQ(ev_Key, e.type);
    EXPECT_EQ(key_Close, e.code);
}

TEST_F(PlaybackTest, ClosingGivesThePreviousVisualizerBack)
{
    Ptr<VcrVisualizer> before(new VcrNullVisualizer());
    player.setVisualizer(before);
    open();
    EXPECT_EQ(vcr_visualizer.ptr(), static_cast<VcrVisualizer*>(&vis()));
    window.reset();
    EXPECT_EQ(vcr_visualizer.ptr(), before.ptr());
    EXPECT_EQ(before->getPlayer(), &player);
}

}  // namespace
