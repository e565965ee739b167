// A group in a sunken frame.
#include "ui/framegroup.h"

#include "ui/frames.h"

// Surrounds a group's children with a sunken frame drawn on the extent. innerRect and outerRect
// take off and add m_border on each side, so a border of 2 turns 50 by 30 into 46 by 26 and back.
UIFrameGroup::UIFrameGroup(UILayoutManager* layout, int border) : UIGroup(layout, 0), m_border(border) {}

void UIFrameGroup::drawBackground(GfxCanvas& can, SDL_Surface* updateSurface)
{
    drawSunkenFrame(can, getExtent());
    updateScreenRect(updateSurface, getExtent());
}

GfxRect UIFrameGroup::innerRect(const GfxRect& outer) const
{
    return makeRect(outer.x + m_border, outer.y + m_border, outer.w - 2 * m_border, outer.h - 2 * m_border);
}

GfxRect UIFrameGroup::outerRect(const GfxRect& inner) const
{
    return makeRect(inner.x - m_border, inner.y - m_border, inner.w + 2 * m_border, inner.h + 2 * m_border);
}
