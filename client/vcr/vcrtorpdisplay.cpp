// The torpedo display.
#include "client/vcr/vcrtorpdisplay.h"

#include <algorithm>

#include "client/vcr/vcrchargebar.h"
#include "client/vcr/vcrstatuspanel.h"
#include "game/shiplist.h"
#include "gfx/draw.h"
#include "gfx/palette.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "ui/gui.h"

namespace {

// Draws one side's launchers as a panel with the name on top, the charge bars below it and the
// torpedo count at the bottom. A full draw paints everything from the stored values, while the
// setters store a changed value and repaint just its own spot. Both ways take their positions from
// barY and countY, so a partial repaint lands exactly on what the full draw left.
const int COUNT_WIDTH = 100;

// The launcher's name; a type outside the ship list is shown by number.
simple_string launcherName(int type)
{
    // Types count from 1, so 0 is shown as "#0".
    if (type > 0 && type <= NUM_TORPS) {
        return getTorpLauncher(type).getName();
    }
    return formatText("#%d", type);
}

}  // namespace

// The clamped number keeps each bar index inside m_values. The height is computed from it, so
// m_number and m_height must stay declared in this order. The count starts at -1 so that a first
// count of 0 still registers as a change.
WVcrTorpDisplay::WVcrTorpDisplay(int number, int torpType, int barHeight)
    : UIFixedWidget(),
      m_number(std::clamp(number, 0, MAX_BARS)),
      m_torpType(torpType),
      m_barHeight(barHeight),
      m_values(),
      m_height(m_number * (barHeight + 1) + 2 * ui_font_heights[2] + 4),
      m_count(-1)
{
}

WVcrTorpDisplay::~WVcrTorpDisplay() = default;

int WVcrTorpDisplay::barY(int i) const
{
    // With bars 5 high and text lines of 10, bar 2 starts 2 * 6 + 10 + 3 = 25 pixels below the
    // top.
    return getExtent().y + i * (m_barHeight + 1) + ui_font_heights[2] + 3;
}

int WVcrTorpDisplay::countY() const
{
    // The same formula as barY, for the slot after the last bar.
    return getExtent().y + m_number * (m_barHeight + 1) + ui_font_heights[2] + 3;
}

int WVcrTorpDisplay::getValue(int launcher) const
{
    return launcher >= 0 && launcher < m_number ? m_values[launcher] : 0;
}

void WVcrTorpDisplay::drawCount(GfxCanvas& can)
{
    // Drawn on black rather than transparent, since setCount repaints this line without the panel
    // under it.
    GfxContext ctx = statusTextContext(int(standard_colors[0]));
    outTextF(can, ctx, getExtent().x + 2, countY(), COUNT_WIDTH,
             formatText(translate("Torpedoes: %d"), m_count));
}

void WVcrTorpDisplay::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    drawStatusPanel(can, e);

    GfxContext ctx = statusTextContext();
    outText(can, ctx, e.x + 2, e.y + 2, launcherName(m_torpType));
    drawCount(can);

    for (int i = 0; i < m_number; ++i) {
        drawChargeBar(can, e.x + 1, barY(i), m_values[i], m_barHeight);
    }
    updateScreenRect(updateSurface, e);
}

void WVcrTorpDisplay::setLauncher(int launcher, int value)
{
    if (launcher < 0 || launcher >= m_number || m_values[launcher] == value) {
        return;
    }
    // Stored even when the widget is hidden, so the next full draw shows it.
    m_values[launcher] = value;
    const int x = getExtent().x + 1;
    const int y = barY(launcher);
    paintOnScreen(*this, makeRect(x, y, VCR_CHARGE_BAR_WIDTH, m_barHeight),
                  [&](GfxCanvas& screen) { drawChargeBar(screen, x, y, value, m_barHeight); });
}

void WVcrTorpDisplay::setCount(int count)
{
    if (count == m_count) {
        return;
    }
    // Must precede the painting, because drawCount reads the member.
    m_count = count;
    paintOnScreen(*this, makeRect(getExtent().x + 2, countY(), VCR_CHARGE_BAR_WIDTH, ui_font_heights[2]),
                  [&](GfxCanvas& screen) { drawCount(screen); });
}
