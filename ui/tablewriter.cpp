// The table writer that draws onto a canvas.
#include "ui/tablewriter.h"

#include <algorithm>

#include "gfx/font.h"
#include "ui/gui.h"
#include "ui/skin.h"
#include "ui/widget.h"

// Turns table cells into drawing calls on a skin, inside one fixed rectangle. A cell is placed by
// adding the current column offset, and the row number times the line height, to the rectangle's
// corner; finish uses the same values to find what is left to clear. The skin is shared state: the
// constructor resets it, and each cell that is drawn sets opacity, colour and alignment before its
// text.
UITableWriter::UITableWriter(GfxCanvas& can, UISkin& skin, const GfxPoint& position, const GfxPoint& size,
                             int font, int writerFlags)
    : m_canvas(&can),
      m_skin(&skin),
      m_font(font),
      m_writerFlags(writerFlags),
      m_rect(makeRect(position.x, position.y, size.x, size.y))
{
    m_skin->reset();
}

int UITableWriter::getLineHeight() const
{
    // A slot outside the font table gives height 0, which puts all rows at the top of the table.
    return (m_font >= 0 && m_font < UI_NUM_FONTS) ? ui_font_heights[m_font] : 0;
}

int UITableWriter::drawCell(int role, const simple_string& text, int flags, int width)
{
    GfxFont* font = (m_font >= 0 && m_font < UI_NUM_FONTS) ? ui_fonts[m_font].ptr() : nullptr;
    int w = font != nullptr ? font->getTextWidth(text) : 0;
    const bool hidden = (flags & m_writerFlags) != 0;
    const int tx = m_rect.x, ty = m_rect.y;
    const int y = ty + getRow() * getLineHeight();
    const int cx = getColumnX();

    // The width is the larger of text and column, capped by the room left: in a table 100 wide, a
    // text of 50 at column offset 80 gets 20.
    if ((flags & tw_Left) != 0) {
        // A column may start beyond the table (a width that ends past the edge): it then takes
        // nothing rather than a negative width.
        w = std::min(std::max(w, width), std::max(0, int(m_rect.w) - cx));
        if (!hidden) {
            m_skin->opaque = (flags & tw_Opaque) != 0;
            m_skin->setColor(role);
            m_skin->context.textAlignX = 0;
            m_skin->drawTextF(*m_canvas, m_font, tx + cx, y, w, text);
            // The rows above were laid out for the narrower column, so the added strip is cleared
            // there. With width 30, w 50, row 2 and line height 10, the strip is 20 wide and 20
            // high and ends just above this cell.
            if (width < w && getRow() > 0 && (flags & tw_Opaque) != 0) {
                const int from = tx + cx + std::max(width, 0);
                m_skin->drawBackground(*m_canvas, makeRect(from, ty, tx + cx + w - from, y - ty));
            }
        }
    } else {
        // A right-aligned cell keeps the given column width even if its text is wider; the text is
        // anchored at the column's right edge instead of its left.
        w = width;
        if (!hidden) {
            m_skin->opaque = (flags & tw_Opaque) != 0;
            m_skin->setColor(role);
            m_skin->context.textAlignX = 2;
            m_skin->drawTextF(*m_canvas, m_font, tx + cx + width, y, std::max(width, 0), text);
            // The skin outlives this call, so the alignment goes back to the left for whoever
            // draws with it next.
            m_skin->context.textAlignX = 0;
        }
    }
    return w;
}

void UITableWriter::finish()
{
    if ((m_writerFlags & tw_ClearRest) == 0) {
        return;
    }
    const int tx = m_rect.x, ty = m_rect.y, tw = m_rect.w, th = m_rect.h;
    const int cx = getColumnX(), width = getColumnWidth();
    // Only rows before the current one count as used: at row 3 with line height 10, clearing
    // starts 30 below the top.
    const int used = getRow() * getLineHeight();
    // When the columns reach past the table the width is negative; makeRect turns that into an
    // empty rectangle, which is then skipped.
    GfxRect right = makeRect(tx + cx + width, ty, tw - cx - width, th);
    if (!right.isEmpty()) {
        m_skin->drawBackground(*m_canvas, right);
    }
    GfxRect below = makeRect(tx, ty + used, tw, th - used);
    if (!below.isEmpty()) {
        m_skin->drawBackground(*m_canvas, below);
    }
}

GfxPoint UITableWriter::getCursor()
{
    return GfxPoint(m_rect.x + getColumnX(), m_rect.y + getRow() * getLineHeight());
}
