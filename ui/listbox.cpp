// The list box: keys, mouse, line drawing and partial redraw.
#include "ui/listbox.h"

#include <algorithm>

#include "gfx/canvas.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "ormund/holder.h"
#include "ui/container.h"
#include "ui/defaultskin.h"
#include "ui/event.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "ui/skin.h"

namespace {

// How far outside the list the mouse still hits it in the second pass (so that a drag just
// above or below the list scrolls it).
constexpr int MOUSE_MARGIN = 8;

// Entry 1 belongs to the font drawItem draws with, ui_fonts[1], so the two indexes have to stay
// the same. The result is at least 1 because page and hit calculations divide by it.
int listLineHeight()
{
    // Without a list font (before the toolkit started) a line is one pixel, never zero.
    return std::max(1, ui_font_heights[1]);
}

}  // namespace

UIListbox::UIListbox(int id, int preferredLines, int preferredWidth, int count)
    : UIScrollable(id),
      m_preferredLines(preferredLines),
      m_preferredWidth(preferredWidth),
      m_lineHeight(listLineHeight()),
      m_headerHeight(0),
      m_menuPressed(false)
{
    setCount(count);
    if (preferredLines < 0) {
        // With 40 items, a 480 pixel screen and 16 pixel lines, 480 / 16 - 10 = 20, so 20 lines
        // are preferred; a list of one item asks for 3. The header height is still 0 here, as a
        // subclass can set it only after this constructor.
        int lines = count < 3 ? 3 : count;
        if (ui_root.ptr() != nullptr) {
            int fit = (int(ui_root->getExtent().h) - m_headerHeight) / m_lineHeight - 10;
            if (fit < lines) {
                lines = fit;
            }
        }
        // A screen too small for the spare lines still shows one line.
        m_preferredLines = std::max(1, lines);
    }
}

void UIListbox::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    // The end is the page, not the item count, so drawItems must also cope with lines whose item
    // lies past the end of a short list.
    drawItems(can, 0, getPage());
    updateScreenRect(updateSurface, getExtent());
}

void UIListbox::onStateChange(int changed, bool on)
{
    UIScrollable::onStateChange(changed, on);
    if ((changed & st_Focused) != 0) {
        redrawCurrentLine();
    }
}

void UIListbox::getLayoutInfo(UIWidgetInfo& info)
{
    info.flags = UIWidgetInfo::wi_GrowHoriz | UIWidgetInfo::wi_GrowVert;
    info.minWidth = info.prefWidth = m_preferredWidth;
    info.minHeight = 3 * m_lineHeight + m_headerHeight;
    info.prefHeight = m_preferredLines * m_lineHeight + m_headerHeight;
}

void UIListbox::setExtent(const GfxRect& rect, bool silent)
{
    // The page counts whole lines only: 100 pixels with 16 pixel lines and no header give 6. It is
    // set before the top because the centring reads it: with current item 20 the top becomes 20 -
    // 6 / 2 = 17. A list that fits the page starts at 0.
    int page = (int(rect.h) - m_headerHeight) / m_lineHeight;
    setPage(std::max(0, page));
    setTop(getPage() < getSize() ? std::max(0, getCurrent() - getPage() / 2) : 0);
    adjustPosition();
    UIScrollable::setExtent(rect, silent);
    // Raised even when silent is true, and only once page, top and extent are all in place.
    sig_change.raise(getId());
}

void UIListbox::drawItem(GfxCanvas& can, int role, int line, const simple_string& text)
{
    const GfxRect& e = getExtent();
    const int item = getTop() + line;
    const uint8_t* scheme = ui_default_scheme;
    // The size test keeps an empty list, whose current index may equal the line's item, from
    // showing a highlighted blank line.
    if (item == getCurrent() && item < getSize()) {
        scheme = hasState(st_Focused) ? ui_current_focused_scheme : ui_current_unfocused_scheme;
    }
    // The role indexes the colour scheme below, so one out of range falls back to 0 first.
    if (role < 0 || role >= UI_NUM_COLOR_ROLES) {
        role = 0;
    }
    UISkin* skin = getSkin() != nullptr ? getSkin() : UIDefaultSkin::getInstance();
    // This is a reference to the skin's own context, so the settings made here remain in it after
    // the call. Each call therefore sets alignment, colours and font again.
    GfxContext& ctx = skin->context;
    ctx.textAlignX = 0;
    ctx.textAlignY = 0;
    ctx.bgColor = int(standard_colors[scheme[10]]);
    ctx.color = int(standard_colors[scheme[role]]);
    ctx.font = ui_fonts[1].ptr();
    outTextF(can, ctx, e.x, e.y + m_headerHeight + line * m_lineHeight, e.w, text);
}

void UIListbox::redrawCurrentLine()
{
    // The result may lie outside the page when the current item is scrolled out of view;
    // redrawLines then clamps the range to nothing.
    int line = getCurrent() - getTop();
    redrawLines(line, line);
}

