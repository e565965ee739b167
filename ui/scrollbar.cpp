// The scroll bar.
#include "ui/scrollbar.h"

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "ui/abstractbutton.h"
#include "ui/button.h"
#include "ui/event.h"
#include "ui/frames.h"
#include "ui/scrollable.h"

namespace {

// Draws two arrow buttons and a track whose thumb is worked out from the list's top, page and
// count at each draw, so the bar stores no position of its own. Mouse events only set or clear
// bits in the two arrow states; ticks turn a pressed arrow into a setCurrent call on the list. The
// list's change signal then makes the bar request a redraw, which closes the circle.
constexpr int ARROW_HEIGHT = 20;
// An arrow's bits that the mouse sets.
constexpr int ARROW_MOUSE_BITS = st_Pressed | st_Selected;

}  // namespace

UIScrollbar::UIScrollbar(UIScrollable& list) : UIWidget(0), m_list(list), m_upState(0), m_downState(0)
{
    m_connection = list.sig_change.add(this, &UIScrollbar::requestRedraw);
    if (list.getPage() >= list.getSize()) {
        m_upState = m_downState = st_Disabled;
    }
}

void UIScrollbar::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    const int x = e.x, y = e.y, w = e.w, h = e.h;
    drawButton(can, makeRect(x, y, w, ARROW_HEIGHT), simple_string("\x1E"), m_upState);
    drawButton(can, makeRect(x, y + h - ARROW_HEIGHT, w, ARROW_HEIGHT), simple_string("\x1F"), m_downState);

    drawRaisedFrame(can, makeRect(x, y + ARROW_HEIGHT, w, h - 2 * ARROW_HEIGHT));
    const GfxRect inner = makeRect(x + 1, y + ARROW_HEIGHT + 1, w - 2, h - 2 * ARROW_HEIGHT - 2);
    const int64_t height = inner.h;
    const int page = m_list.getPage();
    const int count = m_list.getSize();
    if (page < count && height > 0) {
        int64_t top = m_list.getTop();
        // The page can reach past the last item: with top 8, page 5 and 10 items, top is taken as
        // 5 so that the thumb ends at the bottom of the track.
        if (top + page > count) {
            top = count - page;
        }
        // Multiplying before dividing keeps the precision, and 64 bits keep the product from
        // overflowing. With height 100, top 5, page 10 and 40 items, start is 500 / 40 = 12 and
        // end is 1500 / 40 = 37, a thumb 25 pixels high.
        const int64_t start = top * height / count;
        const int64_t end = height * (top + page) / count;
        if (start > 0) {
            drawSolidBar(can, makeRect(inner.x, inner.y, inner.w, int(start)), standard_colors[67]);
        }
        if (end < height) {
            drawSolidBar(can, makeRect(inner.x, inner.y + int(end), inner.w, int(height - end)),
                         standard_colors[67]);
        }
        const GfxRect thumb = makeRect(inner.x, inner.y + int(start), inner.w, int(end - start));
        drawRaisedFrame(can, thumb);
        // A thumb of 2 pixels or less is all frame; the inset of 1 on each side would leave no
        // height to fill.
        if (end - start > 2) {
            drawSolidBar(can, makeRect(thumb.x + 1, thumb.y + 1, thumb.w - 2, thumb.h - 2),
                         standard_colors[65]);
        }
    } else {
        drawSolidBar(can, inner, standard_colors[69]);
    }
    updateScreenRect(updateSurface, e);
}

bool UIScrollbar::handleEvent(const UIEvent& event, bool secondPass)
{
    if (event.type == ev_Mouse) {
        const int oldUp = m_upState, oldDown = m_downState;
        // Both arrows are released first and the one under the pointer is set again below, so
        // moving off an arrow releases it and the comparison with the saved states shows whether
        // the look changed.
        m_upState &= ~ARROW_MOUSE_BITS;
        m_downState &= ~ARROW_MOUSE_BITS;
        const GfxRect& e = getExtent();
        const int my = event.getY();
        if (containsPoint(event.x, my)) {
            int* arrow = nullptr;
            if (my < e.y + ARROW_HEIGHT) {
                arrow = &m_upState;
            } else if (my >= e.getBottom() - ARROW_HEIGHT) {
                arrow = &m_downState;
            }
            if (arrow != nullptr) {
                // The selection is needed for scrolling: ticks are ignored without st_Selected,
                // and losing it releases the arrows.
                select();
                *arrow |= (event.detail & mb_Buttons) != 0 ? ARROW_MOUSE_BITS : st_Selected;
            }
        }
        if (m_upState != oldUp || m_downState != oldDown) {
            requestRedraw();
            return true;
        }
        return false;
    }
    if (event.type == ev_Tick && !secondPass && hasState(st_Selected)) {
        // A held arrow scrolls one line per tick; other widgets still see the tick, and as
        // nobody takes it, it comes again in the second pass, where it must not scroll again.
        if ((m_upState & st_Pressed) != 0) {
            m_list.requestFocus();
            // Scrolling works by choosing the item just outside the page, which pulls the top
            // along. With top 5, page 10 and accessible items around, up asks for item 4 and the
            // top becomes 4; down asks for item 15 and the top becomes 15 - 10 + 1 = 6.
            m_list.setCurrent(m_list.getTop() - 1, -1);
        } else if ((m_downState & st_Pressed) != 0) {
            m_list.setCurrent(m_list.getTop() + m_list.getPage(), +1);
        }
    }
    return false;
}

void UIScrollbar::onStateChange(int changed, bool on)
{
    UIWidget::onStateChange(changed, on);
    if ((changed & st_Selected) != 0 && !on) {
        // Without a lit arrow there is nothing to redraw. Only the mouse bits are cleared, so
        // st_Disabled stays.
        if (((m_upState | m_downState) & ARROW_MOUSE_BITS) != 0) {
            m_upState &= ~ARROW_MOUSE_BITS;
            m_downState &= ~ARROW_MOUSE_BITS;
            requestRedraw();
        }
    }
}

void UIScrollbar::getLayoutInfo(UIWidgetInfo& info)
{
    info.flags = UIWidgetInfo::wi_GrowVert;
    info.minWidth = info.prefWidth = 20;
    info.minHeight = 60;
    info.prefHeight = 80;
}
