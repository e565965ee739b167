// The arena over the real combat algorithms: fixture battles of the host and the Dravo
// recordings played to their end, the sprites compared with the events and the algorithm.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "arch/posix/filestream.h"
#include "client/vcr/vcrspritevisualizer.h"
#include "client/vcr/vcrweaponsprite.h"
#include "game/gamedirectory.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/vcrdb.h"
#include "tests/support/uiharness.h"
#include "ui/group.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "util/gamedir.h"

namespace {

std::string fixtures()
{
    return (std::filesystem::path(__FILE__).parent_path() / "../../tools/fixtures")
        .lexically_normal()
        .string();
}

// Keeps its own account of the events next to the visualizer's.
class LoggingVisualizer : public VcrSpriteVisualizer {
   public:
    using VcrSpriteVisualizer::VcrSpriteVisualizer;

    bool out[2][NUM_TRACKS] = {};
    int destroyed[2] = {0, 0};
    int beams = 0, torpedoes = 0, launches = 0, initialized = 0;

    void fighterLaunched(int side, int track) override
    {
        out[side][track] = true;
        ++launches;
        VcrSpriteVisualizer::fighterLaunched(side, track);
    }
    void fighterLanded(int side, int track) override
    {
        out[side][track] = false;
        VcrSpriteVisualizer::fighterLanded(side, track);
    }
    void fighterDestroyed(int side, int track) override
    {
        EXPECT_TRUE(out[side][track]) << "destroyed without launch: side " << side << " track " << track;
        out[side][track] = false;
        VcrSpriteVisualizer::fighterDestroyed(side, track);
    }
    void weaponFired(int side, int weapon, int target, int hit, int damage, int kill) override
    {
        ++beams;
        VcrSpriteVisualizer::weaponFired(side, weapon, target, hit, damage, kill);
    }
    void torpedoFired(int side, int hit, int launcher) override
    {
        ++torpedoes;
        VcrSpriteVisualizer::torpedoFired(side, hit, launcher);
    }
    void unitDestroyed(int side) override
    {
        ++destroyed[side];
        VcrSpriteVisualizer::unitDestroyed(side);
    }
    void battleInitialized() override
    {
        ++initialized;
        VcrSpriteVisualizer::battleInitialized();
    }
};

// What one played battle amounted to.
struct Outcome {
    int32_t result = 0;
    int32_t ticks = 0;
    int frames = 0;
    int beams = 0, torpedoes = 0, launches = 0;
};

// The arena at battle time: fighter sprites exactly where the event log and the algorithm have
// fighters out, units where the algorithm has them.
void checkArena(LoggingVisualizer& vis, VcrPlayer& player, bool afterTick)
{
    for (int side = 0; side < 2; ++side) {
        for (int t = 0; t < VcrSpriteVisualizer::NUM_TRACKS; ++t) {
            Ptr<VcrFighterSprite> f = vis.getFighterSprite(side, t);
            const int status = player.getFighterStatus(side, t);
            ASSERT_EQ(f.ptr() != nullptr, vis.out[side][t]) << "side " << side << " track " << t;
            ASSERT_EQ(f.ptr() != nullptr, status != 0) << "side " << side << " track " << t;
            if (f.ptr() != nullptr && afterTick) {
                EXPECT_EQ(f->getStatus(), status);
                EXPECT_EQ(f->getTargetX(), player.getFighterX(side, t));
                EXPECT_EQ(f->getTrackY(), VcrFighterSprite::getTrackY(t));
            }
        }
        const Ptr<GfxPixmapSprite3D>& unit = vis.getUnitSprite(side);
        ASSERT_NE(unit.ptr(), nullptr);
        const GfxRect& r = unit->getRect();
        EXPECT_EQ(side == 0 ? r.getRight() : int(r.x), player.getObjectX(side));
        EXPECT_EQ(r.y + r.h / 2, 110);
    }
}

// Plays the battle as the play window does: a battle tick whenever no shot is in flight, then
// a tick and draw of the sprites, until the last effect is gone.
Outcome play(UIGroup& window, VcrPlayer& player, const TVcrRecord& record, bool checked)
{
    Outcome o;
    Ptr<LoggingVisualizer> vis = new LoggingVisualizer(record, &window, player);
    player.setVisualizer(vis);
    player.initBattle(record);
    // The algorithm may refuse a battle that passed the check (the Dravo one refuses negative
    // masses); it then tells the visualizer nothing.
    const bool playable = vis->initialized == 1;
    if (!checked) {
        EXPECT_FALSE(playable);
    }
    EXPECT_EQ(playable, player.getResult() != vcrres_Invalid);
    GfxSpriteManager3D& m = vis->getSpriteManager();
    bool over = false;
    const int maxFrames = 400000;
    while (o.frames < maxFrames) {
        bool ticked = false;
        if (!over && active_fx_sprites == 0) {
            if (player.playCycle()) {
                ticked = true;
                ++o.ticks;
            } else {
                TVcrRecord scratch = record;
                player.finishBattle(scratch);
                over = true;
            }
            if (playable) {
                vis->moveUnits();
            }
        }
        m.tick();
        m.draw(*ui_screen);
        ++o.frames;
        if (ticked && o.ticks % 20 == 0) {
            checkArena(*vis, player, true);
            if (testing::Test::HasFatalFailure()) {
                break;
            }
        }
        if (over && active_fx_sprites == 0 && !m.hasZRange(3, 4)) {
            break;
        }
    }
    EXPECT_LT(o.frames, maxFrames) << "the battle never ended";
    EXPECT_EQ(o.ticks, getTime());
    o.result = player.getResult();
    o.beams = vis->beams;
    o.torpedoes = vis->torpedoes;
    o.launches = vis->launches;

    if (playable && o.result > 0) {
        const bool planet = record.battleType != 0;
        for (int side = 0; side < 2; ++side) {
            const bool gone = (o.result & (side == 0 ? vcrres_LeftDestroyed : vcrres_RightDestroyed)) != 0;
            EXPECT_EQ(vis->destroyed[side], gone ? 1 : 0) << "side " << side;
            EXPECT_EQ(vis->getUnitSprite(side).ptr() != nullptr, !gone || (planet && side == 1))
                << "side " << side;
        }
        m.redrawAll(*ui_screen);
    }
    // Fighters come home at the end, except those of a destroyed carrier, which the algorithm
    // drops without an event: their sprites stay.
    for (int side = 0; side < 2; ++side) {
        const bool gone = (o.result & (side == 0 ? vcrres_LeftDestroyed : vcrres_RightDestroyed)) != 0;
        for (int t = 0; t < VcrSpriteVisualizer::NUM_TRACKS; ++t) {
            const bool sprite = vis->getFighterSprite(side, t).ptr() != nullptr;
            EXPECT_EQ(sprite, vis->out[side][t]);
            if (!gone) {
                EXPECT_FALSE(sprite) << "side " << side << " track " << t << " is not home";
            }
        }
    }
    player.setVisualizer(Ptr<VcrVisualizer>());
    return o;
}

class ArenaPlayback : public ::testing::Test {
   protected:
    void SetUp() override
    {
        std::srand(3);
        setGameDirectory(simple_string(fixtures().c_str()) + "/game",
                         simple_string(fixtures().c_str()) + "/game");
        loadHostConfiguration();
        loadShipList();
    }
    void TearDown() override
    {
        game_directory = Ptr<Directory>();
        game_file_directory = Ptr<Directory>();
    }

