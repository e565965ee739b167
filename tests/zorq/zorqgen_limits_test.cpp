// Tests of the Zorq generator's bounds: memory that grows with the ships, not with their square,
// and the largest setup it builds a battle for.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "game/simbattleresult.h"
#include "game/simoptions.h"
#include "game/simrun.h"
#include "game/simstate.h"
#include "io/exceptions.h"
#include "ormund/progress.h"
#include "tests/zorq/zorq_helpers.h"
#include "util/random.h"
#include "zorq/zorqgen.h"
#include "zorq/zorqsim.h"
#include "zorq/zorqvcrdb.h"

// The sanitizers bring their own allocator, which a replaced operator new would bypass.
#if defined(__SANITIZE_ADDRESS__)
#define VELMOR_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMOR_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef VELMOR_COUNT_ALLOCATIONS
#define VELMOR_COUNT_ALLOCATIONS 1
#endif

#if VELMOR_COUNT_ALLOCATIONS
namespace {

// Bytes allocated minus bytes freed while counting is on, and the highest value it reached.
std::atomic<bool> g_counting{false};
std::atomic<int64_t> g_current{0};
std::atomic<int64_t> g_peak{0};

void* allocate(std::size_t n)
{
    void* p = std::malloc(n != 0 ? n : 1);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    if (g_counting) {
        const int64_t now = g_current += int64_t(malloc_usable_size(p));
        int64_t peak = g_peak;
        while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
        }
    }
    return p;
}

void release(void* p) noexcept
{
    if (p != nullptr && g_counting) {
        g_current -= int64_t(malloc_usable_size(p));
    }
    std::free(p);
}

}  // namespace

// The replacements pair malloc with free, which the compiler cannot see through.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n)
{
    return allocate(n);
}
void* operator new[](std::size_t n)
{
    return allocate(n);
}
void operator delete(void* p) noexcept
{
    release(p);
}
void operator delete[](void* p) noexcept
{
    release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    release(p);
}
#endif

namespace {

class ZorqGenLimits : public ::testing::Test {
   protected:
    void SetUp() override
    {
        resetZorqParameters();
        setRandomState(2024);
    }
    void TearDown() override { setDefaultConfig(); }

    // `count` armed ships on kill, alternately of players 3 and 4.
    static void fill(GSimState& st, int count)
    {
        for (int i = 0; i < count; ++i) {
            GSimShip& s = st.getShip(st.addShip());
            s.setId(i + 1);
            s.setOwner(3 + i % 2);
            s.setAggressiveness(GSimShip::agg_Kill);
            s.setCrew(100);
            s.setBeamType(5);
            s.setNumBeams(4);
        }
    }

    zorqtest::ZorqGame m_game;
};

}  // namespace

TEST_F(ZorqGenLimits, MemoryGrowsWithTheShipsNotTheirSquare)
{
#if !VELMOR_COUNT_ALLOCATIONS
    GTEST_SKIP() << "allocations are not counted under the sanitizers";
#else
    // The highest memory in use while the battle is built, above what was in use before.
    auto peakFor = [](int ships) {
        GSimState st;
        fill(st, ships);
        GSimOptions options;
        std::vector<ZorqUnitRecord> records;
        std::unique_ptr<ZorqBattle> battle;
        g_current = 0;
        g_peak = 0;
        g_counting = true;
        battle = buildZorqBattle(st, options, records);
        g_counting = false;
        EXPECT_NE(nullptr, battle);
        if (battle) {
            EXPECT_EQ(std::size_t(ships), battle->ships.size());
        }
        return int64_t(g_peak);
    };
    const int64_t small = peakFor(250);
    const int64_t large = peakFor(ZORQ_MAX_SHIPS);
    // Four times the ships: four times the memory. A table of every pair of ships (a byte each)
    // would add 62,500 and 998,001 bytes and raise the ratio to about 7.
    EXPECT_GT(small, 0);
    EXPECT_LT(large, 5 * small) << "250 ships: " << small << " bytes, 999 ships: " << large << " bytes";
    EXPECT_LT(large, int64_t(ZORQ_MAX_SHIPS) * 2048) << large << " bytes";
#endif
}

TEST_F(ZorqGenLimits, LargerSetupIsRefusedWithAMessage)
{
    GSimState st;
    fill(st, ZORQ_MAX_SHIPS);
    GSimOptions options;
    std::vector<ZorqUnitRecord> records;
    EXPECT_NE(nullptr, buildZorqBattle(st, options, records));

    fill(st, 1);
    ASSERT_EQ(ZORQ_MAX_SHIPS + 1, st.getNumShips());
    const uint32_t randomState = getRandomState();
    try {
        buildZorqBattle(st, options, records);
        ADD_FAILURE() << "a battle was built";
    } catch (UserException& e) {
        EXPECT_STREQ("The Zorq combat algorithm can fight at most 999 ships; this setup has 1000.", e.what());
    }
    EXPECT_EQ(randomState, getRandomState()) << "nothing was drawn";
    EXPECT_TRUE(records.empty());

    // A run with the Zorq algorithm passes the refusal on; the units are left as they were.
    installZorqSimulation();
    options.setAlgorithm(GSimOptions::alg_Zorq);
    GSimBattleResult result;
    result.init(0);
    ProgressMonitor monitor;
    EXPECT_THROW(runSimulation(st, options, result, monitor), UserException);
    EXPECT_EQ(3, st.getShip(0).getOwner());
    EXPECT_EQ(100, st.getShip(0).getCrew());
}
