// The toolkit's process-wide state and its start-up: the root, the screen, the resource
// directory and the UI fonts; and the screenshot key's function.
#pragma once

#include "gfx/canvas.h"
#include "gfx/font.h"
#include "io/directory.h"
#include "ormund/ptr.h"

class UIRoot;

// Number of UI font slots; slot n holds the resource "font" n + 1. Slot 0 is the normal text
// font, slot 1 the list font, slot 2 the small-button font.
constexpr int UI_NUM_FONTS = 10;

extern Ptr<UIRoot> ui_root;
extern Ptr<GfxCanvas> ui_screen;
extern Ptr<Directory> ui_resource_directory;
extern int ui_screen_bpp;
extern Ptr<GfxFont> ui_fonts[UI_NUM_FONTS];
// Per slot: the height of "Tp" (the line height) and the width of "m".
extern int ui_font_heights[UI_NUM_FONTS];
extern int ui_font_widths[UI_NUM_FONTS];

// Starts the toolkit on the open display: logs the video driver, sets up the palette, creates
// the root, adds the resource directory and the providers of its "qx-res.cfg" to the resource
// manager, loads the fonts ("font" 1, 2, ... up to 10, until one is missing) and starts the
// tick timer. Slots left empty get slot 0's font. Throws GraphicsIOException with fewer than 4
// fonts, InitException when the timer cannot start.
void initGui(const Ptr<GfxCanvas>& screen, const Ptr<Directory>& resourceDirectory);

// Loads the resource "font" n (1 to 10) into slot n - 1 with its height and width. False when
// it is missing, damaged (logged) or has no height.
bool loadFont(int n);

// Saves the screen as the first free "file%04d.bmp" of the working directory (written to a
// temporary file first, never replacing a file) and logs the name; failures are logged as
// errors.
void saveScreenshot();
