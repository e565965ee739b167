// The charge bar of a beam or torpedo launcher in the status displays.
#pragma once

#include "gfx/canvas.h"

// Width of a full bar (100 percent) including the one pixel it starts with.
constexpr int VCR_CHARGE_BAR_WIDTH = 101;

// A bar of value v percent (kept within 0..100) and height h at (x, y): the charged part in a
// colour that brightens with the charge (standard colours 80 to 95), the rest black, and a
// black line below it.
void drawChargeBar(GfxCanvas& can, int x, int y, int value, int height);
