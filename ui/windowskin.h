// The skin embedded in every window: its scheme and background follow the window's style.
#pragma once

#include "ui/skin.h"

class UIWindow;

class UIWindowSkin : public UISkin {
   public:
    explicit UIWindowSkin(UIWindow* window);

    // The window scheme for style 1, else the default scheme.
    const uint8_t* getColorScheme() const override;
    // The standard colour whose index is the window's style.
    int getBackgroundColor() const override;

    UIWindow* getWindow() const { return m_window; }

   private:
    UIWindow* m_window;
};
