// Gallery: the main screen with its message log, picture and function-key buttons.
#include "client/mainscreen.h"

#include "ormund/holder.h"
#include "tests/gallery/gallery.h"
#include "util/console.h"

GALLERY_SCREEN("main-screen")
{
    // The lines of a start on the sample game.
    Console& log = console();
    log << "Using game directory `build/samples/game'" << std::endl;
    log.write(Console::Warning, "No host configuration file found -- using defaults");
    log << "Loaded 4 records from `build/samples/game/vcr1.dat'" << std::endl;
    log.write(Console::Error, "Unable to save screenshot: No space left on device");
    log << "Screenshot saved as `file0001.bmp'." << std::endl;

    ObjectHolder holder;
    buildMainScreen(holder);
    gallery.capture();
}
