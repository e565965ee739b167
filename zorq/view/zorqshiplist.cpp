// The fleet and ship list of the Zorq play screen.
#include "zorq/view/zorqshiplist.h"

#include <SDL.h>

#include <algorithm>

#include "game/racename.h"
#include "gfx/clip.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "io/record.h"
#include "io/translate.h"
#include "ormund/assert.h"
#include "ormund/format.h"
#include "ui/defaultskin.h"
#include "ui/event.h"
#include "ui/gui.h"
#include "ui/root.h"
#include "ui/skin.h"
#include "zorq/zorqbattle.h"

namespace {

// Shows the battle as a two-level list held in one flat vector, where each fleet row is directly
// followed by the rows of its ships. Folding only changes the visible flags, so row numbers stay
// fixed and the current and top rows can be kept as plain indices. Keys and clicks move the
// current row, and picking a ship raises a signal; selectShip goes the other way, from a ship to
// its row. Life and death are read from the battle while drawing, so refreshDeadCount has to be
// called to bring a change to the screen.
const char MODULE[] = "zorq/view/zorqshiplist";

// Rows are as high as the small font's lines; the current row is written in it too.
const int ROW_FONT = 2;
// Rows other than the current one are written in this font, though they are spaced by the height
// of ROW_FONT.
const int TEXT_FONT = 1;

// Colour roles of living and dead units.
const int ROLE_ALIVE = 0;
const int ROLE_DEAD = 8;

// Owners outside the race list are drawn as the last player.
const simple_string& ownerAdjective(int owner)
{
    return race_names.getAdjective(owner >= 0 && owner <= 12 ? owner : 12);
}

}  // namespace

ZorqShipList::ZorqShipList(ZorqBattle& battle)
    : UIWidget(0), m_battle(battle), m_items(), m_current(0), m_top(0), m_deadCount(0)
{
    for (std::size_t f = 0; f < battle.fleets.size(); ++f) {
        const ZorqFleet::Data& d = battle.fleets[f]->data;
        // The fleet row has to come before its ships, as folding and selectShip rely on that
        // order. Fleets of 2 and 3 ships give seven rows, with the fleets at rows 0 and 3.
        m_items.push_back(Item{int(f), Item::Fleet, true});
        for (int j = 0; j < d.num_ships; ++j) {
            m_items.push_back(Item{d.first_ship + j, Item::Ship, false});
        }
    }
}

ZorqShipList::~ZorqShipList() = default;

int ZorqShipList::getSelectedShip() const
{
    // The row test also covers a battle without fleets, where m_current is 0 but there is no row.
    if (isValidRow(m_current) && m_items[m_current].kind == Item::Ship) {
        return m_items[m_current].index;
    }
    return -1;
}

int ZorqShipList::getRowHeight(int row) const
{
    return isValidRow(row) && m_items[row].visible ? ui_font_heights[ROW_FONT] : 0;
}

simple_string ZorqShipList::getRowText(int row) const
{
    if (!isValidRow(row)) {
        return simple_string();
    }
    const Item& it = m_items[row];
    switch (it.kind) {
        case Item::Fleet:
            if (it.index >= 0 && std::size_t(it.index) < m_battle.fleets.size()) {
                const ZorqFleet::Data& d = m_battle.fleets[it.index]->data;
                return formatText(translate(" %d %s unit%0$!d%!1{s%}"), int(d.num_ships),
                                  ownerAdjective(d.player));
            }
            break;
        case Item::Ship:
            if (it.index >= 0 && std::size_t(it.index) < m_battle.ships.size()) {
                const ZorqShip::Data& d = m_battle.ships[it.index]->data;
                return formatText("   %s (#%d)", fromGameString(d.name, sizeof d.name), int(d.id));
            }
            break;
        default:
            assertionFailed("FAIL", MODULE, __LINE__);
    }
    // Reached when the battle lacks the index; the row then keeps its place with an empty text.
    return simple_string();
}

