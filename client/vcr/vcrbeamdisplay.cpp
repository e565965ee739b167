// The beam display.
#include "client/vcr/vcrbeamdisplay.h"

#include <algorithm>

#include "client/vcr/vcrchargebar.h"
#include "client/vcr/vcrstatuspanel.h"
#include "game/shiplist.h"
#include "gfx/draw.h"
#include "ormund/format.h"
#include "ui/gui.h"

namespace {

// The type's name; a type that is no beam of the ship list (type 0 passes the battle check) is
// shown by number.
simple_string beamName(int type)
{
    if (type > 0 && type <= NUM_BEAMS) {
        return getBeam(type).getName();
    }
    return formatText("#%d", type);
}

}  // namespace

// Shows one charge bar per beam under the name of the beam type, and repaints a single bar when
// its charge changes. The count is clamped to the size of the value array, which starts zeroed; an
// index outside the count reads as 0 and sets nothing. The full draw and setValue both place bars
// through barY, so they agree on positions. With 3 beams, bar height 5 and a font line of 12, the
// height is 3 * 6 + 12 + 4 = 34.
WVcrBeamDisplay::WVcrBeamDisplay(int number, int beamType, int barHeight)
    : UIFixedWidget(),
      m_number(std::clamp(number, 0, MAX_BARS)),
      m_beamType(beamType),
      m_barHeight(barHeight),
      m_values(),
      m_height(m_number * (barHeight + 1) + ui_font_heights[2] + 4)
{
}

WVcrBeamDisplay::~WVcrBeamDisplay() = default;

int WVcrBeamDisplay::barY(int i) const
{
    // The extra pixel per bar leaves room for the black line that drawChargeBar adds beneath it.
    return getExtent().y + i * (m_barHeight + 1) + ui_font_heights[2] + 3;
}

int WVcrBeamDisplay::getValue(int beam) const
{
    return beam >= 0 && beam < m_number ? m_values[beam] : 0;
}

void WVcrBeamDisplay::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    drawStatusPanel(can, e);

    GfxContext ctx = statusTextContext();
    outText(can, ctx, e.x + 1, e.y + 2, beamName(m_beamType));

    for (int i = 0; i < m_number; ++i) {
        drawChargeBar(can, e.x + 1, barY(i), m_values[i], m_barHeight);
    }
    updateScreenRect(updateSurface, e);
}

void WVcrBeamDisplay::setValue(int beam, int value)
{
    if (beam < 0 || beam >= m_number || m_values[beam] == value) {
        return;
    }
    // Stored before painting, so that a later full draw shows the new value too.
    m_values[beam] = value;
    const int x = getExtent().x + 1;
    const int y = barY(beam);
    paintOnScreen(*this, makeRect(x, y, VCR_CHARGE_BAR_WIDTH, m_barHeight),
                  [&](GfxCanvas& screen) { drawChargeBar(screen, x, y, value, m_barHeight); });
}
