// The text labels in the arena's corners (battle time, distance): their font, size and drawing.
#pragma once

#include "gfx/canvas.h"
#include "ormund/sstring.h"

// Width of `text` and the line height in the labels' font (UI font 3); 0 without the font.
int cornerTextWidth(const char* text);
int cornerTextHeight();

// `text` in white, right aligned in `box`, on the arena's picture.
void drawCornerText(GfxCanvas& canvas, const GfxRect& box, const simple_string& text);
