// A group with a focus outline.
#include "ui/focusgroup.h"

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "ui/event.h"
#include "ui/skin.h"

// Draws an outline around a group of widgets and keeps keys from them while the focus is
// elsewhere. A mouse press inside asks for the focus, and the change of state requests the redraw
// that shows the outline. innerRect and outerRect keep the children m_inset pixels clear of the
// edge, and each undoes the other.
UIFocusGroup::UIFocusGroup(int id, int inset) : UIGroup(id), m_inset(inset) {}

void UIFocusGroup::drawBackground(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    UISkin* skin = getSkin();
    if (skin != nullptr && !e.isEmpty()) {
        if (hasState(st_Focused)) {
            GfxContext pen;
            pen.color = int(standard_colors[skin->getColorScheme()[5]]);
            drawRectangle(can, pen, e);
        } else {
            // Erases just the four one-pixel edges, so the inside is not painted over.
            skin->drawBackground(can, makeRect(e.x, e.y, e.w, 1));
            skin->drawBackground(can, makeRect(e.x, e.y + e.h - 1, e.w, 1));
            skin->drawBackground(can, makeRect(e.x, e.y, 1, e.h));
            skin->drawBackground(can, makeRect(e.x + e.w - 1, e.y, 1, e.h));
        }
    }
    updateScreenRect(updateSurface, e);
}

bool UIFocusGroup::handleEvent(const UIEvent& event, bool secondPass)
{
    if (!hasState(st_Focused)) {
        if (event.type == ev_Key) {
            return false;
        }
        if (event.type == ev_Mouse && (event.detail & mb_Buttons) != 0 &&
            containsPoint(event.x, event.getY())) {
            select();
            requestFocus();
        }
    }
    // The press that asked for the focus also goes on to the children, so one click can do both.
    return UIGroup::handleEvent(event, secondPass);
}

void UIFocusGroup::onStateChange(int changed, bool on)
{
    UIGroup::onStateChange(changed, on);
    if ((changed & st_Focused) != 0) {
        requestRedraw();
    }
}

GfxRect UIFocusGroup::innerRect(const GfxRect& outer) const
{
    // With an inset of 3, a 100 by 50 area leaves 94 by 44 for the children.
    return makeRect(outer.x + m_inset, outer.y + m_inset, outer.w - 2 * m_inset, outer.h - 2 * m_inset);
}

GfxRect UIFocusGroup::outerRect(const GfxRect& inner) const
{
    return makeRect(inner.x - m_inset, inner.y - m_inset, inner.w + 2 * m_inset, inner.h + 2 * m_inset);
}
