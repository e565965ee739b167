// The main screen's picture.
#pragma once

#include "gfx/pixmap.h"
#include "ormund/ptr.h"
#include "ui/widget.h"

// One picture at its natural size, at the widget's position; layouts leave it alone.
class VelmorImageWidget : public UIWidget {
   public:
    // The extent becomes (0, 0, picture width, picture height).
    explicit VelmorImageWidget(const Ptr<GfxPixmap>& picture);

    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    void getLayoutInfo(UIWidgetInfo& info) override;

   private:
    Ptr<GfxPixmap> m_picture;
};
