// Speed of the file chooser and the input line: listing a directory of 5,000 files, and
// typing into a line that holds 1,000 characters (each key handled and the line redrawn).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "arch/posix/diskdir.h"
#include "arch/posix/filestream.h"
#include "arch/posix/platform.h"
#include "gfx/font.h"
#include "gfx/surface.h"
#include "io/stream.h"
#include "ui/event.h"
#include "ui/filelist.h"
#include "ui/gui.h"
#include "ui/inputline.h"

namespace {

namespace fs = std::filesystem;

// A folder of 5,000 files (every tenth without the extension the pattern asks for) and a few
// sub-folders, removed at exit.
class BigFolder {
   public:
    BigFolder()
    {
        std::string tmpl = (fs::temp_directory_path() / "velmor-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        m_path = tmpl;
        for (int i = 0; i < 5000; ++i) {
            std::ofstream(m_path / ("setup" + std::to_string(i) + (i % 10 == 0 ? ".txt" : ".qxb"))) << "x";
        }
        for (int i = 0; i < 20; ++i) {
            fs::create_directories(m_path / ("folder" + std::to_string(i)));
        }
    }
    ~BigFolder()
    {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    std::string path() const { return m_path.string(); }

   private:
    fs::path m_path;
};

// The real list and text font when the build has made the resource set beside the program,
// else none (the list then measures only the listing itself).
void loadFonts()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    const simple_string dir = makePathName(getProgramDirectory(), "../resource");
    for (int slot = 0; slot < 2; ++slot) {
        Ptr<Stream> file =
            openFileStreamOrNull(makePathName(dir, slot == 0 ? "font1.fnt" : "font2.fnt"), open_Read);
        if (file.ptr() == nullptr) {
            continue;
        }
        ui_fonts[slot] = new GfxStdFont(file, 0);
        ui_font_heights[slot] = ui_fonts[slot]->getTextHeight("Tp");
        ui_font_widths[slot] = ui_fonts[slot]->getTextWidth("m");
    }
}

void BM_ScanFolderOf5000Files(benchmark::State& state)
{
    loadFonts();
    static BigFolder folder;
    Ptr<Directory> dir = openDirectoryPath(folder.path().c_str());
    UIFileList list(1000, dir, "*.qxb", 20);
    for (auto _ : state) {
        list.scan(dir);
        benchmark::DoNotOptimize(list.getSize());
    }
    state.counters["entries"] = double(list.getSize());
}
BENCHMARK(BM_ScanFolderOf5000Files)->Unit(benchmark::kMillisecond);

// One key into a line of 1,000 characters, handled and drawn: every iteration types a
// character and erases it again (two keys).
void typing(benchmark::State& state, int cursorFromEnd)
{
    loadFonts();
    if (ui_fonts[0].ptr() == nullptr) {
        state.SkipWithError("no font: build the resource set first");
        return;
    }
    SDL_Surface* s = SDL_CreateRGBSurface(0, 640, 480, 16, 0xF800, 0x07E0, 0x001F, 0);
    GfxSurface screen(s, true);
    UIInputLine line(2000, 30, 0, st_Framed, 0);
    line.setExtent(GfxRect(20, 20, 600, 24), true);
    line.setState(st_Focused, true);
    line.setText(simple_string(1000, 'w'));
    // Moving the cursor ends the marked state, in which a key would replace the whole text.
    line.handleEvent(makeKeyEvent(276), false);
    line.handleEvent(makeKeyEvent(275), false);
    for (int i = 0; i < cursorFromEnd; ++i) {
        line.handleEvent(makeKeyEvent(276), false);
    }
    const UIEvent letter = makeKeyEvent('a');
    const UIEvent backspace = makeKeyEvent(8);
    for (auto _ : state) {
        line.handleEvent(letter, false);
        line.draw(screen, nullptr);
        line.handleEvent(backspace, false);
        line.draw(screen, nullptr);
    }
    state.counters["length"] = double(line.getText().length());
    state.counters["per_key"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TypeAtTheEndOf1000Characters(benchmark::State& state)
{
    typing(state, 0);
}
BENCHMARK(BM_TypeAtTheEndOf1000Characters);

void BM_TypeInTheMiddleOf1000Characters(benchmark::State& state)
{
    typing(state, 500);
}
BENCHMARK(BM_TypeInTheMiddleOf1000Characters);

}  // namespace

BENCHMARK_MAIN();
