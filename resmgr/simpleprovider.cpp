// A resource provider that provides nothing, the base of providers of a single kind.
#include "resmgr/simpleprovider.h"

#include "gfx/font.h"

ResSimpleProvider::ResSimpleProvider() {}

ResSimpleProvider::~ResSimpleProvider() {}

void ResSimpleProvider::loadPixmap(ResManager& manager, ResId id) {}

void ResSimpleProvider::loadSound(ResManager& manager, ResId id) {}

void ResSimpleProvider::loadAnimation(ResManager& manager, ResId id) {}

Ptr<GfxFont> ResSimpleProvider::getFont(ResId id)
{
    return Ptr<GfxFont>();
}

Ptr<Stream> ResSimpleProvider::openFile(ResId id)
{
    return Ptr<Stream>();
}
