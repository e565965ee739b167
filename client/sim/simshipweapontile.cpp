// The current ship's weapons, engine and aggressiveness.
#include "client/sim/simshipweapontile.h"

#include "client/sim/simtext.h"
#include "game/simship.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "ui/tablewriter.h"

namespace {

// Describes the current ship's armament, engine and attitude in five rows, using the component
// names from simtext. The rows are fixed by position: beams, then launchers or bays, then their
// ammunition, then engine and aggressiveness. Each case in drawValues must therefore write exactly
// one cell for every row, or the later values would stand beside the wrong labels.
const char* const LABELS[] = {"Primary:", "Secondary:", "", "Engine:", "Aggressive:"};

simple_string formatAggressiveness(const GSimShip& ship)
{
    const int agg = ship.getAggressiveness();
    simple_string text;
    // The named settings and the player numbers share one integer, so the order of tests decides.
    // For example, 3 gives "Enemy" with player 3's short name, and a value that no test matches
    // reads "Passive".
    if (agg == GSimShip::agg_Kill) {
        text = translate("Kill");
    } else if (agg >= 1 && agg <= 12) {
        text = formatText("Enemy %s", getPlayerShortName(agg));
    } else if (agg == GSimShip::agg_NoFuel) {
        text = translate("No fuel");
    } else {
        text = translate("Passive");
    }
    // Cloaking is independent of the setting, so it is appended to whichever text was chosen.
    if (ship.isCloaked()) {
        text += translate(", cloaked");
    }
    return text;
}

}  // namespace

WSimShipWeaponTile::WSimShipWeaponTile(WSimListWithHandler& list)
    : WSimShipTile(list, 20 * getEmWidth(), 5 * getLineHeight())
{
}

void WSimShipWeaponTile::drawLabels(GfxCanvas& can)
{
    const GfxRect r = getContentRect(0, getLineHeight());
    UITableWriter w(can, drawingSkin(), GfxPoint(r.x, r.y), GfxPoint(r.w, r.h), 1, tw_ClearRest);
    w.addColumn(0);
    for (const char* label : LABELS) {
        w.addCell(0, *label != '\0' ? simple_string(translate(label)) : simple_string(), 0);
    }
}

void WSimShipWeaponTile::drawValues(GfxCanvas& can)
{
    const GfxRect r = getContentRect(0, getLineHeight());
    UITableWriter w(can, drawingSkin(), GfxPoint(r.x, r.y), GfxPoint(r.w, r.h), 1, tw_ClearRest);
    w.addColumn(0);
    for (const char* label : LABELS) {
        w.addCell(0, *label != '\0' ? simple_string(translate(label)) : simple_string(), 0);
    }
    if (const GSimShip* ship = getShip()) {
        w.addColumn(0);
        if (ship->getNumBeams() > 0) {
            w.addCell(
                1,
                formatText(translate("%d x %s"), int(ship->getNumBeams()), getBeamName(ship->getBeamType())),
                tw_Opaque);
        } else {
            w.addCell(1, translate("none"), tw_Opaque);
        }
        // Launchers are tested before bays, so a ship with both shows only its launchers. getAmmo
        // is one count for both kinds: 20 reads as torpedoes in the first case and as fighters in
        // the second.
        if (ship->getNumLaunchers() > 0) {
            w.addCell(1,
                      formatText(translate("%d %s launcher%!1{s%}"), int(ship->getNumLaunchers()),
                                 getLauncherName(ship->getTorpedoType())),
                      tw_Opaque);
            w.addCell(1, formatText(translate("%d torpedo%!1{es%}"), int(ship->getAmmo())), tw_Opaque);
        } else if (ship->getNumBays() > 0) {
            w.addCell(1, formatText(translate("%d fighter bay%!1{s%}"), int(ship->getNumBays())), tw_Opaque);
            w.addCell(1, formatText(translate("%d fighter%!1{s%}"), int(ship->getAmmo())), tw_Opaque);
        } else {
            w.addCell(1, translate("none"), tw_Opaque);
            // Holds the ammunition row open for an unarmed ship, keeping the engine in the fourth
            // row.
            w.addCell(1, simple_string(), tw_Opaque);
        }
        w.addCell(1, getEngineName(ship->getEngineType()), tw_Opaque);
        w.addCell(1, formatAggressiveness(*ship), tw_Opaque);
    }
    w.finish();
}

void WSimShipWeaponTile::addKeyButtons(UIGroup& group, ObjectHolder& holder)
{
    addShipButton(group, holder, "1", '1', 0, 0);
    addShipButton(group, holder, "2", '2', 0, 1);
    // Row 2 is skipped: it shows the ammunition, which has no button in this tile.
    addShipButton(group, holder, "E", 'e', 0, 3);
    addShipButton(group, holder, "A", 'a', 0, 4);
}
