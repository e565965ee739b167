// The UI test environment.
#include "tests/support/uienvironment.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "arch/posix/diskdir.h"
#include "gfx/surface.h"
#include "resmgr/manager.h"
#include "resmgr/provider.h"
#include "resmgr/resdirectory.h"
#include "ui/eventqueue.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "ui/window.h"
#include "util/console.h"

#ifndef VELMOR_BUILD_DIR
// Fallback when the build does not name its folder: the real resources and the shots are then
// looked up relative to the current folder.
#define VELMOR_BUILD_DIR "."
#endif

namespace uitest {

namespace {

// Starts at 1 and is carried over from one environment to the next; the first one on the test
// clock therefore begins at 1001.
int test_clock_ticks = 1;
bool environment_active = false;

int readTestClock()
{
    return test_clock_ticks;
}

// Runs at both ends of an environment: before set-up, in case something earlier left state behind,
// and again in tearDown.
void resetToolkitState()
{
    UIEvent event;
    // Removed before the queue is drained, so that the loop below cannot use up the steps of a
    // script.
    setEventHook(nullptr, nullptr);
    while (hasPendingEvents()) {
        getEvent(event, true);
    }
    ui_root = Ptr<UIRoot>();
    ui_screen = Ptr<GfxCanvas>();
    ui_resource_directory = Ptr<Directory>();
    ui_screen_bpp = 0;
    for (int i = 0; i < UI_NUM_FONTS; ++i) {
        ui_fonts[i] = Ptr<GfxFont>();
        ui_font_heights[i] = 0;
        ui_font_widths[i] = 0;
    }
    ui_window_frame = Ptr<GfxPixmap>();
    // The loop walks a local list, because detaching changes what the manager holds.
    std::vector<ResProvider*> providers = resource_manager.getProviders();
    for (ResProvider* p : providers) {
        resource_manager.detachProvider(p);
    }
    resource_manager.flushPixmaps();
    res_directory_index.clear();
}

}  // namespace

int TestClock::now()
{
    return test_clock_ticks;
}

void TestClock::advance(int ticks)
{
    // Zero and negative steps are ignored, which keeps the clock from running backwards.
    if (ticks > 0) {
        test_clock_ticks += ticks;
    }
}

UiEnvironment::UiEnvironment(int bpp)
    : UiEnvironment([bpp] {
          UiOptions o;
          o.bpp = bpp;
          return o;
      }())
{
}

UiEnvironment::UiEnvironment(const UiOptions& options) : m_options(options), m_real(false)
{
    // Tested outside the try block: a second environment throws without reaching tearDown, which
    // would pull the state from under the first.
    if (environment_active) {
        throw std::logic_error("only one UiEnvironment at a time");
    }
    environment_active = true;
    try {
        setUp();
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the folder, the
        // environment variables and SDL are put back here before the error travels on.
        tearDown();
        throw;
    }
}

void UiEnvironment::setUp()
{
    const UiOptions& options = m_options;
    resetToolkitState();

    m_workDir = m_temp.file("work");
    m_settingsDir = m_temp.file("settings");
    std::filesystem::create_directories(m_workDir);
    std::filesystem::create_directories(m_settingsDir);

    // With a null buffer getcwd allocates the string itself, hence the free once it is copied.
    char* cwd = getcwd(nullptr, 0);
    m_oldCwd = cwd != nullptr ? cwd : ".";
    std::free(cwd);
    if (chdir(m_workDir.c_str()) != 0) {
        throw std::runtime_error("cannot enter " + m_workDir);
    }
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) {
        const char* old = std::getenv(name);
        // A variable that was not set is kept as a null pointer, distinct from one set to empty
        // text, so that tearDown can unset it again.
        m_oldEnv.emplace_back(name, old != nullptr ? std::make_unique<std::string>(old) : nullptr);
    }
    setenv("HOME", m_settingsDir.c_str(), 1);
    setenv("XDG_CONFIG_HOME", m_settingsDir.c_str(), 1);
    // The dummy drivers need no display or sound device. SDL reads these variables while it
    // initialises, so they must be set before SDL_Init.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    // Connected before SDL and the toolkit start, so that console messages from their start-up are
    // captured too.
    m_consoleConnection = console().sig_message.add(this, &UiEnvironment::onConsoleMessage);

