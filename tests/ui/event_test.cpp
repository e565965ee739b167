// Events: translation of SDL's events, the posted queue, double clicks and the tick timer.
#include "ui/event.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "io/charset.h"
#include "tests/support/uiharness.h"
#include "ui/eventqueue.h"

namespace {

// SDL_Event is a union whose members start with the type byte, so type and key.type are the same
// storage. The rest is zero from the initialiser.
SDL_Event keyDown(int sym, int unicode, int mod = 0)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLKey(sym);
    e.key.keysym.unicode = Uint16(unicode);
    e.key.keysym.mod = SDLMod(mod);
    return e;
}

// Builds a press or a release, depending on type. The buttons held afterwards are not part of it;
// the tests hand them to translateEvent as its third argument.
SDL_Event button(int type, int which, int x, int y)
{
    SDL_Event e{};
    e.type = Uint8(type);
    e.button.type = Uint8(type);
    e.button.button = Uint8(which);
    e.button.x = Uint16(x);
    e.button.y = Uint16(y);
    return e;
}

struct KeyCase {
    const char* what;
    int sym;
    int unicode;
    int mod;
    // Modifier bits sit above the symbol or character: Shift 0x10000, Ctrl 0x400000, Alt
    // 0x1000000, Meta 0x4000000. Ctrl+Alt+S is thus 0x400000 + 0x1000000 + 0x73 = 0x1400073.
    int code;  // expected key code; -1: no event
    // The Unicode character SDL delivered, whatever the code became: Ctrl+Alt+S has the code of s
    // with its modifiers, but 0x13 here.
    unsigned detail;
};

// A printable character becomes the code and uses up Shift, except for the space. With no
// character, or a control character such as 13, 27 or 0x7F, the code comes from the key symbol,
// and Shift stays. Keypad keys without a character turn into their cursor keys first, which is why
// Shift with keypad 8 gives 0x10000 + SDLK_UP.
const KeyCase key_cases[] = {
    {"plain a", 'a', 'a', 0, 'a', 'a'},
    {"Shift+a gives A without Shift", 'a', 'A', KMOD_LSHIFT, 'A', 'A'},
    {"right Shift+a alike", 'a', 'A', KMOD_RSHIFT, 'A', 'A'},
    {"Shift+Space keeps Shift", ' ', ' ', KMOD_LSHIFT, 0x10020, ' '},
    {"Ctrl+Alt+S", 's', 0x13, KMOD_LCTRL | KMOD_LALT, 0x1400073, 0x13},
    {"right Ctrl and right Alt alike", 's', 0x13, KMOD_RCTRL | KMOD_RALT, 0x1400073, 0x13},
    {"Meta", 'x', 'x', KMOD_RMETA, 0x4000000 + 'x', 'x'},
    {"Num Lock, Caps Lock and Mode give no bits", 'b', 'b', KMOD_NUM | KMOD_CAPS | KMOD_MODE, 'b', 'b'},
    {"keypad 8 without Num Lock is Up", SDLK_KP8, 0, 0, SDLK_UP, 0},
    {"keypad 0 is Insert", SDLK_KP0, 0, 0, SDLK_INSERT, 0},
    {"keypad 1 is End", SDLK_KP1, 0, 0, SDLK_END, 0},
    {"keypad 2 is Down", SDLK_KP2, 0, 0, SDLK_DOWN, 0},
    {"keypad 3 is PageDown", SDLK_KP3, 0, 0, SDLK_PAGEDOWN, 0},
    {"keypad 4 is Left", SDLK_KP4, 0, 0, SDLK_LEFT, 0},
    {"keypad 5 stays", SDLK_KP5, 0, 0, SDLK_KP5, 0},
    {"keypad 6 is Right", SDLK_KP6, 0, 0, SDLK_RIGHT, 0},
    {"keypad 7 is Home", SDLK_KP7, 0, 0, SDLK_HOME, 0},
    {"keypad 9 is PageUp", SDLK_KP9, 0, 0, SDLK_PAGEUP, 0},
    {"keypad period is Delete", SDLK_KP_PERIOD, 0, 0, 127, 0},
    {"keypad Enter (control character) is Return", SDLK_KP_ENTER, 13, 0, 13, 13},
    {"keypad 8 with Num Lock types 8", SDLK_KP8, '8', KMOD_NUM, '8', '8'},
    {"Shift+keypad 8 keeps Shift on the symbol", SDLK_KP8, 0, KMOD_LSHIFT, 0x10000 + SDLK_UP, 0},
    {"Escape is its symbol", SDLK_ESCAPE, 27, 0, 27, 27},
    {"Delete character 0x7F is the symbol", SDLK_DELETE, 0x7F, 0, SDLK_DELETE, 0x7F},
    {"F2 types nothing", SDLK_F2, 0, 0, SDLK_F2, 0},
    {"Shift+F2 keeps Shift", SDLK_F2, 0, KMOD_LSHIFT, 0x10000 + SDLK_F2, 0},
    {"Latin-1 e acute", 'e', 0xE9, 0, 0xE9, 0xE9},
    {"Shift with a Latin-1 capital loses Shift", 'e', 0xC9, KMOD_LSHIFT, 0xC9, 0xC9},
    {"Alt+Shift+a keeps both", 'a', 'A', KMOD_LALT | KMOD_LSHIFT, 0x1010041, 'A'},
    {"a character outside the set is dropped", 'x', 0x263A, 0, -1, 0},
};

