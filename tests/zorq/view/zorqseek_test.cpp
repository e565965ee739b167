// Tests of playing and seeking in the Zorq views: snapshots, seeks against straight play, and
// the animation steps that wait for beams and explosions.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/zorq/view/zorqview_helpers.h"
#include "zorq/zorqnullvisualizer.h"
#include "zorq/zorqsim.h"

using namespace zorqviewtest;

namespace {

// A battle of 10 against 10 generated ships that lasts 1037 ticks: the generator's placement
// with twice the distances.
std::unique_ptr<ZorqVcrEntry> longBattle()
{
    std::unique_ptr<ZorqVcrEntry> e = generatedBattle(2, 10, 1);
    for (auto& f : e->battle.fleets) {
        f->data.x *= 2;
        f->data.y *= 2;
    }
    return e;
}

// Long enough for the snapshot list to fill and be thinned: at 20 ticks apart the thinning falls
// due at tick 1000, and 37 ticks are left to play at the wider spacing. A change to the ships or
// the distances above changes this number, and the thinning test also uses 1037 as a literal.
const int32_t LONG_BATTLE_TICKS = 1037;

// A flat view that counts the beams the battle makes.
class CountingFlat : public ZorqFlatVisualizer {
   public:
    explicit CountingFlat(ZorqBattle& b) : ZorqFlatVisualizer(b, viewArea()) {}
    void beamAtShip(int ship, int target, bool hit) override
    {
        // Each override counts and then forwards to the flat view. Without the forwarding there
        // would be no beam sprites, and getLiveBeams() could not be compared with this count.
        ++beams;
        ZorqFlatVisualizer::beamAtShip(ship, target, hit);
    }
    void beamAtObject(int ship, ZorqObject& obj, bool hit) override
    {
        ++beams;
        ZorqFlatVisualizer::beamAtObject(ship, obj, hit);
    }
    void fighterStrike(ZorqObject& f, int ship) override
    {
        ++beams;
        ZorqFlatVisualizer::fighterStrike(f, ship);
    }
    void fighterIntercept(ZorqObject& w, ZorqObject& l) override
    {
        ++beams;
        ZorqFlatVisualizer::fighterIntercept(w, l);
    }
    // Runs on until a test sets it back to 0, which it does just before the tick it wants to
    // measure.
    int beams = 0;
};

// The times of the snapshots, "-" for an empty entry.
std::string tokenTimes(const ZorqFancyVisualizer& vis)
{
    std::string out;
    for (const auto& t : vis.getStatusTokens()) {
        // An empty entry becomes a dash instead of being skipped, so that its position is compared
        // as well. The space after each entry is matched by expectedTimes.
        out += t ? std::to_string(t->getTime()) : std::string("-");
        out += " ";
    }
    return out;
}

// The list begins with one empty entry, and `to` is included: (20, 20, 980) gives the dash and 49
// times, 50 entries in all. The step must be positive or the loop does not end.
std::string expectedTimes(int from, int step, int to)
{
    std::string out = "- ";
    for (int t = from; t <= to; t += step) {
        out += std::to_string(t) + " ";
    }
    return out;
}

// One battle under a view of either kind.
struct Played {
    // The view is built on this entry's battle. Members are destroyed in reverse order, so the
    // entry has to stay declared before the view to outlive it.
    std::unique_ptr<ZorqVcrEntry> entry;
    std::unique_ptr<ZorqFancyVisualizer> vis;
};

// Two calls with the same arguments must give battles that run alike, because the comparison of
// seeking with straight play makes one for each side.
Played makePlayed(bool iso, bool generated)
{
    Played p;
    p.entry = generated ? generatedBattle(2, 6, 3) : recordedSkirmish();
    if (iso) {
        p.vis = std::make_unique<ZorqIsoVisualizer>(p.entry->battle, viewArea());
    } else {
        p.vis = std::make_unique<ZorqFlatVisualizer>(p.entry->battle, viewArea());
    }
    p.vis->reset(true);
    return p;
}

class ZorqSeekTest : public ::testing::Test {
   protected:
    // A fixed seed gives whatever draws from std::rand the same sequence in every run.
    ZorqSeekTest() : m_env(uitest::UiOptions{32}) { std::srand(7); }

    uitest::UiEnvironment m_env;
    ViewGame m_game;
};

}  // namespace

