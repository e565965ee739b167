// The charge bar of the status displays.
#include "client/vcr/vcrchargebar.h"

#include <algorithm>

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "ui/widget.h"

// Paints a percentage bar as a coloured and a black part that together fill the same width for
// every value, so a falling charge leaves no old pixels. Value 40 gives 40 pixels in colour 90,
// then 61 black ones.
void drawChargeBar(GfxCanvas& can, int x, int y, int value, int height)
{
    const int v = std::clamp(value, 0, 100);
    // The colour stops changing at 60 percent, where 80 + 60 / 4 reaches 95.
    const int c = std::min(80 + v / 4, 95);
    drawSolidBar(can, makeRect(x, y, v, height), standard_colors[c]);
    drawSolidBar(can, makeRect(x + v, y, VCR_CHARGE_BAR_WIDTH - v, height), standard_colors[0]);
    can.drawHLine(x, y + height, x + VCR_CHARGE_BAR_WIDTH, standard_colors[0], 0xFF, 255);
}
