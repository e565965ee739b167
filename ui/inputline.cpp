// The one-line text editor.
#include "ui/inputline.h"

#include <algorithm>

#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "ui/container.h"
#include "ui/event.h"
#include "ui/eventqueue.h"
#include "ui/frames.h"
#include "ui/gui.h"

namespace {

// Characters kept in view before the cursor when the line scrolls.
constexpr int SCROLL_CONTEXT = 3;

}  // namespace

// A negative maxLength counts as 0, which lets nothing be typed. The line starts with st_Replace
// set, whatever bits the caller gives.
UIInputLine::UIInputLine(int maxLength, int widthChars, int hotKey, int stateBits, int id)
    : UIWidget(id),
      m_hotKey(hotKey),
      m_maxLength(maxLength < 0 ? 0 : maxLength),
      m_cursor(0),
      m_firstVisible(0),
      m_text(),
      m_font(0),
      m_widthChars(widthChars)
{
    setState(stateBits | st_Replace, true);
}

// The view restarts at 0 and scroll moves it forward as far as the cursor at the end needs, so the
// extent should be set by then. The signal comes last, when text, cursor and view agree.
void UIInputLine::setText(const simple_string& text)
{
    m_text = text;
    m_cursor = int(m_text.length());
    m_firstVisible = 0;
    scroll();
    requestRedraw();
    sig_change.raise(getId());
}

// Measuring and drawing both go through here, so a password's cursor and clicks are placed by the
// width of the stars. The star branch does not look at the text length: callers keep from + count
// within the text.
simple_string UIInputLine::shown(int from, int count) const
{
    if (hasState(st_Password)) {
        return simple_string(uint32_t(count), '*');
    }
    return simple_string(m_text, uint32_t(from), uint32_t(count));
}

int UIInputLine::shownWidth(int from, int to) const
{
    GfxFont* font = ui_fonts[m_font].ptr();
    if (font == nullptr || to <= from) {
        return 0;
    }
    return font->getTextWidth(shown(from, to - from));
}

// The frame's inset is 2 pixels on each side: an extent of 100 by 20 at (10, 10) gives a text area
// of 96 by 16 at (12, 12).
GfxRect UIInputLine::getTextArea() const
{
    const GfxRect& e = getExtent();
    if (hasState(st_Framed)) {
        return makeRect(e.x + 2, e.y + 2, int(e.w) - 4, int(e.h) - 4);
    }
    return e;
}

void UIInputLine::scroll()
{
    const int length = int(m_text.length());
    m_cursor = std::max(0, std::min(m_cursor, length));
    // Moving left shows some text before the cursor: with the view at 10 and the cursor at 8, the
    // view goes back to 8 - 3 = 5.
    if (m_cursor < SCROLL_CONTEXT) {
        m_firstVisible = 0;
    } else {
        m_firstVisible = std::min(m_firstVisible, m_cursor - SCROLL_CONTEXT);
    }
    const int inner = hasState(st_Framed) ? int(getExtent().w) - 4 : int(getExtent().w);
    GfxFont* font = ui_fonts[m_font].ptr();
    if (font == nullptr) {
        return;
    }
    // Glyph widths add up, so the shown width shrinks by each character dropped at the front;
    // this keeps scrolling over a long text linear.
    int width = shownWidth(m_firstVisible, m_cursor);
    // Stops one short of the cursor, so the character before it stays in view even in a very
    // narrow line. With 8 pixel glyphs, inner 82, the view at 0 and the cursor at 15, the width
    // falls from 120 to 80 and the view ends at 5.
    while (m_firstVisible < m_cursor - 1 && width > inner - 2) {
        width -= font->getTextWidth(shown(m_firstVisible, 1));
        ++m_firstVisible;
    }
}

