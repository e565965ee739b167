// A scripted user: the events a test wants the code under test to receive, handed out one by
// one wherever that code asks for an event, with checks and screenshots in between, and a
// watchdog for loops that do not end.
#pragma once

#include <SDL.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "ui/event.h"

class UIWidget;

namespace uitest {

class UiEnvironment;

// Thrown out of getEvent when the script is used up, to unwind the code under test; run()
// catches it (the failure is already recorded).
struct UiScriptExhausted {
    std::string message;
};

// Steps are queued first, then the code under test runs (through run()). Whenever it asks for
// an event and no event the program posted to itself is waiting, the script gives the next
// event step; check and shot steps run at that moment, that is inside the loop after its
// pending redraws, and the script goes on to the next step. The script stands where SDL's
// queue would: an event that a check makes the program post is taken after the script's next
// event step (follow such a check with idle()). Asking for an event after the last
// step fails the test (naming the step and the topmost window) and unwinds the code under
// test; a run that takes longer than the time limit ends the test program with a message.
class UiScript {
   public:
    explicit UiScript(UiEnvironment& env);
    ~UiScript();
    UiScript(const UiScript&) = delete;
    UiScript& operator=(const UiScript&) = delete;

    // A key code as widgets see it (character or SDL key symbol plus km_ modifier bits).
    UiScript& key(int code);
    // One key per character.
    UiScript& text(const std::string& chars);
    // Press and release of the buttons (mb_ bits) at the place, through the toolkit's own
    // translation, so that two clicks without ticks between them make a double click.
    UiScript& click(int x, int y, int buttons = mb_Left);
    UiScript& doubleClick(int x, int y, int buttons = mb_Left);
    // Notches of the wheel: positive up (key 322), negative down (key 323).
    UiScript& wheel(int notches);
    UiScript& command(int code, void* info = nullptr);
    // n tick events; before each the test clock moves one tick on.
    UiScript& tick(int n = 1);
    // n idle events (what a polling loop gets when nothing happens).
    UiScript& idle(int n = 1);
    // The window's close request (key 324).
    UiScript& close();
    // Runs fn with the topmost window (the root's first child, null when none).
    UiScript& check(std::function<void(UIWidget* top)> fn);
    // Writes the screen as shotDir()/NAME.png.
    UiScript& shot(const std::string& name);

    // Runs the code under test with the script feeding it; afterwards the test fails when steps
    // are left over. Other exceptions pass on.
    void run(const std::function<void()>& code);
    // run() on the root's modal loop; its result (0 when the script ran out).
    int runRoot();

    // Wall-clock limit of run() in seconds (default 30).
    void setTimeLimit(int seconds) { m_timeLimit = seconds; }

    bool isDone() const { return m_next >= m_steps.size(); }
    size_t stepsLeft() const { return m_steps.size() - m_next; }

   private:
    struct Step {
        enum Kind { Event, Tick, MouseButton, Check, Shot } kind;
        UIEvent event;
        SDL_Event sdl;
        uint8_t buttons = 0;
        std::function<void(UIWidget*)> fn;
        std::string name;
        std::string description;
    };

    static bool hook(UIEvent& event, bool poll, void* context);
    bool nextEvent(UIEvent& event);
    UiScript& add(Step step);
    UiScript& addButton(int sdlType, int x, int y, uint8_t button, uint8_t stateAfter,
                        const std::string& description);
    std::string describeStep(size_t index) const;

    UiEnvironment& m_env;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_timeLimit = 30;
    std::atomic<size_t> m_progress{0};
};

// The topmost window's title, or its debug text when it is no window; "none" for null.
std::string describeWidget(UIWidget* widget);

}  // namespace uitest
