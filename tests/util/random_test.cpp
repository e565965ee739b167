// Tests of the process-wide random generator.
#include "util/random.h"

#include <gtest/gtest.h>

// The expected numbers follow from the step state * 134775813 + 1 in 32 bits: 0 gives 1, and 1
// gives 134775814.
TEST(Random, SequenceFromAKnownState)
{
    setRandomState(0);
    EXPECT_EQ(randomNumber(100), 0);
    EXPECT_EQ(getRandomState(), 1u);
    // The new state scales the limit: 134775814 * 100 >> 32 is 3.
    EXPECT_EQ(randomNumber(100), 3);
    EXPECT_EQ(getRandomState(), 134775814u);

    setRandomState(1);
    // The raw number is the upper half of the new state: 134775814 >> 16 is 2056.
    EXPECT_EQ(randomRaw(), 2056);
    EXPECT_EQ(getRandomState(), 134775814u);
    // The step wraps modulo 2^32.
    EXPECT_EQ(randomRaw(), static_cast<uint16_t>((134775814u * 134775813u + 1u) >> 16));
}

TEST(Random, NumberIsTheHighPartOfTheProduct)
{
    const uint32_t states[] = {0, 1, 0xFFFF, 0x10000, 0x7FFFFFFF, 0xFFFFFFFE, 0x12345678, 0xDEADBEEF};
    const uint32_t limits[] = {1, 2, 3, 100, 1000, 32768, 65535, 65536, 65537, 0x12345};
    for (uint32_t before : states) {
        for (uint32_t n : limits) {
            // Each call moves the shared state on, so it is set again for every limit.
            setRandomState(before);
            const uint16_t value = randomNumber(n);
            const uint32_t after = getRandomState();
            EXPECT_EQ(after, before * 134775813u + 1u);
            const uint64_t expected = (static_cast<uint64_t>(n & 0xFFFF) * after) >> 32;
            EXPECT_EQ(value, expected) << "state " << before << ", n " << n;
        }
    }
}

// Only the limit's low 16 bits count, so 65536 acts as 0.
TEST(Random, DegenerateLimitsGiveZero)
{
    setRandomState(0xCAFEF00D);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(randomNumber(1), 0);
        EXPECT_EQ(randomNumber(65536), 0);
        EXPECT_EQ(randomNumber(0), 0);
        EXPECT_LT(randomNumber(65535), 65535);
    }
}
