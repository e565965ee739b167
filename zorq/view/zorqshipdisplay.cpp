// An information card of the Zorq play screen.
#include "zorq/view/zorqshipdisplay.h"

#include <vector>

#include "game/racename.h"
#include "game/shiplist.h"
#include "gfx/palette.h"
#include "io/record.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "zorq/view/infobox.h"
#include "zorq/view/zorqfancyvisualizer.h"
#include "zorq/zorqbattle.h"
#include "zorq/zorqmath.h"

namespace {

// Keeps a small text card for one battle unit, which is looked up by its index in the battle
// whenever it is needed. The text is built anew from the unit's data and current status at each
// draw, and every tick marks the sprite changed so that the numbers follow the battle. The height
// is worked out separately, from the weapon fields alone, so the line count assumed there has to
// agree with what getLines produces.
const int FONT = 2;

// An index outside the battle gives null, which the users accept: the height then counts three
// lines and getLines returns none, leaving an empty box.
const ZorqShip* findShip(const ZorqBattle& b, int ship)
{
    return ship >= 0 && std::size_t(ship) < b.ships.size() ? b.ships[ship].get() : nullptr;
}

// Tests the same two fields as the last branches of getLines. The ammunition left plays no part,
// so the card keeps its height when a ship runs out.
bool hasWeaponLine(const ZorqShip* s)
{
    return s != nullptr && (s->data.launchers > 0 || s->data.bays > 0);
}

// Owners outside the race list are drawn as the last player.
const simple_string& ownerAdjective(int owner)
{
    return race_names.getAdjective(owner >= 0 && owner <= 12 ? owner : 12);
}

// A hull that is not in the current ship list (a custom ship, or a setup from another game)
// gets its number.
simple_string hullName(int hull)
{
    if (hull >= 1 && hull <= getNumHulls()) {
        return getHull(hull).getName();
    }
    return formatText("#%d", hull);
}

}  // namespace

ZorqShipDisplay::ZorqShipDisplay(const GfxPoint& position, const ZorqBattle& battle, int ship, int width)
    : GfxSprite3D(GfxRect(position.x, position.y, width, 0), 0, ZorqFancyVisualizer::id_Overlay),
      m_battle(battle),
      m_ship(ship),
      m_width(width)
{
    // The base starts with height 0, so its bottom is position.y and the card grows upwards from
    // there.
    updateSize();
}

ZorqShipDisplay::~ZorqShipDisplay() = default;

void ZorqShipDisplay::updateSize()
{
    const GfxRect& r = getRect();
    const int bottom = r.getBottom();
    const int lines = hasWeaponLine(findShip(m_battle, m_ship)) ? 4 : 3;
    // The 10 pixels are 4 above the text, 2 after the name and 4 below. With a font height of 12,
    // three lines need 46 and four need 58.
    const int h = getOverlayFontHeight(FONT) * lines + 10;
    setExtent(GfxRect(r.x, bottom - h, m_width, h), getZ());
}

void ZorqShipDisplay::setShip(int ship)
{
    if (ship != m_ship) {
        m_ship = ship;
        updateSize();
    }
    markChanged();
}

void ZorqShipDisplay::tick()
{
    markChanged();
}

std::vector<simple_string> ZorqShipDisplay::getLines() const
{
    std::vector<simple_string> lines;
    const ZorqShip* s = findShip(m_battle, m_ship);
    if (s == nullptr) {
        return lines;
    }
    const ZorqShip::Data& d = s->data;
    const ZorqShip::Status& st = s->status;
    lines.push_back(fromGameString(d.name, sizeof d.name));
    if (s->isPlanet()) {
        lines.push_back(formatText(translate("#%d, a %s planet"), int(d.id), ownerAdjective(d.player)));
    } else {
        lines.push_back(
            formatText(translate("#%d, a %s %s"), int(d.id), ownerAdjective(d.player), hullName(d.hull)));
    }
    // Death replaces only the line of values; the weapon line below still follows, so the height
    // stays right without a call to updateSize.
    if (!st.alive) {
        lines.push_back(translate("dead"));
    } else if (s->isPlanet()) {
        lines.push_back(formatText(translate("%d%% shield, %d%% damage"), truncateToInt(st.shield),
                                   truncateToInt(st.damage)));
    } else {
        lines.push_back(formatText(translate("%d%% shield, %d%% damage, %d crew"), truncateToInt(st.shield),
                                   truncateToInt(st.damage), truncateToInt(st.crew)));
    }
    if (d.bays > 0 && d.launchers > 0) {
        lines.push_back(
            formatText(translate("%d fighter%!1{s%}, %d torpedo%!1{es%}"), int(st.ftrs_in), int(st.torps)));
    } else if (d.bays > 0) {
        lines.push_back(formatText(translate("%d fighter%!1{s%}"), int(st.ftrs_in)));
    } else if (d.launchers > 0) {
        lines.push_back(formatText(translate("%d torpedo%!1{es%}"), int(st.torps)));
    }
    return lines;
}

void ZorqShipDisplay::draw(GfxCanvas& canvas)
{
    const GfxRect& r = getRect();
    drawInfoBox(canvas, r);
    const std::vector<simple_string> lines = getLines();
    GfxContext ctx;
    ctx.font = getOverlayFont(FONT);
    const int lh = getOverlayFontHeight(FONT);
    int y = r.y + 4;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ctx.color = int(standard_colors[i == 0 ? 9 : 15]);
        outTextF(canvas, ctx, r.x + 4, y, r.w - 8, lines[i]);
        y += lh + (i == 0 ? 2 : 0);
    }
}
