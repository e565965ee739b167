// The toolkit's input record: keys, mouse, commands, timer ticks and idle events, with the key,
// button and command codes that widgets compare against.
#pragma once

#include <cstdint>

// Kinds of UIEvent::type.
constexpr int ev_Idle = 0;
constexpr int ev_Key = 2;
constexpr int ev_Mouse = 4;
constexpr int ev_Command = 24;
constexpr int ev_Tick = 25;

// Modifier bits added to key codes (and to mouse button bits while a button is down); the left
// and the right key give the same bit.
constexpr int km_Shift = 0x10000;
constexpr int km_Ctrl = 0x400000;
constexpr int km_Alt = 0x1000000;
constexpr int km_Meta = 0x4000000;
constexpr int km_Mask = km_Shift | km_Ctrl | km_Alt | km_Meta;

// Key codes of things that are not keys.
constexpr int key_WheelUp = 322;
constexpr int key_WheelDown = 323;
constexpr int key_Close = 324;

// Mouse button bits of ev_Mouse events (UIEvent::detail).
constexpr int mb_Left = 1;
constexpr int mb_Middle = 2;
constexpr int mb_Right = 4;
constexpr int mb_Buttons = mb_Left | mb_Middle | mb_Right;
// Set on the release that completes a double click.
constexpr int mb_DoubleClick = 0x8000;

// Stop codes and commands shared by the windows of the program.
constexpr int cmd_Ok = -1000;
constexpr int cmd_Cancel = -999;
constexpr int cmd_NoPlanet = -997;
constexpr int cmd_Help = -995;
constexpr int cmd_Previous = -2100;
constexpr int cmd_Next = -2099;
constexpr int cmd_Details = -2098;
constexpr int cmd_GoTo = -2096;
constexpr int cmd_Jump = 1;

// One input event, copied by value.
//   ev_Key:     code = key code (character byte or SDL key symbol, plus modifier bits),
//               detail = the typed character (0 when none).
//   ev_Mouse:   x, code = mouse position (code is y), detail = button bits.
//   ev_Command: code = command code, info = the poster's pointer.
struct UIEvent {
    int type = ev_Idle;
    // The SDL event type it came from (2 key down, 4 motion, 5 button down, 6 button up); 0 for
    // events made by the program.
    int sdlType = 0;
    int x = 0;
    int code = 0;
    uint32_t detail = 0;
    // Pointers are wider than the detail word here, so commands carry theirs separately.
    void* info = nullptr;
    int reserved1 = 0;
    int reserved2 = 0;

    // The mouse y of an ev_Mouse event.
    int getY() const { return code; }
};

// A key event as the program makes it (postKey, the wheel and close keys): sdlType 0; the Shift
// bit is dropped when the code without it is below 0x100 (a character carries its own case);
// the character field is the code when it is a displayable byte (0x20 to 0xFF except 0x7F).
UIEvent makeKeyEvent(int code);

// A command event.
UIEvent makeCommandEvent(int code, void* info = nullptr);
