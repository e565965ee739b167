// Rounding of real numbers to integers as the combat engines and the simulator do it.
#include "game/rounding.h"

#include <cmath>

int32_t toNearestInt(double x)
{
    if (std::isnan(x)) {
        return 0;
    }
    const double r = (x >= 0) ? std::trunc(x + 0.5) : -std::trunc(0.5 - x);
    if (r >= 2147483647.0) {
        return INT32_MAX;
    }
    if (r <= -2147483648.0) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(r);
}
