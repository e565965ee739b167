// The provider of the game client's ship pictures ("vpl%d.bmp" files in its directory).
#pragma once

#include "io/directory.h"
#include "resmgr/simpleprovider.h"

// "ship" N is the file "vpl<N>.bmp" of the directory (the name's case need not match).
class ResProviderClientBitmaps : public ResSimpleProvider {
   public:
    // The directory need not exist.
    explicit ResProviderClientBitmaps(const simple_string& directoryName);
    ~ResProviderClientBitmaps() override;

    void loadPixmap(ResManager& manager, ResId id) override;

   private:
    Ptr<Directory> m_directory;
};
