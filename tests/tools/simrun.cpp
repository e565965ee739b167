// Test tool: runs a simulation setup as the results window does and prints the statistics.
//
//   simrun [options] SETUP GAMEDIR [SPECDIR]
//
// The ship list and host configuration come from GAMEDIR, then SPECDIR (default GAMEDIR).
// Options (the simulator options, the number of runs and the random generator):
//   -a N    combat algorithm: 0 host, 1 Dravo 2, 2 Dravo 3, 3 Dravo 4 (default), 4 Zorq
//   -n N    number of runs (default 1); 0 runs until the series ends (needs -s)
//   -s      seed control: the runs enumerate the random choices of a series
//   -r      random left/right
//   -b N    balancing mode (default 0)
//   -e N    engine-shield bonus in percent (default 0)
//   -F      no fed crew bonus
//   -H      alliances not honoured (only the setup screen reads this)
//   -1      only one battle per run
//   -A P:Q  player P treats player Q as ally (repeatable)
//   -E P:Q  player P treats player Q as enemy (repeatable)
//   -g N    start state of the process-wide random generator (default 0)
//
// Like the results window, nothing is counted when the first run produces no battle ("no
// battle"). Otherwise, after the runs: a line with the number of runs, the common scale and the
// cumulative weight; one line per outcome class, heaviest first, with its weight and the number
// of units players 1 to 12 own; one line per unit (ships in setup order, the planet last) with
// how often it survived, was captured and fought, and min/max/total of each statistics item.
// Console warnings of the runs come first, as "warning: " lines.
#include "game/simrun.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "arch/posix/filestream.h"
#include "game/gamedirectory.h"
#include "game/hostconfig.h"
#include "game/shiplist.h"
#include "game/simfile.h"
#include "game/simresult.h"
#include "game/simstate.h"
#include "io/stream.h"
#include "ormund/progress.h"
#include "ormund/sigslot.h"
#include "util/console.h"
#include "util/random.h"
#include "zorq/zorqsim.h"

namespace {

// -n 0 gives up on a series longer than this.
const int64_t MAX_SERIES_RUNS = 10000000;

const char* const ITEM_NAMES[GSimResultSummary::NUM_ITEMS] = {"torpedoes", "fighters", "damage",     "shield",
                                                              "crew",      "hits",     "minfighters"};

[[noreturn]] void usage(const char* message)
{
    if (message) {
        std::fprintf(stderr, "simrun: %s\n", message);
    }
    std::fprintf(stderr,
                 "usage: simrun [-a N] [-n N] [-s] [-r] [-b N] [-e N] [-F] [-H] [-1] [-A P:Q] [-E P:Q] "
                 "[-g N] SETUP GAMEDIR [SPECDIR]\n");
    std::exit(2);
}

long long number(const char* text, long long min, long long max)
{
    if (text == nullptr) {
        usage("option needs a value");
    }
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < min || v > max) {
        std::fprintf(stderr, "simrun: bad value '%s' (%lld to %lld)\n", text, min, max);
        std::exit(2);
    }
    return v;
}

void relation(GPlayerRelationTable& table, const char* text)
{
    const std::string s = text ? text : "";
    const size_t colon = s.find(':');
    if (colon == std::string::npos) {
        usage("relation must be P:Q");
    }
    const int p = static_cast<int>(number(s.substr(0, colon).c_str(), 1, 12));
    const int q = static_cast<int>(number(s.substr(colon + 1).c_str(), 1, 12));
    table.set(p, q, true);
}

// Console warnings and errors written while the runs go.
class WarningPrinter {
   public:
    WarningPrinter() { m_connection = console().sig_message.add(this, &WarningPrinter::onMessage); }

   private:
    void onMessage(const Console& c, int)
    {
        const Console::Message& m = c.getMessage(0);
        if (m.level >= Console::Warning) {
            std::printf("warning: %s\n", m.text.c_str());
        }
    }

    SignalConnection m_connection;
};

std::string text(GSimWeightSum v)
{
    return formatWeightSum(v).c_str();
}

void printUnit(const char* kind, const GSimObject& unit, const GSimResultSummary::UnitResult& r, bool planet)
{
    std::printf("%s %d: survived %d captured %d fought %d", kind, int(unit.getId()), int(r.getNumSurvived()),
                int(r.getNumCaptured()), int(r.getNumFought()));
    for (int i = 0; i < GSimResultSummary::NUM_ITEMS; ++i) {
        const GSimResultSummary::Item& it = r.getItem(i);
        const char* name = planet && i == GSimResultSummary::item_Crew ? "defense" : ITEM_NAMES[i];
        std::printf(" %s %d/%d/%s", name, int(it.min), int(it.max), text(it.total).c_str());
    }
    std::printf("\n");
}