TEST_F(ZorqSeekTest, SnapshotsAreThinnedWhenTheFiftiethIsDue)
{
    auto entry = longBattle();
    ZorqFlatVisualizer vis(entry->battle, viewArea());
    vis.reset(true);
    EXPECT_EQ(vis.getStatusTimeDiv(), 20);
    vis.seek(980);
    // The first entry is the empty one, so 49 snapshots already make the list 50 long without
    // thinning.
    EXPECT_EQ(tokenTimes(vis), expectedTimes(20, 20, 980));
    EXPECT_EQ(vis.getStatusTokens().size(), 50u);
    EXPECT_EQ(vis.getStatusTimeDiv(), 20);

    vis.seek(999);
    EXPECT_EQ(vis.getStatusTokens().size(), 50u);
    vis.seek(1000);
    // The snapshot at 1000 would be the 51st entry. The spacing doubles and the odd multiples of
    // 20 go, which leaves 40, 80 and so on up to 1000: 25 snapshots and the empty entry.
    EXPECT_EQ(vis.getStatusTimeDiv(), 40);
    EXPECT_EQ(tokenTimes(vis), expectedTimes(40, 40, 1000));
    EXPECT_EQ(vis.getStatusTokens().size(), 26u);

    // Playing on takes snapshots at the new spacing only.
    vis.seek(1037);
    EXPECT_TRUE(entry->battle.is_terminated);
    // At the old spacing 1020 would have been added. The next one due at the new spacing is 1040,
    // which lies past the end of the battle.
    EXPECT_EQ(tokenTimes(vis), expectedTimes(40, 40, 1000));
}

TEST_F(ZorqSeekTest, AnimationStepsTakeTheSameSnapshots)
{
    auto entry = longBattle();
    ZorqIsoVisualizer vis(entry->battle, viewArea());
    vis.reset(true);
    // Gets to the same place by playing on instead of by a seek, so both ways of advancing must
    // leave the same list, including the snapshot at 500 itself.
    playTo(vis, *m_env.screen(), 500);
    EXPECT_EQ(entry->battle.time, 500);
    EXPECT_EQ(tokenTimes(vis), expectedTimes(20, 20, 500));
}

TEST_F(ZorqSeekTest, SeeksRestoreTheNearestEarlierSnapshotOrContinue)
{
    auto entry = longBattle();
    CountingFlat vis(entry->battle);
    vis.reset(true);
    vis.seek(500);
    ASSERT_EQ(entry->battle.time, 500);
    const std::string at500 = battleState(entry->battle);

    struct Case {
        int32_t to;
        // The number of ticks the seek may simulate. For 119 it is 19, from the snapshot at 100;
        // for 19 it is also 19, from the start, as no snapshot comes earlier.
        int64_t cycles;
    };
    // Backwards from the nearest earlier snapshot (120 for 130), forwards from where it is
    // unless a snapshot lies nearer (none beyond 500 yet).
    for (const Case& c :
         {Case{130, 10}, Case{510, 10}, Case{501, 1}, Case{120, 0}, Case{119, 19}, Case{19, 19}, Case{21, 1},
          Case{499, 19}, Case{700, 200}, Case{640, 0}, Case{659, 19}}) {
        // The order of the cases matters: going to 700 leaves snapshots beyond 500, and these are
        // what let 640 cost nothing and 659 only 19 ticks afterwards.
        vis.seek(500);
        ASSERT_EQ(battleState(entry->battle), at500);
        // Read after the return to 500, so that only the seek under test is counted.
        const int64_t before = vis.getCyclesPlayed();
        vis.seek(c.to);
        EXPECT_EQ(vis.getCyclesPlayed() - before, c.cycles) << "500 -> " << c.to;
        EXPECT_EQ(entry->battle.time, c.to);
        vis.getSprites().settle();
    }
}

TEST_F(ZorqSeekTest, OneTickForwardStepsOnceAndRemovesTheBeams)
{
    auto entry = longBattle();
    CountingFlat vis(entry->battle);
    vis.reset(true);
    vis.seek(500);
    vis.getSprites().settle();
    // Find a tick that leaves beams behind.
    while (vis.getLiveBeams() == 0 && entry->battle.time < 900) {
        vis.seek(entry->battle.time + 1);
        vis.getSprites().settle();
    }
    ASSERT_GT(vis.getLiveBeams(), 0);
    const int32_t t = entry->battle.time;
    const int64_t cycles = vis.getCyclesPlayed();
    vis.beams = 0;
    vis.seek(t + 1);
    // Exactly one tick more shows that the view went on from where it was, without restoring a
    // snapshot and replaying.
    EXPECT_EQ(vis.getCyclesPlayed(), cycles + 1);
    EXPECT_EQ(entry->battle.time, t + 1);
    vis.getSprites().settle();
    // Only the beams of the new tick are left.
    EXPECT_EQ(vis.getLiveBeams(), vis.beams);
}

