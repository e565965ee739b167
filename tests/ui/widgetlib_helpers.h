// Helpers of the widget library tests: hand-made events, a window to put a widget in, a group
// that records the stop codes its children ask for, and the posted queue read back.
#pragma once

#include <vector>

#include "tests/support/uichecks.h"
#include "ui/event.h"
#include "ui/eventqueue.h"
#include "ui/group.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"

namespace widgettest {

// A mouse event as the translation makes it: buttons are mb_ bits (0 for a release).
inline UIEvent mouseEvent(int x, int y, uint32_t buttons, int sdlType = 0)
{
    UIEvent e;
    e.type = ev_Mouse;
    e.sdlType = sdlType != 0 ? sdlType : ((buttons & mb_Buttons) != 0 ? 5 : 6);
    e.x = x;
    e.code = y;
    e.detail = buttons;
    return e;
}

// A key event with exactly this code (postKey and UiScript::key drop Shift on small codes).
inline UIEvent rawKeyEvent(int code)
{
    UIEvent e;
    e.type = ev_Key;
    e.sdlType = 2;
    e.code = code;
    return e;
}

// Offers the key straight to the widget, as its window would; true when it took the key.
inline bool key(UIWidget& w, int code)
{
    return w.handleEvent(makeKeyEvent(code), false);
}

inline UIEvent tickEvent()
{
    UIEvent e;
    e.type = ev_Tick;
    return e;
}

// Takes every event the program posted to itself, in order.
inline std::vector<UIEvent> takePosted()
{
    std::vector<UIEvent> result;
    while (hasPendingEvents()) {
        UIEvent e;
        getEvent(e, true);
        result.push_back(e);
    }
    return result;
}

// A window with the widget in it (and a second widget, `otherWidth` wide, to take the focus
// away), shown on the root.
struct Stage {
    explicit Stage(UIWidget& w, int otherWidth = 50) : window("Test", 0, 2, 5), other(7)
    {
        window.setLayout(&UIVBoxLayout::instance5);
        other.setLayoutInfo(otherWidth, 10, otherWidth, 10);
        window.add(&w);
        window.add(&other);
        window.pack();
        ui_root->add(&window);
    }
    ~Stage() { ui_root->remove(&window); }

    UIWindow window;
    uitest::TestWidget other;
};

// A group that keeps the stop codes of its children instead of ending a loop.
class StopRecorder : public UIGroup {
   public:
    void stop(int result) override { stops.push_back(result); }
    std::vector<int> stops;
};

}  // namespace widgettest
