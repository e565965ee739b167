// The screen root and the modal loop.
#include "ui/root.h"

#include "gfx/clip.h"
#include "gfx/draw.h"
#include "gfx/palette.h"
#include "ormund/assert.h"
#include "ui/defaultskin.h"
#include "ui/event.h"
#include "ui/eventqueue.h"
#include "ui/gui.h"

namespace {

// Keeps the top-level windows in a list with the topmost first and paints from the top down,
// cutting each window's rectangle out of the clip before going on to the next, so that lower
// windows cannot paint over higher ones. The modal loop alternates between painting and
// dispatching until stop sets a flag. Removing the topmost window only records its area in
// m_pending; getCanvasFor, drawBehind, childMoved and the redraw methods flush that region first,
// so uncovered areas are repaired before anything else is drawn.
const int KEY_SCREENSHOT = km_Ctrl | km_Alt | 's';
const int KEY_QUIT = km_Ctrl | km_Alt | 'q';

}  // namespace

UIRoot::UIRoot(const Ptr<GfxCanvas>& screen)
    : UIWidgetContainer(0), m_stopped(false), m_result(0), m_screen(screen), m_pending(*screen)
{
    setSkin(UIDefaultSkin::getInstance(), false);
    setExtent(GfxRect(m_screen->getSurface()), true);
    setState(st_Visible | st_Focused | st_Selected, true);
}

UIRoot::~UIRoot() {}

void UIRoot::add(UIWidget* window)
{
    if (window == nullptr) {
        assertionFailed("&widget", "ui/root", __LINE__);
    }
    // The new window will cover this part itself, so only the pending area outside it is painted
    // by the flush. A dialog that replaces another in the same place therefore causes no repaint
    // of what lies behind.
    m_pending.remove(window->getExtent());
    flushPending();
    linkFirst(window);
    setFocusedChild(nullptr);
    attach(window);
    window->select();
}

void UIRoot::remove(UIWidget* window)
{
    if (window != nullptr && window == getFirstChild()) {
        // The repaint is put off here, so that a window opened next over the same area can cancel
        // it in add.
        m_pending.add(window->getExtent());
        detach(window);
        return;
    }
    flushPending();
    if (window == nullptr || window->getOwner() != this) {
        assertionFailed("p", "ui/root", __LINE__);
    }
    GfxRect old = window->getExtent();
    // The window must be out of the list before draw walks it, or it would be painted again in its
    // old place.
    detach(window);
    GfxClipRectFilter filter(old, *m_screen);
    filter.lock();
    draw(filter, filter.getSurface());
    filter.unlock();
}

int UIRoot::run()
{
    m_stopped = false;
    while (!m_stopped) {
        // Painting waits until the queue is empty, so a burst of events ends in one redraw instead
        // of one for each event.
        if (!hasPendingEvents()) {
            redrawDirty();
        }
        UIEvent event;
        getEvent(event, hasState(st_WantIdle));
        // An event that nobody takes is offered once more with secondPass set, so a widget can act
        // only on what the others have left.
        if (!handleEvent(event, false)) {
            handleEvent(event, true);
        }
    }
    // Nested loops share this flag. Clearing it on the way out lets an outer run, which tests the
    // same flag, carry on after an inner dialog has ended.
    m_stopped = false;
    return m_result;
}

void UIRoot::stop(int result)
{
    m_result = result;
    m_stopped = true;
}

bool UIRoot::handleEvent(const UIEvent& event, bool secondPass)
{
    if (event.type == ev_Key) {
        if (event.code == KEY_SCREENSHOT) {
            saveScreenshot();
            return true;
        }
        if (event.code == KEY_QUIT) {
            // The quit key is turned into a posted close key instead of being acted on here, so
            // the windows receive it through the normal key dispatch.
            postKey(key_Close);
            return true;
        }
    }
    UIWidget* w = getFirstChild();
    switch (event.type) {
        case ev_Key:
            while (w != nullptr) {
                // The successor is read before the call, because the handler may change the
                // window's place in the list.
                UIWidget* next = w->getNext();
                if (w->handleEvent(event, secondPass)) {
                    return true;
                }
                if (w->hasState(st_Modal)) {
                    return false;
                }
                w = next;
            }
            return false;
        case ev_Command:
            return w != nullptr && w->handleEvent(event, secondPass);
        case ev_Mouse:
            while (w != nullptr) {
                UIWidget* next = w->getNext();
                if (w->handleEvent(event, secondPass)) {
                    return true;
                }
                // For mouse events, code carries the y coordinate. A window under the pointer
                // shields those below it even when it declines the event.
                if (w->containsPoint(event.x, event.code) || w->hasState(st_Modal)) {
                    return false;
                }
                w = next;
            }
            return false;
        default:
            while (w != nullptr) {
                UIWidget* next = w->getNext();
                if (w->handleEvent(event, secondPass)) {
                    return true;
                }
                w = next;
            }
            return false;
    }
}

