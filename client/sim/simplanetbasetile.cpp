// The planet editor's tile of the starbase.
#include "client/sim/simplanetbasetile.h"

#include "client/sim/simplaneteditbutton.h"
#include "game/shiplist.h"
#include "game/simplanet.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "ormund/holder.h"
#include "ui/tablewriter.h"

namespace {

// Draws the planet's starbase as five rows of label, value and edit button. The labels, the value
// cells and the button table are matched by position alone, so a new or moved row must be changed
// in all three. Both drawing methods start from the same content rectangle, which keeps their rows
// level. The tile itself only reads the planet; the buttons are given the same planet together
// with their key.
const char* const LABELS[] = {"Beam Tech:", "Fighters:", "SB Defense:", "Torp Tech:", "# Torpedoes:"};

}  // namespace

WSimPlanetBaseTile::WSimPlanetBaseTile(GSimPlanet& planet)
    : WTile(30 * getEmWidth(), 5 * getLineHeight()), m_planet(&planet)
{
    setTitle(translate("Starbase:"));
    setMode(tm_TitleAndContent);
}

void WSimPlanetBaseTile::drawLabels(GfxCanvas& can)
{
    const GfxRect r = getContentRect(10, getLineHeight());
    UITableWriter w(can, drawingSkin(), GfxPoint(r.x, r.y), GfxPoint(r.w, r.h), 1, tw_ClearRest);
    w.addColumn(0);
    for (const char* label : LABELS) {
        w.addCell(0, translate(label), 0);
    }
}

void WSimPlanetBaseTile::drawValues(GfxCanvas& can)
{
    const GfxRect r = getContentRect(10, getLineHeight());
    UITableWriter w(can, drawingSkin(), GfxPoint(r.x, r.y), GfxPoint(r.w, r.h), 1, tw_ClearRest);
    w.addColumn(0);
    // The labels are added again as column 0, so that the values go into column 1 here too.
    for (const char* label : LABELS) {
        w.addCell(0, translate(label), 0);
    }
    const GSimPlanet& p = *m_planet;
    w.addColumn(0);
    // A beam tech of 0 stands for a planet without a base; the other base values are then not
    // read.
    if (p.getBeamTech() != 0) {
        const int tech = p.getTorpedoTech();
        // Counting the stored torpedoes as one type needs that type's cost; a tech outside the
        // ship list has none.
        const simple_string torpedoes = tech >= 1 && tech <= NUM_TORPS
                                            ? formatText("%d", int(p.getNumBaseTorpedoesAsType(tech)))
                                            : simple_string("?");
        w.addCell(1, formatText("%d", int(p.getBeamTech())), tw_Opaque);
        w.addCell(1, formatText("%d", int(p.getBaseFighters())), tw_Opaque);
        w.addCell(1, formatText("%d", int(p.getBaseDefense())), tw_Opaque);
        w.addCell(1, formatText("%d", tech), tw_Opaque);
        w.addCell(1, torpedoes, tw_Opaque);
    } else {
        w.addCell(1, translate("No base"), tw_Opaque);
        // With "No base" in the first row, four blank cells fill the other rows, so both branches
        // write five cells and no numbers of a former base stay visible.
        for (int i = 0; i < 4; ++i) {
            w.addCell(1, simple_string(), tw_Opaque);
        }
    }
    w.finish();
}

void WSimPlanetBaseTile::addKeyButtons(UIGroup& group, ObjectHolder& holder)
{
    const struct {
        const char* text;
        int key;
    } buttons[] = {{"B", 'b'}, {"G", 'g'}, {"S", 's'}, {"T", 't'}, {"W", 'w'}};
    int row = 0;
    for (const auto& b : buttons) {
        // The row counts up with the table: B lands in row 0 beside the beam tech, W in row 4
        // beside the torpedoes.
        placeKeyButtonAt(group, holder.add(new WSimPlanetEditButton(*m_planet, b.text, b.key)), 0, row++);
    }
}
