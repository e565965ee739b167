// The outcome of one simulation run: weights, series digits and rescaling.
#include "game/simbattleresult.h"

#include <limits>

#include "ormund/assert.h"

namespace {

const char* const MODULE = "simbattleresult";

constexpr int64_t INT64_LIMIT = std::numeric_limits<int64_t>::max();

// a * b / c without overflow in between; the result is limited to the 64-bit range.
int64_t mulDiv(int64_t a, int64_t b, int64_t c)
{
    // The product is formed in 128 bits, so two 64-bit factors fit. The division truncates toward
    // zero, and c must not be zero.
    __int128 v = static_cast<__int128>(a) * b / c;
    if (v > INT64_LIMIT) {
        return INT64_LIMIT;
    }
    if (v < -INT64_LIMIT) {
        return -INT64_LIMIT;
    }
    return static_cast<int64_t>(v);
}

}  // namespace

GSimBattleResult::GSimBattleResult()
{
    init(0);
}

void GSimBattleResult::init(int32_t index)
{
    this_battle_weight = 1;
    total_battle_weight = 1;
    series_length = NUM_SEEDS;
    series_index = index;
    battles = Ptr<GVcrDatabase>();
}

int GSimBattleResult::getSeriesDigit(int n)
{
    ORMUND_ASSERT(n > 0, MODULE);
    if (series_length <= 0) {
        return 0;
    }
    // The digit is taken with the length before it grows, so successive choices read successive
    // digits of the index. Index 250 with length 110 and n = 2 gives 2 % 2 = 0; the length becomes
    // 220, and the next choice of two gives 1 % 2 = 1.
    const int d = static_cast<int>((series_index / series_length) % n);
    if (series_length > INT64_LIMIT / n) {
        series_length = 0;
    } else {
        series_length *= n;
    }
    return d;
}

void GSimBattleResult::multiplyWeight(int64_t weightFactor, int64_t totalFactor)
{
    ORMUND_ASSERT(totalFactor > 0, MODULE);
    if (total_battle_weight > INT64_LIMIT / totalFactor) {
        this_battle_weight = mulDiv(this_battle_weight, weightFactor, totalFactor);
    } else {
        // Dividing by 1 still limits the product to 64 bits. From 1 of 1, a 41/100 choice gives 41
        // of 100, and a following 50/100 choice gives 2050 of 10000.
        this_battle_weight = mulDiv(this_battle_weight, weightFactor, 1);
        total_battle_weight *= totalFactor;
    }
}

void GSimBattleResult::rescale(int64_t total)
{
    ORMUND_ASSERT(total_battle_weight > 0, MODULE);
    // The weight needs the old total, so it is computed before the total is replaced: 41 of 100
    // brought to 200 becomes 82.
    this_battle_weight = mulDiv(this_battle_weight, total, total_battle_weight);
    total_battle_weight = total;
}
