// The battle view of the Zorq play screen.
#include "zorq/view/zorqplaywidget.h"

#include <algorithm>

#include "gfx/canvas.h"
#include "ormund/assert.h"
#include "ormund/holder.h"
#include "ui/container.h"
#include "ui/event.h"
#include "ui/gui.h"
#include "zorq/view/zorqdistancedisplay.h"
#include "zorq/view/zorqflatvisualizer.h"
#include "zorq/view/zorqisovisualizer.h"
#include "zorq/view/zorqshiplist.h"
#include "zorq/view/zorqtimedisplay.h"
#include "zorq/zorqvcrdb.h"

// Plays a battle through a replaceable visualizer, with time, distance and ship cards laid over
// the scene. view_mode chooses the flat (0) or isometric (1) view and is global, so a switch also
// holds for widgets built later. Tick events advance the battle while fl_Running is set; keys and
// clicks seek, switch views or mark ships, and sig_changed tells listeners about progress. Cards
// are held both here and by the scene, which lets them outlive the visualizer when a new view or
// extent replaces it.
int view_mode = 1;

namespace {

const char MODULE[] = "zorq/view/zorqplaywidget";

// The visualizer needs an area to fit itself to, also before the first layout.
const int MIN_AREA = 50;

// The cards sit above the time and distance displays.
const int CARD_FONT = 2;
const int CARD_MAX_WIDTH = 280;

}  // namespace

ZorqPlayWidget::ZorqPlayWidget(ZorqVcrEntry& battle, ZorqShipList& list)
    : UIWidget(0), m_battle(battle), m_visualizer(), m_flags(0), m_cards(), m_list(list)
{
    // A view is needed from the start, since the other methods use m_visualizer without testing
    // it.
    rebuildVisualizer(true);
}

ZorqPlayWidget::~ZorqPlayWidget()
{
    // Goes first, while this widget is whole, because the distance display in its scene refers
    // back to the widget.
    m_visualizer.reset();
}

void ZorqPlayWidget::rebuildVisualizer(bool reinit)
{
    const GfxRect& e = getExtent();
    const GfxRect area(e.x, e.y, std::max(int(e.w), MIN_AREA), std::max(int(e.h), MIN_AREA));

    std::unique_ptr<ZorqFancyVisualizer> old = std::move(m_visualizer);
    // Detached before the old visualizer is destroyed, so that the battle keeps no pointer to it.
    m_battle.battle.setVisualizer(nullptr);
    std::unique_ptr<ZorqFancyVisualizer> vis;
    if (view_mode == 0) {
        vis = std::make_unique<ZorqFlatVisualizer>(m_battle.battle, area);
    } else if (view_mode == 1) {
        vis = std::make_unique<ZorqIsoVisualizer>(m_battle.battle, area);
    } else {
        assertionFailed("FAIL", MODULE, __LINE__);
    }
    if (old != nullptr) {
        // The tokens have to move across while both visualizers exist; the first build has no old
        // one.
        vis->swapStatusTokens(*old);
        // The old scene lets go of the cards, so that the new one can take them.
        old.reset();
    }
    m_visualizer = std::move(vis);
    m_visualizer->reset(reinit);

    GfxSpriteManager3D& sprites = m_visualizer->getSprites();
    // The two displays are built for the area and so are made anew each time, while the cards in
    // m_cards are only handed to the new scene.
    sprites.add(Ptr<GfxSprite3D>(new ZorqTimeDisplay(area, m_battle, m_battle.header.duration)));
    sprites.add(Ptr<GfxSprite3D>(new ZorqDistanceDisplay(area, m_battle.battle, *this)));
    for (Ptr<ZorqShipDisplay>& card : m_cards) {
        if (card.ptr() != nullptr) {
            sprites.add(card);
        }
    }
}