void UIRoot::getLayoutInfo(UIWidgetInfo& info)
{
    info.flags = UIWidgetInfo::wi_Ignored;
}

void UIRoot::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    drawFrom(getFirstChild(), can, updateSurface);
}

GfxCanvas* UIRoot::getCanvasFor(UIWidget* child, ObjectHolder& holder)
{
    flushPending();
    if (child == nullptr || child == getFirstChild()) {
        return m_screen.ptr();
    }
    // The clip is handed to the caller's holder, which must stay alive as long as the returned
    // canvas is in use.
    GfxMultiClip* clip = holder.add(new GfxMultiClip(*m_screen));
    clip->add(getExtent());
    for (UIWidget* w = getFirstChild(); w != nullptr && w != child; w = w->getNext()) {
        clip->remove(w->getExtent());
    }
    return clip;
}

void UIRoot::drawBehind(UIWidget* child, GfxCanvas& can, SDL_Surface* updateSurface)
{
    flushPending();
    drawFrom(child != nullptr ? child->getNext() : getFirstChild(), can, updateSurface);
}

void UIRoot::childMoved(UIWidget* child, const GfxRect& oldRect)
{
    flushPending();
    if (child->getExtent().contains(oldRect)) {
        child->redraw(true);
        return;
    }
    GfxMultiClip clip(*m_screen);
    clip.add(child->getExtent());
    clip.add(oldRect);
    clip.lock();
    draw(clip, clip.getSurface());
    clip.unlock();
}

void UIRoot::drawBackground(GfxCanvas& can, SDL_Surface* updateSurface)
{
    drawSolidBar(can, getExtent(), standard_colors[0]);
    updateScreenRect(updateSurface, can.computeClipRect(getExtent()));
}

void UIRoot::redrawScreen()
{
    flushPending();
    m_screen->lock();
    draw(*m_screen, m_screen->getSurface());
    m_screen->unlock();
}

void UIRoot::redrawDirty()
{
    flushPending();
    m_screen->lock();
    drawIfDirty(*m_screen, m_screen->getSurface());
    m_screen->unlock();
}

void UIRoot::centerWindow(UIWidget* window)
{
    alignWindow(window, 1, 1, 0);
}

void UIRoot::alignWindow(UIWidget* window, int xAlign, int yAlign, int margin)
{
    GfxRect r = window->getExtent();
    // With a screen 640 wide, a window 200 wide and a margin of 10, xAlign 0 gives 0 + 10 = 10, 1
    // gives 220 and 2 gives 440 - 10 = 430; the margin drops out when centring.
    r.x = int16_t(xAlign * (int(getExtent().w) - int(r.w)) / 2 - (xAlign - 1) * margin);
    r.y = int16_t(yAlign * (int(getExtent().h) - int(r.h)) / 2 - (yAlign - 1) * margin);
    window->setExtent(r);
}

void UIRoot::flushPending()
{
    if (m_pending.getRegion().empty()) {
        return;
    }
    GfxMultiClip clip(*m_screen);
    for (const GfxRect& r : m_pending.getRegion()) {
        clip.add(r);
    }
    // Clipping to an empty rectangle empties the region. It happens before drawing, so that a call
    // that comes back here while the windows are drawn finds nothing pending and returns.
    m_pending.clip(GfxRect());
    clip.lock();
    draw(clip, clip.getSurface());
    clip.unlock();
}

void UIRoot::drawFrom(UIWidget* from, GfxCanvas& can, SDL_Surface* updateSurface)
{
    // Built on top of the given canvas, so a caller's narrower clip still limits the drawing
    // although the region starts as the whole root.
    GfxMultiClip clip(can);
    clip.add(getExtent());
    for (UIWidget* w = from; w != nullptr; w = w->getNext()) {
        if (clip.isVisible(w->getExtent())) {
            w->draw(clip, updateSurface);
        }
        clip.remove(w->getExtent());
    }
    if (clip.isVisible(getExtent())) {
        drawBackground(clip, updateSurface);
    }
}
