// List box keys that a user feels: Down through a 10,000-item standard list box with its scroll
// bar (within the page two lines are redrawn, at the page's end the list scrolls), and the
// type-ahead search through all of it, at 640 x 480 x 16 on the dummy display with velmor's own
// resource set (resource/ beside bench/).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "arch/posix/diskdir.h"
#include "arch/posix/platform.h"
#include "gfx/surface.h"
#include "ormund/format.h"
#include "ui/event.h"
#include "ui/gui.h"
#include "ui/hboxlayout.h"
#include "ui/root.h"
#include "ui/scrollbar.h"
#include "ui/standardlistbox.h"
#include "ui/stringlist.h"
#include "ui/window.h"

namespace {

constexpr int NUM_ITEMS = 10000;

struct Stage {
    bool ok = false;
    UIStringList items;
    std::unique_ptr<UIWindow> window;
    std::unique_ptr<UIStandardListbox> list;
    std::unique_ptr<UIScrollbar> bar;

    Stage()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
            return;
        }
        SDL_Surface* display = SDL_SetVideoMode(640, 480, 16, SDL_SWSURFACE);
        if (display == nullptr) {
            return;
        }
        try {
            initGui(new GfxSurface(display, false),
                    openDirectoryPath(makePathName(getDirectoryPart(getProgramDirectory()), "resource")));
        } catch (std::exception& e) {
            std::fprintf(stderr, "%s: build the resource set first\n", e.what());
            return;
        }
        // Only the first entry starts with Z, so a 'z' typed on it searches the whole list.
        items.add(0, "Zeta");
        for (int i = 1; i < NUM_ITEMS; ++i) {
            items.add(i, formatText("Battle %d of the long list", i));
        }
        window = std::make_unique<UIWindow>("Ten thousand items", 0, 2, 5);
        window->setLayout(&UIHBoxLayout::instance0);
        list = std::make_unique<UIStandardListbox>(1, 25, 300, items);
        bar = std::make_unique<UIScrollbar>(*list);
        window->add(list.get());
        window->add(bar.get());
        window->pack();
        ui_root->centerWindow(window.get());
        ui_root->add(window.get());
        ui_root->redrawScreen();
        ok = true;
    }
};

Stage& stage()
{
    static Stage instance;
    return instance;
}

UIEvent key(int code)
{
    UIEvent e = makeKeyEvent(code);
    e.sdlType = SDL_KEYDOWN;
    return e;
}

// Down and Up within the page: each key redraws the old and the new current line at once; the
// loop's idle redraw then finds the scroll bar to repaint.
void BM_ListboxKeyWithinPage(benchmark::State& state)
{
    if (!stage().ok) {
        state.SkipWithError("no GUI");
        return;
    }
    UIStandardListbox& list = *stage().list;
    list.setCurrent(0, 1);
    ui_root->redrawDirty();
    const int page = list.getPage();
    int step = 0;
    for (auto _ : state) {
        const bool down = (step / (page - 1)) % 2 == 0;
        list.handleEvent(key(down ? SDLK_DOWN : SDLK_UP), false);
        ui_root->redrawDirty();
        ++step;
    }
}
BENCHMARK(BM_ListboxKeyWithinPage)->Unit(benchmark::kMicrosecond);

// Down from the first item to the last: once the current item reaches the page's end every key
// scrolls the list by a line and the whole list is redrawn.
void BM_ListboxDownThroughList(benchmark::State& state)
{
    if (!stage().ok) {
        state.SkipWithError("no GUI");
        return;
    }
    UIStandardListbox& list = *stage().list;
    list.setCurrent(0, 1);
    ui_root->redrawDirty();
    for (auto _ : state) {
        if (list.getCurrent() == NUM_ITEMS - 1) {
            list.handleEvent(key(SDLK_HOME), false);
        } else {
            list.handleEvent(key(SDLK_DOWN), false);
        }
        ui_root->redrawDirty();
    }
}
BENCHMARK(BM_ListboxDownThroughList)->Unit(benchmark::kMicrosecond);

// 'z' on the only entry with Z: the search runs once around the whole list and finds nothing
// else.
void BM_TypeAheadWholeList(benchmark::State& state)
{
    if (!stage().ok) {
        state.SkipWithError("no GUI");
        return;
    }
    UIStandardListbox& list = *stage().list;
    list.setCurrent(0, 1);
    ui_root->redrawDirty();
    for (auto _ : state) {
        list.handleEvent(key('z'), false);
        ui_root->redrawDirty();
    }
}
BENCHMARK(BM_TypeAheadWholeList)->Unit(benchmark::kMicrosecond);

// 'z' from the middle of the list: the search wraps to the first entry, which becomes current
// (the page moves, so the whole list is redrawn), then End takes it back.
void BM_TypeAheadJump(benchmark::State& state)
{
    if (!stage().ok) {
        state.SkipWithError("no GUI");
        return;
    }
    UIStandardListbox& list = *stage().list;
    for (auto _ : state) {
        state.PauseTiming();
        list.setCurrent(NUM_ITEMS / 2, 1);
        ui_root->redrawDirty();
        state.ResumeTiming();
        list.handleEvent(key('z'), false);
        ui_root->redrawDirty();
    }
}
BENCHMARK(BM_TypeAheadJump)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
