// The skin of the root and of everything that no window styles: the default scheme on
// standard colour 2.
#pragma once

#include "ui/skin.h"

class UIDefaultSkin : public UISkin {
   public:
    // The one shared instance, made on first use and destroyed at exit.
    static UIDefaultSkin* getInstance();

    const uint8_t* getColorScheme() const override;
    int getBackgroundColor() const override;

   private:
    UIDefaultSkin();
};
