// A picture in a sunken frame on black.
#pragma once

#include "gfx/pixmap.h"
#include "ormund/ptr.h"
#include "ui/widget.h"

class UIImageWidget : public UIWidget {
   public:
    // The picture may be null (an empty frame).
    explicit UIImageWidget(const Ptr<GfxPixmap>& picture);

    // Black, the frame, and the picture's top left part that fits inside the frame.
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // Ignored by layouts: the owner places it.
    void getLayoutInfo(UIWidgetInfo& info) override;

    const Ptr<GfxPixmap>& getPicture() const { return m_picture; }

   private:
    Ptr<GfxPixmap> m_picture;
};
