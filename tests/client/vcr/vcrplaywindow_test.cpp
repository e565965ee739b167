// The classic play window on real battles: the end state of every fixture battle equals what
// vcrdump computes, seeking back and forth equals straight play, the entry stays as read, and
// what the window shows.
#include "client/vcr/vcrplaywindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "client/vcr/vcrweaponsprite.h"
#include "game/racename.h"
#include "tests/client/vcr/vcrplay_helpers.h"
#include "tests/support/uiharness.h"
#include "ui/gui.h"

using vcrplaytest::currentLine;
using vcrplaytest::drain;
using vcrplaytest::expectedLines;
using vcrplaytest::feed;
using vcrplaytest::frameEvent;
using vcrplaytest::key;
using vcrplaytest::loadRecording;

namespace {

// Each test gets a new fixture object, so env and its text log start anew. The game data,
// frame_delay and active_fx_sprites are globals that outlive the object, which is why SetUp
// assigns them and TearDown resets the delay and forgets the game.
class PlayWindowTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        vcrplaytest::loadFixtureGame();
        frame_delay = 1;
        // A global as well: a value left behind by an earlier battle would otherwise carry over
        // into this test.
        active_fx_sprites = 0;
    }
    void TearDown() override
    {
        frame_delay = 2;
        vcrplaytest::forgetGame();
    }

    uitest::UiEnvironment env;
};

// Everything the battle and the arena hold that a replay must reproduce.
std::string battleState(VcrPlayer& p, VcrSpriteVisualizer& vis)
{
    // The state is built as text, not compared field by field, so that one EXPECT_EQ covers
    // everything and a failure prints both states in readable form.
    std::ostringstream out;
    out << "time " << getTime() << " result " << p.getResult() << " distance " << p.getDistance() << "\n";
    for (int side = 0; side < 2; ++side) {
        out << "side " << side << ": shield " << p.getShield(side) << " damage " << p.getDamage(side)
            << " crew " << p.getCrew(side) << " fighters " << p.getNumFighters(side) << " torps "
            << p.getNumTorpedoes(side) << " x " << p.getObjectX(side) << "\n  beams";
        for (int i = 0; i < 20; ++i) {
            out << ' ' << p.getBeamStatus(side, i);
        }
        out << "\n  launchers";
        for (int i = 0; i < 20; ++i) {
            out << ' ' << p.getLauncherStatus(side, i);
        }
        out << "\n";
        // With no sprite the line is left out, so a unit sprite that exists in one state but not
        // in the other also makes the two texts differ.
        if (const Ptr<GfxPixmapSprite3D>& u = vis.getUnitSprite(side); u.ptr() != nullptr) {
            out << "  unit at " << u->getRect() << "\n";
        }
        for (int t = 0; t < VcrSpriteVisualizer::NUM_TRACKS; ++t) {
            // The player's status and the visualizer's sprite are written independently. A sprite
            // left on a track whose fighter is gone therefore still shows up as a difference, and
            // so does a fighter without a sprite.
            if (p.getFighterStatus(side, t) != 0) {
                out << "  fighter " << t << " status " << p.getFighterStatus(side, t) << " x "
                    << p.getFighterX(side, t) << "\n";
            }
            if (Ptr<VcrFighterSprite> f = vis.getFighterSprite(side, t); f.ptr() != nullptr) {
                out << "  sprite " << t << " at " << f->getRect() << " status " << f->getStatus()
                    << " target " << f->getTargetX() << "\n";
            }
        }
    }
    return out.str();
}

