// The distance overlay of the Zorq play screen.
#include "zorq/view/zorqdistancedisplay.h"

#include "gfx/palette.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "zorq/view/infobox.h"
#include "zorq/view/zorqfancyvisualizer.h"
#include "zorq/view/zorqshownships.h"
#include "zorq/zorqbattle.h"
#include "zorq/zorqmath.h"

namespace {

// Shows how far apart the two ships of the information cards are, as one line of text in a box.
// The box is sized once, at construction, from the widest expected text. On each draw
// getShownDistance asks the shown-ships object for the pair and checks that both live; a result of
// -1 makes draw leave the canvas untouched.
const int FONT = 4;

GfxRect placeDistanceDisplay(const GfxRect& area)
{
    // Six digits match the %6d that draw uses, and the extra 8 is a margin of 4 on either side.
    const int w = getOverlayTextWidth(FONT, translate("Distance: 000000 m")) + 8;
    const int h = getOverlayFontHeight(FONT) + 8;
    return GfxRect(area.x, area.getBottom() - h, w, h);
}

bool isLiveShip(const ZorqBattle& b, int ship)
{
    return ship >= 0 && std::size_t(ship) < b.ships.size() && b.ships[ship]->status.alive;
}

}  // namespace

ZorqDistanceDisplay::ZorqDistanceDisplay(const GfxRect& area, const ZorqBattle& battle, ZorqShownShips& shown)
    : GfxSprite3D(placeDistanceDisplay(area), 0, ZorqFancyVisualizer::id_Overlay),
      m_battle(battle),
      m_shown(shown)
{
}

ZorqDistanceDisplay::~ZorqDistanceDisplay() = default;

void ZorqDistanceDisplay::tick()
{
    markChanged();
}

int ZorqDistanceDisplay::getShownDistance() const
{
    int left = -1, right = -1;
    // The range and life checks come before the positions are read, since a battle position exists
    // for a dead ship too.
    if (!m_shown.getShownShips(left, right) || !isLiveShip(m_battle, left) || !isLiveShip(m_battle, right)) {
        return -1;
    }
    const ZorqPosition a = ZorqFancyVisualizer::getShipPosition(m_battle, left);
    const ZorqPosition b = ZorqFancyVisualizer::getShipPosition(m_battle, right);
    // Only x and y enter the distance, so a difference in height does not show.
    return truncateToInt(computeDistance(a.x, a.y, b.x, b.y));
}

void ZorqDistanceDisplay::draw(GfxCanvas& canvas)
{
    const int distance = getShownDistance();
    if (distance < 0) {
        return;
    }
    const GfxRect& r = getRect();
    drawInfoBox(canvas, r);
    GfxContext ctx;
    ctx.font = getOverlayFont(FONT);
    ctx.color = int(standard_colors[15]);
    outTextF(canvas, ctx, r.x + 4, r.y + 4, r.w - 8, formatText(translate("Distance: %6d m"), distance));
}
