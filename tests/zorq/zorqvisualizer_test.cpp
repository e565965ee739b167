// Tests of the Zorq visualizer registration and the event counters.
#include "zorq/zorqvisualizer.h"

#include <gtest/gtest.h>

#include <string>

#include "zorq/zorqbattle.h"
#include "zorq/zorqcounters.h"
#include "zorq/zorqnullvisualizer.h"

namespace {

std::string str(const simple_string& s)
{
    // The length is passed along, so the copy doesn't stop at an embedded zero byte.
    return std::string(s.c_str(), s.length());
}

}  // namespace

TEST(ZorqVisualizer, RegistersWithItsBattleUntilDestroyed)
{
    ZorqBattle b;
    {
        // The inner scope destroys the visualizer while the battle still lives, so the check after
        // it sees what the destructor did.
        ZorqNullVisualizer vis(b);
        EXPECT_EQ(b.getVisualizer(), &vis);
    }
    EXPECT_EQ(b.getVisualizer(), nullptr);

    // A visualizer whose registration was cleared leaves the next one alone.
    auto first = std::make_unique<ZorqNullVisualizer>(b);
    // The next constructor needs a free slot: registering while another visualizer is set ends the
    // process, as the next test expects.
    b.setVisualizer(nullptr);
    ZorqNullVisualizer second(b);
    first.reset();
    EXPECT_EQ(b.getVisualizer(), &second);
}

TEST(ZorqVisualizer, ASecondVisualizerIsAnInternalError)
{
    // The statement runs in a child process, so its exit doesn't end the test run. The parentheses
    // are escaped because the text is a regular expression.
    EXPECT_EXIT(
        {
            ZorqBattle b;
            ZorqNullVisualizer one(b);
            ZorqNullVisualizer two(b);
        },
        ::testing::ExitedWithCode(1), "!the_battle.getVisualizer\\(\\)");
}

TEST(ZorqCounters, StatisticsListCountedEventsInTheirFixedOrder)
{
    clearZorqEventCounters();
    EXPECT_EQ(str(battleStatistics()), "");
    countZorqEvent("Fighter picking new base");
    countZorqEvent("Torp missing");
    countZorqEvent("Fighter picking new base");
    countZorqEvent("Target change in flight");
    // The event counted first is listed last, which shows that the order doesn't follow the calls.
    EXPECT_EQ(str(battleStatistics()),
              "Target change in flight: 1\nTorp missing: 1\nFighter picking new base: 2\n");
    clearZorqEventCounters();
    EXPECT_EQ(str(battleStatistics()), "");
}
