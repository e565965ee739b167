// The shared default skin.
#include "ui/defaultskin.h"

// Answers colour queries with fixed values; the instance is a function-local static, so its
// address stays valid until exit.
UIDefaultSkin::UIDefaultSkin() {}

UIDefaultSkin* UIDefaultSkin::getInstance()
{
    static UIDefaultSkin instance;
    return &instance;
}

const uint8_t* UIDefaultSkin::getColorScheme() const
{
    return ui_default_scheme;
}

int UIDefaultSkin::getBackgroundColor() const
{
    return 2;
}
