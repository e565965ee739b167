// The popup menu and its unrolling frame.
#include "ui/popupmenu.h"

#include <algorithm>

#include "ui/event.h"
#include "ui/eventqueue.h"
#include "ui/framegroup.h"
#include "ui/frames.h"
#include "ui/gui.h"
#include "ui/hboxlayout.h"
#include "ui/listbox.h"
#include "ui/root.h"

namespace {

// The frame around the list: it grows one line per tick until the whole list shows, keeps its
// bottom on the screen, and closes on Enter, Esc or a click outside.
class MenuFrame : public UIFrameGroup {
   public:
    MenuFrame(UIListbox& list, int fullHeight)
        : UIFrameGroup(&UIHBoxLayout::instance0, 2),
          m_list(list),
          m_fullHeight(fullHeight),
          m_growTick(getTickCount())
    {
        // Keys the menu does not use stop here: a hot key of the window below would otherwise
        // act while the menu is open and end the menu's loop with its own code.
        setState(st_Modal, true);
    }

    bool handleEvent(const UIEvent& event, bool secondPass) override
    {
        switch (event.type) {
            case ev_Tick:
                grow();
                break;
            case ev_Key:
                if (event.code == 13) {
                    stop(1);
                    return true;
                }
                if (event.code == 27) {
                    stop(0);
                    return true;
                }
                break;
            case ev_Mouse:
                if ((event.detail & mb_Buttons) != 0 && !containsPoint(event.x, event.getY())) {
                    // The click closes the menu and then reaches the window below.
                    postEventFront(event);
                    stop(0);
                    return true;
                }
                break;
            default:
                break;
        }
        return UIFrameGroup::handleEvent(event, secondPass);
    }

    void drawBackground(GfxCanvas& can, SDL_Surface* updateSurface) override
    {
        const GfxRect& e = getExtent();
        drawRaisedFrame(can, e);
        GfxRect inner = innerRect(e);
        drawSunkenFrame(can, makeRect(inner.x - 1, inner.y - 1, inner.w + 2, inner.h + 2));
        updateScreenRect(updateSurface, e);
    }

    void onActivate() { stop(1); }

   private:
    void grow()
    {
        const int now = getTickCount();
        const GfxRect& e = getExtent();
        if (now == m_growTick || int(e.h) >= m_fullHeight) {
            return;
        }
        m_growTick = now;
        int h = std::min(int(e.h) + m_list.getLineHeight(), m_fullHeight);
        int y = e.y;
        if (ui_root.ptr() != nullptr && y + h > int(ui_root->getExtent().h)) {
            y = int(ui_root->getExtent().h) - h;
        }
        setExtent(makeRect(e.x, y, e.w, h));
        relayout();
    }

    UIListbox& m_list;
    int m_fullHeight;
    int m_growTick;
};

}  // namespace

bool doPopupMenu(UIListbox& list, int x, int y)
{
    if (ui_root.ptr() == nullptr) {
        return false;
    }
    const int lineHeight = list.getLineHeight();
    int lines = list.getSize();
    // The frame never grows taller than the screen, so it can always be kept on it.
    const int screenLines = (int(ui_root->getExtent().h) - 4) / lineHeight;
    lines = std::max(1, std::min(lines, screenLines));
    const int fullHeight = list.getSize() == 0 ? 4 : lineHeight * lines + 4;

    MenuFrame frame(list, fullHeight);
    SignalConnection connection(list.sig_activate.add(&frame, &MenuFrame::onActivate));
    list.setState(st_MenuMode, true);
    frame.add(&list);
    frame.setExtent(makeRect(x, y, list.getPreferredWidth() + 4, lineHeight + 4));
    frame.relayout();

    ui_root->add(&frame);
    int result = ui_root->run();
    ui_root->remove(&frame);
    frame.remove(&list);
    // Enter on an empty menu ends it too, but there is nothing to have chosen.
    return result != 0 && list.getSize() > 0;
}