void ZorqPlayWidget::seek(int32_t time)
{
    // Seeking to the current time has no effect at all: playback goes on if it was running, and no
    // signal is raised.
    if (time == m_battle.battle.time) {
        return;
    }
    select();
    m_visualizer->seek(time);
    drawNow();
    setRunning(false);
    // Raised last, so that listeners find the new time and the stopped state.
    sig_changed.raise();
}

void ZorqPlayWidget::setRunning(bool on)
{
    if (on) {
        m_flags |= fl_Running;
    } else {
        m_flags &= ~fl_Running;
    }
}

void ZorqPlayWidget::showShipInfo(int card, int ship)
{
    if (card < 0 || card > 1) {
        return;
    }
    if (m_cards[card].ptr() != nullptr) {
        // An open card keeps its place and just changes its ship.
        m_cards[card]->setShip(ship);
    } else {
        const GfxRect& e = getExtent();
        const int w = e.w;
        // Each card gets half the view less a gap, up to 280. In a view 300 wide that is 149: the
        // left card starts at the left edge, the right one at 151. The lower bound of 0 covers
        // views narrower than the gap.
        const int width = std::max(0, std::min(CARD_MAX_WIDTH, (w - 2) / 2));
        const int centre = e.x + w / 2;
        const int left = card == 0 ? centre - width - 1 : centre + 1;
        const int bottom = e.getBottom() - 9 - ui_font_heights[CARD_FONT];
        m_cards[card] =
            Ptr<ZorqShipDisplay>(new ZorqShipDisplay(GfxPoint(left, bottom), m_battle.battle, ship, width));
        m_visualizer->getSprites().add(m_cards[card]);
    }
    drawNow();
}

void ZorqPlayWidget::onShipSelected(int ship)
{
    // Selecting a ship toggles its mark, and only a ship that has just become marked may open a
    // card.
    const bool marked = !m_visualizer->isShipMarked(ship);
    m_visualizer->setShipMarked(ship, marked);
    if (marked) {
        // With one card open, the ship goes into the free place; with both open, they stay as they
        // are. Only when there is none does the ship's position on the screen decide the side, and
        // a ship without a sprite goes left.
        if (m_cards[0].ptr() != nullptr || m_cards[1].ptr() != nullptr) {
            if (m_cards[0].ptr() == nullptr) {
                showShipInfo(0, ship);
            } else if (m_cards[1].ptr() == nullptr) {
                showShipInfo(1, ship);
            }
        } else {
            const GfxRect& e = getExtent();
            const int centre = e.x + e.w / 2;
            Ptr<GfxSprite3D> sprite = m_visualizer->getShipSprite(ship);
            const bool right = sprite.ptr() != nullptr && sprite->getRect().x >= centre;
            showShipInfo(right ? 1 : 0, ship);
        }
    }
    // Done for marking and unmarking alike, so the list follows a click in the view.
    m_list.selectShip(ship);
    drawNow();
}

void ZorqPlayWidget::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    m_visualizer->getSprites().redrawAll(can);
    updateScreenRect(updateSurface, getExtent());
}

