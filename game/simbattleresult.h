// The outcome of one simulation run: its weight within a series, the series position and the battles.
#pragma once

#include <cstdint>

#include "game/vcrdb.h"
#include "ormund/ptr.h"

// Weights and series lengths are kept in 64 bits: a run with many weighted choices multiplies them
// far beyond 32 bits.
class GSimBattleResult {
   public:
    // The number of seeds a classic fight can have; the first factor of every series.
    static constexpr int32_t NUM_SEEDS = 110;

    // As after init(0).
    GSimBattleResult();

    // Weight 1 of 1, series length NUM_SEEDS, the given series index, no battles.
    void init(int32_t index);

    // The next choice of n alternatives (n >= 1) of this run: (index / length) % n; the length
    // then grows by the factor n. A length that no longer fits becomes 0, "no series end", and
    // every later digit is 0 (a 64-bit index lies below any such length).
    int getSeriesDigit(int n);

    // Applies the probability weightFactor / totalFactor of a choice (0 <= weightFactor <=
    // totalFactor). While the total fits in 64 bits both are multiplied; once it would not, the
    // total stays and the weight alone is scaled (rounded down), so the ratio stays the run's
    // probability.
    void multiplyWeight(int64_t weightFactor, int64_t totalFactor);

    // Brings the run to another total: weight = weight * total / total_battle_weight.
    void rescale(int64_t total);

    // This run's weight.
    int64_t this_battle_weight;
    // The weight that corresponds to certainty.
    int64_t total_battle_weight;
    // The product of the numbers of alternatives of the choices made so far; 0 when the series
    // has no end that fits.
    int64_t series_length;
    // The run number, 0 for the first run.
    int32_t series_index;
    // The run's recording database, or null.
    Ptr<GVcrDatabase> battles;
};
