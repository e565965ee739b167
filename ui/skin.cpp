// Skins and the colour schemes.
#include "ui/skin.h"

#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "ormund/assert.h"
#include "ui/gui.h"

// Turns colour roles into pen colours in two steps: the scheme returned by the subclass maps a
// role to an index, and standard_colors maps that index to the colour kept in the context. The
// text methods set the font and background themselves before each output but leave the pen colour
// and alignment alone, so callers choose those first.
const UIColorScheme ui_default_scheme = {0, 5, 114, 4, 15, 0, 7, 8, 1, 0, 2};
const UIColorScheme ui_window_scheme = {2, 3, 9, 4, 15, 15, 9, 7, 20, 15, 1};
const UIColorScheme ui_current_focused_scheme = {15, 3, 150, 4, 15, 15, 2, 7, 1, 15, 0};
const UIColorScheme ui_current_unfocused_scheme = {15, 3, 9, 4, 15, 15, 2, 7, 1, 15, 2};

UISkin::UISkin() : opaque(true), context() {}

void UISkin::reset()
{
    context.textAlignX = 0;
    context.textAlignY = 0;
    context.lineThickness = 1;
    context.linePattern = 0xFF;
    copyPattern(context.fillPattern, FILL_SOLID);
    context.alpha = 255;
    opaque = true;
}

void UISkin::setColor(int role)
{
    if (role < 0 || role >= UI_NUM_COLOR_ROLES) {
        assertionFailed("role >= 0 && role < UI_NUM_COLOR_ROLES", "ui/skin", __LINE__);
    }
    // With ui_window_scheme, role 5 holds index 15, so the pen gets standard_colors[15].
    context.color = int(standard_colors[getColorScheme()[role]]);
}

void UISkin::prepareText(int font)
{
    context.font = (font >= 0 && font < UI_NUM_FONTS) ? ui_fonts[font].ptr() : nullptr;
    context.bgColor = opaque ? int(standard_colors[getBackgroundColor()]) : GFX_NO_BACKGROUND;
}

void UISkin::drawText(GfxCanvas& can, int font, int x, int y, const simple_string& text)
{
    prepareText(font);
    outText(can, context, x, y, text);
}

void UISkin::drawTextF(GfxCanvas& can, int font, int x, int y, int maxWidth, const simple_string& text)
{
    prepareText(font);
    // A font slot out of range leaves the font null; the field is then not drawn at all, not even
    // its background.
    if (context.font != nullptr) {
        outTextF(can, context, x, y, maxWidth, text);
    }
}

void UISkin::drawBackground(GfxCanvas& can, const GfxRect& rect)
{
    drawSolidBar(can, rect, standard_colors[getBackgroundColor()]);
}
