// The battle time overlay of the Zorq play screen.
#include "zorq/view/zorqtimedisplay.h"

#include "gfx/palette.h"
#include "ormund/format.h"
#include "zorq/view/infobox.h"
#include "zorq/view/zorqfancyvisualizer.h"
#include "zorq/zorqvcrdb.h"

namespace {

// Places a box in the bottom right corner of an area and prints the battle's running time in it.
// The box is sized once from a wide sample text, while the time is read afresh through the battle
// reference at each drawing, so the battle entry must outlive the sprite.
const int FONT = 4;

GfxRect placeTimeDisplay(const GfxRect& area)
{
    const int w = getOverlayTextWidth(FONT, "000:00 (999%)") + 8;
    const int h = getOverlayFontHeight(FONT) + 8;
    return GfxRect(area.getRight() - w, area.getBottom() - h, w, h);
}

}  // namespace

ZorqTimeDisplay::ZorqTimeDisplay(const GfxRect& area, const ZorqVcrEntry& battle, int32_t total)
    : GfxSprite3D(placeTimeDisplay(area), 0, ZorqFancyVisualizer::id_Overlay),
      m_battle(battle),
      m_total(total)
{
}

ZorqTimeDisplay::~ZorqTimeDisplay() = default;

simple_string ZorqTimeDisplay::formatTime(int32_t time, int32_t total)
{
    // Unsigned arithmetic, like the recorded values it is compared with.
    const uint32_t t = uint32_t(time);
    const uint32_t n = uint32_t(total);
    // Guards the division: a total of 0 leaves out the percentage. Time 75 of a total of 300 gives
    // "1:15 (25%)".
    if (n > 0) {
        return formatText("%d:%02d (%d%%)", t / 60, t % 60, t * 100 / n);
    }
    return formatText("%d:%02d", t / 60, t % 60);
}

void ZorqTimeDisplay::tick()
{
    markChanged();
}

void ZorqTimeDisplay::draw(GfxCanvas& canvas)
{
    const GfxRect& r = getRect();
    drawInfoBox(canvas, r);
    GfxContext ctx;
    ctx.font = getOverlayFont(FONT);
    ctx.color = int(standard_colors[15]);
    outTextF(canvas, ctx, r.x + 4, r.y + 4, r.w - 8, formatTime(m_battle.battle.time, m_total));
}
