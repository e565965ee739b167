// The fleet and ship list of the "Combat Details" window.
#include "zorq/view/zorqparticipantlist.h"

#include "game/racename.h"
#include "io/record.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "ui/gui.h"
#include "zorq/zorqbattle.h"

namespace {

// Flattens the battle into one vector of lines, each fleet's heading followed by its ships, and
// serves the listbox from it by line number. The vector is filled once in the constructor, while
// texts are made afresh from the battle on request. A change of the current line passes through
// onCurrentChanged, which turns a ship line into a ship index for sig_ship.
const int FONT = 1;
const int PREFERRED_LINES = 10;

// Colour roles of the lines.
const int ROLE_SHIP = 0;
const int ROLE_FLEET = 3;
const int ROLE_EMPTY = 8;

// Owners outside the race list are drawn as the last player.
const simple_string& ownerAdjective(int owner)
{
    return race_names.getAdjective(owner >= 0 && owner <= 12 ? owner : 12);
}

}  // namespace

ZorqParticipantList::ZorqParticipantList(const ZorqBattle& battle)
    : UIListbox(0, PREFERRED_LINES, 20 * ui_font_widths[FONT], 0),
      m_battle(battle),
      m_items(),
      m_changeConnection()
{
    for (std::size_t f = 0; f < battle.fleets.size(); ++f) {
        const ZorqFleet::Data& d = battle.fleets[f]->data;
        m_items.push_back(Item{Item::Fleet, int(f)});
        // A fleet's ships are consecutive: first_ship 4 with num_ships 3 gives lines for ships 4,
        // 5 and 6. A fleet without ships still gets its heading.
        for (int j = 0; j < d.num_ships; ++j) {
            m_items.push_back(Item{Item::Ship, d.first_ship + j});
        }
    }
    setCount(int(m_items.size()));
    setCurrent(0, 1);
    // Only now: building the list tells nobody.
    m_changeConnection = sig_change.add(this, &ZorqParticipantList::onCurrentChanged);
}

ZorqParticipantList::~ZorqParticipantList()
{
    // Disconnected while the list is still whole, before its members go.
    m_changeConnection = nullptr;
}

bool ZorqParticipantList::isAccessible(int line)
{
    return line >= 0 && line < int(m_items.size()) && m_items[line].kind == Item::Ship;
}

void ZorqParticipantList::onCurrentChanged(int /*id*/)
{
    const int c = getCurrent();
    // The kind is checked again because a heading's index is a fleet number and must not go out as
    // a ship.
    if (c >= 0 && c < int(m_items.size()) && m_items[c].kind == Item::Ship) {
        sig_ship.raise(m_items[c].index);
    }
}

simple_string ZorqParticipantList::getLineText(int line, int& role) const
{
    // Set first, so that the early return for lines beyond the items leaves a valid role.
    role = ROLE_EMPTY;
    if (line < 0 || line >= int(m_items.size())) {
        return simple_string();
    }
    const Item& it = m_items[line];
    if (it.kind == Item::Ship) {
        role = ROLE_SHIP;
        if (it.index >= 0 && std::size_t(it.index) < m_battle.ships.size()) {
            const ZorqShip::Data& d = m_battle.ships[it.index]->data;
            return formatText("  %s", fromGameString(d.name, sizeof d.name));
        }
        // A ship index the battle does not hold gives a blank ship line instead of a read past the
        // end.
        return simple_string("  ");
    }
    role = ROLE_FLEET;
    const int player = it.index >= 0 && std::size_t(it.index) < m_battle.fleets.size()
                           ? m_battle.fleets[it.index]->data.player
                           : 0;
    // The format is translated, so a translation has to keep the number before the name.
    return formatText(translate(" Fleet %d (%s)"), it.index, ownerAdjective(player));
}

void ZorqParticipantList::drawItems(GfxCanvas& can, int first, int end)
{
    for (int line = first; line < end; ++line) {
        int role = ROLE_EMPTY;
        // Rows count from the top of the visible part: scrolled to 5, row 2 shows item 7, yet
        // drawItem still gets row 2.
        const simple_string text = getLineText(getTop() + line, role);
        drawItem(can, role, line, text);
    }
}

void ZorqParticipantList::getLayoutInfo(UIWidgetInfo& info)
{
    // Width from the line height and height from the character width: the list keeps the
    // proportions the window was designed with.
    const int lh = ui_font_heights[FONT];
    const int cw = ui_font_widths[FONT];
    info.flags = UIWidgetInfo::wi_GrowHoriz | UIWidgetInfo::wi_GrowVert;
    info.minWidth = 3 * lh;
    info.minHeight = 5 * cw;
    info.prefWidth = 10 * lh;
    info.prefHeight = 20 * cw;
}