void UIInputLine::insertText(const simple_string& s)
{
    if (hasState(st_ReadOnly)) {
        return;
    }
    // The marked text is replaced as a whole, cut to m_maxLength. Clearing the bit makes the next
    // character join this one instead of replacing it.
    if (hasState(st_Replace)) {
        m_text.assign(s, 0, uint32_t(m_maxLength));
        m_cursor = int(m_text.length());
        setState(st_Replace, false);
    } else {
        const int length = int(m_text.length());
        // The text can be longer than m_maxLength, because setText does not cut it; this test also
        // keeps the unsigned subtraction below from wrapping.
        if (length >= m_maxLength) {
            return;
        }
        // Takes only what still fits: with a limit of 10 and 8 characters present, 5 new ones are
        // cut to 2.
        const uint32_t n = std::min(uint32_t(m_maxLength - length), s.length());
        m_text.insert(uint32_t(m_cursor), simple_string(s, 0, n));
        m_cursor += int(n);
    }
    scroll();
    requestRedraw();
    sig_change.raise(getId());
}

// The position must lie inside the text, which handleEvent checks before each call. The mark is
// dropped, so erasing in a marked line removes one character and keeps the rest for editing.
void UIInputLine::erase(int pos)
{
    m_text.erase(uint32_t(pos), 1);
    setState(st_Replace, false);
    requestRedraw();
    sig_change.raise(getId());
}

// Dropping the mark lets an arrow key keep the old text, so that typing then inserts into it.
void UIInputLine::moveCursor(int pos)
{
    m_cursor = std::max(0, std::min(pos, int(m_text.length())));
    setState(st_Replace, false);
    scroll();
    requestRedraw();
}

bool UIInputLine::isTypable(int key) const
{
    // Digits pass before any state bit is looked at. Code 127 lies between the two ranges below,
    // and key codes above 0xFF, such as 275, fall outside both, so neither is ever inserted.
    if (key >= '0' && key <= '9') {
        return true;
    }
    if (hasState(st_DigitsOnly)) {
        return false;
    }
    if (key >= 0x20 && key <= 0x7E) {
        return true;
    }
    return key >= 0x80 && key <= 0xFF && !hasState(st_AsciiOnly);
}

bool UIInputLine::handleEvent(const UIEvent& event, bool secondPass)
{
    if (event.type == ev_Key) {
        const int key = event.code;
        // An unfocused, enabled line reacts to its hot key alone and leaves other keys to other
        // widgets.
        if (!hasState(st_Focused) && !hasState(st_Disabled)) {
            if (m_hotKey != 0 && key == m_hotKey) {
                select();
                if (getOwner() != nullptr) {
                    requestFocus();
                }
                return true;
            }
            return false;
        }
        const int length = int(m_text.length());
        switch (key) {
            case 8:
                select();
                // At the start of the text there is nothing to erase, but the key still counts as
                // taken.
                if (m_cursor > 0) {
                    --m_cursor;
                    erase(m_cursor);
                }
                return true;
            case 127:
            case 0x400064:
                select();
                if (m_cursor < length) {
                    erase(m_cursor);
                }
                return true;
            case 275:
                select();
                if (m_cursor < length) {
                    moveCursor(m_cursor + 1);
                }
                return true;
            case 276:
                select();
                if (m_cursor > 0) {
                    moveCursor(m_cursor - 1);
                }
                return true;
            default:
                if (isTypable(key)) {
                    select();
                    insertText(simple_string(1, char(key)));
                    return true;
                }
                return false;
        }
    }

    if (event.type == ev_Mouse && (event.detail & mb_Buttons) != 0 && containsPoint(event.x, event.getY())) {
        select();
        // Only a click that brings the focus posts the command; later clicks just move the cursor.
        if (!hasState(st_Focused) && getOwner() != nullptr) {
            requestFocus();
            postCommand(getId(), nullptr);
        }
        const int length = int(m_text.length());
        const int start = getExtent().x + (hasState(st_Framed) ? 2 : 0);
        const int offset = event.x - start;
        // A click on the left frame steps to the character before the view. With the view at 5 the
        // cursor becomes 4, and the scroll in the next focused draw moves the view to 1.
        if (offset < 0) {
            m_cursor = std::max(m_firstVisible - 1, 0);
        } else {
            GfxFont* font = ui_fonts[m_font].ptr();
            int q = m_firstVisible;
            int width = 0;
            // Adds glyphs until their width reaches the click, so a click on a glyph puts the
            // cursor after it: with 8 pixel glyphs, offset 12 gives two characters past the view's
            // start.
            while (q < length && width < offset && font != nullptr) {
                width += font->getTextWidth(shown(q, 1));
                ++q;
            }
            // The cursor is set without moveCursor, so the mark that comes with the focus survives
            // the click.
            m_cursor = (font != nullptr) ? q : length;
        }
        requestRedraw();
        return true;
    }
    return false;
}

