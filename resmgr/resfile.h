// The provider of the pictures in a resource file ("RZ" container).
#pragma once

#include "resmgr/resourcestream.h"
#include "resmgr/simpleprovider.h"

// Pictures by member number: "ship" N is member 1000 + N, "base" N member 306 (N up to 6) or 303,
// "vcr.ftr" N member 4100 + N and "res" N member N; only ids with exactly one number.
class ResProviderResFile : public ResSimpleProvider {
   public:
    // Opens the file (the name's case need not match) and reads its directory; throws what
    // opening the file throws, and ResourceStream's errors.
    explicit ResProviderResFile(const simple_string& fileName);
    ~ResProviderResFile() override;

    void loadPixmap(ResManager& manager, ResId id) override;

    // The member number for the id; -1 for none.
    static int getMemberNumber(ResId id);

   private:
    Ptr<ResourceStream> m_stream;
};
