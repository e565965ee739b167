// Tests of the classic combat interface: result texts, the visualizer reference and statistics.
#include "game/vcrplayer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/game/vcr_helpers.h"

using vcrtest::StubPlayer;

namespace {

// Starts from a zeroed record, then fills both names with exactly 20 bytes. The text is padded
// with spaces and memcpy copies no terminating zero, so code reading a name has to stop at the
// field width. Each owner is cut to one byte, which limits callers to 0..255.
TVcrRecord namedRecord(int leftOwner, int rightOwner)
{
    TVcrRecord r{};
    std::memcpy(r.object[0].name, "Left Ship           ", 20);
    std::memcpy(r.object[1].name, "Right Base          ", 20);
    r.object[0].owner = uint8_t(leftOwner);
    r.object[1].owner = uint8_t(rightOwner);
    return r;
}

// Copies by reported length instead of up to the first zero byte, so a wrong length or a stray
// zero in the result makes the comparison fail.
std::string text(int32_t result, const TVcrRecord& r)
{
    simple_string s = getBattleResultText(result, r);
    return std::string(s.c_str(), s.length());
}

// Counts the events it receives.
struct CountingVisualizer : VcrVisualizer {
    // One total shared by all the overrides: a test can tell whether an event arrived, but not
    // which kind.
    int events = 0;
    void fighterLaunched(int, int) override { ++events; }
    void fighterLanded(int, int) override { ++events; }
    void fighterDestroyed(int, int) override { ++events; }
    void weaponFired(int, int, int, int, int, int) override { ++events; }
    void torpedoFired(int, int, int) override { ++events; }
    void beamStatusChanged(int, int) override { ++events; }
    void launcherStatusChanged(int, int) override { ++events; }
    void unitDestroyed(int) override { ++events; }
    void battleFinished() override { ++events; }
    void battleInitialized() override { ++events; }
};

}  // namespace

TEST(BattleResultText, NeutralViewpointNamesTheUnits)
{
    // The viewpoint player is 0, so owners 1..12 give the neutral texts.
    const TVcrRecord r = namedRecord(3, 12);
    // The result is matched as a whole value, not bit by bit. 3 (1 + 2) has a text of its own,
    // while 9 (8 + 1), 6 (4 + 2) and 12 (8 + 4) fall through to the same text as the unlisted -2
    // and 64.
    struct Case {
        int32_t result;
        const char* expected;
    } cases[] = {
        {0, "unknown. Wait while computing..."},
        {1, "Right Base won."},
        {2, "Left Ship won."},
        {3, "Both were destroyed."},
        {4, "Left Ship was captured."},
        {8, "Right Base was captured."},
        {16, "Battle timed out (too long)."},
        {32, "Stalemate."},
        {-1, "Battle cannot be played!"},
        {9, "Both are disabled."},
        {6, "Both are disabled."},
        {12, "Both are disabled."},
        {-2, "Both are disabled."},
        {64, "Both are disabled."},
    };
    for (const Case& c : cases) {
        // Adds the result code to a failure message; the cases share one assertion line and could
        // not be told apart otherwise.
        SCOPED_TRACE(c.result);
        EXPECT_EQ(text(c.result, r), c.expected);
    }
}

