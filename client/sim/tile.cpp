// The label-and-value panel of the simulator's screens.
#include "client/sim/tile.h"

#include <algorithm>

#include "gfx/canvas.h"
#include "ormund/holder.h"
#include "ui/container.h"
#include "ui/defaultskin.h"
#include "ui/group.h"
#include "ui/gui.h"
#include "ui/skin.h"

namespace {

// Colour role of the title.
constexpr int ROLE_TITLE = 9;

}  // namespace

// Draws a panel with an optional title line above a content area, whose labels and values derived
// classes supply through empty virtual hooks. The mode decides which parts are shown, and the
// title height derived from it shifts what is placed or measured below the title, so a change of
// mode recomputes it. A full draw paints title, labels and values in that order, while
// redrawValues repaints just the values on a canvas obtained from the owner.
WTile::WTile(int contentWidth, int contentHeight)
    : UIWidget(0),
      m_contentWidth(contentWidth),
      m_contentHeight(contentHeight),
      m_title(),
      m_titleHeight(0),
      m_mode(tm_ContentOnly)
{
    updateTitleHeight();
}

int WTile::getLineHeight()
{
    return ui_font_heights[1];
}

int WTile::getEmWidth()
{
    return ui_font_widths[1];
}

UISkin& WTile::drawingSkin() const
{
    return getSkin() != nullptr ? *getSkin() : *UIDefaultSkin::getInstance();
}

void WTile::updateTitleHeight()
{
    m_titleHeight = m_mode == tm_ContentOnly ? 0 : ui_font_heights[0];
}

void WTile::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    UISkin& skin = drawingSkin();
    const GfxRect& e = getExtent();
    if (m_mode != tm_ContentOnly) {
        skin.reset();
        // The title is written without background: clear its line first, so that a changed
        // title is not drawn over the old one.
        skin.drawBackground(can, makeRect(e.x, e.y, e.w, std::min(m_titleHeight, int(e.h))));
        skin.setColor(ROLE_TITLE);
        skin.setOpaque(false);
        skin.drawTextF(can, 0, e.x, e.y, e.w, m_title);
    }
    if (m_mode != tm_TitleOnly) {
        skin.reset();
        drawLabels(can);
        // Reset a second time, so that colours or other skin state set by drawLabels do not carry
        // over into the values.
        skin.reset();
        drawValues(can);
    }
    updateScreenRect(updateSurface, e);
}

bool WTile::handleEvent(const UIEvent&, bool)
{
    return false;
}

void WTile::getLayoutInfo(UIWidgetInfo& info)
{
    info.flags = 0;
    info.minWidth = info.prefWidth = m_contentWidth;
    // The title height is 0 in content-only mode, so the sum covers both modes that show content.
    info.minHeight = info.prefHeight =
        m_mode == tm_TitleOnly ? m_titleHeight : m_titleHeight + m_contentHeight;
}

void WTile::drawLabels(GfxCanvas&) {}

void WTile::drawValues(GfxCanvas&) {}

void WTile::addKeyButtons(UIGroup&, ObjectHolder&) {}

void WTile::setMode(int mode)
{
    if (mode == m_mode) {
        return;
    }
    m_mode = mode;
    updateTitleHeight();
    requestRedraw();
}

void WTile::setTitle(const simple_string& title)
{
    m_title = title;
    requestRedraw();
}

GfxRect WTile::getContentRect(int left, int right) const
{
    const GfxRect& e = getExtent();
    return makeRect(e.x + left, e.y + m_titleHeight, e.w - left - right, e.h - m_titleHeight);
}

void WTile::placeKeyButton(UIGroup& group, GfxRect r, UIWidget* widget, bool belowTitle)
{
    const GfxRect& e = getExtent();
    const int x = e.x + r.x;
    const int y = e.y + r.y + (belowTitle ? m_titleHeight : 0);
    group.addAt(makeRect(x, y, r.w, r.h), widget);
}

void WTile::placeKeyButtonAt(UIGroup& group, UIWidget* button, int column, int row)
{
    const int h = getLineHeight();
    const int width = getExtent().w;
    // The buttons are one pixel smaller than the line. With h = 16 and a tile 200 wide, column 0
    // starts at 200 - 15 = 185 and column 1 at 200 - 32 + 1 = 169; the latter covers 169 to 183,
    // which leaves one free pixel between them.
    const int x = column == 0 ? width - (h - 1) : width - 2 * h + 1;
    placeKeyButton(group, makeRect(x, row * h, h - 1, h - 1), button, true);
}

void WTile::drawTextAt(GfxCanvas& can, int font, int dx, int dy, int width, const simple_string& text)
{
    const GfxRect content = getContentRect(0, 0);
    drawingSkin().drawTextF(can, font, content.x + dx, content.y + dy, width, text);
}

void WTile::redrawValues()
{
    UIWidgetContainer* owner = getOwner();
    // Without an owner there is nobody to ask for a canvas, and a hidden or title-only tile has no
    // values on the screen to refresh.
    if (owner == nullptr || !hasState(st_Visible) || m_mode == tm_TitleOnly) {
        return;
    }
    ObjectHolder holder;
    GfxCanvas* can = owner->getCanvasFor(this, holder);
    if (can == nullptr) {
        return;
    }
    UISkin& skin = drawingSkin();
    skin.reset();
    // The background is not cleared here, so the text must be drawn with its own background to
    // cover the old values.
    skin.setOpaque(true);
    // The values can be drawn only while the canvas is locked; if locking fails, the drawing is
    // skipped.
    if (can->lock()) {
        drawValues(*can);
        can->unlock();
    }
    updateScreenRect(can->getSurface(), getExtent());
}