bool ZorqPlayWidget::handleEvent(const UIEvent& event, bool secondPass)
{
    ZorqBattle& b = m_battle.battle;
    switch (event.type) {
        case ev_Tick:
            // Limited to the first pass, so that one tick cannot advance the battle twice.
            if (!secondPass && isRunning()) {
                // A battle that has ended still animates until its last explosion is gone.
                if (!(b.is_terminated && m_visualizer->getLiveExplosions() == 0)) {
                    ObjectHolder holder;
                    GfxCanvas* can = getOwner() != nullptr ? getOwner()->getCanvasFor(this, holder) : nullptr;
                    if (can != nullptr) {
                        can->lock();
                        m_visualizer->animate(*can);
                        can->unlock();
                    }
                }
                // Tested again because the animation step may just have finished the battle;
                // playback then stops within the same tick.
                if (b.is_terminated && m_visualizer->getLiveExplosions() == 0) {
                    setRunning(false);
                }
                sig_changed.raise();
            }
            break;
        case ev_Key:
            switch (event.code) {
                case '\t':
                    select();
                    // Swaps 0 and 1, so the rebuild below gets a mode it knows.
                    view_mode = view_mode < 1 ? 1 : 0;
                    rebuildVisualizer(false);
                    requestRedraw();
                    sig_changed.raise();
                    return true;
                case '1':
                case '2': {
                    select();
                    const int ship = m_list.getSelectedShip();
                    if (ship != -1) {
                        showShipInfo(event.code == '1' ? 0 : 1, ship);
                    }
                    // The key counts as handled even when no ship is selected.
                    return true;
                }
                case 'b':
                    seek(b.time - 1);
                    return true;
                case 'f':
                    seek(b.time + 1);
                    return true;
                default:
                    break;
            }
            break;
        case ev_Mouse: {
            const GfxRect& e = getExtent();
            const int x = event.x, y = event.getY();
            if (x >= e.x && x < e.getRight() && y >= e.y && y < e.getBottom()) {
                select();
                if ((event.detail & mb_Buttons) == 0) {
                    // fl_MouseHeld makes one press select once: further events with the button
                    // down do nothing until one arrives without a button. Otherwise dragging over
                    // a ship would keep toggling its mark.
                    m_flags &= ~fl_MouseHeld;
                } else if ((m_flags & fl_MouseHeld) == 0) {
                    const int ship = m_visualizer->findShipAt(x, y);
                    if (ship != -1) {
                        // Goes out through the list's signal instead of a direct call, so a click
                        // takes the same path as a choice in the list; the play screen connects
                        // that signal to onShipSelected.
                        m_list.sig_shipSelected.raise(ship);
                    }
                    m_flags |= fl_MouseHeld;
                }
                return true;
            }
            break;
        }
        default:
            break;
    }

    // Reached by ticks, other keys and mouse events outside the view as well. 0 leaves the event
    // to the base class, 1 means the view changed and needs repainting, 2 that the event is used
    // up without that.
    switch (m_visualizer->handleKey(event)) {
        case 0:
            return UIWidget::handleEvent(event, secondPass);
        case 1:
            select();
            redraw(true);
            return true;
        case 2:
            select();
            return true;
        default:
            return false;
    }
}

void ZorqPlayWidget::getLayoutInfo(UIWidgetInfo& info)
{
    info.flags = UIWidgetInfo::wi_GrowHoriz | UIWidgetInfo::wi_GrowVert;
    info.minWidth = info.minHeight = 100;
    info.prefWidth = info.prefHeight = 300;
}

void ZorqPlayWidget::setExtent(const GfxRect& rect, bool silent)
{
    UIWidget::setExtent(rect, silent);
    // A visualizer takes its area when constructed, so a new extent needs a new one. It must
    // follow the base call, because rebuildVisualizer reads getExtent.
    rebuildVisualizer(false);
    // Whatever the owner repainted came from the view that just went.
    requestRedraw();
}

bool ZorqPlayWidget::getShownShips(int& left, int& right)
{
    // Both cards have to be open; otherwise left and right stay untouched, and the caller may use
    // them only after true.
    if (m_cards[0].ptr() == nullptr || m_cards[1].ptr() == nullptr) {
        return false;
    }
    left = m_cards[0]->getShip();
    right = m_cards[1]->getShip();
    return true;
}

ZorqShipDisplay* ZorqPlayWidget::getCard(int card) const
{
    return card >= 0 && card <= 1 ? m_cards[card].ptr() : nullptr;
}

void ZorqPlayWidget::drawNow()
{
    // Also called before the widget is on the screen, as by a seek; the battle then moves without
    // being painted.
    if (!hasState(st_Visible) || getOwner() == nullptr) {
        return;
    }
    // Declared outside the drawing steps so that it lasts as long as the canvas is in use.
    ObjectHolder holder;
    GfxCanvas* can = getOwner()->getCanvasFor(this, holder);
    if (can == nullptr) {
        return;
    }
    can->lock();
    m_visualizer->getSprites().draw(*can);
    can->unlock();
}