TEST(BattleResultText, OwnerEqualToTheViewpointSpeaksForThatSide)
{
    // Owner byte 0 equals the viewpoint player 0; the left side is checked first.
    const TVcrRecord left = namedRecord(0, 5);
    const TVcrRecord right = namedRecord(5, 0);
    // With both owners 0 the order of the checks decides: result 1 has to read "We were
    // destroyed.", not "We won.".
    const TVcrRecord both = namedRecord(0, 0);
    struct Case {
        int32_t result;
        const char* leftText;
        const char* rightText;
    } cases[] = {
        {1, "We were destroyed.", "We won."},
        {2, "We won.", "We were destroyed."},
        {3, "Both were destroyed.", "Both were destroyed."},
        {4, "They have captured our ship.", "We captured their ship."},
        {8, "We captured their ship.", "They have captured our ship."},
        {16, "Battle timed out (too long).", "Battle timed out (too long)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(text(c.result, left), c.leftText);
        EXPECT_EQ(text(c.result, right), c.rightText);
        EXPECT_EQ(text(c.result, both), c.leftText);
    }
}

TEST(BattleResultText, NamesAreTrimmedAndNotFormatDirectives)
{
    TVcrRecord r = namedRecord(1, 2);
    // The percent sign has to come out verbatim, so the name may not end up in a format string.
    // The two inner spaces stay; only the nine trailing ones are dropped.
    std::memcpy(r.object[1].name, "100%s  Sure         ", 20);
    EXPECT_EQ(text(1, r), "100%s  Sure won.");
    // Fills all 20 bytes, leaving neither padding nor a terminator to mark the end of the name.
    std::memcpy(r.object[0].name, "Twenty characters!!!", 20);
    EXPECT_EQ(text(2, r), "Twenty characters!!! won.");
}

TEST(VcrNullVisualizer, TakesEveryEventAndStandsInWhileNoneIsHeld)
{
    // The reference is global, so it is emptied here to make the lookup below fall back to the
    // null visualizer.
    vcr_visualizer = Ptr<VcrVisualizer>();
    VcrVisualizer& v = vcrVisualizer();
    EXPECT_EQ(&v, static_cast<VcrVisualizer*>(&vcr_null_visualizer));
    v.fighterLaunched(0, 1);
    v.fighterLanded(1, 2);
    v.fighterDestroyed(0, 3);
    v.weaponFired(1, ~2, -1, 1, 10, 20);
    v.torpedoFired(0, -5, 1);
    v.beamStatusChanged(1, 9);
    v.launcherStatusChanged(0, 19);
    v.unitDestroyed(1);
    v.battleFinished();
    v.battleInitialized();
    EXPECT_EQ(v.getPlayer(), nullptr);
}

TEST(VcrPlayerVisualizer, EventsGoToTheHeldVisualizer)
{
    StubPlayer player;
    // The test keeps its own reference, so the counter can still be read after the player has let
    // go of it.
    Ptr<CountingVisualizer> counting(new CountingVisualizer);
    player.setVisualizer(counting);
    EXPECT_EQ(vcr_visualizer.ptr(), counting.ptr());
    EXPECT_EQ(counting->getPlayer(), &player);
    vcrVisualizer().unitDestroyed(0);
    EXPECT_EQ(counting->events, 1);

    // Replacing it: the old one forgets its player and gets no more events.
    Ptr<VcrVisualizer> second(new VcrNullVisualizer);
    player.setVisualizer(second);
    EXPECT_EQ(counting->getPlayer(), nullptr);
    EXPECT_EQ(second->getPlayer(), &player);
    // This event goes to the second visualizer, so the first one's count stays at 1.
    vcrVisualizer().unitDestroyed(0);
    EXPECT_EQ(counting->events, 1);

    // Detaching with a null visualizer.
    player.setVisualizer(Ptr<VcrVisualizer>());
    EXPECT_EQ(second->getPlayer(), nullptr);
    EXPECT_EQ(vcr_visualizer.ptr(), nullptr);
}

TEST(VcrPlayerVisualizer, SecondPlayerDetachesTheFirstOnesVisualizer)
{
    // Declared outside the player's scope so that it outlives the player and its back pointer can
    // be checked afterwards.
    Ptr<CountingVisualizer> counting(new CountingVisualizer);
    {
        StubPlayer first;
        first.setVisualizer(counting);
        {
            // Constructing another player is enough to empty the shared reference. The first
            // player's visualizer keeps its back pointer, but events now go to the null
            // visualizer.
            StubPlayer background;
            // Released without being told.
            EXPECT_EQ(vcr_visualizer.ptr(), nullptr);
            EXPECT_EQ(counting->getPlayer(), &first);
            vcrVisualizer().unitDestroyed(1);
            EXPECT_EQ(counting->events, 0);
        }
        // Attached again so that the first player's destruction has something to detach; otherwise
        // the reference would already be empty and the last check would prove little.
        first.setVisualizer(counting);
    }
    // The player went away: the visualizer forgets it and the reference is empty.
    EXPECT_EQ(counting->getPlayer(), nullptr);
    EXPECT_EQ(vcr_visualizer.ptr(), nullptr);
}

TEST(VcrPlayerVisualizer, ReferenceKeepsTheVisualizerAlive)
{
    struct Tracked : VcrNullVisualizer {
        bool* gone;
        explicit Tracked(bool* g) : gone(g) {}
        ~Tracked() override { *gone = true; }
    };
    // Declared before the player, hence destroyed after it: the destructor of the tracked object
    // writes through this pointer.
    bool gone = false;
    StubPlayer player;
    // The temporary Ptr ends with this statement, so from here on only the reference kept by the
    // call holds the object.
    player.setVisualizer(Ptr<VcrVisualizer>(new Tracked(&gone)));
    EXPECT_FALSE(gone);
    player.setVisualizer(Ptr<VcrVisualizer>());
    EXPECT_TRUE(gone);
}

TEST(VcrPlayerStatistics, ResetStartsEveryCounterForANewBattle)
{
    StubPlayer player;
    player.fighters[0] = 17;
    player.fighters[1] = 0;
    // The reset insists on time 0, so the value is set here instead of relying on what an earlier
    // test left behind.
    vcr_time = 0;
    // Stale numbers that the reset has to overwrite. The minimum starts from each side's current
    // fighters (17 and 0), hits start at 0 and fights at 1.
    vcr_statistics[0] = {1, 2, 3};
    vcr_statistics[1] = {4, 5, 6};
    player.resetStatistics();
    EXPECT_EQ(vcr_statistics[0].min_fighters, 17);
    EXPECT_EQ(vcr_statistics[0].torpedo_hits, 0);
    EXPECT_EQ(vcr_statistics[0].fights, 1);
    EXPECT_EQ(vcr_statistics[1].min_fighters, 0);
    EXPECT_EQ(vcr_statistics[1].torpedo_hits, 0);
    EXPECT_EQ(vcr_statistics[1].fights, 1);
}

TEST(VcrPlayerStatistics, ResetOutsideTheStartIsAnInternalError)
{
    // The block runs in a child process, so neither the exit nor the time of 5 reaches the other
    // tests. The pattern is a regular expression matched against the error output, hence the
    // escaped parentheses.
    EXPECT_EXIT(
        {
            StubPlayer player;
            vcr_time = 5;
            player.resetStatistics();
        },
        ::testing::ExitedWithCode(1), "getTime\\(\\) == 0");
}

TEST(VcrPlayer, SharesTimeAndResult)
{
    StubPlayer player;
    vcr_time = 77;
    vcr_result = vcrres_Timeout;
    EXPECT_EQ(getTime(), 77);
    EXPECT_EQ(player.getResult(), 16);
    // Puts the shared values back to zero, which also gives the fast forward call a known time to
    // leave unchanged.
    vcr_time = 0;
    vcr_result = 0;
    player.playFastForward();  // the base does nothing
    EXPECT_EQ(getTime(), 0);
}
