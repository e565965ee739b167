// The screen gallery: every window and screen of the program rendered at 640 x 480 with the
// real resource set into build/gallery/NAME.png, checked for not being blank and for fitting.
//
// One source file per screen in tests/gallery/ registers it:
//
//     GALLERY_SCREEN("main-screen")
//     {
//         MainScreen screen(...);                    // built as the program builds it
//         gallery.show(screen.window());             // add, capture, remove
//     }
//
// `gallery` is the screen's GalleryContext. A dialog that runs its own loop is captured from
// inside it with a script (gallery.env() is the test's UiEnvironment):
//
//     uitest::UiScript script(gallery.env());
//     script.check([&](UIWidget*) { gallery.capture(); }).key(27);
//     script.run([&] { myDialog(); });
//
// capture() repaints what is pending, writes the picture, and checks that the screen is not
// blank and that every window on the root passes uitest::checkLayout. A screen must capture
// at least once; a second capture is written as NAME-2.png, and so on. Look at the pictures
// of every screen you touch, as a user would.
#pragma once

#include <string>
#include <vector>

#include "tests/support/uiharness.h"

class UIWidget;

namespace gallery {

class GalleryContext {
   public:
    GalleryContext(uitest::UiEnvironment& env, const std::string& name);

    uitest::UiEnvironment& env() { return m_env; }
    const std::string& name() const { return m_name; }

    // Draws what is pending, writes the screen, checks it (see above).
    void capture();
    // Adds the window to the root unless it is there, captures, and removes it again if it
    // was added here.
    void show(UIWidget& window);

    int getCaptureCount() const { return m_captures; }
    // Where the pictures go.
    static std::string outputDir();

   private:
    uitest::UiEnvironment& m_env;
    std::string m_name;
    int m_captures = 0;
};

using ScreenFunction = void (*)(GalleryContext& gallery);

struct Screen {
    std::string name;
    ScreenFunction build;
};

// Called by GALLERY_SCREEN; the screens in the order they were registered.
bool registerScreen(const char* name, ScreenFunction build);
const std::vector<Screen>& getScreens();

}  // namespace gallery

#define GALLERY_CONCAT2(a, b) a##b
#define GALLERY_CONCAT(a, b) GALLERY_CONCAT2(a, b)
#define GALLERY_SCREEN_AT(name, fn)                                                                         \
    static void fn(gallery::GalleryContext& gallery);                                                       \
    [[maybe_unused]] static const bool GALLERY_CONCAT(fn, _registered) = gallery::registerScreen(name, fn); \
    static void fn([[maybe_unused]] gallery::GalleryContext& gallery)
// Registers a screen; the block that follows builds and captures it.
#define GALLERY_SCREEN(name) GALLERY_SCREEN_AT(name, GALLERY_CONCAT(gallery_screen_, __LINE__))
