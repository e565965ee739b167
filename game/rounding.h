// Rounding of real numbers to integers as the combat engines and the simulator do it.
#pragma once

#include <cstdint>

// The nearest integer, halves going away from zero (2.5 gives 3, -2.5 gives -3). Values beyond
// the 32-bit range give the nearest end of that range, NaN gives 0.
int32_t toNearestInt(double x);
