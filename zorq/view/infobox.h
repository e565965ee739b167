// The framed, semi-transparent box behind the Zorq overlays, and the UI fonts they write with.
#pragma once

#include "gfx/canvas.h"
#include "gfx/font.h"
#include "gfx/rect.h"

// A border in standard colour 69 around an inside of colour 67: blended (border 191, inside 128)
// on screens above 8 bits per pixel, opaque with a checkerboard inside on 8-bit screens.
void drawInfoBox(GfxCanvas& canvas, const GfxRect& rect);

// The UI font of the slot, or, while that slot is empty, the normal UI font (slot 0) as the GUI
// start-up gives it to every slot the resource set lacks. Null only while no UI font is loaded:
// overlays then measure 0 and draw no text.
GfxFont* getOverlayFont(int slot);
// The line height of that font (0 without one).
int getOverlayFontHeight(int slot);
// The width of the text in that font (0 without one).
int getOverlayTextWidth(int slot, const simple_string& text);
