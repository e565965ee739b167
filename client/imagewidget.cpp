// The main screen's picture.
#include "client/imagewidget.h"

// Paints one picture at the corner of the widget's extent and reports that area for updating. With
// a null picture the constructor sets no extent and draw paints nothing.
VelmorImageWidget::VelmorImageWidget(const Ptr<GfxPixmap>& picture) : UIWidget(0), m_picture(picture)
{
    if (m_picture.ptr() != nullptr) {
        setExtent(makeRect(0, 0, m_picture->getWidth(), m_picture->getHeight()), true);
    }
}

void VelmorImageWidget::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    if (m_picture.ptr() != nullptr) {
        m_picture->blit(can, e.x, e.y);
    }
    updateScreenRect(updateSurface, e);
}

void VelmorImageWidget::getLayoutInfo(UIWidgetInfo& info)
{
    info.flags = UIWidgetInfo::wi_Ignored;
}