TEST(UIEventTranslation, KeyTable)
{
    // The character sets are shared state that another test may have changed. With null for both,
    // Latin-1 characters keep their value, as the 0xE9 row expects.
    setCharsets(nullptr, nullptr);
    for (const KeyCase& c : key_cases) {
        SCOPED_TRACE(c.what);
        UIEvent ev;
        // A value no row expects, so a translation that returns true without setting the code is
        // noticed.
        ev.code = -12345;
        bool got = translateEvent(keyDown(c.sym, c.unicode, c.mod), ev, 0, 0);
        if (c.code < 0) {
            EXPECT_FALSE(got);
            continue;
        }
        ASSERT_TRUE(got);
        EXPECT_EQ(ev.type, ev_Key);
        EXPECT_EQ(ev.sdlType, SDL_KEYDOWN);
        EXPECT_EQ(ev.code, c.code) << std::hex << ev.code;
        EXPECT_EQ(ev.detail, c.detail);
    }
}

TEST(UIEventTranslation, CharactersGoThroughTheDisplayCharacterSet)
{
    // In cp437 the euro sign does not exist and e acute is byte 0x82.
    const Charset* cp437 = findCharset("cp437");
    ASSERT_NE(cp437, nullptr);
    setCharsets(cp437, cp437);
    UIEvent ev;
    ASSERT_TRUE(translateEvent(keyDown('e', 0xE9), ev, 0, 0));
    EXPECT_EQ(ev.code, 0x82);
    // Only the code goes through the character set; detail keeps the Unicode value, so the two
    // differ here.
    EXPECT_EQ(ev.detail, 0xE9u);
    EXPECT_FALSE(translateEvent(keyDown('e', 0x20AC), ev, 0, 0));
    // The sets outlast this test, so the default goes back for the tests that follow.
    setCharsets(nullptr, nullptr);
}

