// The skin of a window.
#include "ui/windowskin.h"

#include "ui/window.h"

// Answers the skin's colour questions by asking its window for the style on each call, so it holds
// no copy that could go stale.
UIWindowSkin::UIWindowSkin(UIWindow* window) : m_window(window) {}

const uint8_t* UIWindowSkin::getColorScheme() const
{
    return m_window->getStyle() == 1 ? ui_window_scheme : ui_default_scheme;
}

int UIWindowSkin::getBackgroundColor() const
{
    return m_window->getStyle() & 0xFF;
}