bool ZorqShipList::isRowAlive(int row) const
{
    if (!isValidRow(row)) {
        return false;
    }
    const Item& it = m_items[row];
    switch (it.kind) {
        case Item::Fleet:
            return it.index >= 0 && std::size_t(it.index) < m_battle.fleets.size() &&
                   m_battle.fleets[it.index]->status.alive;
        case Item::Ship:
            return it.index >= 0 && std::size_t(it.index) < m_battle.ships.size() &&
                   m_battle.ships[it.index]->status.alive;
        default:
            assertionFailed("FAIL", MODULE, __LINE__);
    }
}

void ZorqShipList::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    UISkin* skin = getSkin() != nullptr ? getSkin() : UIDefaultSkin::getInstance();
    // A row that starts near the bottom would otherwise write over the widgets below the list.
    GfxClipRectFilter clip(e, can);
    skin->reset();
    const int bottom = e.getBottom();
    const int lineHeight = ui_font_heights[ROW_FONT];
    int line = e.y;
    for (int row = m_top; row < int(m_items.size()) && line < bottom; ++row) {
        // Hidden rows are passed without moving the drawing position, so the next visible row
        // closes the gap.
        if (!m_items[row].visible) {
            continue;
        }
        const int role = isRowAlive(row) ? ROLE_ALIVE : ROLE_DEAD;
        const simple_string text = getRowText(row);
        if (row == m_current) {
            // The current row keeps its colours whether or not the list has the focus.
            GfxContext& ctx = skin->context;
            ctx.color = int(standard_colors[ui_current_focused_scheme[role]]);
            ctx.bgColor = int(standard_colors[ui_current_focused_scheme[10]]);
            ctx.font = ui_fonts[ROW_FONT].ptr();
            if (ctx.font != nullptr) {
                outTextF(clip, ctx, e.x, line, e.w, text);
            }
        } else {
            // The background is painted only below the last row, so row text has to be opaque to
            // cover what was drawn there before.
            skin->setOpaque(true);
            skin->setColor(role);
            skin->drawTextF(clip, TEXT_FONT, e.x, line, e.w, text);
        }
        line += lineHeight;
    }
    if (line < bottom) {
        skin->drawBackground(clip, makeRect(e.x, line, e.w, bottom - line));
    }
    updateScreenRect(updateSurface, e);
}

bool ZorqShipList::handleEvent(const UIEvent& event, bool /*secondPass*/)
{
    const GfxRect& e = getExtent();
    if (event.type == ev_Mouse) {
        const bool inside =
            event.x >= e.x && event.x < e.getRight() && event.getY() >= e.y && event.getY() < e.getBottom();
        if ((event.detail & mb_Buttons) == 0 || !inside) {
            return false;
        }
        select();
        int d = event.getY() - e.y;
        for (int row = m_top; row < int(m_items.size()); ++row) {
            const int h = getRowHeight(row);
            // Finds the row by taking heights off the distance from the top. With rows 12 high, a
            // click at 30 leaves 18, then 6, and hits the third visible row. A hidden row has
            // height 0 and can never be hit.
            if (h > d) {
                if (row != m_current) {
                    m_current = row;
                    ensureVisible();
                    requestRedraw();
                }
                break;
            }
            d -= h;
        }
        // A click below the last row is taken too, but leaves the current row as it was.
        return true;
    }
    if (event.type == ev_Key) {
        switch (event.code) {
            case ' ':
                select();
                if (isValidRow(m_current)) {
                    if (m_items[m_current].kind == Item::Fleet) {
                        toggleFold();
                    } else {
                        // The list changes nothing itself here; the receivers of the signal decide
                        // what picking a ship does.
                        sig_shipSelected.raise(m_items[m_current].index);
                    }
                }
                return true;
            case SDLK_UP:
                moveCurrent(-1);
                return true;
            case SDLK_DOWN:
                moveCurrent(+1);
                return true;
            default:
                return false;
        }
    }
    return false;
}

