// The interface of one source of resources of the resource manager.
#pragma once

#include "gfx/font.h"
#include "io/stream.h"
#include "ormund/object.h"
#include "ormund/ptr.h"
#include "resmgr/resid.h"

class ResManager;

// One source of resources. A load operation delivers by calling the manager's addPixmap,
// addSound or addAnimation for the id it was asked for, once per alternative it has, or not at
// all; a missing resource is never an error.
class ResProvider : public Object {
   public:
    ResProvider();
    // Detaches the provider from its manager.
    ~ResProvider() override;

    virtual void loadPixmap(ResManager& manager, ResId id) = 0;
    virtual void loadSound(ResManager& manager, ResId id) = 0;
    virtual void loadAnimation(ResManager& manager, ResId id) = 0;
    // Null when the provider has no such font; a damaged font throws.
    virtual Ptr<GfxFont> getFont(ResId id) = 0;
    // Null when the provider has no such file.
    virtual Ptr<Stream> openFile(ResId id) = 0;

    // The manager it is attached to, or null.
    ResManager* getManager() const { return m_manager; }

   private:
    friend class ResManager;

    ResManager* m_manager;
};
