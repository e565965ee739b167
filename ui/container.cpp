// Containers: the child list, attach and detach, selection, focus and the travel of state bits.
#include "ui/container.h"

#include "gfx/canvas.h"
#include "ormund/assert.h"

// Keeps the children in a doubly linked list built from their own m_next, m_previous and m_owner
// fields. A child is first linked with linkLast or linkFirst and then taken in with attach; detach
// undoes both steps. Selection and focus pointers name a child from this list or are null. Bits
// travel down through onStateChange, while setFocusedChild and select first work upwards, so that
// the whole chain agrees before a child's bit is set.
UIWidgetContainer::UIWidgetContainer(int id)
    : UIWidget(id),
      m_firstChild(nullptr),
      m_lastChild(nullptr),
      m_selectedChild(nullptr),
      m_focusedChild(nullptr)
{
}

UIWidgetContainer::~UIWidgetContainer()
{
    // Must come before the loop: hiding reaches the children through the list, which is taken
    // apart below.
    setState(st_Visible, false);
    UIWidget* w = m_firstChild;
    while (w != nullptr) {
        // Read now, because m_next is cleared before the loop moves on.
        UIWidget* next = w->m_next;
        // With the owner cleared first, the child has no way back to this dying container when its
        // bits change below.
        w->m_owner = nullptr;
        w->m_next = nullptr;
        w->m_previous = nullptr;
        w->setState(st_Focused | st_Selected | st_WantIdle, false);
        w = next;
    }
    m_firstChild = m_lastChild = m_selectedChild = m_focusedChild = nullptr;
}

simple_string UIWidgetContainer::toString() const
{
    simple_string result = UIWidget::toString();
    result += "{";
    for (UIWidget* w = m_firstChild; w != nullptr; w = w->getNext()) {
        result += "\n  ";
        result += indentLines("  ", w->toString());
    }
    result += "\n}";
    return result;
}

void UIWidgetContainer::drawIfDirty(GfxCanvas& can, SDL_Surface* updateSurface)
{
    if (hasState(st_Dirty)) {
        draw(can, updateSurface);
    } else if (hasState(st_ChildDirty)) {
        UIWidget* w = m_firstChild;
        while (w != nullptr) {
            UIWidget* next = w->getNext();
            if (w->hasState(st_Dirty | st_ChildDirty)) {
                // One holder per child, so filters made for a child's canvas last until that child
                // has drawn and no longer.
                ObjectHolder holder;
                GfxCanvas* childCanvas = getCanvasFor(w, holder);
                if (childCanvas != nullptr) {
                    w->drawIfDirty(*childCanvas, childCanvas->getSurface());
                }
            }
            w = next;
        }
    } else {
        return;
    }
    setState(st_Dirty | st_ChildDirty, false);
}

void UIWidgetContainer::setSkin(UISkin* skin, bool recursive)
{
    UIWidget::setSkin(skin, recursive);
    if (recursive) {
        for (UIWidget* w = m_firstChild; w != nullptr; w = w->getNext()) {
            w->setSkin(skin, true);
        }
    }
}

void UIWidgetContainer::onStateChange(int changed, bool on)
{
    UIWidget::onStateChange(changed, on);
    // A container that loses the selection may not keep a selected child; nested containers repeat
    // this step for their own children.
    if ((changed & st_Selected) != 0 && !on) {
        select(nullptr);
    }
    if ((changed & st_Focused) != 0 && m_focusedChild != nullptr) {
        m_focusedChild->setState(st_Focused, on);
    }
    if ((changed & st_Visible) != 0) {
        for (UIWidget* w = m_firstChild; w != nullptr; w = w->getNext()) {
            w->setState(st_Visible, on);
        }
    }
    // Only clearing goes down, since a parent's drawing covers its children; setting a dirty bit
    // is not passed to them here.
    if (!on && (changed & (st_Dirty | st_ChildDirty)) != 0) {
        for (UIWidget* w = m_firstChild; w != nullptr; w = w->getNext()) {
            w->setState(st_Dirty | st_ChildDirty, false);
        }
    }
}

UIWidget* UIWidgetContainer::findById(int id)
{
    if (id == getId()) {
        return this;
    }
    for (UIWidget* w = m_firstChild; w != nullptr; w = w->getNext()) {
        if (UIWidget* found = w->findById(id)) {
            return found;
        }
    }
    return nullptr;
}

UIWidget* UIWidgetContainer::getFocusedWidget()
{
    if (!hasState(st_Focused)) {
        return nullptr;
    }
    return m_focusedChild != nullptr ? m_focusedChild->getFocusedWidget() : this;
}

GfxRect UIWidgetContainer::innerRect(const GfxRect& outer) const
{
    return outer;
}

GfxRect UIWidgetContainer::outerRect(const GfxRect& inner) const
{
    return inner;
}

void UIWidgetContainer::select(UIWidget* child)
{
    if (child == m_selectedChild) {
        return;
    }
    if (child != nullptr) {
        // Selects this container through the base class before its child, so a selected child does
        // not sit in an unselected container.
        UIWidget::select();
        UIWidget* old = m_selectedChild;
        // Stored before the old child loses its bit, so code reacting to that loss already sees
        // the new selection.
        m_selectedChild = child;
        if (old != nullptr) {
            old->setState(st_Selected, false);
        }
        child->setState(st_Selected, true);
    } else {
        UIWidget* old = m_selectedChild;
        m_selectedChild = nullptr;
        // old cannot be null here: child is null and was found to differ from m_selectedChild.
        old->setState(st_Selected, false);
    }
}

