// The widget core's costs that a user feels: a full repaint of a window of 100 widgets, the
// redraw of one widget, and dispatching a burst of posted keys, at 640 x 480 x 16 on the dummy
// display with velmor's own resource set (resource/ beside bench/).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "arch/posix/diskdir.h"
#include "arch/posix/platform.h"
#include "gfx/draw.h"
#include "gfx/surface.h"
#include "ormund/format.h"
#include "ui/eventqueue.h"
#include "ui/frames.h"
#include "ui/gridlayout.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "ui/skin.h"
#include "ui/window.h"

namespace {

// What most widgets do: a background, a frame and a line of text.
class Cell : public UIWidget {
   public:
    // The number serves both as the widget's id and in its text.
    explicit Cell(int n) : UIWidget(n), m_text(formatText("Item %d", n)) {}

    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override
    {
        const GfxRect& e = getExtent();
        UISkin& skin = *getSkin();
        skin.drawBackground(can, e);
        drawSunkenFrame(can, e);
        skin.setColor(0);
        // Text starts 3 pixels in and is limited to the width less 6, which leaves 3 pixels free
        // on either side: 52 for a cell 58 wide.
        skin.drawTextF(can, 0, e.x + 3, e.y + 2, e.w - 6, m_text);
        updateScreenRect(updateSurface, e);
    }
    void getLayoutInfo(UIWidgetInfo& info) override
    {
        // Preferred and minimum size are equal, so the layout is never told that a cell could be
        // smaller.
        info.prefWidth = info.minWidth = 58;
        info.prefHeight = info.minHeight = 38;
        info.flags = 0;
    }
    bool handleEvent(const UIEvent& event, bool) override
    {
        // The OK command ends the root's run() loop with result 0. Everything else, the posted
        // letters included, is reported as not handled.
        if (event.type == ev_Command && event.code == cmd_Ok) {
            stop(0);
            return true;
        }
        return false;
    }

   private:
    simple_string m_text;
};

struct Stage {
    bool ok = false;
    // The window keeps a pointer to this layout. Members are destroyed in reverse order, so the
    // cells go first, then the window, and the layout last.
    UIGridLayout layout{10, 4, 0};
    std::unique_ptr<UIWindow> window;
    // Owns the cells; the window gets plain pointers. These stay valid while the vector grows,
    // since only the unique_ptrs move.
    std::vector<std::unique_ptr<Cell> > cells;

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
        SDL_ShowCursor(SDL_DISABLE);
        try {
            initGui(new GfxSurface(display, false),
                    openDirectoryPath(makePathName(getDirectoryPart(getProgramDirectory()), "resource")));
        } catch (std::exception& e) {
            std::fprintf(stderr, "%s: build the resource set first\n", e.what());
            return;
        }
        window = std::make_unique<UIWindow>("One hundred widgets", 0, 2, 5);
        window->setLayout(&layout);
        for (int i = 0; i < 100; ++i) {
            cells.push_back(std::make_unique<Cell>(i + 1));
            window->add(cells.back().get());
        }
        // Packing needs all cells added, and centring needs the size that packing gives.
        window->pack();
        ui_root->centerWindow(window.get());
        ui_root->add(window.get());
        ok = true;
    }
};

Stage& stage()
{
    static Stage instance;
    return instance;
}

void BM_FullRepaint100Widgets(benchmark::State& state)
{
    if (!stage().ok) {
        state.SkipWithError("no GUI");
        return;
    }
    for (auto _ : state) {
        ui_root->redrawScreen();
    }
}
BENCHMARK(BM_FullRepaint100Widgets)->Unit(benchmark::kMillisecond);

void BM_RedrawOneWidget(benchmark::State& state)
{
    if (!stage().ok) {
        state.SkipWithError("no GUI");
        return;
    }
    // Index 55 is the cell labelled "Item 56", as numbering starts at 1.
    Cell& cell = *stage().cells[55];
    for (auto _ : state) {
        // Only requests the redraw; redrawDirty() then does the painting, so both calls belong to
        // the measured cost.
        cell.requestRedraw();
        ui_root->redrawDirty();
    }
}
BENCHMARK(BM_RedrawOneWidget)->Unit(benchmark::kMicrosecond);

void BM_Dispatch10000PostedKeys(benchmark::State& state)
{
    if (!stage().ok) {
        state.SkipWithError("no GUI");
        return;
    }
    for (auto _ : state) {
        // Posting is inside the timed loop, so the result covers filling the queue as well as
        // emptying it.
        for (int i = 0; i < 10000; ++i) {
            // Cycles through the alphabet: i = 25 gives 'z', i = 26 gives 'a' again, and the last
            // key, i = 9999, is 'p'.
            postKey('a' + i % 26);
        }
        // Posted after the keys so that they are dispatched first; a cell then answers it with
        // stop(0), without which run() would go on waiting for events.
        postCommand(cmd_Ok);
        ui_root->run();
    }
}
BENCHMARK(BM_Dispatch10000PostedKeys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