void UIInputLine::onStateChange(int changed, bool on)
{
    UIWidget::onStateChange(changed, on);
    // Only gaining the focus sets the mark; losing it leaves the bit alone.
    if ((changed & st_Focused) != 0 && on) {
        setState(st_Replace, true);
    }
    if ((changed & (st_Focused | st_Disabled | st_Replace)) != 0) {
        requestRedraw();
    }
}

void UIInputLine::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    if (hasState(st_Framed)) {
        drawSunkenFrame(can, e);
    }
    const GfxRect area = getTextArea();
    const bool focused = hasState(st_Focused);
    int fg, bg;
    if (focused) {
        // Scrolls again here because erase and clicks move or shorten things without doing so, and
        // the extent may have changed.
        scroll();
        // The marked look is the focused look with text and background colours swapped.
        if (hasState(st_Replace)) {
            fg = 2;
            bg = 6;
        } else {
            fg = 6;
            bg = 2;
        }
    } else {
        fg = 0;
        bg = 2;
        // An unfocused line shows its beginning; the view is worked out anew once it is focused.
        m_firstVisible = 0;
    }

    GfxFont* font = ui_fonts[m_font].ptr();
    int textRight = area.x;
    int textBottom = area.y;
    if (font != nullptr) {
        // Only what can fit is handed on, so that a long text costs what is shown.
        const int length = int(m_text.length());
        int count = 0;
        int width = 0;
        // The width is tested before a glyph is added, so the last one may stick out: 8 pixel
        // glyphs in an area of 20 give three characters, 24 pixels wide.
        while (m_firstVisible + count < length && width <= int(area.w)) {
            width += font->getTextWidth(shown(m_firstVisible + count, 1));
            ++count;
        }
        GfxContext ctx;
        ctx.font = font;
        ctx.color = int(standard_colors[fg]);
        ctx.bgColor = int(standard_colors[bg]);
        const simple_string text = shown(m_firstVisible, count);
        outTextF(can, ctx, area.x, area.y, area.w, text);
        // Clipped to the area, since a partly fitting last glyph can end beyond it and the blank
        // bar would get a negative width.
        textRight = std::min(ctx.cursorX, area.getRight());
        textBottom = std::min(area.y + font->getTextHeight(text), area.getBottom());
    }
    // The rest of the field is blank, also below the text when the line got more height than
    // its font needs.
    drawSolidBar(can, makeRect(textRight, area.y, area.getRight() - textRight, textBottom - area.y),
                 standard_colors[2]);
    drawSolidBar(can, makeRect(area.x, textBottom, area.w, area.getBottom() - textBottom),
                 standard_colors[2]);

    if (focused && m_cursor >= m_firstVisible) {
        const int cx = shownWidth(m_firstVisible, m_cursor);
        if (cx + 10 < int(area.w)) {
            // Below the text, but kept inside the text area, which every drawing repaints: a
            // cursor reaching below it would leave a mark behind when it moves on.
            const int cy = std::min(area.y + 19, area.getBottom() - 2);
            // In a text area 16 pixels high the bar starts at row 14 and fills the last two rows.
            drawSolidBar(can, makeRect(area.x + cx, cy, 10, 2), standard_colors[0]);
        }
    }
    updateScreenRect(updateSurface, e);
}

void UIInputLine::getLayoutInfo(UIWidgetInfo& info)
{
    // The 4 extra pixels are the two insets that getTextArea takes off again, which leaves one
    // full font height for the text.
    const int height = ui_font_heights[m_font] + (hasState(st_Framed) ? 4 : 0);
    const int em = ui_font_widths[m_font];
    info.flags = UIWidgetInfo::wi_GrowHoriz;
    info.minHeight = info.prefHeight = height;
    info.minWidth = 4 * em;
    info.prefWidth = m_widthChars * em;
}
