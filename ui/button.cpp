// The push button and the button face.
#include "ui/button.h"

#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "ui/frames.h"
#include "ui/gui.h"

// Draws the push button and tells the layout how large it must be, while events and actions stay
// with UIAbstractButton. draw passes the extent, text and state bits to drawButton, which keeps no
// state and so serves other widgets as well. getLayoutInfo and drawButton must pick the same font
// for st_Small, or the text would not match the space reserved for it.
UIButton::UIButton(int id, const simple_string& text, int key, int mode)
    : UIAbstractButton(id, text, key, mode)
{
}

UIButton::UIButton(int id, const simple_string& text, int key) : UIAbstractButton(id, text, key) {}

UIButton::UIButton(const simple_string& text, int key) : UIAbstractButton(text, key) {}

void UIButton::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    drawButton(can, getExtent(), getText(), getState());
    updateScreenRect(updateSurface, getExtent());
}

void UIButton::getLayoutInfo(UIWidgetInfo& info)
{
    const bool small = hasState(st_Small);
    GfxFont* font = ui_fonts[small ? 2 : 0].ptr();
    int size = small ? 15 : 25;
    int width = size;
    // An empty text also takes this branch and gets just the margin, 15 or 8 pixels.
    if (getText().length() != 1) {
        width = (font != nullptr ? font->getTextWidth(getText()) : 0) + (small ? 8 : 15);
    }
    info.flags = 0;
    info.minWidth = info.prefWidth = width;
    info.minHeight = info.prefHeight = size;
}

void drawButton(GfxCanvas& can, const GfxRect& rect, const simple_string& text, int state)
{
    const int x = rect.x, y = rect.y, w = rect.w, h = rect.h;
    int offset = 0;
    if ((state & st_Pressed) != 0) {
        drawSunkenFrame(can, rect);
        offset = 1;
    } else {
        drawRaisedFrame(can, rect);
    }

    int face = (state & st_Highlight) != 0 ? 28 : 25;
    if ((state & st_Selected) != 0) {
        // The selected face is the next palette entry: 25 becomes 26, and the highlighted 28
        // becomes 29.
        ++face;
    }
    // The face is inset by one pixel on each side so that the frame drawn before it stays visible.
    drawSolidBar(can, makeRect(x + 1, y + 1, w - 2, h - 2), standard_colors[face]);

    GfxFont* font = ui_fonts[(state & st_Small) != 0 ? 2 : 0].ptr();
    if (font == nullptr || text.empty()) {
        return;
    }
    GfxContext ctx;
    ctx.font = font;
    ctx.color = int(standard_colors[(state & st_Disabled) != 0 ? 0 : 69]);
    ctx.bgColor = GFX_NO_BACKGROUND;
    // Centred on the face; a text wider than the face is cut rather than drawn over the
    // neighbours.
    ctx.textAlignX = 1;
    // The y position is worked out by hand: with height 25 and text height 14 the text starts 5
    // pixels down, or 6 when pressed.
    outTextF(can, ctx, x + w / 2 + offset, y + h / 2 + offset - font->getTextHeight(text) / 2, w - 2, text);
}
