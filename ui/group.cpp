// Laid-out groups of widgets.
#include "ui/group.h"

#include "gfx/canvas.h"
#include "gfx/multiclip.h"
#include "ui/layout.h"

// Holds child widgets, passes drawing and events to them and leaves their placing to a layout
// manager. Sizes travel up through getLayoutInfo, and extents come down through doLayout and
// relayout. Without a manager the group reports itself as ignored, and pack and relayout do
// nothing. Children share the group's coordinate system, so moving the group has to move them too.
UIGroup::UIGroup(int id) : UIWidgetContainer(id), m_layout(nullptr) {}

UIGroup::UIGroup(UILayoutManager* layout, int id) : UIWidgetContainer(id), m_layout(layout) {}

void UIGroup::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    drawBackground(can, updateSurface);
    for (UIWidget* w = getFirstChild(); w != nullptr; w = w->getNext()) {
        w->draw(can, updateSurface);
    }
}

bool UIGroup::handleEvent(const UIEvent& event, bool secondPass)
{
    // The selected child gets the event first, and the loop passes it over so that it does not see
    // it twice.
    UIWidget* selected = getSelectedChild();
    if (selected != nullptr && selected->handleEvent(event, secondPass)) {
        return true;
    }
    UIWidget* w = getFirstChild();
    while (w != nullptr) {
        // Fetched before the call, as a handler may unlink w from the list.
        UIWidget* next = w->getNext();
        if (w != selected && w->handleEvent(event, secondPass)) {
            return true;
        }
        w = next;
    }
    return false;
}

void UIGroup::getLayoutInfo(UIWidgetInfo& info)
{
    if (m_layout == nullptr) {
        info.flags = UIWidgetInfo::wi_Ignored;
        return;
    }
    m_layout->getLayoutInfo(*this, info);
    GfxRect minimum = outerRect(makeRect(0, 0, info.minWidth, info.minHeight));
    GfxRect preferred = outerRect(makeRect(0, 0, info.prefWidth, info.prefHeight));
    info.minWidth = minimum.w;
    info.minHeight = minimum.h;
    info.prefWidth = preferred.w;
    info.prefHeight = preferred.h;
}

void UIGroup::pack()
{
    if (m_layout == nullptr) {
        return;
    }
    UIWidgetInfo info;
    m_layout->getLayoutInfo(*this, info);
    GfxRect outer = outerRect(makeRect(0, 0, info.prefWidth, info.prefHeight));
    // Keeps the current position, so the setExtent below finds no offset and does not shift the
    // children that doLayout has just placed.
    outer.moveTo(getExtent().x, getExtent().y);
    m_layout->doLayout(*this, innerRect(outer));
    setExtent(outer, true);
    requestRedraw();
}

void UIGroup::relayout()
{
    if (m_layout == nullptr) {
        return;
    }
    m_layout->doLayout(*this, innerRect(getExtent()));
    requestRedraw();
}

void UIGroup::setExtent(const GfxRect& rect, bool silent)
{
    int dx = int(rect.x) - getExtent().x;
    int dy = int(rect.y) - getExtent().y;
    // A move from x 10 to 15 takes a child at 12 to 17. A change of size alone leaves the children
    // as they are until relayout.
    if (dx != 0 || dy != 0) {
        for (UIWidget* w = getFirstChild(); w != nullptr; w = w->getNext()) {
            GfxRect r = w->getExtent();
            r.x = int16_t(r.x + dx);
            r.y = int16_t(r.y + dy);
            w->setExtent(r, true);
        }
    }
    UIWidget::setExtent(rect, silent);
}

GfxCanvas* UIGroup::getCanvasFor(UIWidget*, ObjectHolder& holder)
{
    return getOwner() != nullptr ? getOwner()->getCanvasFor(this, holder) : nullptr;
}

void UIGroup::drawBehind(UIWidget*, GfxCanvas& can, SDL_Surface* updateSurface)
{
    drawBackground(can, updateSurface);
}

void UIGroup::remove(UIWidget* child)
{
    detach(child);
    requestRedraw();
}

void UIGroup::childMoved(UIWidget* child, const GfxRect& oldRect)
{
    if (!hasState(st_Visible) || getOwner() == nullptr) {
        return;
    }
    // The new extent covers the old one, so nothing behind the child is uncovered and drawing the
    // child is enough.
    if (child->getExtent().contains(oldRect)) {
        child->redraw(true);
        return;
    }
    ObjectHolder holder;
    GfxCanvas* can = getOwner()->getCanvasFor(this, holder);
    if (can == nullptr) {
        return;
    }
    GfxMultiClip clip(*can);
    // The group is redrawn within both places: the new one to show the child, the old one to wipe
    // it out.
    clip.add(child->getExtent());
    clip.add(oldRect);
    clip.lock();
    draw(clip, clip.getSurface());
    clip.unlock();
}

void UIGroup::add(UIWidget* child)
{
    // At the end of the list the child is drawn after its siblings and, unless selected, gets
    // events after them.
    linkLast(child);
    attach(child);
}

void UIGroup::drawBackground(GfxCanvas&, SDL_Surface*) {}
