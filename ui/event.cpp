// Constructors of the events the program makes itself.
#include "ui/event.h"

// Fills key and command records over UIEvent's defaults; Shift is dropped before detail is
// derived, so km_Shift + 0x41 gives 0x41 in both fields.
UIEvent makeKeyEvent(int code)
{
    UIEvent event;
    event.type = ev_Key;
    if ((code & ~km_Shift) < 0x100) {
        code &= ~km_Shift;
    }
    event.code = code;
    event.detail = (code >= 0x20 && code <= 0xFF && code != 0x7F) ? uint32_t(code) : 0;
    return event;
}

UIEvent makeCommandEvent(int code, void* info)
{
    UIEvent event;
    event.type = ev_Command;
    event.code = code;
    event.info = info;
    return event;
}
