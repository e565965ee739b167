// The posted-event queue, the translation of SDL's events and the tick timer.
#include "ui/eventqueue.h"

#include <atomic>
#include <deque>

#include "io/charset.h"
#include "io/exceptions.h"
#include "io/translate.h"
#include "ormund/assert.h"

namespace {

// Feeds the event loop from the posted queue, then the hook, then SDL, whose events translateEvent
// turns into UIEvents. startEventTimer sets up ticks, which arrive as SDL user events from the
// timer's thread. That thread shares only the atomic counter and SDL's own queue with the rest.
// The posted queue has no lock, so posting belongs on the thread that calls getEvent.
std::deque<UIEvent>& pendingEvents()
{
    static std::deque<UIEvent> queue;
    return queue;
}

// Written by SDL's timer thread, read by the main thread.
std::atomic<int> tick_counter{0};
// Stays null while a tick source replaces the timer, so the once-only check in startEventTimer
// reacts only to a real timer.
SDL_TimerID global_timer_id = nullptr;

UITickSource tick_source = nullptr;
UIEventHook event_hook = nullptr;
void* event_hook_context = nullptr;

// Double-click memory: the release that may start a double click (tick 0 = none), its place,
// and the buttons of the previous button event.
int last_click_tick = 0;
int last_click_x = 0;
int last_click_y = 0;
int previous_buttons = 0;

// Reached only for keys without a printable character, so a keypad key that types a digit keeps
// that digit. Keys not listed keep their symbol.
int mapKeypad(int sym)
{
    switch (sym) {
        case SDLK_KP0:
            return SDLK_INSERT;
        case SDLK_KP1:
            return SDLK_END;
        case SDLK_KP2:
            return SDLK_DOWN;
        case SDLK_KP3:
            return SDLK_PAGEDOWN;
        case SDLK_KP4:
            return SDLK_LEFT;
        case SDLK_KP6:
            return SDLK_RIGHT;
        case SDLK_KP7:
            return SDLK_HOME;
        case SDLK_KP8:
            return SDLK_UP;
        case SDLK_KP9:
            return SDLK_PAGEUP;
        case SDLK_KP_PERIOD:
            return 127;
        case SDLK_KP_ENTER:
            return 13;
        default:
            return sym;
    }
}

bool translateKey(const SDL_KeyboardEvent& key, UIEvent& event)
{
    unsigned unicode = key.keysym.unicode;
    int code;
    // Control characters use the key symbol instead: Ctrl+Y arrives as character 25 but becomes
    // km_Ctrl + 'y', the form widgets compare against.
    if (unicode < 0x20 || unicode == 0x7F) {
        code = mapKeypad(key.keysym.sym);
    } else {
        unsigned char byte = unicodeToByte(getDisplayCharset(), unicode);
        if (byte == 0) {
            return false;
        }
        code = byte;
    }
    code += getModifierBits(key.keysym.mod);
    // Shift with a character other than the blank is in the character already.
    if (code > 0x10020 && code < 0x10100) {
        code &= ~km_Shift;
    }
    event = UIEvent();
    event.type = ev_Key;
    event.sdlType = SDL_KEYDOWN;
    event.code = code;
    event.detail = unicode;
    return true;
}

void makeMouseEvent(UIEvent& event, int sdlType, int x, int y, uint8_t buttons, int modState)
{
    event = UIEvent();
    event.type = ev_Mouse;
    event.sdlType = sdlType;
    event.x = x;
    event.code = y;
    uint32_t bits = buttons & mb_Buttons;
    if (bits != 0) {
        bits |= uint32_t(getModifierBits(modState));
    }
    event.detail = bits;
}

void checkDoubleClick(UIEvent& event)
{
    // A click completes when the last held button goes up; releasing one of two held buttons does
    // not count.
    bool completed = (event.detail & mb_Buttons) == 0 && (previous_buttons & mb_Buttons) != 0;
    previous_buttons = int(event.detail);
    if (!completed) {
        return;
    }
    int now = getTickCount();
    int dx = event.x - last_click_x;
    int dy = event.code - last_click_y;
    // The releases must be at most 15 ticks (about 300 ms) and 4 pixels apart on each axis.
    // Releases at ticks 100 and 110 with x 50 and 53 and equal y make a double click.
    if (last_click_tick > 0 && now - last_click_tick < 16 && dx > -5 && dx < 5 && dy > -5 && dy < 5) {
        event.detail |= mb_DoubleClick;
        // Forgetting the release makes a quick third click start a new pair instead of completing
        // another double click.
        last_click_tick = 0;
    } else {
        last_click_tick = now;
    }
    last_click_x = event.x;
    last_click_y = event.code;
}

Uint32 tickCallback(Uint32, void*)
{
    // At most one tick waits: a main thread that is late gets one tick, and reads the counter
    // to see how much time went by.
    SDL_Event pending;
    if (SDL_PeepEvents(&pending, 1, SDL_PEEKEVENT, SDL_EVENTMASK(UI_TICK_EVENT)) == 0) {
        SDL_Event tick;
        tick.type = UI_TICK_EVENT;
        tick.user.code = 0;
        tick.user.data1 = nullptr;
        tick.user.data2 = nullptr;
        SDL_PushEvent(&tick);
    }
    tick_counter.fetch_add(1);
    // SDL takes the return value as the next interval; 0 would stop the timer.
    return 20;
}

// Replaces the quit event with a pushed copy and drops the original by returning 0. SDL_PushEvent
// bypasses the filter, so the copy does not come back here.
int quitFilter(const SDL_Event* event)
{
    if (event->type == SDL_QUIT) {
        SDL_Event copy = *event;
        SDL_PushEvent(&copy);
        return 0;
    }
    return 1;
}

}  // namespace

