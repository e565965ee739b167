// The stage of a UI test: a headless 640 x 480 screen, temporary working, settings and resource
// folders, the toolkit started on synthetic or real resources, a test clock, captured console
// lines and texts; everything the toolkit keeps process-wide is reset when it ends.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "gfx/canvas.h"
#include "ormund/ptr.h"
#include "ormund/sigslot.h"
#include "tests/support/synthresources.h"
#include "tests/support/tempdir.h"
#include "tests/support/textlog.h"
#include "ui/root.h"

class Console;

namespace uitest {

enum class Resources {
    Synthetic,       // the synthetic set, written into resourceDir()
    Real,            // the real set made by the build (build/resource); fails when missing
    RealIfAvailable  // the real set when the build has made it, else the synthetic one
};

struct UiOptions {
    int bpp = 16;  // 8, 16 or 32
    Resources resources = Resources::Synthetic;
    // Synthetic fonts written ("font" 1 to fonts), 0 to 5.
    int fonts = SYNTHETIC_FONTS;
    // Run initGui at once. Without it the test prepares resourceDir() and calls startGui()
    // (or initGui itself).
    bool startGui = true;
    // Run SDL's real 20 ms timer instead of the test clock. The timer can be started only once
    // per process and is never stopped: use it in a death test (EXPECT_EXIT), which runs in a
    // process of its own.
    bool realTimer = false;
};

// The test clock behind getTickCount while an environment without real timer lives. It is
// process-wide and only moves forward (each environment starts it 1000 ticks on, so nothing a
// previous test clicked counts as the first half of a double click).
struct TestClock {
    static int now();
    static void advance(int ticks);
};

// One console line written while the environment lived.
struct ConsoleLine {
    int level;
    std::string text;
};

// Declare it before any widget of the test, so that the widgets go first.
class UiEnvironment {
   public:
    explicit UiEnvironment(const UiOptions& options = UiOptions());
    explicit UiEnvironment(int bpp);
    ~UiEnvironment();
    UiEnvironment(const UiEnvironment&) = delete;
    UiEnvironment& operator=(const UiEnvironment&) = delete;

    // initGui on the resource folder, then the text log on the UI fonts.
    void startGui();

    // The toolkit's root and screen (ui_root, ui_screen) once the GUI runs.
    UIRoot& root();
    const Ptr<GfxCanvas>& screen() const { return m_screen; }
    SDL_Surface* surface() const;

    const std::string& workDir() const { return m_workDir; }
    const std::string& settingsDir() const { return m_settingsDir; }
    const std::string& resourceDir() const { return m_resourceDir; }
    bool usesRealResources() const { return m_real; }

    TextLog& textLog() { return m_textLog; }

    const std::vector<ConsoleLine>& consoleLines() const { return m_console; }
    // Whether a line of that level (0: any) contains the part.
    bool hasConsoleLine(int level, const std::string& part) const;
    // All captured lines, for failure messages.
    std::string consoleDump() const;

    // Where the real resource set lies, and whether the build has made it (four fonts at least).
    static std::string realResourceDir();
    static bool realResourcesAvailable();
    // Where UiScript::shot puts its pictures (the build folder's "shots").
    static std::string shotDir();

   private:
    void setUp();
    void tearDown();
    void onConsoleMessage(const Console& console, int);

    UiOptions m_options;
    testsupport::TempDir m_temp;
    std::string m_workDir, m_settingsDir, m_resourceDir;
    bool m_real;
    std::string m_oldCwd;
    std::vector<std::pair<std::string, std::unique_ptr<std::string> > > m_oldEnv;
    Ptr<GfxCanvas> m_screen;
    TextLog m_textLog;
    std::vector<ConsoleLine> m_console;
    SignalConnection m_consoleConnection;
};

}  // namespace uitest
