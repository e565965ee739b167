// The scripted user and its watchdog.
#include "tests/support/uiscript.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <thread>

#include "tests/support/pngwriter.h"
#include "tests/support/uienvironment.h"
#include "ui/eventqueue.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "ui/window.h"

namespace uitest {

namespace {

UIWidget* topmostWindow()
{
    return ui_root.ptr() != nullptr ? ui_root->getFirstChild() : nullptr;
}

std::string hex(int code)
{
    std::ostringstream out;
    out << "0x" << std::hex << code;
    return out.str();
}

// Left wins over middle, and a mask with neither gives the right button. A mask of left and middle
// together is thus sent as a left button.
uint8_t sdlButton(int buttons)
{
    if ((buttons & mb_Left) != 0) {
        return SDL_BUTTON_LEFT;
    }
    if ((buttons & mb_Middle) != 0) {
        return SDL_BUTTON_MIDDLE;
    }
    return SDL_BUTTON_RIGHT;
}

}  // namespace

std::string describeWidget(UIWidget* widget)
{
    if (widget == nullptr) {
        return "none";
    }
    if (auto* window = dynamic_cast<UIWindow*>(widget)) {
        return std::string("window \"") + window->getTitle().c_str() + "\"";
    }
    return widget->toString().c_str();
}

UiScript::UiScript(UiEnvironment& env) : m_env(env)
{
    // The hook keeps a raw pointer to this object, so the script has to outlive the code it
    // drives; the destructor takes the hook out again.
    setEventHook(&UiScript::hook, this);
}

UiScript::~UiScript()
{
    setEventHook(nullptr, nullptr);
}

UiScript& UiScript::add(Step step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

UiScript& UiScript::key(int code)
{
    Step s{Step::Event, makeKeyEvent(code), {}, 0, {}, {}, "key(" + hex(code) + ")"};
    // Gives the event the SDL type of a real key press; the key event queued by close() does not
    // get this step.
    s.event.sdlType = SDL_KEYDOWN;
    return add(std::move(s));
}

UiScript& UiScript::text(const std::string& chars)
{
    // Unsigned, so that bytes above 127 give positive codes: 0xE9 is queued as key 233, not as
    // -23.
    for (unsigned char c : chars) {
        key(c);
        // Replaces the description set by key(), so a failure shows the whole text and the
        // character reached.
        m_steps.back().description = "text(\"" + chars + "\") at '" + std::string(1, char(c)) + "'";
    }
    return *this;
}

// Queues a raw SDL event; nextEvent translates it when the step is played. stateAfter is the
// button mask passed along then: click() gives the pressed buttons with the press and 0 with the
// release.
UiScript& UiScript::addButton(int sdlType, int x, int y, uint8_t button, uint8_t stateAfter,
                              const std::string& description)
{
    Step s{Step::MouseButton, {}, {}, stateAfter, {}, {}, description};
    s.sdl.type = uint8_t(sdlType);
    s.sdl.button.type = uint8_t(sdlType);
    s.sdl.button.which = 0;
    s.sdl.button.button = button;
    s.sdl.button.state = sdlType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    s.sdl.button.x = uint16_t(x);
    s.sdl.button.y = uint16_t(y);
    return add(std::move(s));
}

UiScript& UiScript::click(int x, int y, int buttons)
{
    std::string d = "click(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    uint8_t b = sdlButton(buttons);
    addButton(SDL_MOUSEBUTTONDOWN, x, y, b, uint8_t(buttons & mb_Buttons), d + " press");
    return addButton(SDL_MOUSEBUTTONUP, x, y, b, 0, d + " release");
}

UiScript& UiScript::doubleClick(int x, int y, int buttons)
{
    click(x, y, buttons);
    click(x, y, buttons);
    std::string d = "doubleClick(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    // The two clicks queued four steps, a press and a release each; these are renamed and earlier
    // steps keep their text. No tick lies between them, so the test clock stands still from the
    // first click to the second.
    for (size_t i = m_steps.size() - 4; i < m_steps.size(); ++i) {
        m_steps[i].description = d;
    }
    return *this;
}

UiScript& UiScript::wheel(int notches)
{
    // SDL 1.2 reports the wheel as button presses, so a notch is one press and no release is
    // queued. wheel(-3) queues three wheel-down presses, wheel(0) nothing.
    uint8_t b = notches > 0 ? SDL_BUTTON_WHEELUP : SDL_BUTTON_WHEELDOWN;
    int n = notches > 0 ? notches : -notches;
    for (int i = 0; i < n; ++i) {
        addButton(SDL_MOUSEBUTTONDOWN, 0, 0, b, 0, "wheel(" + std::to_string(notches) + ")");
    }
    return *this;
}

UiScript& UiScript::command(int code, void* info)
{
    return add(Step{
        Step::Event, makeCommandEvent(code, info), {}, 0, {}, {}, "command(" + std::to_string(code) + ")"});
}

UiScript& UiScript::tick(int n)
{
    UIEvent event;
    event.type = ev_Tick;
    for (int i = 0; i < n; ++i) {
        // One step per tick, so time moves as the code takes the events: tick(3) delivers three
        // events and advances the clock by 3 in total.
        add(Step{Step::Tick, event, {}, 0, {}, {}, "tick(" + std::to_string(n) + ")"});
    }
    return *this;
}

UiScript& UiScript::idle(int n)
{
    UIEvent event;
    event.type = ev_Idle;
    for (int i = 0; i < n; ++i) {
        // Queued as a plain event and not as Step::Tick, so idling leaves the test clock where it
        // is.
        add(Step{Step::Event, event, {}, 0, {}, {}, "idle(" + std::to_string(n) + ")"});
    }
    return *this;
}

UiScript& UiScript::close()
{
    return add(Step{Step::Event, makeKeyEvent(key_Close), {}, 0, {}, {}, "close()"});
}

UiScript& UiScript::check(std::function<void(UIWidget* top)> fn)
{
    // The function is stored and called later from nextEvent, so whatever it captures by reference
    // must live until the run ends.
    return add(Step{Step::Check, {}, {}, 0, std::move(fn), {}, "check"});
}

UiScript& UiScript::shot(const std::string& name)
{
    return add(Step{Step::Shot, {}, {}, 0, {}, name, "shot(\"" + name + "\")"});
}

bool UiScript::hook(UIEvent& event, bool, void* context)
{
    return static_cast<UiScript*>(context)->nextEvent(event);
}

// Plays steps until one yields an event. Checks and shots yield none, so they run inside the
// request and the loop goes on. A script therefore needs an event after its last check or shot
// that makes the code return, or the request ends in the failure below.
bool UiScript::nextEvent(UIEvent& event)
{
    while (m_next < m_steps.size()) {
        Step& step = m_steps[m_next];
        // Moved on before the step runs, so a check that throws is not played twice. m_progress
        // repeats the number of steps started for the watchdog thread.
        ++m_next;
        m_progress = m_next;
        switch (step.kind) {
            case Step::Check:
                step.fn(topmostWindow());
                break;
            case Step::Shot:
                if (!writePng(m_env.surface(), UiEnvironment::shotDir() + "/" + step.name + ".png")) {
                    ADD_FAILURE() << "UiScript: cannot write the shot " << step.name;
                }
                break;
            case Step::Tick:
                // The clock moves before the event is handed out, so code handling the tick
                // already reads the new time.
                TestClock::advance(1);
                event = step.event;
                return true;
            case Step::MouseButton:
                // When the translation yields no event, the step is dropped and the next one is
                // played within the same request.
                if (translateEvent(step.sdl, event, step.buttons, 0)) {
                    return true;
                }
                break;
            case Step::Event:
                event = step.event;
                return true;
        }
    }
    std::string message = "UiScript: the code under test asked for an event after the last step (";
    // An empty script is treated apart, since size() - 1 would wrap around.
    message += m_steps.empty() ? std::string("the script is empty") : describeStep(m_steps.size() - 1);
    message += "); topmost window: " + describeWidget(topmostWindow());
    ADD_FAILURE() << message;
    // There is no event left to return, so the exception leaves the code under test. run() catches
    // it and adds no second failure.
    throw UiScriptExhausted{message};
}

std::string UiScript::describeStep(size_t index) const
{
    if (index >= m_steps.size()) {
        return "after the last step";
    }
    // Messages count from 1: index 0 in a script of five reads "step 1 of 5".
    return "step " + std::to_string(index + 1) + " of " + std::to_string(m_steps.size()) + ": " +
           m_steps[index].description;
}

// Runs the code on the calling thread with a watchdog thread beside it. A hanging loop cannot be
// unwound from another thread, so the watchdog ends the whole process.
void UiScript::run(const std::function<void()>& code)
{
    std::mutex mutex;
    std::condition_variable finishedSignal;
    bool finished = false;
    const int limit = m_timeLimit;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        // Returns the value of the predicate: false means the time ran out with the code still
        // running. The predicate also covers code that finishes before the wait begins.
        if (!finishedSignal.wait_for(lock, std::chrono::seconds(limit), [&] { return finished; })) {
            size_t reached = m_progress.load();
            std::fprintf(stderr, "UiScript watchdog: the code under test is still running after %d s (%s)\n",
                         limit, reached == 0 ? "before the first step" : describeStep(reached - 1).c_str());
            std::fflush(stderr);
            std::abort();
        }
    });
    auto stopWatchdog = [&] {
        {
            // The flag changes under the mutex, so the watchdog cannot miss it between its test
            // and its wait. The inner block releases the lock before the join, because the
            // watchdog needs it to wake up.
            std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        finishedSignal.notify_all();
        watchdog.join();
    };
    bool exhausted = false;
    try {
        code();
    } catch (UiScriptExhausted&) {
        exhausted = true;
    } catch (...) {
        // Destroying a thread that was not joined terminates the program, so the watchdog is
        // stopped before the exception goes on.
        stopWatchdog();
        throw;
    }
    stopWatchdog();
    // Leftover steps matter just for a normal return; when the script ran out, the failure is
    // already recorded.
    if (!exhausted && !isDone()) {
        ADD_FAILURE() << "UiScript: the code under test finished with " << stepsLeft()
                      << " step(s) left; next is " << describeStep(m_next);
    }
}

int UiScript::runRoot()
{
    // Stays 0 when the script runs out, because run() swallows that exception before the
    // assignment happens.
    int result = 0;
    run([&] { result = ui_root->run(); });
    return result;
}

}  // namespace uitest
