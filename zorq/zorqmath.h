// Arithmetic of the Zorq engine: 32-bit wrap-around, defined real-to-integer truncation, and the
// distance and range tests on the battle plane.
#pragma once

#include <cstdint>

// 32-bit two's-complement operations that wrap the way the host's integers did.
inline int32_t wrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrapSub(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t wrapMul(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Integer division truncating toward zero; INT32_MIN / -1 wraps to INT32_MIN. b must not be 0.
inline int32_t wrapDiv(int32_t a, int32_t b)
{
    return (b == -1) ? wrapSub(0, a) : a / b;
}

// The integer part of a real number (cut toward zero). NaN gives 0; values beyond the 32-bit range
// give the nearest end of that range.
int32_t truncateToInt(double x);

// Plane distance between two points; the coordinate differences wrap in 32 bits like every other
// coordinate difference of the engine.
double computeDistance(int32_t ax, int32_t ay, int32_t bx, int32_t by);

// True when |dx| <= r, |dy| <= r and dx^2 + dy^2 <= r^2, every step in wrapping 32-bit arithmetic
// compared as signed values: for large ranges the sum of the squares can wrap and pass.
bool isWithin(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t r);
