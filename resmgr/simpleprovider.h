// A resource provider that provides nothing, the base of providers of a single kind.
#pragma once

#include "resmgr/provider.h"

// Loads nothing and answers null; concrete providers override what they provide.
class ResSimpleProvider : public ResProvider {
   public:
    ResSimpleProvider();
    ~ResSimpleProvider() override;

    void loadPixmap(ResManager& manager, ResId id) override;
    void loadSound(ResManager& manager, ResId id) override;
    void loadAnimation(ResManager& manager, ResId id) override;
    Ptr<GfxFont> getFont(ResId id) override;
    Ptr<Stream> openFile(ResId id) override;
};