    Ptr<GClassicVcrDatabase> load(const std::string& name)
    {
        Ptr<Stream> file = openFileStreamChecked(simple_string((fixtures() + "/" + name).c_str()), open_Read);
        return Ptr<GClassicVcrDatabase>(new GClassicVcrDatabase(*file));
    }

    // Plays battle n of the recording on a screen of that depth.
    Outcome playBattle(const std::string& file, int n, int bpp)
    {
        uitest::UiEnvironment env(bpp);
        UIGroup window;
        window.setExtent(GfxRect(0, 0, 640, 480));
        env.root().add(&window);
        Ptr<GClassicVcrDatabase> db = load(file);
        Ptr<VcrPlayer> player = createVcrPlayer(*db);
        const bool accepted = player->setCapabilities(db->getCapabilities());
        const TVcrRecord record = db->getEntry(n)->getRecord();
        TVcrRecord scratch = record;
        const bool playable = accepted && !player->checkBattle(scratch);
        Outcome o = play(window, *player, record, playable);
        if (playable && o.result > 0) {
            EXPECT_TRUE(env.textLog().contains(getBattleResultText(o.result, record).c_str()))
                << "the result is shown: " << env.textLog().dump();
        }
        env.root().remove(&window);
        EXPECT_EQ(active_fx_sprites, 0);
        return o;
    }
};

}  // namespace

TEST_F(ArenaPlayback, FixtureBattlesAtEveryDepth)
{
    // A carrier against a torpedo boat, by the host and by the Dravo algorithm; the same
    // battle at every depth gives the same events.
    struct Case {
        const char* file;
        int battle;
        int32_t result;
    } cases[] = {{"vcr1.dat", 1, vcrres_RightDestroyed}, {"vcr3.dat", 1, vcrres_RightDestroyed}};
    for (const Case& c : cases) {
        Outcome first;
        for (int bpp : {8, 16, 32}) {
            SCOPED_TRACE(testing::Message()
                         << c.file << " battle " << c.battle + 1 << " at " << bpp << " bits");
            Outcome o = playBattle(c.file, c.battle, bpp);
            EXPECT_EQ(o.result, c.result);
            EXPECT_GT(o.launches, 0);
            EXPECT_GT(o.beams, 0);
            EXPECT_GT(o.torpedoes, 0);
            if (bpp == 8) {
                first = o;
            } else {
                EXPECT_EQ(o.ticks, first.ticks);
                EXPECT_EQ(o.beams, first.beams);
                EXPECT_EQ(o.torpedoes, first.torpedoes);
                EXPECT_EQ(o.frames, first.frames);
            }
        }
    }
}

TEST_F(ArenaPlayback, EveryFixtureBattlePlaysToItsEnd)
{
    // Including the recording of bad input, and battles the algorithms cannot play.
    for (const char* file : {"vcr1.dat", "vcr2.dat", "vcr3.dat", "vcr4.dat", "vcr5.dat"}) {
        Ptr<GClassicVcrDatabase> db = load(file);
        for (int n = 0; n < db->getNumBattles(); ++n) {
            SCOPED_TRACE(testing::Message() << file << " battle " << n + 1);
            playBattle(file, n, 16);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}
