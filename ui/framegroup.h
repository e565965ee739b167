// A group inside a sunken frame.
#pragma once

#include "ui/group.h"

class UIFrameGroup : public UIGroup {
   public:
    // The manager is not owned and may be null; the children sit border pixels inside.
    UIFrameGroup(UILayoutManager* layout, int border);

    // The sunken frame on the extent; the inside is not filled.
    void drawBackground(GfxCanvas& can, SDL_Surface* updateSurface) override;
    GfxRect innerRect(const GfxRect& outer) const override;
    GfxRect outerRect(const GfxRect& inner) const override;

    int getBorder() const { return m_border; }

   private:
    int m_border;
};
