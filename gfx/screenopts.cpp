// The command-line options that choose the display, and the start-up of SDL's video output.
#include "gfx/screenopts.h"

#include <cstdlib>

#include "arch/posix/diskdir.h"
#include "arch/posix/platform.h"
#include "io/translate.h"
#include "ormund/sstring.h"
#include "util/console.h"

namespace {

// Turns the display options of the command line into an SDL video mode and opens it. The rows of
// screen_options point into screen_settings, so parsing writes straight into that shared object,
// and a refused -bpp or -size argument leaves it as it was. getVideoMode fills the gaps with
// defaults and initVideo hands the result to SDL. Parsing therefore has to be finished before
// initVideo, which reads the settings once at its start.
const int MIN_WIDTH = 640;
const int MIN_HEIGHT = 480;
const int MAX_SIZE = 10000;

// The leading decimal digits after an optional sign, as the C library's atoi reads them; 0 when
// there are none. Saturates instead of overflowing: any such value is refused anyway.
int leadingNumber(const char* text)
{
    bool negative = false;
    if (*text == '+' || *text == '-') {
        negative = (*text == '-');
        ++text;
    }
    long value = 0;
    while (*text >= '0' && *text <= '9') {
        // Further digits are skipped once the value has nine, so it stays at or below 999999999
        // and fits an int with either sign.
        if (value < 100000000) {
            value = value * 10 + (*text - '0');
        }
        ++text;
    }
    return int(negative ? -value : value);
}

void handleBpp(StandardCommandLineParser& parser, const StandardCommandLineParser::Option& option)
{
    const char* arg = parser.getArgument();
    // A missing argument becomes 0 and is refused below; trailing text is ignored, so "16bit"
    // counts as 16.
    const int bpp = arg != nullptr ? leadingNumber(arg) : 0;
    if (bpp == 8 || bpp == 16 || bpp == 32) {
        static_cast<GfxScreenSettings*>(option.m_data)->bpp = bpp;
    } else {
        parser.error(translate("Argument to `-bpp' must be 8, 16 or 32"));
    }
}

void handleSize(StandardCommandLineParser& parser, const StandardCommandLineParser::Option& option)
{
    GfxScreenSettings& settings = *static_cast<GfxScreenSettings*>(option.m_data);
    const char* argText = parser.getArgument();
    const simple_string arg(argText != nullptr ? argText : "");
    const simple_string::size_type sep = arg.find_first_of("xX*");
    int width = 0;
    int height = 0;
    bool ok;
    if (sep == simple_string::npos) {
        ok = parseInt(arg, width) && width >= MIN_WIDTH && width <= MAX_SIZE;
    } else {
        ok = parseInt(simple_string(arg, 0, sep), width) && parseInt(simple_string(arg, sep + 1), height) &&
             width >= MIN_WIDTH && width <= MAX_SIZE && height >= MIN_HEIGHT && height <= MAX_SIZE;
    }
    if (ok) {
        // Stored together after both checks. A width alone stores height 0, which also discards
        // the height of an earlier -size and makes getVideoMode derive a new one.
        settings.width = width;
        settings.height = height;
    } else {
        parser.error(translate("Invalid argument to `-size'"));
    }
}

// The height that goes with a width when only the width is given.
int defaultHeight(int width)
{
    switch (width) {
        case 640:
            return 480;
        case 800:
            return 600;
        case 1024:
            return 768;
        case 1200:
            return 1024;
        case 1600:
            return 1200;
        default:
            // Rounds down: 1152 gives 864. Widths from MIN_WIDTH up never fall below MIN_HEIGHT,
            // as 640 * 3 / 4 is already 480.
            return width * 3 / 4;
    }
}

SDL_Surface* videoFailure(const char* text)
{
    console() << translate(text) << SDL_GetError() << std::endl;
    return nullptr;
}

}  // namespace

GfxScreenSettings screen_settings;

// The handlers cast m_data unchecked, so rows using handleBpp or handleSize must pass a
// GfxScreenSettings.
const StandardCommandLineParser::Option screen_options[5] = {
    {"fullscreen", StandardCommandLineParser::setFlag, &screen_settings.fullscreen, 0,
     " -fullscreen        Run fullscreen"},
    {"windowed", StandardCommandLineParser::clearFlag, &screen_settings.fullscreen, 0,
     " -windowed          Run in a window"},
    {"bpp", handleBpp, &screen_settings, 1, " -bpp=N             Use N bits per pixel"},
    {"hw", StandardCommandLineParser::setFlag, &screen_settings.hardware, 0,
     " -hw                Use hardware display"},
    {"size", handleSize, &screen_settings, 1, " -size=WI[xHE]      Use specified screen size"},
};

void registerScreenOptions(StandardCommandLineParser& parser)
{
    parser.addOptions(screen_options, sizeof screen_options / sizeof screen_options[0]);
}

GfxVideoMode getVideoMode(const GfxScreenSettings& settings)
{
    GfxVideoMode mode;
    mode.flags = SDL_HWPALETTE;
    if (settings.fullscreen) {
        mode.flags |= SDL_FULLSCREEN;
    }
    if (settings.hardware) {
        mode.flags |= SDL_HWSURFACE;
    }
    mode.bpp = settings.bpp;
    if (mode.bpp == 0) {
        mode.bpp = 16;
        // Lets SDL keep the display's own depth instead of emulating 16 bits, so the surface
        // obtained may have another depth than mode.bpp.
        mode.flags |= SDL_ANYFORMAT;
    }
    mode.width = settings.width != 0 ? settings.width : MIN_WIDTH;
    // Uses the width already defaulted above, so with no size given 640 leads to 480.
    mode.height = settings.height != 0 ? settings.height : defaultHeight(mode.width);
    return mode;
}

SDL_Surface* initVideo(const char* icon, const char* title)
{
    const GfxVideoMode mode = getVideoMode(screen_settings);
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) < 0) {
        return videoFailure("Error initializing SDL: ");
    }
    // Registered as soon as SDL runs, so SDL is also shut down at exit when setting the video mode
    // fails.
    std::atexit(SDL_Quit);
    if (icon != nullptr) {
        // SDL wants the icon set before the first SDL_SetVideoMode call.
        setWindowIcon(icon);
    }
    if (title != nullptr) {
        SDL_WM_SetCaption(title, title);
    }
    SDL_Surface* screen = SDL_SetVideoMode(mode.width, mode.height, mode.bpp, mode.flags);
    if (screen == nullptr) {
        return videoFailure("Can't set video mode: ");
    }
    return screen;
}

void setWindowIcon(const char* fileName)
{
    const simple_string path = makePathName(getResourceDirectory(), fileName);
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        return;
    }
    // The 1 makes SDL close rw, even when loading fails.
    if (SDL_Surface* picture = SDL_LoadBMP_RW(rw, 1)) {
        SDL_WM_SetIcon(picture, nullptr);
        SDL_FreeSurface(picture);
    }
}
