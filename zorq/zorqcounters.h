// The process-wide counters of internal events of the Zorq engine, for the battle list.
#pragma once

#include <cstdint>

#include "ormund/sstring.h"

// Adds n to the count of the event text (created at 0).
void countZorqEvent(const char* text, int32_t n = 1);

// Forgets every count; every ZorqBattle::init does this.
void clearZorqEventCounters();

// One line "%s: %d\n" per counted event, in the fixed order of the engine's events; events not
// counted since the last clear have no line. Empty when none was counted.
simple_string battleStatistics();
