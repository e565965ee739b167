// Top-level windows and their frame.
#include "ui/window.h"

#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "resmgr/manager.h"
#include "ui/frames.h"
#include "ui/gui.h"

// Draws framed top-level windows and converts between their outer and inner rectangles. The frame
// takes 4 pixels at the left, right and bottom and 24 at the top; these numbers are repeated in
// drawBackground, innerRect, outerRect and drawWindowFrame and must change together. A window
// draws its frame first and then lets the group draw the inside, using the skin embedded in the
// window. The frame tile is shared by all windows.
Ptr<GfxPixmap> ui_window_frame;

// The skin is constructed before m_style is set. That works because its constructor only stores
// the window pointer and the style is read later, when a colour is asked for.
UIWindow::UIWindow(const simple_string& title, int reserved, int style, int margin)
    : UIGroup(0), m_skin(this), m_title(title), m_reserved(reserved), m_style(style), m_margin(margin)
{
    m_skin.setOpaque(true);
    // If the load leaves this empty, the next window constructed tries again.
    if (ui_window_frame.ptr() == nullptr) {
        ui_window_frame = resource_manager.getPixmap(ResId("winblue"));
    }
    setSkin(&m_skin, false);
    setState(st_Modal, true);
}

void UIWindow::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    // No fill here, since drawBackground paints the inside.
    drawWindowFrame(can, getExtent(), m_style, m_title, false);
    updateScreenRect(updateSurface, getExtent());
    UIGroup::draw(can, updateSurface);
}

void UIWindow::drawBackground(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    GfxRect area = makeRect(e.x + 4, e.y + 24, e.w - 8, e.h - 28);
    m_skin.drawBackground(can, area);
    updateScreenRect(updateSurface, area);
}

GfxRect UIWindow::innerRect(const GfxRect& outer) const
{
    // With margin 5, an outer rectangle of 200 by 100 at (0, 0) gives 182 by 62 at (9, 29).
    return makeRect(outer.x + 4 + m_margin, outer.y + 24 + m_margin, outer.w - 8 - 2 * m_margin,
                    outer.h - 28 - 2 * m_margin);
}

GfxRect UIWindow::outerRect(const GfxRect& inner) const
{
    int w = inner.w + 8 + 2 * m_margin;
    if (ui_fonts[0].ptr() != nullptr) {
        int titleWidth = ui_fonts[0]->getTextWidth(m_title) + 6;
        // A long title widens the window to the right only, so innerRect of the result can be
        // wider than the rectangle passed in: inner width 50, margin 0 and a title of 100 give 106
        // outside and 98 inside.
        if (w < titleWidth) {
            w = titleWidth;
        }
    }
    return makeRect(inner.x - 4 - m_margin, inner.y - 24 - m_margin, w, inner.h + 28 + 2 * m_margin);
}

void drawWindowFrame(GfxCanvas& can, const GfxRect& rect, int color, const simple_string& title, bool fill)
{
    const int x = rect.x, y = rect.y, w = rect.w, h = rect.h;
    GfxPixmap* tile = ui_window_frame.ptr();
    drawRaisedFrame(can, rect);
    // The four strips leave the outermost pixel to the raised outline and meet without overlap:
    // the title bar ends at y + 22, the sides run from y + 23 to y + h - 4, and the bottom strip
    // takes the next two rows.
    tileOrFill(can, makeRect(x + 1, y + 1, w - 2, 22), tile, 8, 16);
    tileOrFill(can, makeRect(x + 1, y + 23, 2, h - 26), tile, 8, 16);
    tileOrFill(can, makeRect(x + w - 3, y + 23, 2, h - 26), tile, 8, 16);
    tileOrFill(can, makeRect(x + 1, y + h - 3, w - 2, 2), tile, 8, 16);
    // This outline lies one pixel outside the area that starts at (4, 24), so painting the inside
    // does not cover it.
    drawSunkenFrame(can, makeRect(x + 3, y + 23, w - 6, h - 26));
    if (fill) {
        drawSolidBar(can, makeRect(x + 4, y + 24, w - 8, h - 28), standard_colors[color & 0xFF]);
    }
    if (ui_fonts[0].ptr() != nullptr) {
        GfxContext ctx;
        ctx.font = ui_fonts[0].ptr();
        ctx.color = int(standard_colors[15]);
        ctx.bgColor = GFX_NO_BACKGROUND;
        ctx.textAlignX = 1;
        // With centred alignment the x passed is the middle of the title bar, not its left edge.
        outTextF(can, ctx, x + w / 2, y + 2, w, title);
    }
}
