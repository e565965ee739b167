// The process-wide counters of internal events of the Zorq engine.
#include "zorq/zorqcounters.h"

#include <vector>

#include "ormund/format.h"

namespace {

// Keeps one table of event counts for the whole process, keyed by the event's text. Counting an
// unknown text adds an entry, and starting a battle empties the table. The report walks its own
// fixed order of names rather than the table, so a text missing from that order is counted but not
// printed.
struct Counter {
    simple_string text;
    int32_t count;
};

// Built on first use: battles may be played while other modules start.
std::vector<Counter>& counters()
{
    static std::vector<Counter> table;
    return table;
}

const char* const EVENT_ORDER[] = {
    "Target change in flight",
    "Fighter Intercept A Killed",
    "Fighter Intercept B Killed",
    "Torp hitting unit",
    "Torp hitting void",
    "Torp missing",
    "Fighter retreats after shooting",
    "Fighter changing target",
    "Fighter waiting for base",
    "Fighter picking new base",
};

}  // namespace

void countZorqEvent(const char* text, int32_t n)
{
    for (Counter& c : counters()) {
        if (c.text == text) {
            c.count += n;
            return;
        }
    }
    // The entry starts at n itself, so the first event is counted too.
    counters().push_back(Counter{simple_string(text), n});
}

void clearZorqEventCounters()
{
    counters().clear();
}

simple_string battleStatistics()
{
    simple_string result;
    for (const char* text : EVENT_ORDER) {
        for (const Counter& c : counters()) {
            if (c.text == text) {
                result += formatText("%s: %d\n", text, int(c.count));
                break;
            }
        }
    }
    return result;
}
