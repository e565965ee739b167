// The current ship's name, type, owner, id and friendly code.
#include "client/sim/simshiptypetile.h"

#include "client/sim/simtext.h"
#include "game/hull.h"
#include "game/simship.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "ui/tablewriter.h"

namespace {

// Shows who the current ship is, one value per label, with a key button at the right of each row.
// The order of this array ties the file together: the cells in both branches of drawValues and the
// button rows in addKeyButtons follow it by position. A new label therefore needs a cell in each
// branch and a fitting button row.
const char* const LABELS[] = {"Name:", "Type:", "Owner:", "ID:", "FCode:"};

}  // namespace

WSimShipTypeTile::WSimShipTypeTile(WSimListWithHandler& list)
    : WSimShipTile(list, 20 * getEmWidth(), 6 * getLineHeight())
{
}

void WSimShipTypeTile::drawLabels(GfxCanvas& can)
{
    const GfxRect r = getContentRect(0, getLineHeight());
    UITableWriter w(can, drawingSkin(), GfxPoint(r.x, r.y), GfxPoint(r.w, r.h), 1, tw_ClearRest);
    w.addColumn(0);
    for (const char* label : LABELS) {
        w.addCell(0, translate(label), 0);
    }
}

void WSimShipTypeTile::drawValues(GfxCanvas& can)
{
    const GfxRect r = getContentRect(0, getLineHeight());
    UITableWriter w(can, drawingSkin(), GfxPoint(r.x, r.y), GfxPoint(r.w, r.h), 1, tw_ClearRest);
    w.addColumn(0);
    for (const char* label : LABELS) {
        w.addCell(0, translate(label), 0);
    }
    w.addColumnTo(getExtent().w);
    if (const GSimShip* ship = getShip()) {
        // The hull's name has priority, even over the custom ship text; a hull number that is not
        // found shows as a number, so type 105 reads "#105". formatShipLine chooses in the same
        // order for the unit list.
        simple_string type;
        if (const GHull* hull = ship->findHull()) {
            type = hull->getName();
        } else if (ship->isCustomShip()) {
            type = translate("Custom Ship");
        } else {
            type = formatText("#%d", int(ship->getHullType()));
        }
        w.addCell(1, ship->getName(), tw_Opaque);
        w.addCell(1, type, tw_Opaque);
        w.addCell(1, getPlayerShortName(ship->getOwner()), tw_Opaque);
        w.addCell(1, formatText("%d", int(ship->getId())), tw_Opaque);
        w.addCell(1, ship->getFriendlyCode(), tw_Opaque);
    } else {
        // One blank cell for each label, matching the five values written for a ship.
        for (int i = 0; i < 5; ++i) {
            w.addCell(8, simple_string(), tw_Opaque);
        }
    }
    w.finish();
}

void WSimShipTypeTile::addKeyButtons(UIGroup& group, ObjectHolder& holder)
{
    // Rows 0 to 4 are the positions of the labels in LABELS.
    addShipButton(group, holder, "N", 'n', 0, 0);
    addShipButton(group, holder, "T", 't', 0, 1);
    addShipButton(group, holder, "O", 'o', 0, 2);
    addShipButton(group, holder, "I", 'i', 0, 3);
    addShipButton(group, holder, "F", 'f', 0, 4);
}
