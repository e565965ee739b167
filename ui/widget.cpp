// The widget base: state bits, drawing on request, and the forwarding of run and stop.
#include "ui/widget.h"

#include <sstream>

#include "gfx/canvas.h"
#include "ormund/assert.h"
#include "ui/container.h"

// Keeps the state common to widgets and passes requests up the chain of owners. setState changes
// the bits and reports real changes to onStateChange, which marks the owner as having a dirty
// descendant; that mark goes through the owner's own setState and so can climb further. A deferred
// redraw only sets the dirty bit, and drawIfDirty later clears it and draws. Running, stopping,
// selecting and focusing are left to the owner.
UIWidget::UIWidget(int id)
    : m_extent(),
      m_owner(nullptr),
      m_next(nullptr),
      m_previous(nullptr),
      m_skin(nullptr),
      m_state(0),
      m_id(id)
{
}

UIWidget::~UIWidget()
{
    // The derived parts are already destroyed here, so a virtual call that remove makes on this
    // widget reaches the UIWidget version.
    if (m_owner != nullptr) {
        m_owner->remove(this);
    }
}

simple_string UIWidget::toString() const
{
    std::ostringstream out;
    out << Object::toString().c_str() << "{ extent = " << m_extent << ", id = " << m_id << "}";
    return simple_string(out.str().c_str());
}

void UIWidget::draw(GfxCanvas&, SDL_Surface*) {}

void UIWidget::drawIfDirty(GfxCanvas& can, SDL_Surface* updateSurface)
{
    if (hasState(st_Dirty)) {
        // Cleared before drawing, so that a redraw requested from within draw stays marked for the
        // next round.
        setState(st_Dirty, false);
        draw(can, updateSurface);
    }
}

bool UIWidget::handleEvent(const UIEvent&, bool)
{
    return false;
}

bool UIWidget::containsPoint(int x, int y) const
{
    int dx = x - m_extent.x;
    int dy = y - m_extent.y;
    // The right and bottom edges are outside: at x 10 and width 5 the widget covers 10 to 14, and
    // a widget of width 0 contains no point.
    return dx >= 0 && dy >= 0 && dx < int(m_extent.w) && dy < int(m_extent.h);
}

void UIWidget::setSkin(UISkin* skin, bool)
{
    m_skin = skin;
}

void UIWidget::onStateChange(int changed, bool on)
{
    // The idle wish is reported both when it starts and when it ends.
    if ((changed & st_WantIdle) != 0 && m_owner != nullptr) {
        m_owner->updateIdleState(on);
    }
    // Only turning a mark on goes up; one clean child says nothing about its siblings, so the
    // owner's mark is not cleared from here.
    if (on && (changed & (st_Dirty | st_ChildDirty)) != 0 && m_owner != nullptr) {
        m_owner->setState(st_ChildDirty, true);
    }
}

UIWidget* UIWidget::findById(int id)
{
    return id == m_id ? this : nullptr;
}

UIWidget* UIWidget::getFocusedWidget()
{
    return hasState(st_Focused) ? this : nullptr;
}

void UIWidget::getLayoutInfo(UIWidgetInfo&) {}

void UIWidget::pack() {}

void UIWidget::relayout() {}

void UIWidget::setExtent(const GfxRect& rect, bool silent)
{
    // A copy, because the extent is overwritten before the owner is told where the widget was.
    GfxRect old = m_extent;
    m_extent = rect;
    if (!silent && m_owner != nullptr) {
        m_owner->childMoved(this, old);
    }
}

int UIWidget::run()
{
    if (m_owner == nullptr) {
        assertionFailed("owner", "ui/widget", __LINE__);
    }
    return m_owner->run();
}

void UIWidget::stop(int result)
{
    if (m_owner == nullptr) {
        assertionFailed("owner", "ui/widget", __LINE__);
    }
    m_owner->stop(result);
}

void UIWidget::setState(int mask, bool on)
{
    int old = m_state;
    m_state = on ? (m_state | mask) : (m_state & ~mask);
    if (m_state != old) {
        // Passes only the bits that really changed: setting 0x42 on state 0x41 reports 0x02. An
        // owner already marked is therefore not notified again, which ends the climb early.
        onStateChange(old ^ m_state, on);
    }
}

void UIWidget::redraw(bool now)
{
    if (!hasState(st_Visible) || m_owner == nullptr) {
        return;
    }
    if (!now) {
        // Repeated requests collapse into one mark. The immediate path below calls draw directly
        // and leaves this bit as it is.
        setState(st_Dirty, true);
        return;
    }
    // Lives until the function returns, so whatever getCanvasFor stores in it outlasts the
    // drawing.
    ObjectHolder holder;
    GfxCanvas* can = m_owner->getCanvasFor(this, holder);
    if (can == nullptr) {
        assertionFailed("&can", "ui/widget", __LINE__);
    }
    SDL_Surface* surface = can->getSurface();
    can->lock();
    draw(*can, surface);
    can->unlock();
}

void UIWidget::select()
{
    if (m_owner != nullptr) {
        m_owner->select(this);
    } else {
        setState(st_Selected, true);
    }
    // Holds the owner to its part: its select must have set the bit on this widget by the time it
    // returns.
    if (!hasState(st_Selected)) {
        assertionFailed("hasState(st_Selected)", "ui/widget", __LINE__);
    }
}

void UIWidget::requestFocus()
{
    if (m_owner != nullptr) {
        m_owner->setFocusedChild(this);
    }
}

void updateScreenRect(SDL_Surface* surface, const GfxRect& rect)
{
    if (surface == nullptr) {
        return;
    }
    GfxRect r = rect;
    r.clipToSurface(surface);
    // SDL_UpdateRect takes four zeros to mean the whole screen, so an empty rectangle must not
    // reach it.
    if (r.w != 0 && r.h != 0) {
        SDL_UpdateRect(surface, r.x, r.y, r.w, r.h);
    }
}

GfxRect makeRect(int x, int y, int w, int h)
{
    // clampedRect takes the right and bottom edges, not sizes. A width of -5 at x 10 gives the
    // right edge 10 and so an empty rectangle; the 64-bit sums cannot overflow.
    return clampedRect(x, y, int64_t(x) + (w > 0 ? w : 0), int64_t(y) + (h > 0 ? h : 0));
}