void printSummary(const GSimState& setup, const GSimResultSummary& s)
{
    std::printf("runs %d scale %" PRId64 " weight %s\n", int(s.getNumRuns()), s.getTotalWeight(),
                text(s.getCumulativeWeight()).c_str());
    for (int i = 0; i < s.getNumClasses(); ++i) {
        const GSimResultSummary::ClassResult& c = s.getClass(i);
        std::printf("class %s:", text(c.getWeight()).c_str());
        for (int pl = 1; pl <= 12; ++pl) {
            std::printf(" %d", int(c.getNumUnits(pl)));
        }
        std::printf("\n");
    }
    for (int i = 0; i < setup.getNumShips(); ++i) {
        printUnit("ship", setup.getShip(i), s.getUnit(i), false);
    }
    if (setup.hasPlanet()) {
        printUnit("planet", setup.getPlanet(), s.getUnit(s.getPlanetIndex()), true);
    }
}

bool hasBattles(const GSimBattleResult& r)
{
    return r.battles.ptr() != nullptr && r.battles->getNumBattles() > 0;
}

}  // namespace

int main(int argc, char** argv)
{
    GSimOptions options;
    long long runs = 1;
    uint32_t randomState = 0;
    const char* files[3] = {};
    int numFiles = 0;

    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "-a") {
            options.setAlgorithm(static_cast<int32_t>(number(next, 0, 4)));
            ++i;
        } else if (a == "-n") {
            runs = number(next, 0, INT32_MAX);
            ++i;
        } else if (a == "-s") {
            options.setSeedControl(true);
        } else if (a == "-r") {
            options.setRandomLeftRight(true);
        } else if (a == "-b") {
            options.setBalancingMode(static_cast<int32_t>(number(next, 0, 2)));
            ++i;
        } else if (a == "-e") {
            options.setEngineShieldBonus(static_cast<int32_t>(number(next, -1000, 1000)));
            ++i;
        } else if (a == "-F") {
            options.setFedCrewBonus(false);
        } else if (a == "-H") {
            options.setHonorAlliances(false);
        } else if (a == "-1") {
            options.setOnlyOneBattle(true);
        } else if (a == "-A") {
            relation(options.alliances(), next);
            ++i;
        } else if (a == "-E") {
            relation(options.enemies(), next);
            ++i;
        } else if (a == "-g") {
            randomState = static_cast<uint32_t>(number(next, 0, UINT32_MAX));
            ++i;
        } else if (!a.empty() && a[0] == '-') {
            usage(("unknown option " + a).c_str());
        } else if (numFiles < 3) {
            files[numFiles++] = argv[i];
        } else {
            usage("too many arguments");
        }
    }
    if (numFiles < 2) {
        usage(nullptr);
    }
    if (runs == 0 && !options.hasSeedControl()) {
        usage("-n 0 needs -s");
    }

    try {
        setGameDirectory(simple_string(files[1]), simple_string(files[2] ? files[2] : files[1]));
        loadHostConfiguration();
        loadShipList();

        installZorqSimulation();

        GSimState setup;
        {
            Ptr<Stream> file = openFileStreamChecked(simple_string(files[0]), open_Read);
            readSimFile(setup, *file);
        }
        setRandomState(randomState);

        WarningPrinter warnings;
        GSimResultSummary summary;
        ProgressMonitor monitor;
        for (;;) {
            GSimState copy(setup);
            GSimBattleResult result;
            result.init(summary.getNumRuns());
            runSimulation(copy, options, result, monitor);
            if (summary.getNumRuns() == 0 && !hasBattles(result)) {
                std::printf("no battle\n");
                return 0;
            }
            summary.addBattleResult(setup, copy, result);

            if (runs != 0) {
                if (summary.getNumRuns() >= runs) {
                    break;
                }
            } else {
                if (result.series_length == 0 || result.series_length > MAX_SERIES_RUNS) {
                    std::fprintf(stderr, "simrun: the series has no end within %lld runs; give -n\n",
                                 static_cast<long long>(MAX_SERIES_RUNS));
                    return 1;
                }
                if (summary.getNumRuns() % result.series_length == 0) {
                    break;
                }
            }
        }
        printSummary(setup, summary);
        return 0;
    } catch (std::exception& e) {
        std::fprintf(stderr, "simrun: %s\n", e.what());
        return 1;
    }
}
