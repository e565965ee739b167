// The program's entry.
#include "client/velmormain.h"

#include <exception>
#include <ostream>

#include "arch/posix/diskdir.h"
#include "arch/posix/platform.h"
#include "client/loadloop.h"
#include "client/mainscreen.h"
#include "client/optionparser.h"
#include "client/vcr/instantresult.h"
#include "gfx/screenopts.h"
#include "gfx/surface.h"
#include "io/translate.h"
#include "ormund/holder.h"
#include "sound/settings.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "util/config.h"
#include "util/console.h"
#include "util/nls.h"
#include "zorq/zorqgen.h"
#include "zorq/zorqsim.h"

// Starts the program in dependency order, runs the load loop and takes the user interface down
// again. Options are parsed before the video opens, and the configuration is loaded before the
// sound settings and the instant-result setting are read. Exceptions from the steps inside the try
// block end up in the console window with exit code 1.
int velmorMain(int argc, char** argv)
{
    (void)argc;
    initLanguage();
    // Must precede parse(), which can only recognise options registered by then.
    registerScreenOptions(velmor_options);
    velmor_options.parse(argv);

    SDL_Surface* display = initVideo("velmor.bmp", translate("ZVN II VCR/ZORQ Player"));
    resetZorqParameters();
    installZorqSimulation();
    if (display == nullptr) {
        showConsoleWindow();
        return 1;
    }
    installCrashHandler();

    try {
        // Declared first in the block, so what it holds is destroyed last, after ui_root and
        // ui_screen have been released below.
        ObjectHolder mainScreen;
        loadUserConfig();
        Ptr<Directory> resourceDirectory = openDirectoryPath(getResourceDirectory());
        Ptr<GfxCanvas> screen(new GfxSurface(display, false));
        initGui(screen, resourceDirectory);
        // Gives up the local reference, so that it does not keep the canvas alive once ui_screen
        // is cleared.
        screen = Ptr<GfxCanvas>();
        loadSoundSettings();
        userConfig.getInt("vcr.instantresult", vcr_instant_result);

        buildMainScreen(mainScreen);
        runLoadLoop();

        ui_root = Ptr<UIRoot>();
        ui_screen = Ptr<GfxCanvas>();
        // The log of a failed save would be lost with the screen: show it where it can be seen.
        if (!saveUserConfig()) {
            showConsoleWindow();
        }
        return 0;
    } catch (std::exception& e) {
        console() << translate("Error during initialisation: ") << e.what() << "\n";
        showConsoleWindow();
        // A failure must not look like success to whoever started the program.
        return 1;
    }
}
