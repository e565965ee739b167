// The planet editor's tile of the planet.
#include "client/sim/simplanetplanettile.h"

#include "client/sim/simglobals.h"
#include "client/sim/simplaneteditbutton.h"
#include "client/sim/simtext.h"
#include "game/simgameif.h"
#include "game/simplanet.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "ormund/holder.h"
#include "ui/tablewriter.h"

namespace {

// Draws the planet's data as a table of labels and values and places the key buttons beside its
// lines. Each value is fetched from the planet while drawing, so a redraw is enough to show a
// change. The order of these labels fixes the order of the values and the row numbers of the
// buttons; the three must be changed together.
const char* const LABELS[] = {"Name:", "Owner:", "ID:", "FCode:", "Defense Posts:"};

}  // namespace

WSimPlanetPlanetTile::WSimPlanetPlanetTile(GSimPlanet& planet)
    : WTile(30 * getEmWidth(), 5 * getLineHeight()), m_planet(&planet)
{
    setTitle(translate("Planet:"));
    setMode(tm_TitleAndContent);
}

void WSimPlanetPlanetTile::drawLabels(GfxCanvas& can)
{
    const GfxRect r = getContentRect(10, 2 * getLineHeight());
    UITableWriter w(can, drawingSkin(), GfxPoint(r.x, r.y), GfxPoint(r.w, r.h), 1, tw_ClearRest);
    w.addColumn(0);
    for (const char* label : LABELS) {
        w.addCell(0, translate(label), 0);
    }
}

void WSimPlanetPlanetTile::drawValues(GfxCanvas& can)
{
    const GfxRect r = getContentRect(10, 2 * getLineHeight());
    UITableWriter w(can, drawingSkin(), GfxPoint(r.x, r.y), GfxPoint(r.w, r.h), 1, tw_ClearRest);
    w.addColumn(0);
    // The same labels as in drawLabels, written again because this table starts anew and the value
    // column follows them.
    for (const char* label : LABELS) {
        w.addCell(0, translate(label), 0);
    }
    const GSimPlanet& p = *m_planet;
    w.addColumn(0);
    // Planet names come from the game; without one a dash keeps the line filled, so the later
    // values stay beside their labels.
    w.addCell(
        1, sim_game_interface != nullptr ? sim_game_interface->getPlanetName(p.getId()) : simple_string("-"),
        tw_Opaque);
    w.addCell(1, getPlayerShortName(p.getOwner()), tw_Opaque);
    w.addCell(1, formatText("%d", int(p.getId())), tw_Opaque);
    w.addCell(1, p.getFriendlyCode(), tw_Opaque);
    w.addCell(1, formatText("%d", int(p.getDefense())), tw_Opaque);
    w.finish();
}

void WSimPlanetPlanetTile::addKeyButtons(UIGroup& group, ObjectHolder& holder)
{
    // Rows count from 0 in the order of the labels, and column 0 is the rightmost. P shares row 4
    // with D, as both set the defense posts, and stands one column further left.
    const struct {
        const char* text;
        int key;
        int column, row;
    } buttons[] = {{"N", 'n', 0, 0}, {"O", 'o', 0, 1}, {"I", 'i', 0, 2},
                   {"F", 'f', 0, 3}, {"D", 'd', 0, 4}, {"P", 'p', 1, 4}};
    for (const auto& b : buttons) {
        placeKeyButtonAt(group, holder.add(new WSimPlanetEditButton(*m_planet, b.text, b.key)), b.column,
                         b.row);
    }
}