TEST_F(ZorqSeekTest, SeekToZeroRestartsAndToTheLargestTimePlaysToTheEnd)
{
    auto entry = longBattle();
    ZorqFlatVisualizer vis(entry->battle, viewArea());
    vis.reset(true);
    const std::string atStart = battleState(entry->battle);
    vis.seek(300);
    vis.seek(0);
    EXPECT_EQ(battleState(entry->battle), atStart);
    // Objects that were in flight at tick 300 must not leave sprites behind at the start.
    EXPECT_EQ(objectSprites(vis), "");
    // A negative time counts as 0.
    vis.seek(-50);
    EXPECT_EQ(entry->battle.time, 0);

    // The target is never reached; the seek has to stop by itself when the battle ends.
    vis.seek(INT32_MAX);
    EXPECT_TRUE(entry->battle.is_terminated);
    EXPECT_EQ(entry->battle.time, LONG_BATTLE_TICKS);
    // At the end nothing more happens.
    const int64_t cycles = vis.getCyclesPlayed();
    vis.seek(INT32_MAX);
    vis.seek(LONG_BATTLE_TICKS + 1);
    EXPECT_EQ(vis.getCyclesPlayed(), cycles);
    vis.getSprites().settle();
}

TEST_F(ZorqSeekTest, ABattleThatNeverEndsStopsAtTheSimulatorsTickLimit)
{
    // Two beam ships that stay out of each other's reach: nobody ever wins.
    auto entry = generatedBattle(2, 1, 1);
    int side = 1;
    for (auto& f : entry->battle.fleets) {
        f->data.speed = 0;
        // The sign flips for each fleet, so the two stand still at 200000 and -200000, which is
        // 400000 apart.
        f->data.x = side * 200000;
        f->data.y = 0;
        side = -side;
    }
    ZorqFlatVisualizer vis(entry->battle, viewArea());
    vis.reset(true);
    vis.seek(INT32_MAX);
    EXPECT_TRUE(entry->battle.is_terminated);
    EXPECT_EQ(entry->battle.time, ZORQ_SIM_TICK_LIMIT);
    vis.getSprites().settle();
}

TEST_F(ZorqSeekTest, ABattleCutAtTheTickLimitDropsTheSpritesOfItsObjects)
{
    // Carriers that keep their fighters out forever against a planet they cannot hurt.
    auto entry = recordedSkirmish();
    ZorqFlatVisualizer vis(entry->battle, viewArea());
    vis.reset(true);
    vis.seek(100);
    ASSERT_FALSE(entry->battle.is_terminated);
    // Without objects in flight the check for an empty scene further down would prove nothing.
    ASSERT_NE(objectSprites(vis), "");
    // Pretend the battle is just below the limit.
    entry->battle.time = ZORQ_SIM_TICK_LIMIT - 1;
    vis.seek(ZORQ_SIM_TICK_LIMIT);
    EXPECT_TRUE(entry->battle.is_terminated);
    EXPECT_EQ(objectSprites(vis), "");
    // Object sprites read their position from their object. A tick and a draw after the cut would
    // touch any sprite left without one.
    vis.getSprites().tick();
    vis.getSprites().draw(*m_env.screen());
}

