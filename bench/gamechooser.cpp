// The costs of the "Choose Game" window that a user feels: one move of the directory cursor,
// which reloads the race list (race names and up to 22 recording lookups, each missing name a
// case-insensitive scan of the folder) in game folders of 2,000 other files, and listing a
// folder of 5,000 sub-folders. 640 x 480 x 16 on the dummy display with velmor's own resource
// set (resource/ beside bench/).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "arch/posix/diskdir.h"
#include "arch/posix/platform.h"
#include "client/gamedirchooser.h"
#include "client/vcrgamechooserwindow.h"
#include "gfx/surface.h"
#include "ui/gui.h"
#include "ui/root.h"

namespace {

namespace fs = std::filesystem;

constexpr int OTHER_FILES = 2000;
constexpr int SUBFOLDERS = 5000;

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A game folder: race names, one classic recording of one battle, and other files.
void makeGame(const fs::path& dir)
{
    fs::create_directories(dir);
    writeFile(dir / "race.nm", std::string(682, 'x'));
    std::string classic("\x01\x00", 2);
    classic += std::string(100, '\0');
    writeFile(dir / "vcr1.dat", classic);
    for (int i = 0; i < OTHER_FILES; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "other%04d.txt", i);
        writeFile(dir / name, "");
    }
}

struct Stage {
    bool ok = false;
    fs::path root;
    std::unique_ptr<WVcrGameChooserWindow> window;

    Stage()
    {
        char tmpl[] = "/tmp/velmor-bench-XXXXXX";
        if (mkdtemp(tmpl) == nullptr) {
            return;
        }
        root = tmpl;
        makeGame(root / "games" / "game1");
        makeGame(root / "games" / "game2");
        for (int i = 0; i < SUBFOLDERS; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "folder%04d", (i * 7919) % SUBFOLDERS);
            fs::create_directories(root / "many" / name);
        }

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
        window = std::make_unique<WVcrGameChooserWindow>(openDirectoryPath((root / "games").c_str()), false);
        ui_root->centerWindow(window.get());
        ui_root->add(window.get());
        ui_root->redrawScreen();
        ok = true;
    }
    ~Stage()
    {
        if (window) {
            ui_root->remove(window.get());
        }
        std::error_code ec;
        if (!root.empty()) {
            fs::remove_all(root, ec);
        }
    }
};

Stage& stage()
{
    static Stage instance;
    return instance;
}

// Down and up between the two games: every move reloads the race list and redraws.
void BM_CursorMoveWith2000OtherFiles(benchmark::State& state)
{
    if (!stage().ok) {
        state.SkipWithError("no GUI");
        return;
    }
    WGamedirChooser& chooser = stage().window->getDirectoryChooser();
    // Lines: "[Up one level]", "game1", "game2", "[Other Places]".
    int line = 1;
    for (auto _ : state) {
        line = line == 1 ? 2 : 1;
        chooser.setCurrent(line, line == 2 ? +1 : -1);
        ui_root->redrawDirty();
    }
    if (stage().window->getRaceChooser().getAvailableMask() != (1 << 1)) {
        state.SkipWithError("the race list did not follow");
    }
}
BENCHMARK(BM_CursorMoveWith2000OtherFiles)->Unit(benchmark::kMillisecond);

void BM_List5000Subfolders(benchmark::State& state)
{
    if (!stage().ok) {
        state.SkipWithError("no GUI");
        return;
    }
    WGamedirChooser& chooser = stage().window->getDirectoryChooser();
    Ptr<Directory> many = openDirectoryPath((stage().root / "many").c_str());
    for (auto _ : state) {
        chooser.buildDirectoryList(WGamedirChooser::mode_Games, many);
        ui_root->redrawDirty();
    }
    if (chooser.getSize() != SUBFOLDERS + 2) {
        state.SkipWithError("not every folder was listed");
    }
}
BENCHMARK(BM_List5000Subfolders)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
