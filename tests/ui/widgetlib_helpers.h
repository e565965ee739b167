// Helpers of the widget library tests: hand-made events, a group that records the stop codes
// its children ask for, and the posted queue read back.
#pragma once

#include <vector>

#include "ui/event.h"
#include "ui/eventqueue.h"
#include "ui/group.h"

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

// A group that keeps the stop codes of its children instead of ending a loop.
class StopRecorder : public UIGroup {
   public:
    void stop(int result) override { stops.push_back(result); }
    std::vector<int> stops;
};

}  // namespace widgettest