void UIListbox::redrawLines(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, getPage() - 1);
    if (first > last || !hasState(st_Visible) || getOwner() == nullptr) {
        return;
    }
    // Declared at function level so that whatever getCanvasFor puts into it lasts until drawing
    // and screen update are done.
    ObjectHolder holder;
    GfxCanvas* can = getOwner()->getCanvasFor(this, holder);
    if (can == nullptr) {
        return;
    }
    can->lock();
    drawItems(*can, first, last + 1);
    can->unlock();
    const GfxRect& e = getExtent();
    updateScreenRect(can->getSurface(), makeRect(e.x, e.y + m_headerHeight + first * m_lineHeight, e.w,
                                                 (last - first + 1) * m_lineHeight));
}

void UIListbox::redrawAfterMove(int oldTop, int oldCurrent)
{
    if (getTop() != oldTop) {
        requestRedraw();
    } else {
        redrawLines(std::min(oldCurrent, getCurrent()) - getTop(),
                    std::max(oldCurrent, getCurrent()) - getTop());
    }
}

bool UIListbox::handleEvent(const UIEvent& event, bool secondPass)
{
    switch (event.type) {
        case ev_Key:
            return hasState(st_Focused) && !hasState(st_Disabled) && handleKey(event.code);
        case ev_Mouse:
            return !hasState(st_Disabled) && handleMouse(event, secondPass);
        default:
            return false;
    }
}

bool UIListbox::handleKey(int key)
{
    const int current = getCurrent();
    const int page = getPage();
    switch (key) {
        case SDLK_UP:
        case key_WheelUp:
            select();
            setCurrent(current - 1, -1);
            return true;
        case SDLK_DOWN:
        case key_WheelDown:
            select();
            setCurrent(current + 1, +1);
            return true;
        case SDLK_HOME:
            select();
            setCurrent(0, +1);
            return true;
        case SDLK_END:
            select();
            setCurrent(getSize() - 1, -1);
            return true;
        case SDLK_PAGEUP:
        case int(km_Shift) + SDLK_PAGEUP:
            // Only the plain key is given up; with Shift it still pages. Returning before select()
            // leaves the list untouched for a key it does not take.
            if (key == SDLK_PAGEUP && hasState(st_KeepPageKeys)) {
                return false;
            }
            select();
            // The target is not bounded here: current item 3 with a page of 10 asks setCurrent for
            // -7.
            setCurrent(current - page, -1);
            return true;
        case SDLK_PAGEDOWN:
        case int(km_Shift) + SDLK_PAGEDOWN:
            if (key == SDLK_PAGEDOWN && hasState(st_KeepPageKeys)) {
                return false;
            }
            select();
            setCurrent(current + page, -1);
            return true;
        case '#':
        case '\\':
        case SDLK_MENU:
            if (!hasState(st_MenuKey)) {
                return false;
            }
            select();
            sig_menu.raise(getId());
            return true;
        default:
            return false;
    }
}

bool UIListbox::handleMouse(const UIEvent& event, bool secondPass)
{
    const bool menuMode = hasState(st_MenuMode);
    // Mere movement is ignored except in menu mode, where it must get through so that the current
    // item can follow the mouse.
    if ((event.detail & (mb_Buttons | mb_DoubleClick)) == 0 && !menuMode) {
        return false;
    }
    const GfxRect& e = getExtent();
    const int mx = event.x, my = event.getY();
    const int itemsTop = e.y + m_headerHeight;
    const int bottom = e.getBottom();
    // Menu mode gets no margin, so there the two scrolling branches below cannot be reached.
    const int margin = (secondPass && !menuMode) ? MOUSE_MARGIN : 0;
    if (mx < e.x || mx >= e.getRight() || my < itemsTop - margin || my >= bottom + margin) {
        return false;
    }

    select();
    requestFocus();
    // Above or below the items, the target is the item just outside the page, so a drag there
    // moves on from the visible part by one item per event.
    if (my < itemsTop) {
        setCurrent(getTop() - 1, -1);
    } else if (my >= bottom) {
        setCurrent(getTop() + getPage(), +1);
    } else {
        // With items starting at y 100, 16 pixel lines and top 5, a click at y 140 gives 40 / 16 =
        // 2, hence item 7. Blank space and inaccessible items leave the current item as it is.
        int item = (my - itemsTop) / m_lineHeight + getTop();
        if (item < getSize() && isAccessible(item)) {
            setCurrent(item, +1);
        }
    }

    // An empty list has no item to activate.
    const bool hasItems = getSize() > 0;
    if (menuMode) {
        if ((event.detail & mb_Buttons) != 0) {
            m_menuPressed = true;
        } else {
            // A release counts only after a press seen by this list, so moving over the menu
            // without a button activates nothing. The flag is cleared before the signal, so a
            // handler finds it already reset.
            bool wasPressed = m_menuPressed;
            m_menuPressed = false;
            if (wasPressed && hasItems) {
                sig_activate.raise(getId());
            }
        }
    } else {
        // The current item was moved above, so handlers of both signals can read the clicked item
        // from the list.
        if ((event.detail & mb_Right) != 0) {
            sig_menu.raise(getId());
        }
        if ((event.detail & mb_DoubleClick) != 0 && hasItems) {
            sig_activate.raise(getId());
        }
    }
    return true;
}