TEST(UIEventTranslation, OtherEvents)
{
    UIEvent ev;
    SDL_Event up = keyDown('a', 'a');
    up.type = SDL_KEYUP;
    EXPECT_FALSE(translateEvent(up, ev, 0, 0));

    SDL_Event active{};
    active.type = SDL_ACTIVEEVENT;
    EXPECT_FALSE(translateEvent(active, ev, 0, 0));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Ctrl is passed as held to show that closing the window gives the bare key_Close, without
    // modifier bits.
    ASSERT_TRUE(translateEvent(quit, ev, 0, KMOD_LCTRL));
    EXPECT_EQ(ev.type, ev_Key);
    EXPECT_EQ(ev.code, key_Close);
    EXPECT_EQ(ev.detail, 0u);

    SDL_Event tick{};
    tick.type = UI_TICK_EVENT;
    ASSERT_TRUE(translateEvent(tick, ev, 0, 0));
    EXPECT_EQ(ev.type, ev_Tick);

    SDL_Event none{};
    none.type = SDL_NOEVENT;
    ASSERT_TRUE(translateEvent(none, ev, 0, 0));
    EXPECT_EQ(ev.type, ev_Idle);

    // The wheel is a key without modifier bits, even with modifiers held.
    ASSERT_TRUE(translateEvent(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, 5, 5), ev, 0, KMOD_LSHIFT));
    EXPECT_EQ(ev.type, ev_Key);
    EXPECT_EQ(ev.code, key_WheelUp);
    ASSERT_TRUE(translateEvent(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELDOWN, 5, 5), ev, 0, KMOD_LCTRL));
    EXPECT_EQ(ev.code, key_WheelDown);
}

TEST(UIEventTranslation, MouseButtonsAndModifiers)
{
    uitest::UiEnvironment env;
    UIEvent ev;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 30;
    motion.motion.y = 40;
    // SDL numbers the wheel as buttons 4 and 5. Bit 4 is set here to show that it is dropped,
    // while 1 and 3 become mb_Left and mb_Right. For motion the buttons come from this mask, as
    // the third argument of translateEvent is 0.
    motion.motion.state = SDL_BUTTON(1) | SDL_BUTTON(3) | SDL_BUTTON(4);
    ASSERT_TRUE(translateEvent(motion, ev, 0, KMOD_LSHIFT));
    EXPECT_EQ(ev.type, ev_Mouse);
    EXPECT_EQ(ev.x, 30);
    EXPECT_EQ(ev.getY(), 40);
    EXPECT_EQ(ev.detail, uint32_t(mb_Left | mb_Right | km_Shift));

    motion.motion.state = 0;
    ASSERT_TRUE(translateEvent(motion, ev, 0, KMOD_LSHIFT));
    EXPECT_EQ(ev.detail, 0u) << "no modifier bits without a button";

    // For presses and releases the held buttons come from the third argument. The press passes
    // mb_Middle and gets the Ctrl bit with it; the release passes 0 and gets no bits, although
    // Ctrl is still down.
    ASSERT_TRUE(
        translateEvent(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 2), ev, mb_Middle, KMOD_RCTRL));
    EXPECT_EQ(ev.sdlType, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(ev.detail, uint32_t(mb_Middle | km_Ctrl));
    ASSERT_TRUE(translateEvent(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 2), ev, 0, KMOD_RCTRL));
    EXPECT_EQ(ev.sdlType, SDL_MOUSEBUTTONUP);
    EXPECT_EQ(ev.detail, 0u);
}

// One click at (x, y) through the translation; the release's button bits.
uint32_t clickAt(int x, int y)
{
    UIEvent ev;
    // EXPECT is used because ASSERT needs a function returning void. The translation remembers the
    // previous click between calls, so the result depends on the clicks made before this one.
    EXPECT_TRUE(translateEvent(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y), ev, mb_Left, 0));
    EXPECT_EQ(ev.detail & mb_DoubleClick, 0u) << "a press never completes a double click";
    EXPECT_TRUE(translateEvent(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y), ev, 0, 0));
    return ev.detail;
}