TEST_F(PlayWindowTest, EndOfEveryFixtureBattleEqualsVcrdump)
{
    for (const char* name : {"vcr1", "vcr2", "vcr3", "vcr4", "vcr5"}) {
        Ptr<GClassicVcrDatabase> db = loadRecording(name);
        const std::vector<std::string> expected = expectedLines(name);
        // expected is indexed by battle number below, so a different count has to end the test
        // here, before an index runs past the vector.
        ASSERT_EQ(size_t(db->getNumBattles()), expected.size()) << name;
        // One player serves all battles of a recording, so state left over from one battle would
        // show as a wrong end state in the next.
        Ptr<VcrPlayer> player = createVcrPlayer(*db);
        for (int i = 0; i < db->getNumBattles(); ++i) {
            GVcrEntry& entry = *db->getEntry(i);
            // checkBattle gets a copy, so whatever it does to its argument cannot reach the entry
            // that is compared later.
            TVcrRecord scratch = entry.getRecord();
            if (!player->setCapabilities(db->getCapabilities()) || player->checkBattle(scratch)) {
                // The list never opens the window on these.
                continue;
            }
            const TVcrRecord before = entry.getRecord();
            {
                // The inner block ends the window's life before the entry is compared, so a change
                // made by its destructor would be noticed too.
                WVcrPlayWindow window(*player, entry, db->getCapabilities());
                env.root().add(&window);
                // Alt+Right jumps to the end of the battle. The events this leaves behind are
                // drained before the visualizer is asked whether it is over.
                feed(env.root(), key(km_Alt | SDLK_RIGHT));
                drain(env.root());
                EXPECT_TRUE(window.getVisualizer().isOver()) << name << " battle " << i + 1;
                EXPECT_EQ(expected[i], currentLine(*player, i + 1, db->getType()))
                    << name << " battle " << i + 1;
                // The window lives on the stack, so it has to leave the root before the block
                // destroys it.
                env.root().remove(&window);
            }
            EXPECT_EQ(0, std::memcmp(&before, &entry.getRecord(), sizeof before))
                << name << " battle " << i + 1;
            // Playing in the window stores no result in the entry, unlike the idle computation of
            // the battle list.
            EXPECT_EQ(0, entry.getResult()) << name << " battle " << i + 1;
        }
    }
}

TEST_F(PlayWindowTest, BackAndForthEqualsStraightPlay)
{
    struct Case {
        const char* recording;
        int battle;
        // The time to play to before stepping back. Each value is above 20, so a step back of 20
        // does not run into the start of the battle.
        int32_t time;
    };
    // Carriers of both algorithms (fighters in flight), torpedo boats, a planet.
    const Case cases[] = {{"vcr1", 1, 130}, {"vcr1", 2, 100}, {"vcr1", 0, 77}, {"vcr3", 1, 140},
                          {"vcr3", 2, 61},  {"vcr4", 1, 120}, {"vcr5", 0, 200}};
    for (const Case& c : cases) {
        Ptr<GClassicVcrDatabase> db = loadRecording(c.recording);
        Ptr<VcrPlayer> player = createVcrPlayer(*db);
        GVcrEntry& entry = *db->getEntry(c.battle);
        WVcrPlayWindow window(*player, entry, db->getCapabilities());
        env.root().add(&window);
        VcrSpriteVisualizer& vis = window.getVisualizer();
        // Plays with single ticks up to the wanted time. The bound ends the loop if the time stops
        // advancing, and the assertion after it then reports the time reached.
        for (int i = 0; i < 100000 && getTime() < c.time; ++i) {
            feed(env.root(), frameEvent(ev_Tick));
        }
        ASSERT_EQ(c.time, getTime()) << c.recording << " battle " << c.battle + 1;
        const std::string straight = battleState(*player, vis);

        // Ctrl+Left goes back 20 and Ctrl+Right goes forward 20: from 130 to 110 and again to 130.
        // The state must then match the one reached by straight play.
        feed(env.root(), key(km_Ctrl | SDLK_LEFT));
        drain(env.root());
        EXPECT_EQ(c.time - 20, getTime());
        feed(env.root(), key(km_Ctrl | SDLK_RIGHT));
        drain(env.root());
        EXPECT_EQ(straight, battleState(*player, vis)) << c.recording << " battle " << c.battle + 1;
        // Stepping back paused it, so forward does not play on.
        EXPECT_FALSE(vis.isRunning());

        // And from the start.
        vis.seek(0, false);
        // This seek covers the whole span from 0, not just the last 20, and is held against the
        // same text from straight play.
        vis.seek(c.time, false);
        EXPECT_EQ(straight, battleState(*player, vis))
            << c.recording << " battle " << c.battle + 1 << " from 0";
        env.root().remove(&window);
    }
}