void UIWidgetContainer::childMoved(UIWidget*, const GfxRect&) {}

void UIWidgetContainer::setFocusedChild(UIWidget* child)
{
    bool raise = false;
    if (child == nullptr) {
        if (m_focusedChild != nullptr) {
            UIWidget* old = m_focusedChild;
            m_focusedChild = nullptr;
            old->setState(st_Focused, false);
            raise = true;
        }
    } else {
        if (getOwner() != nullptr) {
            // If this container gains focus here, onStateChange gives it to the previous focused
            // child first. With A remembered and B requested, A is focused briefly, then the code
            // below takes the bit from A and gives it to B.
            getOwner()->setFocusedChild(this);
            raise = true;
        }
        if (child != m_focusedChild) {
            UIWidget* old = m_focusedChild;
            m_focusedChild = child;
            if (old != nullptr) {
                old->setState(st_Focused, false);
            }
            child->setState(st_Focused, true);
            raise = true;
        }
    }
    if (raise) {
        sig_focusChange.raise(getId());
    }
}

void UIWidgetContainer::updateIdleState(bool on)
{
    if (!on) {
        for (UIWidget* w = m_firstChild; w != nullptr; w = w->getNext()) {
            if (w->hasState(st_WantIdle)) {
                on = true;
                break;
            }
        }
    }
    setState(st_WantIdle, on);
}

void UIWidgetContainer::setChildState(int id, int mask, bool on)
{
    if (UIWidget* w = findById(id)) {
        w->setState(mask, on);
    }
}

void UIWidgetContainer::addAt(const GfxRect& rect, UIWidget* child)
{
    // The extent is set before add, so that whatever add draws appears in its final place.
    child->setExtent(rect, true);
    add(child);
}

// Changes only the list; the owner stays unset until attach runs.
void UIWidgetContainer::linkLast(UIWidget* child)
{
    if (child == nullptr) {
        assertionFailed("&widget", "ui/container", __LINE__);
    }
    child->m_previous = m_lastChild;
    child->m_next = nullptr;
    if (m_lastChild != nullptr) {
        m_lastChild->m_next = child;
    } else {
        m_firstChild = child;
    }
    m_lastChild = child;
}

void UIWidgetContainer::linkFirst(UIWidget* child)
{
    if (child == nullptr) {
        assertionFailed("&widget", "ui/container", __LINE__);
    }
    child->m_previous = nullptr;
    child->m_next = m_firstChild;
    if (m_firstChild != nullptr) {
        m_firstChild->m_previous = child;
    } else {
        m_lastChild = child;
    }
    m_firstChild = child;
}

void UIWidgetContainer::attach(UIWidget* child)
{
    if (child == nullptr) {
        assertionFailed("&widget", "ui/container", __LINE__);
    }
    child->m_owner = this;
    // Only a child without a skin inherits one; a skin set earlier is kept.
    if (getSkin() != nullptr && child->getSkin() == nullptr) {
        child->setSkin(getSkin(), true);
    }
    // The first enabled child becomes the focused child, even while the container itself is
    // unfocused; it then merely lacks the bit until focus arrives. If the first child is disabled
    // and the second is not, the second is taken.
    if (m_focusedChild != nullptr || child->hasState(st_Disabled)) {
        child->setState(st_Focused, false);
    } else {
        m_focusedChild = child;
        child->setState(st_Focused, hasState(st_Focused));
    }
    if (child->hasState(st_WantIdle)) {
        setState(st_WantIdle, true);
    }
    if (hasState(st_Visible)) {
        child->setState(st_Visible, true);
        child->redraw(true);
    }
}

void UIWidgetContainer::detach(UIWidget* w)
{
    if (w == nullptr) {
        assertionFailed("&w", "ui/container", __LINE__);
    }
    if (w->getOwner() != this) {
        assertionFailed("w.getOwner() == this", "ui/container", __LINE__);
    }
    if (w->m_previous != nullptr) {
        w->m_previous->m_next = w->m_next;
    } else {
        m_firstChild = w->m_next;
    }
    if (w->m_next != nullptr) {
        w->m_next->m_previous = w->m_previous;
    } else {
        m_lastChild = w->m_previous;
    }
    if (m_selectedChild == w) {
        m_selectedChild = nullptr;
    }
    if (m_focusedChild == w) {
        m_focusedChild = nullptr;
        // The child is already unlinked, so the search for the first enabled successor cannot find
        // it again. If all others are disabled, m_focusedChild stays null.
        for (UIWidget* c = m_firstChild; c != nullptr; c = c->m_next) {
            if (!c->hasState(st_Disabled)) {
                m_focusedChild = c;
                c->setState(st_Focused, hasState(st_Focused));
                break;
            }
        }
    }
    // Remembered here because the idle wish is recomputed only after the child has left the list,
    // when its own wish no longer counts.
    bool wantedIdle = w->hasState(st_WantIdle);
    w->setState(st_Visible, false);
    w->m_next = nullptr;
    w->m_previous = nullptr;
    w->m_owner = nullptr;
    if (wantedIdle) {
        updateIdleState(false);
    }
    w->setState(st_Focused | st_Selected | st_WantIdle, false);
}
