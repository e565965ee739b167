// Linear congruential generator, seeded from the clock on first use.
#include "util/random.h"

#include <ctime>

namespace {

uint32_t& state()
{
    static uint32_t value = static_cast<uint32_t>(std::time(nullptr));
    return value;
}

uint32_t step()
{
    uint32_t& s = state();
    s = s * 134775813u + 1u;
    return s;
}

}  // namespace

uint16_t randomRaw()
{
    return static_cast<uint16_t>(step() >> 16);
}

uint16_t randomNumber(uint32_t n)
{
    const uint32_t s = step();
    const uint32_t m = n & 0xFFFFu;
    const uint32_t low = s & 0xFFFFu;
    const uint32_t high = s >> 16;
    // floor(m * state / 2^32) without a 64-bit product.
    return static_cast<uint16_t>((((m * low) >> 16) + m * high) >> 16);
}

uint32_t getRandomState()
{
    return state();
}

void setRandomState(uint32_t value)
{
    state() = value;
}
