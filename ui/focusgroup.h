// A group that shows a focus outline and passes keys to its children only while focused.
#pragma once

#include "ui/group.h"

class UIFocusGroup : public UIGroup {
   public:
    // The children sit inset pixels inside the group; it has no layout manager until one is set.
    UIFocusGroup(int id, int inset);

    // Focused: a one-pixel outline in the skin's colour role 5; else the outline is erased.
    void drawBackground(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // Keys only while focused; a click inside focuses the group first.
    bool handleEvent(const UIEvent& event, bool secondPass) override;
    // A focus change redraws the outline.
    void onStateChange(int changed, bool on) override;
    GfxRect innerRect(const GfxRect& outer) const override;
    GfxRect outerRect(const GfxRect& inner) const override;

   private:
    int m_inset;
};
