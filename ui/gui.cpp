// GUI start-up, the UI fonts and screenshots.
#include "ui/gui.h"

#include <SDL.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "gfx/palette.h"
#include "io/exceptions.h"
#include "io/stdstream.h"
#include "io/translate.h"
#include "ormund/assert.h"
#include "ormund/format.h"
#include "resmgr/manager.h"
#include "resmgr/resconfig.h"
#include "resmgr/resdirectory.h"
#include "ui/eventqueue.h"
#include "ui/root.h"
#include "util/console.h"

// Builds the state that the rest of the toolkit reads through globals: initGui fills it on an open
// display, and saveScreenshot later takes the screen from it. The start-up order matters, because
// fonts come from the resource manager and so need the directory and the configured providers
// added before them. loadFont fills one slot of three parallel arrays, and initGui gives the slots
// left over the first font. Screenshots go into a temporary file that is then moved to a free
// numbered name.
Ptr<UIRoot> ui_root;
Ptr<GfxCanvas> ui_screen;
Ptr<Directory> ui_resource_directory;
int ui_screen_bpp = 0;
Ptr<GfxFont> ui_fonts[UI_NUM_FONTS];
int ui_font_heights[UI_NUM_FONTS];
int ui_font_widths[UI_NUM_FONTS];

namespace {

// The fewest fonts the widgets can work with (slots 0 to 3).
const int MIN_FONTS = 4;

void logVideoDriver()
{
    char name[100];
    if (SDL_VideoDriverName(name, sizeof name) == nullptr) {
        return;
    }
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    // Each capability brings its own leading comma, so the list can follow the memory size
    // directly, as in "8192k, wm, hw". Without video info the line shows 0k and no capabilities.
    simple_string flags;
    int memory = 0;
    if (info != nullptr) {
        memory = int(info->video_mem);
        if (info->wm_available) {
            flags += ", wm";
        }
        if (info->hw_available) {
            flags += ", hw";
        }
        if (info->blit_hw) {
            flags += ", hw->hw";
        }
        if (info->blit_sw) {
            flags += ", sw->hw";
        }
        if (info->blit_fill) {
            flags += ", fill";
        }
    }
    console().write(Console::Info, formatText(translate("Video driver: %s (%dk%s)"), name, memory, flags));
}

void readResourceConfig(const Ptr<Directory>& directory)
{
    try {
        Ptr<Stream> file = openFileInDirectoryOrNull(directory, "qx-res.cfg", open_Read);
        if (file.ptr() != nullptr) {
            StandardStream in(file);
            loadResourceConfig(resource_manager, in);
        }
    } catch (std::exception&) {
        // A broken configuration costs only the providers it would have added.
    }
}

void reportScreenshotError(const char* detail)
{
    console().write(Console::Error, formatText(translate("Unable to save screenshot: %s"), detail));
}

// Creates an empty temporary file in the working directory with the permissions a new file
// gets; false (errno set) when that is impossible.
bool createTemporaryFile(char* name)
{
    // mkstemp writes the chosen name into the caller's array and creates the file for its owner
    // alone.
    int fd = mkstemp(name);
    if (fd < 0) {
        return false;
    }
    // umask can be read only by setting it, so it is set to 0 and put back at once. A mask of 022
    // then gives the file 0666 & ~022 = 0644.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    return true;
}

// Moves the file to the name unless that exists; EEXIST when it does.
int moveWithoutReplacing(const char* from, const char* to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // Errors that mean the no-replace flag is unsupported go on to the link; the others, EEXIST
    // among them, are the answer.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return errno;
    }
    // The file system cannot rename without replacing: a hard link cannot replace either.
    if (link(from, to) != 0) {
        return errno;
    }
    // Both names now lead to the same file, so dropping the old one completes the move.
    unlink(from);
    return 0;
}

}  // namespace

