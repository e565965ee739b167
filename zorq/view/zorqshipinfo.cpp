// The ship card of the "Combat Details" window.
#include "zorq/view/zorqshipinfo.h"

#include "game/beam.h"
#include "game/hull.h"
#include "game/racename.h"
#include "game/shiplist.h"
#include "game/torpedo.h"
#include "io/record.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "ui/defaultskin.h"
#include "ui/gui.h"
#include "ui/skin.h"
#include "zorq/zorqbattle.h"

namespace {

// Turns the recorded data of one unit into positioned text lines and paints them over the skin's
// background. The layout is a running offset from 0, which needs neither a canvas nor the widget's
// place; draw adds the origin of the extent. All values come from the unit's data, not from the
// status that the play screen's cards read for shield, damage and crew.
const int FONT = 1;

// Owners outside the race list are drawn as the last player.
const simple_string& ownerAdjective(int owner)
{
    return race_names.getAdjective(owner >= 0 && owner <= 12 ? owner : 12);
}

// Names of ship list components; a number the ship list lacks (a custom ship of the simulator,
// a recording of another game) is shown as "#n".
simple_string hullName(int hid)
{
    if (hid > 0 && hid <= getNumHulls()) {
        return getHull(hid).getName();
    }
    return formatText("#%d", hid);
}

// Numbers start at 1, so 0 would read "#0"; getLines asks only for units that have beams.
simple_string beamName(int bid)
{
    if (bid > 0 && bid <= NUM_BEAMS) {
        return getBeam(bid).getName();
    }
    return formatText("#%d", bid);
}

simple_string launcherName(int tid)
{
    if (tid > 0 && tid <= NUM_TORPS) {
        return getTorpLauncher(tid).getName();
    }
    return formatText("#%d", tid);
}

}  // namespace

ZorqShipInfo::ZorqShipInfo(const ZorqBattle& battle) : UIWidget(0), m_battle(battle), m_ship(0) {}

ZorqShipInfo::~ZorqShipInfo() = default;

// The index is stored unchecked; getLines tests it, and a bad one leaves just the background.
void ZorqShipInfo::setShip(int ship)
{
    if (ship != m_ship) {
        m_ship = ship;
        requestRedraw();
    }
}

std::vector<ZorqShipInfo::Line> ZorqShipInfo::getLines(int lh) const
{
    std::vector<Line> lines;
    if (m_ship < 0 || std::size_t(m_ship) >= m_battle.ships.size()) {
        return lines;
    }
    const ZorqShip::Data& d = m_battle.ships[m_ship]->data;
    const bool planet = (d.flags & ZorqShip::FLAG_PLANET) != 0;
    int y = 0;
    // The advance is the space from this line to the next, so a group ends by passing half a line
    // more. With lh 16 the name is at 0, the owner at 16 and the id at 40.
    auto add = [&](const simple_string& text, int advance) {
        lines.push_back(Line{y, text});
        y += advance;
    };

    add(fromGameString(d.name, sizeof d.name), lh);
    if (planet) {
        add(formatText(translate("%s planet"), ownerAdjective(d.player)), lh + lh / 2);
    } else {
        add(formatText(translate("%s %s"), ownerAdjective(d.player), hullName(d.hull)), lh + lh / 2);
    }
    add(formatText(translate("Id: %d"), int(d.id)), lh);
    add(formatText(translate("Level: %d"), int(d.level)), lh);
    add(formatText(translate("Rating: %d/%d"), int(d.rating), int(d.compensation)), lh + lh / 2);
    add(formatText(translate("Damage: %d%%"), int(d.damage)), lh);
    add(formatText(translate("Shield: %d%%, %d kt"), int(d.shield), int(d.mass)), lh);
    if (!planet) {
        add(formatText(translate("Crew: %d"), int(d.crew)), lh);
    }
    // Added apart from the lines because the group ends with the crew for a ship but with the
    // shield for a planet.
    y += lh / 2;
    if (d.beams > 0) {
        add(formatText(translate("%d x %s"), int(d.beams), beamName(d.beam_type)), lh);
    }
    if (d.launchers > 0) {
        add(formatText(translate("%d x %s launcher"), int(d.launchers), launcherName(d.torp_type)), lh);
        add(formatText(translate("  %d torpedo%!1{es%}"), int(d.torpedoes)), lh);
    }
    if (d.bays > 0) {
        add(formatText(translate("%d x fighter bay"), int(d.bays)), lh);
        add(formatText(translate("  %d fighter%!1{s%}"), int(d.fighters)), lh);
    }
    if (d.beams > 0 || d.launchers > 0 || d.bays > 0) {
        y += lh / 2;
    }
    // The fixed codes 0 and -1 are tested before the owner. For a unit of player 3, fate 3 means
    // captured back and fate 5 names player 5.
    if (d.fate == 0) {
        add(translate("Unit survived."), lh);
    } else if (d.fate == -1) {
        add(translate("Unit got destroyed."), lh);
    } else if (d.fate == d.player) {
        add(translate("Unit got captured back."), lh);
    } else {
        add(formatText(translate("Unit got captured by player %d."), int(d.fate)), lh);
    }
    return lines;
}

void ZorqShipInfo::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    UISkin* skin = getSkin() != nullptr ? getSkin() : UIDefaultSkin::getInstance();
    skin->reset();
    skin->drawBackground(can, e);
    skin->setColor(0);
    // The line height has to come from the font the text is drawn in, or lines would overlap or
    // drift apart.
    for (const Line& line : getLines(ui_font_heights[FONT])) {
        skin->drawTextF(can, FONT, e.x, e.y + line.y, e.w, line.text);
    }
    updateScreenRect(updateSurface, e);
}

void ZorqShipInfo::getLayoutInfo(UIWidgetInfo& info)
{
    info.flags = 0;
    info.minWidth = info.prefWidth = 30 * ui_font_widths[FONT];
    // A ship with beams, launchers and bays fills this exactly: 14 text lines and four gaps of
    // half a line. Another line in getLines needs more height here.
    info.minHeight = info.prefHeight = 16 * ui_font_heights[FONT];
}
