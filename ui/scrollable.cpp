// The scrolling list model.
#include "ui/scrollable.h"

#include "ormund/assert.h"

UIScrollable::UIScrollable(int id) : UIWidget(id), m_current(0), m_top(0), m_count(0), m_page(1) {}

bool UIScrollable::isAccessible(int)
{
    return true;
}

void UIScrollable::adjustPosition()
{
    if (m_current > m_count - 1) {
        m_current = m_count - 1;
    }
    if (m_current < 0) {
        m_current = 0;
    }
    if (m_current < m_top) {
        m_top = m_current;
        if (m_current > 0 && !isAccessible(m_current - 1)) {
            // Keeps an inaccessible heading above the current item in view.
            --m_top;
        }
    }
    if (m_current >= m_top + m_page) {
        m_top = m_current - m_page + 1;
    }
}

void UIScrollable::setCurrent(int position, int direction)
{
    if (direction == 0) {
        assertionFailed("corr", "ui/scrollable", __LINE__);
    }
    if (position > m_count - 1) {
        position = m_count - 1;
    }
    if (position < 0) {
        position = 0;
    }
    if (m_count == 0) {
        return;
    }

    // Search in the direction, turning back at each end; the third end means there is no
    // accessible item at all.
    int endHits = 0;
    while (!isAccessible(position)) {
        if (position <= 0) {
            direction = 1;
            ++endHits;
        }
        if (position >= m_count - 1) {
            direction = -1;
            ++endHits;
        }
        if (endHits > 2) {
            return;
        }
        int next = position + direction;
        if (next < 0 || next >= m_count) {
            // A one-item list hits both ends at once: its only item is not accessible.
            return;
        }
        position = next;
    }
    if (!(position >= 0 && position < getSize() && isAccessible(position))) {
        assertionFailed("pos >= 0 && pos < getSize() && isAccessible(pos)", "ui/scrollable", __LINE__);
    }

    const int oldTop = m_top;
    const int oldCurrent = m_current;
    m_current = position;
    adjustPosition();

    if ((m_top == oldTop && m_current == oldCurrent) || getOwner() == nullptr || !hasState(st_Visible)) {
        return;
    }
    sig_change.raise(getId());
    redrawAfterMove(oldTop, oldCurrent);
}

void UIScrollable::redrawAfterMove(int, int)
{
    requestRedraw();
}
