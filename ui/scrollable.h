// The scrolling list model: a current item, the first visible item and the page size over a
// number of items that subclasses hold and draw themselves.
#pragma once

#include "ormund/sigslot.h"
#include "ui/widget.h"

class UIScrollable : public UIWidget {
   public:
    // No items; the page is one line until the first setExtent of a subclass.
    explicit UIScrollable(int id);

    // Makes the accessible item nearest to position, searching in direction (+1 or -1, never 0)
    // and turning back at the ends, the current one, and scrolls it into view. Nothing happens
    // when the list is empty or no item is accessible. When the current or the top item changed
    // on a visible list with an owner, raises sig_change and redraws.
    virtual void setCurrent(int position, int direction);
    // Whether the item can become current (headings cannot). True here.
    virtual bool isAccessible(int index);

    // Clamps the current item to the list and moves the top so that the current item is on the
    // page (an inaccessible heading right above it stays in view).
    void adjustPosition();
    // Sets the number of items. Callers then adjustPosition, redraw and, where listeners must
    // follow, raise sig_change.
    void setCount(int count) { m_count = count < 0 ? 0 : count; }

    int getCurrent() const { return m_current; }
    int getTop() const { return m_top; }
    int getSize() const { return m_count; }
    int getPage() const { return m_page; }

    // Raised with the id when the current or top item moved, and on every setExtent of a
    // list box.
    Signal1<int> sig_change;

   protected:
    // What setCurrent redraws after a move that listeners were told about; the whole widget
    // here.
    virtual void redrawAfterMove(int oldTop, int oldCurrent);

    void setTop(int top) { m_top = top; }
    void setPage(int page) { m_page = page; }

   private:
    int m_current;
    int m_top;
    int m_count;
    int m_page;
};
