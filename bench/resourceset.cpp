// Loading velmor's own resource set through the resource manager, as the program does at
// start-up and when a battle opens: the five fonts and every picture, from a fresh manager (so
// from the files) each time. The build lays the set out in resource/ beside bench/.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "arch/posix/diskdir.h"
#include "arch/posix/platform.h"
#include "resmgr/manager.h"
#include "resmgr/resdirectory.h"

namespace {

const char* const PICTURES[] = {"winblue",         "ship",     "rship",       "vcr.ship",
                                "vcr.planet",      "vcr.ftr",  "vcr.torpedo", "vcr.bg",
                                "zorq.background", "vcr.zorq", "velmor"};
const char* const NUMBERED[] = {"cb", "radio"};

simple_string resourceDirectory()
{
    return makePathName(getDirectoryPart(getProgramDirectory()), simple_string("resource"));
}

void BM_LoadResourceSet(benchmark::State& state)
{
    const simple_string dir = resourceDirectory();
    int64_t found = 0;
    for (auto _ : state) {
        ResManager manager;
        manager.addProvider(new ResDirectory(openDirectoryPath(dir)));
        for (int n = 1; n <= 5; ++n) {
            found += manager.getFont(ResId("font", n)).ptr() != nullptr;
        }
        for (const char* name : PICTURES) {
            found += manager.getPixmap(ResId(name)).ptr() != nullptr;
        }
        for (const char* name : NUMBERED) {
            found += manager.getPixmap(ResId(name, 1)).ptr() != nullptr;
            found += manager.getPixmap(ResId(name, 2)).ptr() != nullptr;
        }
    }
    const int64_t expected = int64_t(state.iterations()) * (5 + 11 + 4);
    if (found != expected) {
        state.SkipWithError("the resource set is incomplete: build it first");
    }
}
BENCHMARK(BM_LoadResourceSet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
