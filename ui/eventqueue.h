// Where events come from: the queue of events the program posts to itself, SDL's events
// translated into UIEvents, and the 20 ms tick timer.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "ui/event.h"

// The next event. Posted events come first; otherwise with poll false it waits for SDL, with
// poll true it takes what SDL has and gives an ev_Idle event when SDL has nothing. SDL events
// that translate to nothing are skipped.
void getEvent(UIEvent& event, bool poll);

// Append an event to the posted queue.
void postCommand(int code, void* info = nullptr);
void postKey(int code);
void postEvent(const UIEvent& event);
// Put an event before all pending ones.
void postEventFront(const UIEvent& event);
// Whether a posted event waits.
bool hasPendingEvents();

// Ticks counted since the timer started (one per 20 ms).
int getTickCount();

// Starts the 20 ms tick timer (once; a second call fails a consistency check), installs the
// quit filter, switches on Unicode translation and key repeat (500 ms, then every 30 ms).
// Throws InitException when SDL's timer cannot be started.
void startEventTimer();

// Translates one SDL event, given the mouse buttons (SDL_GetMouseState) and the modifier state
// (SDL_GetModState) that go with it; false when it means nothing to the toolkit (key releases,
// unknown types, characters the display character set cannot show). The double-click memory
// is updated here.
bool translateEvent(const SDL_Event& sdl, UIEvent& event, uint8_t mouseButtons, int modState);

// The key code bits for SDL's modifier state (left and right keys alike).
int getModifierBits(int modState);

// The SDL event type of the timer's tick.
constexpr int UI_TICK_EVENT = SDL_USEREVENT + 1;

/*
 *  Test seams. The program never sets them.
 */

// Replaces the source of getTickCount (null: the timer's counter). While a source is set,
// startEventTimer does not start SDL's timer, so time moves only when the source says so.
using UITickSource = int (*)();
void setTickSource(UITickSource source);

// Consulted by getEvent where SDL would be, that is when no posted event waits: a hook that
// returns true has filled the event. Null removes it.
using UIEventHook = bool (*)(UIEvent& event, bool poll, void* context);
void setEventHook(UIEventHook hook, void* context);
