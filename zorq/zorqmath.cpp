// Arithmetic of the Zorq engine.
#include "zorq/zorqmath.h"

#include <cmath>

// Turns reals into 32-bit integers with a defined result for each input, and measures the plane in
// floating point or, for the range test, in wrapping integers.
int32_t truncateToInt(double x)
{
    if (std::isnan(x)) {
        return 0;
    }
    if (x >= 2147483647.0) {
        return INT32_MAX;
    }
    if (x <= -2147483648.0) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(x);
}

double computeDistance(int32_t ax, int32_t ay, int32_t bx, int32_t by)
{
    const double dx = wrapSub(ax, bx);
    const double dy = wrapSub(ay, by);
    return std::sqrt(dx * dx + dy * dy);
}

bool isWithin(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t r)
{
    int32_t dx = wrapSub(ax, bx);
    int32_t dy = wrapSub(ay, by);
    if (dx < 0) {
        dx = wrapSub(0, dx);
    }
    if (dy < 0) {
        dy = wrapSub(0, dy);
    }
    // Must precede the squares: with r = 100, dx = 65536 squares to 0 and would pass.
    if (dx > r || dy > r) {
        return false;
    }
    return wrapAdd(wrapMul(dx, dx), wrapMul(dy, dy)) <= wrapMul(r, r);
}