    if (!options.realTimer) {
        setTickSource(readTestClock);
        TestClock::advance(1000);
    }

    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0) {
        throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
    }
    SDL_Surface* display = SDL_SetVideoMode(640, 480, options.bpp, SDL_SWSURFACE | SDL_HWPALETTE);
    if (display == nullptr) {
        throw std::runtime_error(std::string("SDL_SetVideoMode: ") + SDL_GetError());
    }
    // SDL draws a software mouse pointer into the screen of drivers without one of their own;
    // it would show in pixel checks and pictures.
    SDL_ShowCursor(SDL_DISABLE);
    m_screen = new GfxSurface(display, false);

    // RealIfAvailable falls back to the synthetic set quietly. Real stays with the real folder
    // even when fonts are missing there and records a test failure, which does not stop the
    // set-up.
    bool wantReal = options.resources == Resources::Real ||
                    (options.resources == Resources::RealIfAvailable && realResourcesAvailable());
    if (wantReal) {
        if (!realResourcesAvailable()) {
            ADD_FAILURE() << "the real resource set is missing in " << realResourceDir();
        }
        m_real = true;
        m_resourceDir = realResourceDir();
    } else {
        m_resourceDir = m_temp.file("resource");
        std::filesystem::create_directories(m_resourceDir);
        writeSyntheticResources(m_resourceDir, options.fonts);
    }

    if (options.startGui) {
        startGui();
    }
}

UiEnvironment::~UiEnvironment()
{
    tearDown();
}

// Also runs after a set-up that stopped halfway. An empty m_oldCwd means the old folder was not
// yet noted, and m_oldEnv holds just the variables saved so far.
void UiEnvironment::tearDown()
{
    // The original fonts go back before the reset empties the font slots; in the other order they
    // would be put into slots just cleared.
    m_textLog.uninstall();
    resetToolkitState();
    // Released before SDL_Quit, which frees the display surface behind it.
    m_screen = Ptr<GfxCanvas>();
    SDL_Quit();
    setTickSource(nullptr);
    m_consoleConnection = nullptr;
    if (!m_oldCwd.empty() && chdir(m_oldCwd.c_str()) != 0) {
        std::fprintf(stderr, "cannot return to %s\n", m_oldCwd.c_str());
    }
    for (auto& [name, value] : m_oldEnv) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    m_oldEnv.clear();
    // Cleared last, so that a new environment is accepted once everything above has been undone.
    environment_active = false;
}

void UiEnvironment::startGui()
{
    initGui(m_screen, openDirectoryPath(m_resourceDir.c_str()));
    // The log wraps the fonts found in ui_fonts, so it has to follow initGui, which loads them.
    m_textLog.install();
}

UIRoot& UiEnvironment::root()
{
    if (ui_root.ptr() == nullptr) {
        throw std::logic_error("the GUI is not started");
    }
    return *ui_root;
}

SDL_Surface* UiEnvironment::surface() const
{
    return m_screen->getSurface();
}

bool UiEnvironment::hasConsoleLine(int level, const std::string& part) const
{
    for (const ConsoleLine& line : m_console) {
        if ((level == 0 || line.level == level) && line.text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string UiEnvironment::consoleDump() const
{
    std::ostringstream out;
    for (const ConsoleLine& line : m_console) {
        out << line.level << ": " << line.text << '\n';
    }
    return out.str();
}

std::string UiEnvironment::realResourceDir()
{
    return std::string(VELMOR_BUILD_DIR) + "/resource";
}

bool UiEnvironment::realResourcesAvailable()
{
    // One missing file among font1.fnt to font4.fnt means the set counts as not built; other
    // resources are not looked at.
    for (int n = 1; n <= 4; ++n) {
        if (!std::filesystem::exists(realResourceDir() + "/font" + std::to_string(n) + ".fnt")) {
            return false;
        }
    }
    return true;
}

std::string UiEnvironment::shotDir()
{
    return std::string(VELMOR_BUILD_DIR) + "/shots";
}

void UiEnvironment::onConsoleMessage(const Console& c, int)
{
    const Console::Message& m = c.getMessage(0);
    // Copied by explicit length into a string of its own, so the captured line does not depend on
    // the console's storage.
    m_console.push_back(ConsoleLine{m.level, std::string(m.text.c_str(), m.text.length())});
}

}  // namespace uitest
