// The current ship's damage, crew, shield, experience level and mass.
#include "client/sim/simshipdamagetile.h"

#include "client/sim/simtext.h"
#include "game/hull.h"
#include "game/simship.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "ui/tablewriter.h"

namespace {

// Shows three rows of figures for the unit list's current ship, with key buttons in matching rows.
// Both draw methods fill the label column from this array in the same rectangle, so it is laid out
// alike in either; drawValues then adds the value columns after it. The ship comes from the base
// class through getShip at every repaint.
const char* const LABELS[] = {"Damage:", "Crew:", "Shield:"};

}  // namespace

WSimShipDamageTile::WSimShipDamageTile(WSimListWithHandler& list)
    : WSimShipTile(list, 20 * getEmWidth(), 3 * getLineHeight())
{
}

void WSimShipDamageTile::drawLabels(GfxCanvas& can)
{
    const GfxRect r = getContentRect(0, 2 * getLineHeight());
    UITableWriter w(can, drawingSkin(), GfxPoint(r.x, r.y), GfxPoint(r.w, r.h), 1, tw_ClearRest);
    w.addColumn(0);
    for (const char* label : LABELS) {
        w.addCell(0, translate(label), 0);
    }
}

void WSimShipDamageTile::drawValues(GfxCanvas& can)
{
    const GfxRect r = getContentRect(0, 2 * getLineHeight());
    UITableWriter w(can, drawingSkin(), GfxPoint(r.x, r.y), GfxPoint(r.w, r.h), 1, tw_ClearRest);
    w.addColumn(0);
    for (const char* label : LABELS) {
        w.addCell(0, translate(label), 0);
    }
    // Without a current ship no value column is added, and only the labels are written.
    if (const GSimShip* ship = getShip()) {
        const int em = getEmWidth();
        w.addRightColumn(5 * em);
        w.addCell(1, formatText("%d", int(ship->getDamage())), tw_Opaque);
        w.addCell(1, formatText("%d", int(ship->getCrew())), tw_Opaque);
        w.addCell(1, formatText("%d", int(ship->getShield())), tw_Opaque);

        // Ends before the numbers do, so the column takes the width of its cells.
        w.addColumnTo(2 * em);
        w.addCell(1, "%", tw_Opaque);
        w.addCell(1, simple_string(), tw_Opaque);
        w.addCell(1, "%", tw_Opaque);

        // The ship's own mass shows only when findHull gives no hull; otherwise the hull's mass
        // replaces it.
        int mass = ship->getMass();
        if (const GHull* hull = ship->findHull()) {
            mass = hull->getMass();
        }
        w.addColumn(0);
        // This blank fills the damage row, so the level lands in the crew row and the mass in the
        // shield row. The level's cell is written even when empty, or the mass would move up a
        // row.
        w.addCell(1, simple_string(), tw_Opaque);
        w.addCell(
            1,
            experienceLevelsUsable() ? getExperienceLevelName(ship->getExperienceLevel()) : simple_string(),
            tw_Opaque);
        w.addCell(1, formatText(translate("%d kt"), mass), tw_Opaque);
    }
    w.finish();
}

void WSimShipDamageTile::addKeyButtons(UIGroup& group, ObjectHolder& holder)
{
    addShipButton(group, holder, "D", 'd', 0, 0);
    // L and M take the left button column because their values share rows 1 and 2 with crew and
    // shield.
    addShipButton(group, holder, "L", 'l', 1, 1);
    addShipButton(group, holder, "C", 'c', 0, 1);
    addShipButton(group, holder, "M", 'm', 1, 2);
    addShipButton(group, holder, "S", 's', 0, 2);
}