TEST_F(PlayWindowTest, EndShowsTheResultAndLeavesTheEntryAlone)
{
    Ptr<GClassicVcrDatabase> db = loadRecording("vcr1");
    Ptr<VcrPlayer> player = createVcrPlayer(*db);
    GVcrEntry& entry = *db->getEntry(0);
    const TVcrRecord before = entry.getRecord();
    WVcrPlayWindow window(*player, entry, 0);
    env.root().add(&window);

    // The two ticks after the jump give the window time to draw the result before the check looks
    // for it in the text log. Key 27 is ESC, which ends the loop started by runRoot with code 0.
    uitest::UiScript script(env);
    script.tick(2)
        .key(km_Alt | SDLK_RIGHT)
        .tick(2)
        .check([&](UIWidget* top) {
            EXPECT_EQ(top, &window);
            EXPECT_EQ(vcrres_LeftCaptured, player->getResult());
            // The text is made from the record as it was before the battle, together with the
            // player's result, because the entry itself keeps result 0.
            const std::string text = getBattleResultText(player->getResult(), before).c_str();
            EXPECT_TRUE(env.textLog().contains(text)) << text << "\n" << env.textLog().dump();
        })
        .key(27);
    EXPECT_EQ(0, script.runRoot());
    env.root().remove(&window);
    EXPECT_EQ(0, std::memcmp(&before, &entry.getRecord(), sizeof before));
    EXPECT_EQ(0, entry.getResult());
}

TEST_F(PlayWindowTest, ShowsNamesOwnersAndTheFrame)
{
    Ptr<GClassicVcrDatabase> db = loadRecording("vcr1");
    Ptr<VcrPlayer> player = createVcrPlayer(*db);
    // An owner outside the players counts as player 12.
    TVcrRecord r = db->getEntry(0)->getRecord();
    r.object[1].owner = 200;
    // The entry is built from the changed copy, so the database keeps its own owner.
    GVcrEntry entry(r);
    WVcrPlayWindow window(*player, entry, 0);
    env.root().add(&window);
    // No tick has been fed yet, so the log holds what the window draws in its opening state.
    env.root().redrawScreen();
    EXPECT_TRUE(uitest::checkLayout(window));

    const uitest::DrawnText* title = env.textLog().find("Visual Combat Recorder");
    ASSERT_NE(title, nullptr) << env.textLog().dump();
    const uitest::DrawnText* left = env.textLog().find("Kestrel Scout");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(19, left->x);
    EXPECT_EQ(270, left->y);
    EXPECT_EQ(0, left->color);
    const uitest::DrawnText* right = env.textLog().find("Osprey");
    ASSERT_NE(right, nullptr);
    // The right name is aligned by its right edge: x depends on the text's width, but x plus width
    // is 620. The left name starts at a fixed x instead.
    EXPECT_EQ(620, right->x + right->box.w);
    const uitest::DrawnText* versus = env.textLog().find("- versus -");
    ASSERT_NE(versus, nullptr);
    EXPECT_EQ(15, versus->color);
    EXPECT_EQ(360, versus->y);
    EXPECT_EQ(67, uitest::colorAt(250, 338));
    // The arena is at the top, the buttons at the bottom.
    EXPECT_NE(env.textLog().find("ESC"), nullptr);
    EXPECT_EQ(443, env.root().findById(WVcrPlayWindow::id_Play)->getExtent().y);
    env.root().remove(&window);
}

}  // namespace