TEST_F(ZorqSeekTest, SeekingGivesTheStateAndSpritesOfStraightPlay)
{
    struct Case {
        bool iso;
        bool generated;
        // Visited in turn; the last one is the time at which both battles are compared. {30, 180,
        // 181, 150} goes forward, one tick on, and then back.
        std::vector<int32_t> seeks;
    };
    for (const Case& c : {Case{false, false, {200, 65}}, Case{false, false, {30, 180, 181, 150}},
                          Case{true, false, {240, 100, 101}}, Case{false, true, {260, 45}},
                          Case{true, true, {120, 400, 211}}, Case{true, true, {330, 329, 228}}}) {
        const std::string name =
            std::string(c.iso ? "iso" : "flat") + (c.generated ? " generated" : " recorded");
        Played seeking = makePlayed(c.iso, c.generated);
        for (int32_t t : c.seeks) {
            seeking.vis->seek(t);
        }
        const int32_t t = c.seeks.back();
        ASSERT_EQ(seeking.entry->battle.time, t) << name;

        Played straight = makePlayed(c.iso, c.generated);
        playTo(*straight.vis, *m_env.screen(), t);
        ASSERT_EQ(straight.entry->battle.time, t) << name;

        EXPECT_EQ(battleState(seeking.entry->battle), battleState(straight.entry->battle)) << name;
        EXPECT_EQ(objectSprites(*seeking.vis, !c.iso), objectSprites(*straight.vis, !c.iso)) << name;
        EXPECT_EQ(shipSprites(*seeking.vis), shipSprites(*straight.vis)) << name;
        // Two empty strings would be equal too, so the chosen times must have objects in flight.
        EXPECT_NE(objectSprites(*seeking.vis), "") << name << ": nothing in flight to compare";
        seeking.vis->getSprites().settle();
        straight.vis->getSprites().settle();
    }
}

TEST_F(ZorqSeekTest, ALiveBeamHoldsTheBattleAndExplosionsPlayOutAfterTheEnd)
{
    auto entry = recordedSkirmish();
    ZorqFlatVisualizer vis(entry->battle, viewArea());
    vis.reset(true);
    GfxCanvas& can = *m_env.screen();
    int held = 0;
    for (int guard = 0; guard < 100000 && !entry->battle.is_terminated; ++guard) {
        // Taken before the step, because the beams alive at that moment decide whether the step
        // advances the battle by one tick or not at all.
        const bool beams = vis.getLiveBeams() > 0;
        const int32_t t = entry->battle.time;
        vis.animate(can);
        if (beams) {
            EXPECT_EQ(entry->battle.time, t);
            ++held;
        } else {
            EXPECT_EQ(entry->battle.time, t + 1);
        }
    }
    ASSERT_TRUE(entry->battle.is_terminated);
    // Makes sure that the waiting branch was really taken.
    EXPECT_GT(held, 0);
    // The last ship's explosion is still to be seen.
    EXPECT_GT(vis.getLiveExplosions(), 0);
    const int32_t end = entry->battle.time;
    int steps = 0;
    while (vis.getLiveExplosions() > 0 && steps < 1000) {
        vis.animate(can);
        ++steps;
    }
    EXPECT_EQ(vis.getLiveExplosions(), 0);
    EXPECT_GT(steps, 1);
    EXPECT_EQ(entry->battle.time, end);
    // Then animation steps change nothing.
    const int64_t cycles = vis.getCyclesPlayed();
    vis.animate(can);
    EXPECT_EQ(vis.getCyclesPlayed(), cycles);
}

TEST_F(ZorqSeekTest, SnapshotsSurviveAViewSwitch)
{
    auto entry = longBattle();
    auto flat = std::make_unique<ZorqFlatVisualizer>(entry->battle, viewArea());
    flat->reset(true);
    flat->seek(400);
    flat->setShipMarked(0, true);
    // What the play screen does on Tab.
    entry->battle.setVisualizer(nullptr);
    auto iso = std::make_unique<ZorqIsoVisualizer>(entry->battle, viewArea());
    // Has to come before the flat view is destroyed, since that view owns the snapshots until the
    // swap.
    iso->swapStatusTokens(*flat);
    flat.reset();
    // Unlike reset(true), which the other tests use to begin, this keeps the battle at tick 400
    // together with its snapshots. Sprites for the objects already in flight are made anew, but
    // ship marks are not carried over.
    iso->reset(false);
    EXPECT_EQ(entry->battle.getVisualizer(), iso.get());
    EXPECT_EQ(entry->battle.time, 400);
    EXPECT_EQ(tokenTimes(*iso), expectedTimes(20, 20, 400));
    EXPECT_FALSE(iso->isShipMarked(0));
    EXPECT_NE(objectSprites(*iso), "");
    const int64_t cycles = iso->getCyclesPlayed();
    iso->seek(250);
    // From the snapshot at 240 it is 10 ticks to 250, so the snapshots taken under the flat view
    // work under the other one.
    EXPECT_EQ(iso->getCyclesPlayed() - cycles, 10);
    iso->getSprites().settle();
}