void initGui(const Ptr<GfxCanvas>& screen, const Ptr<Directory>& resourceDirectory)
{
    SDL_Surface* sfc = screen.ptr() != nullptr ? screen->getSurface() : nullptr;
    if (sfc == nullptr) {
        assertionFailed("sfc", "ui/gui", __LINE__);
    }
    console().write(Console::Info, translate("=== Initializing GUI... ==="));
    logVideoDriver();
    setStandardPalette(sfc);

    ui_resource_directory = resourceDirectory;
    ui_screen = screen;
    ui_screen_bpp = sfc->format->BitsPerPixel;
    ui_root = new UIRoot(screen);

    resource_manager.addProvider(new ResDirectory(resourceDirectory));
    readResourceConfig(resourceDirectory);

    // loadFont writes a slot only on success, so the slots are cleared first to keep nothing from
    // an earlier call.
    for (int i = 0; i < UI_NUM_FONTS; ++i) {
        ui_fonts[i] = Ptr<GfxFont>();
        ui_font_heights[i] = 0;
        ui_font_widths[i] = 0;
    }
    int count = 0;
    // Stops at the first failure: with fonts 1 to 5 and 7 present, count is 5 and font 7 is not
    // tried.
    while (count < UI_NUM_FONTS && loadFont(count + 1)) {
        ++count;
    }
    console().write(Console::Info, formatText(translate("%d font%!1{s%} loaded"), count));
    if (count < MIN_FONTS) {
        throw GraphicsIOException(
            formatText(translate("Too few fonts available, need at least %d"), MIN_FONTS));
    }
    // Widgets use slots beyond the fonts a resource set has: those draw with the normal font.
    for (int i = count; i < UI_NUM_FONTS; ++i) {
        ui_fonts[i] = ui_fonts[0];
        ui_font_heights[i] = ui_font_heights[0];
        ui_font_widths[i] = ui_font_widths[0];
    }

    // Comes last, so the timer is not started when too few fonts end the start-up with an
    // exception.
    startEventTimer();
}

// The three arrays are written only after the checks have passed, so a false result leaves the
// slot as it was.
bool loadFont(int n)
{
    if (n < 1 || n > UI_NUM_FONTS) {
        return false;
    }
    Ptr<GfxFont> font;
    try {
        font = resource_manager.getFont(ResId("font", n));
    } catch (std::exception& e) {
        console().write(Console::Warning, formatText("%s: %s", ResId("font", n).toString(), e.what()));
        return false;
    }
    if (font.ptr() == nullptr) {
        return false;
    }
    // Line heights divide list geometry: a font without height cannot serve.
    int height = font->getTextHeight("Tp");
    if (height <= 0) {
        return false;
    }
    ui_fonts[n - 1] = font;
    ui_font_heights[n - 1] = height;
    ui_font_widths[n - 1] = font->getTextWidth("m");
    return true;
}

void saveScreenshot()
{
    SDL_Surface* sfc = ui_screen.ptr() != nullptr ? ui_screen->getSurface() : nullptr;
    if (sfc == nullptr) {
        return;
    }
    char temp[] = "screenshot-XXXXXX";
    bool written = false;
    for (int i = 1; i <= 9999; ++i) {
        simple_string name = formatText("file%04d.bmp", i);
        struct stat st;
        // lstat does not follow links, so a dangling symbolic link also counts as a taken name.
        if (lstat(name.c_str(), &st) == 0) {
            continue;
        }
        // The picture is written once, for the first name that looks free; later rounds move the
        // same file.
        if (!written) {
            if (!createTemporaryFile(temp)) {
                reportScreenshotError(std::strerror(errno));
                return;
            }
            SDL_RWops* out = SDL_RWFromFile(temp, "wb");
            // The last argument makes SDL close the stream, on failure too, so only the file
            // itself is left to remove.
            if (out == nullptr || SDL_SaveBMP_RW(sfc, out, 1) != 0) {
                reportScreenshotError(SDL_GetError());
                unlink(temp);
                return;
            }
            written = true;
        }
        // The name can be taken between the lstat and this move; EEXIST then sends the loop on to
        // the next number.
        int error = moveWithoutReplacing(temp, name.c_str());
        if (error == 0) {
            console().write(Console::Info, formatText(translate("Screenshot saved as `%s'."), name));
            return;
        }
        if (error != EEXIST) {
            reportScreenshotError(std::strerror(error));
            unlink(temp);
            return;
        }
    }
    if (written) {
        unlink(temp);
    }
    console().write(Console::Error, translate("Unable to find a free file name for screenshot"));
}
