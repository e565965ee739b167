// The process-wide pseudo-random generator for every random choice outside recorded battles.
#pragma once

#include <cstdint>

// The upper 16 bits of the next state.
uint16_t randomRaw();

// A value in [0, n) for n from 1 to 65535; only the low 16 bits of n count, so 0 and 65536 give 0.
uint16_t randomNumber(uint32_t n);

// The generator's state, seeded from the clock on first use. Tests set it to replay a sequence.
uint32_t getRandomState();
void setRandomState(uint32_t state);