int getModifierBits(int modState)
{
    uint32_t m = uint32_t(modState & 0xFFFF) << 16;
    // SDL puts each right-hand modifier one bit above its left-hand twin, so the shifted copy
    // folds them together. Right Ctrl, 0x80, becomes 0x800000 and then 0x400000, which is km_Ctrl.
    return int((m & 0x5410000u) | ((m >> 1) & 0x5410000u));
}

bool translateEvent(const SDL_Event& sdl, UIEvent& event, uint8_t mouseButtons, int modState)
{
    switch (sdl.type) {
        case SDL_NOEVENT:
            event = UIEvent();
            event.type = ev_Idle;
            return true;
        case SDL_KEYDOWN:
            return translateKey(sdl.key, event);
        case SDL_MOUSEMOTION:
            makeMouseEvent(event, SDL_MOUSEMOTION, sdl.motion.x, sdl.motion.y, sdl.motion.state, modState);
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (sdl.button.button == SDL_BUTTON_WHEELUP) {
                event = makeKeyEvent(key_WheelUp);
                return true;
            }
            if (sdl.button.button == SDL_BUTTON_WHEELDOWN) {
                event = makeKeyEvent(key_WheelDown);
                return true;
            }
            // Presses share the path of releases because checkDoubleClick needs both to keep
            // previous_buttons current.
            [[fallthrough]];
        case SDL_MOUSEBUTTONUP:
            makeMouseEvent(event, sdl.type, sdl.button.x, sdl.button.y, mouseButtons, modState);
            checkDoubleClick(event);
            return true;
        case SDL_QUIT:
            event = makeKeyEvent(key_Close);
            return true;
        case UI_TICK_EVENT:
            event = UIEvent();
            event.type = ev_Tick;
            return true;
        default:
            return false;
    }
}

void getEvent(UIEvent& event, bool poll)
{
    for (;;) {
        std::deque<UIEvent>& queue = pendingEvents();
        if (!queue.empty()) {
            event = queue.front();
            queue.pop_front();
            return;
        }
        if (event_hook != nullptr && event_hook(event, poll, event_hook_context)) {
            return;
        }
        SDL_Event sdl;
        if (poll) {
            if (SDL_PollEvent(&sdl) == 0) {
                // Turned into ev_Idle by translateEvent, which ends the loop; without it, polling
                // an empty queue would read an unset event.
                sdl.type = SDL_NOEVENT;
            }
        } else if (SDL_WaitEvent(&sdl) == 0) {
            // SDL cannot wait (no event thread): try again a little later instead of spinning.
            SDL_Delay(10);
            continue;
        }
        // An event without a translation sends the loop round again, starting with the posted
        // queue.
        if (translateEvent(sdl, event, SDL_GetMouseState(nullptr, nullptr), SDL_GetModState())) {
            return;
        }
    }
}

void postCommand(int code, void* info)
{
    pendingEvents().push_back(makeCommandEvent(code, info));
}

void postKey(int code)
{
    pendingEvents().push_back(makeKeyEvent(code));
}

void postEvent(const UIEvent& event)
{
    pendingEvents().push_back(event);
}

// Repeated calls come out in reverse: after A and then B are put in front, B is delivered first.
void postEventFront(const UIEvent& event)
{
    pendingEvents().push_front(event);
}

bool hasPendingEvents()
{
    return !pendingEvents().empty();
}

int getTickCount()
{
    return tick_source != nullptr ? tick_source() : tick_counter.load();
}

void startEventTimer()
{
    if (global_timer_id != nullptr) {
        assertionFailed("!global_timer_id", "ui/event", __LINE__);
    }
    if (tick_source == nullptr) {
        // Starts the subsystem only if needed, so an SDL setup that already includes timers is
        // left alone.
        if (!SDL_WasInit(SDL_INIT_TIMER) && SDL_InitSubSystem(SDL_INIT_TIMER) < 0) {
            simple_string message = translate("Unable to initialize timer subsystem: ");
            message += SDL_GetError();
            throw InitException(message);
        }
        global_timer_id = SDL_AddTimer(20, tickCallback, nullptr);
        if (global_timer_id == nullptr) {
            simple_string message = translate("Unable to start timer: ");
            message += SDL_GetError();
            throw InitException(message);
        }
    }
    // Reached only when the timer started or a tick source stands in; a throw above leaves filter,
    // Unicode and key repeat unchanged.
    SDL_SetEventFilter(quitFilter);
    SDL_EnableUNICODE(1);
    SDL_EnableKeyRepeat(500, 30);
}

void setTickSource(UITickSource source)
{
    // Has to be set before startEventTimer to keep SDL's timer off; set later, it changes what
    // getTickCount reads while the running timer goes on pushing ticks.
    tick_source = source;
}

void setEventHook(UIEventHook hook, void* context)
{
    event_hook = hook;
    // Handed back to the hook as it is, so what it points to must live as long as the hook is
    // installed.
    event_hook_context = context;
}
