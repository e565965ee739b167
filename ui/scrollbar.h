// The vertical scroll bar that accompanies a list: two arrows and a track with the thumb.
#pragma once

#include "ormund/sigslot.h"
#include "ui/widget.h"

class UIScrollable;

class UIScrollbar : public UIWidget {
   public:
    // The list is not owned; the bar follows its changes. The arrows look disabled when the
    // page shows every item now (the look is not recomputed later).
    explicit UIScrollbar(UIScrollable& list);

    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // The mouse over an arrow lights it, a button held on it presses it; a tick while an arrow
    // is pressed scrolls one line (ticks are never taken).
    bool handleEvent(const UIEvent& event, bool secondPass) override;
    // Losing the selection releases both arrows.
    void onStateChange(int changed, bool on) override;
    // 20 wide, 60 to 80 high, grows vertically.
    void getLayoutInfo(UIWidgetInfo& info) override;

    // The arrows' button state bits (st_Selected, st_Pressed, st_Disabled for the look).
    int getUpState() const { return m_upState; }
    int getDownState() const { return m_downState; }

   private:
    UIScrollable& m_list;
    SignalConnection m_connection;
    int m_upState;
    int m_downState;
};
