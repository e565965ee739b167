// The turned ship pictures of the isometric Zorq view, built from "rship" once per hull and kept
// in the resource manager as "ship.rotated" (hull, direction + 1).
#pragma once

#include "gfx/pixmap.h"
#include "ormund/ptr.h"

// Number of directions, 22.5 degrees apart, counted from screen right towards screen down.
constexpr int ZORQ_NUM_DIRECTIONS = 16;

// The hull's picture scaled to 32 x 32 pixels and turned to the direction (0 to 15). On the first
// request for a hull all 16 are built. Null when the hull has no picture, when the hull is not in
// the current ship list (0 for a custom ship, or a number from another game) or for a direction
// outside 0 to 15.
Ptr<GfxPixmap> getRotatedShipPixmap(int hull, int direction);
