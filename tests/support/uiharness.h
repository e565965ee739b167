// The UI test harness: everything a test of a widget, dialog or screen needs, in one include.
//
// Stage. Declare a uitest::UiEnvironment first in the test (before any widget): it gives a
// headless 640 x 480 screen (16 bits per pixel by default; UiOptions::bpp 8 or 32), a working
// folder, a settings folder (HOME and XDG_CONFIG_HOME point there) and a resource folder, runs
// initGui on the synthetic resources (five fixed-width fonts, see synthresources.h, and the
// "winblue", "cb" and "radio" pictures) or, with UiOptions::resources, on the real set the
// build makes in build/resource. Time is the test clock: getTickCount reads TestClock, which
// moves only through UiScript::tick or TestClock::advance. When the environment ends, the
// root, the fonts, the window frame, the resource providers, the posted events and SDL are
// reset, so the next test starts clean.
//
//     uitest::UiEnvironment env;                 // 16 bpp, synthetic resources
//     UIWindow win("Title", 0, 2, 5);
//     ...build, win.pack(); env.root().centerWindow(&win); env.root().add(&win);
//
// Script. A uitest::UiScript is the user: queue the steps, then run the code under test.
// Events are handed out wherever the code asks for one (after the events the program posted
// to itself); check() and shot() steps run inside the loop after its pending redraws:
//
//     uitest::UiScript script(env);
//     script.key('a').text("42").click(100, 50).tick(3)
//           .check([&](UIWidget* top) { EXPECT_EQ(top, &win); })
//           .shot("my-dialog")                   // build/shots/my-dialog.png
//           .key(27);                            // ESC
//     int result = script.runRoot();             // or script.run([&] { result = myDialog(); });
//
// Asking for an event after the last step fails the test with the last step and the topmost
// window and unwinds the code under test; steps left over when the code returns fail the test
// as well; a run longer than the time limit (setTimeLimit, 30 s) ends the program with a
// message naming the step reached.
//
// Looking. env.textLog() holds every text drawn through a UI font with its position, box,
// colour (standard colour index) and font slot: find("OK"), contains("part"), findIn(rect),
// dump(). colorAt(x, y) and countColor(rect, index) read the screen in standard colour
// indices; countDistinctColors tells a blank area. checkLayout(window) asserts that the window
// fits the screen and every child lies inside its parent:
//
//     EXPECT_TRUE(uitest::checkLayout(win));
//     const uitest::DrawnText* ok = env.textLog().find("OK");
//     ASSERT_NE(ok, nullptr);
//     EXPECT_EQ(ok->color, 0);
//
// Console lines written while the environment lives: env.hasConsoleLine(level, "part"),
// env.consoleLines(), env.consoleDump().
//
// Helpers. uitest::TestWidget fills its extent with a colour, counts draws, records the
// events offered to it and takes the kinds its mask names; its layout info is settable.
// uitest::CountingCanvas counts the primitives that pass through it. writePng saves any
// surface. The screen gallery (tests/gallery/gallery.h) builds on all of this.
#pragma once

#include "tests/support/pngwriter.h"
#include "tests/support/synthresources.h"
#include "tests/support/textlog.h"
#include "tests/support/uichecks.h"
#include "tests/support/uienvironment.h"
#include "tests/support/uiscript.h"
