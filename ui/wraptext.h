// Word wrapping of texts to a pixel width, and drawing the wrapped lines.
#pragma once

#include <vector>

#include "gfx/canvas.h"
#include "gfx/context.h"
#include "gfx/font.h"
#include "ormund/sstring.h"

// Splits the text into lines no wider than width: at '\n', after a blank that reaches the
// width, or at the last blank before a character that does not fit (the line keeps that blank);
// a word wider than the width is broken before the character that does not fit. An empty text
// gives one empty line. Without font the text is split at '\n' only.
void wrapText(GfxFont* font, int width, const simple_string& text, std::vector<simple_string>& lines);

// The number of lines wrapText gives.
int countWrappedLines(GfxFont* font, int width, const simple_string& text);

// Draws the wrapped lines with ctx (its font, colours and alignment) from (x, y) downwards.
void drawWrappedText(GfxCanvas& can, const GfxContext& ctx, int x, int y, int width,
                     const simple_string& text);

// As drawWrappedText, at most maxLines lines; with a background colour the lines left over in
// the box (maxLines high) are cleared with it.
void drawWrappedTextBox(GfxCanvas& can, const GfxContext& ctx, int x, int y, int width, int maxLines,
                        const simple_string& text);
