// The command-line options that choose the display, and the start-up of SDL's video output.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "util/cmdline.h"

// The display settings the options fill in; all 0 (not given) before parsing.
struct GfxScreenSettings {
    bool fullscreen = false;
    bool hardware = false;
    int bpp = 0;     // 8, 16 or 32; 0 = not given
    int width = 0;   // 640 to 10000; 0 = not given
    int height = 0;  // 480 to 10000; 0 = derived from the width
};

// The process-wide settings filled in by screen_options.
extern GfxScreenSettings screen_settings;

// The five rows: -fullscreen, -windowed (both on one flag, so the last one wins), -bpp=N, -hw,
// -size=WI[xHE].
extern const StandardCommandLineParser::Option screen_options[5];

// Adds screen_options to the parser.
void registerScreenOptions(StandardCommandLineParser& parser);

// The video mode that the settings ask for.
struct GfxVideoMode {
    int width;
    int height;
    int bpp;
    uint32_t flags;
};

// The mode for the settings: a window (or full screen) of the given size, 640 x 480 by default,
// the height derived from the width when not given; 16 bits per pixel with SDL_ANYFORMAT unless
// a depth was given, which is then demanded.
GfxVideoMode getVideoMode(const GfxScreenSettings& settings);

// Starts SDL's timer and video and opens the display for screen_settings; the icon (a BMP file
// in the resource folder) and title are optional (null). A failure is logged on the console and
// gives null.
SDL_Surface* initVideo(const char* icon, const char* title);

// Makes the BMP file of that name in the resource folder the window icon; a missing or unreadable
// file is ignored.
void setWindowIcon(const char* fileName);
