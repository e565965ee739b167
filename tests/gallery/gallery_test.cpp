// The gallery test: renders every registered screen and checks it.
#include "tests/gallery/gallery.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iostream>

#include "ui/container.h"
#include "ui/gui.h"
#include "ui/root.h"

#ifndef VELMOR_GALLERY_DIR
// Applies only when the build defines no directory; being relative, it is resolved against the
// directory the test is started in.
#define VELMOR_GALLERY_DIR "gallery"
#endif

namespace gallery {

namespace {

std::vector<Screen>& registry()
{
    // Screens register from static initialisers in several source files, whose relative order is
    // not fixed. A local static is built on first use, so the vector exists whichever file comes
    // first.
    static std::vector<Screen> screens;
    return screens;
}

}  // namespace

bool registerScreen(const char* name, ScreenFunction build)
{
    registry().push_back(Screen{name, build});
    // The result only serves to initialise the static bool in GALLERY_SCREEN_AT, which is what
    // makes the call happen before main().
    return true;
}

const std::vector<Screen>& getScreens()
{
    return registry();
}

GalleryContext::GalleryContext(uitest::UiEnvironment& env, const std::string& name) : m_env(env), m_name(name)
{
}

std::string GalleryContext::outputDir()
{
    return VELMOR_GALLERY_DIR;
}

void GalleryContext::capture()
{
    // Counted before the name is built: the first picture is NAME.png, the second NAME-2.png.
    ++m_captures;
    m_env.root().redrawDirty();
    std::string file = m_name + (m_captures > 1 ? "-" + std::to_string(m_captures) : "") + ".png";
    EXPECT_TRUE(uitest::writePng(m_env.surface(), outputDir() + "/" + file)) << file;
    EXPECT_GE(uitest::countDistinctColors(GfxRect(0, 0, 640, 480)), 3) << file << " is blank";
    for (UIWidget* w = m_env.root().getFirstChild(); w != nullptr; w = w->getNext()) {
        EXPECT_TRUE(uitest::checkLayout(*w)) << file;
    }
}

void GalleryContext::show(UIWidget& window)
{
    // A window that already has an owner stays where it is afterwards; only one added here is
    // removed.
    bool added = window.getOwner() == nullptr;
    if (added) {
        m_env.root().add(&window);
    }
    capture();
    if (added) {
        m_env.root().remove(&window);
    }
}

namespace {

class GalleryTest : public testing::TestWithParam<Screen> {};

TEST_P(GalleryTest, Renders)
{
    const Screen& screen = GetParam();
    uitest::UiOptions options;
    options.bpp = 16;
    options.resources = uitest::Resources::RealIfAvailable;
    // Each screen gets a fresh environment, destroyed when its test ends.
    uitest::UiEnvironment env(options);
    if (!env.usesRealResources()) {
        std::cout << "[ gallery  ] the real resource set is missing in "
                  << uitest::UiEnvironment::realResourceDir() << ": the synthetic one is used\n";
    }
    GalleryContext context(env, screen.name);
    screen.build(context);
    EXPECT_GE(context.getCaptureCount(), 1) << "the screen was never captured";
}

std::string screenTestName(const testing::TestParamInfo<Screen>& info)
{
    // GoogleTest accepts only letters, digits and underscores here, so "main-screen" becomes
    // "main_screen". Two screens whose names differ only in punctuation would collide.
    std::string name = info.param.name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

// GoogleTest evaluates the generator when it is initialised from main(), after the static
// registrations have run.
INSTANTIATE_TEST_SUITE_P(Screens, GalleryTest, testing::ValuesIn(getScreens()), screenTestName);

}  // namespace

}  // namespace gallery
