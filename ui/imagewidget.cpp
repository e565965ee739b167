// A framed picture.
#include "ui/imagewidget.h"

#include <algorithm>

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "ui/frames.h"

// Paints a framed black box over its whole extent and copies into it as much of the picture as
// fits.
UIImageWidget::UIImageWidget(const Ptr<GfxPixmap>& picture) : UIWidget(0), m_picture(picture) {}

void UIImageWidget::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    drawSolidBar(can, e, standard_colors[0]);
    drawSunkenFrame(can, e);
    if (m_picture.ptr() != nullptr) {
        // The frame takes one pixel on each side: in an extent 50 wide, an 80 wide picture shows
        // its first 48 columns.
        int w = std::min(int(e.w) - 2, m_picture->getWidth());
        int h = std::min(int(e.h) - 2, m_picture->getHeight());
        if (w > 0 && h > 0) {
            m_picture->blitPart(can, e.x + 1, e.y + 1, GfxRect(0, 0, w, h));
        }
    }
    updateScreenRect(updateSurface, e);
}

void UIImageWidget::getLayoutInfo(UIWidgetInfo& info)
{
    info.flags = UIWidgetInfo::wi_Ignored;
}