TEST(UIEventDoubleClick, OnTheTestClock)
{
    uitest::UiEnvironment env;
    struct Case {
        const char* what;
        int ticks;
        int dx, dy;
        bool doubleClick;
    };
    const Case cases[] = {
        {"15 ticks apart within 4 pixels", 15, 4, -4, true},
        {"16 ticks apart", 16, 0, 0, false},
        {"5 pixels apart in x", 1, 5, 0, false},
        {"5 pixels apart in y", 1, 0, -5, false},
        {"at once, same place", 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 100 ticks is well past the limit of 15, so the last click of the previous case cannot
        // pair with the first click of this one.
        uitest::TestClock::advance(100);
        EXPECT_EQ(clickAt(100, 100), 0u);
        uitest::TestClock::advance(c.ticks);
        uint32_t second = clickAt(100 + c.dx, 100 + c.dy);
        EXPECT_EQ((second & mb_DoubleClick) != 0, c.doubleClick);
    }

    // A third click right after a double click starts afresh.
    uitest::TestClock::advance(100);
    // The clock stands still for these four clicks, so time cannot separate them. A completed pair
    // is used up: the second click pairs with the first, the third stands alone, and the fourth
    // pairs with the third.
    EXPECT_EQ(clickAt(10, 10), 0u);
    EXPECT_NE(clickAt(10, 10) & mb_DoubleClick, 0u);
    EXPECT_EQ(clickAt(10, 10) & mb_DoubleClick, 0u);
    EXPECT_NE(clickAt(10, 10) & mb_DoubleClick, 0u);

    // A missed second click becomes the first click of the next pair.
    uitest::TestClock::advance(100);
    clickAt(200, 200);
    uitest::TestClock::advance(3);
    // 100 pixels away from the first click, so no pair, but the remembered place moves here. The
    // next click is 2 and 1 pixels from it and 3 ticks later, which makes a double click.
    EXPECT_EQ(clickAt(300, 300) & mb_DoubleClick, 0u);
    uitest::TestClock::advance(3);
    EXPECT_NE(clickAt(302, 301) & mb_DoubleClick, 0u);
}

TEST(UIEventQueue, PostedEventsComeFirstInOrder)
{
    uitest::UiEnvironment env;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Goes into SDL's own queue before anything is posted, yet has to come out after the four
    // posted events.
    SDL_PushEvent(&quit);

    postKey('x');
    // The address of env serves as a recognisable pointer, to show that info arrives unchanged.
    postCommand(cmd_Ok, &env);
    UIEvent tick;
    tick.type = ev_Tick;
    postEvent(tick);
    // Posted last but taken first: the front insertion overtakes x, the command and the tick.
    postEventFront(makeKeyEvent('f'));
    EXPECT_TRUE(hasPendingEvents());

    UIEvent ev;
    getEvent(ev, true);
    EXPECT_EQ(ev.type, ev_Key);
    EXPECT_EQ(ev.code, 'f');
    getEvent(ev, true);
    EXPECT_EQ(ev.code, 'x');
    // 0 marks an event that did not come from SDL; a translated key has SDL_KEYDOWN here.
    EXPECT_EQ(ev.sdlType, 0);
    getEvent(ev, true);
    EXPECT_EQ(ev.type, ev_Command);
    EXPECT_EQ(ev.code, cmd_Ok);
    EXPECT_EQ(ev.info, &env);
    getEvent(ev, true);
    EXPECT_EQ(ev.type, ev_Tick);
    // The quit event is still waiting in SDL's queue at this point, so hasPendingEvents speaks for
    // the posted events alone.
    EXPECT_FALSE(hasPendingEvents());
    getEvent(ev, true);
    EXPECT_EQ(ev.type, ev_Key);
    EXPECT_EQ(ev.code, key_Close);
    getEvent(ev, true);
    EXPECT_EQ(ev.type, ev_Idle) << "polling with nothing left gives an idle event";
}

TEST(UIEventQueue, PostedKeysAreMadeLikeTypedOnes)
{
    struct Case {
        int code, expectCode;
        unsigned detail;
    };
    // Shift is dropped from a printable character but kept on F2. Detail is filled for plain
    // printable characters only: 0xFF gives 0xFF, while 27, 0x7F and Ctrl+c give 0. A typed Escape
    // differs here, as its detail is 27.
    const Case cases[] = {
        {'a', 'a', 'a'},
        {km_Shift | 'A', 'A', 'A'},
        {km_Shift | SDLK_F2, km_Shift | SDLK_F2, 0},
        {km_Ctrl | 'c', km_Ctrl | 'c', 0},
        {27, 27, 0},
        {0x7F, 0x7F, 0},
        {0xFF, 0xFF, 0xFF},
        {key_Close, key_Close, 0},
    };
    for (const Case& c : cases) {
        UIEvent ev = makeKeyEvent(c.code);
        EXPECT_EQ(ev.type, ev_Key);
        EXPECT_EQ(ev.code, c.expectCode) << c.code;
        EXPECT_EQ(ev.detail, c.detail) << c.code;
        EXPECT_EQ(ev.sdlType, 0);
    }
}

TEST(UIEventQueue, TickCountReadsTheTestClock)
{
    uitest::UiEnvironment env;
    // Compared as a difference, so the test does not depend on where the clock starts.
    int before = getTickCount();
    uitest::TestClock::advance(7);
    EXPECT_EQ(getTickCount(), before + 7);
}

// The real timer: started once per process, so it runs in a child of its own.
void realTimerMergesTicks()
{
    uitest::UiOptions options;
    options.realTimer = true;
    uitest::UiEnvironment env(options);
    // Let the first ticks come, take them all, then stay busy for 100 ms.
    SDL_Delay(50);
    UIEvent ev;
    // Polling reports idle once nothing is waiting, so ticks from the first 50 ms cannot be
    // counted below.
    do {
        getEvent(ev, true);
    } while (ev.type != ev_Idle);
    int start = getTickCount();
    SDL_Delay(100);
    // A loaded machine may run the timer late; give it time for a few ticks at least.
    for (int waited = 0; getTickCount() - start < 3 && waited < 3000; waited += 20) {
        // At most 150 rounds of 20 ms, so a timer that does not run ends in exit code 3 instead of
        // a hang.
        SDL_Delay(20);
    }
    // Read before the queue is emptied, so it covers just the busy time in which no event was
    // taken.
    int passed = getTickCount() - start;
    int ticks = 0;
    for (;;) {
        getEvent(ev, true);
        if (ev.type == ev_Idle) {
            break;
        }
        ticks += ev.type == ev_Tick;
    }
    // Ticks that come while one is still waiting must merge into it, while the counter goes on
    // counting. The parent sees only the exit status and stderr of this process, so each failure
    // has its own code and message.
    if (ticks != 1) {
        std::fprintf(stderr, "expected one waiting tick, got %d\n", ticks);
        std::exit(2);
    }
    if (passed < 3) {
        std::fprintf(stderr, "expected several ticks counted while busy, got %d\n", passed);
        std::exit(3);
    }
    // The death test needs the process to end here; a plain return would count as a failure.
    // std::exit does not unwind the stack, so env is not destroyed.
    std::exit(0);
}

TEST(UIEventTimerDeathTest, OneTickWaitsWhileTheCounterGoesOn)
{
    // In this style the child runs the test program afresh instead of going on from a fork, so it
    // starts without timers or threads from the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(realTimerMergesTicks(), testing::ExitedWithCode(0), "");
}

TEST(UIEventTimerDeathTest, StartingTwiceFailsTheConsistencyCheck)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The environment with realTimer has already started the timer, so the explicit call is the
    // second one. The check must end the process with status 1 and name the failed condition on
    // stderr.
    EXPECT_EXIT(
        {
            uitest::UiOptions options;
            options.realTimer = true;
            uitest::UiEnvironment env(options);
            startEventTimer();
        },
        testing::ExitedWithCode(1), "!global_timer_id");
}

}  // namespace