void ZorqShipList::getLayoutInfo(UIWidgetInfo& info)
{
    // Twelve ems, or what the longest row needs in the fonts the rows are written in, so that
    // no name is cut off; the battle view keeps at least two thirds of the screen.
    int width = 12 * ui_font_widths[ROW_FONT];
    int widest = 0;
    for (int row = 0; row < int(m_items.size()); ++row) {
        const simple_string text = getRowText(row);
        // Both fonts are measured because a row changes font when it becomes current. Hidden rows
        // count as well, so unfolding a fleet needs no wider list.
        for (int font : {ROW_FONT, TEXT_FONT}) {
            if (GfxFont* f = ui_fonts[font].ptr()) {
                widest = std::max(widest, f->getTextWidth(text) + 2);
            }
        }
    }
    if (ui_root.ptr() != nullptr) {
        // The cap limits the measured text, not the twelve ems: with a font width of 10 and a
        // screen of 300, the text is capped at 100 but the list still gets 120.
        widest = std::min(widest, int(ui_root->getExtent().w) / 3);
    }
    width = std::max(width, widest);
    info.flags = UIWidgetInfo::wi_GrowVert;
    info.minWidth = info.prefWidth = width;
    info.minHeight = info.prefHeight = 20 * ui_font_heights[ROW_FONT];
}

void ZorqShipList::toggleFold()
{
    const int first = m_current + 1;
    if (first < 0 || first >= int(m_items.size())) {
        return;
    }
    // The first ship row decides for the whole fleet, which works because its ships are shown and
    // hidden together. For a fleet without ships this is the next fleet's row, and the loop below
    // ends before changing anything.
    const bool show = !m_items[first].visible;
    for (int row = first; row < int(m_items.size()) && m_items[row].kind != Item::Fleet; ++row) {
        m_items[row].visible = show;
    }
    ensureVisible();
    requestRedraw();
}

void ZorqShipList::moveCurrent(int direction)
{
    int row = m_current + direction;
    // Steps over folded ships: with two hidden ships under the fleet at row 0, moving down lands
    // on row 3. Running off either end leaves m_current untouched.
    while (isValidRow(row) && !m_items[row].visible) {
        row += direction;
    }
    if (!isValidRow(row)) {
        return;
    }
    m_current = row;
    ensureVisible();
    requestRedraw();
}

void ZorqShipList::selectShip(int ship)
{
    int fleetRow = -1;
    int shipRow = -1;
    for (int row = 0; row < int(m_items.size()); ++row) {
        if (m_items[row].kind == Item::Fleet) {
            // Remembers the last fleet passed, which is the ship's own fleet when the search
            // stops.
            fleetRow = row;
        } else if (m_items[row].kind == Item::Ship && m_items[row].index == ship) {
            shipRow = row;
            break;
        }
    }
    if (shipRow < 0 || fleetRow < 0) {
        return;
    }
    if (!m_items[shipRow].visible) {
        // Unfolds the whole fleet rather than the one row, so that toggleFold can go on judging a
        // fleet by its first ship.
        for (int row = fleetRow + 1; row < int(m_items.size()) && m_items[row].kind != Item::Fleet; ++row) {
            m_items[row].visible = true;
        }
    }
    if (shipRow != m_current) {
        m_current = shipRow;
        ensureVisible();
        requestRedraw();
    }
}

void ZorqShipList::ensureVisible()
{
    const int h = getExtent().h;
    if (m_current < m_top) {
        m_top = m_current;
        requestRedraw();
    } else if (m_current > m_top) {
        int sum = 0;
        for (int row = m_top; row <= m_current; ++row) {
            // The sum includes both the top and the current row, and hidden rows add 0.
            sum += getRowHeight(row);
        }
        if (sum <= h) {
            return;
        }
        // Drops rows from the top until the current one fits. With rows 12 high, a height of 60,
        // top 0 and current 7, the sum falls from 96 to 60 and the top becomes 3. In a list lower
        // than one row it stops with the current row on top.
        while (m_top < m_current && sum > h) {
            sum -= getRowHeight(m_top);
            ++m_top;
        }
        requestRedraw();
    }
}

void ZorqShipList::refreshDeadCount()
{
    int dead = 0;
    for (const auto& s : m_battle.ships) {
        if (!s->status.alive) {
            ++dead;
        }
    }
    // Compares for any difference, not just growth, so a jump back in time that revives ships is
    // redrawn too.
    if (dead != m_deadCount) {
        m_deadCount = dead;
        requestRedraw();
    }
}
