// Where a battle position lands in a Zorq view: screen coordinates and drawing depth, and the
// sprite rectangles built around such points.
#pragma once

#include <algorithm>
#include <cstdint>

#include "gfx/rect.h"

// A projected point. Views compute in 64 bits and clamp their results to these bounds, so that
// battle positions far outside the view (fleets at the edge of the 32-bit plane, a view zoomed in
// far) neither wrap around onto the screen nor overflow what sprites compute from them.
struct ZorqScreenPoint {
    static constexpr int64_t LIMIT = int64_t(1) << 29;

    int x = 0;
    int y = 0;
    // Larger is farther away.
    int z = 0;

    ZorqScreenPoint() = default;
    ZorqScreenPoint(int64_t ax, int64_t ay, int64_t az)
        : x(int(std::clamp<int64_t>(ax, -LIMIT, LIMIT))),
          y(int(std::clamp<int64_t>(ay, -LIMIT, LIMIT))),
          z(int(std::clamp<int64_t>(az, INT32_MIN, INT32_MAX)))
    {
    }
};

// The w x h rectangle whose centre (x + w / 2, y + h / 2) is (cx, cy), clamped like every sprite
// rectangle so that a far-off point gives an empty rectangle off the screen.
inline GfxRect centredRect(int64_t cx, int64_t cy, int w, int h)
{
    const int64_t x = cx - w / 2;
    const int64_t y = cy - h / 2;
    return clampedRect(x, y, x + w, y + h);
}

// Whether the point lies inside the rectangle (right and bottom edges excluded).
inline bool rectContainsPoint(const GfxRect& r, int x, int y)
{
    return x >= int(r.x) && x < r.getRight() && y >= int(r.y) && y < r.getBottom();
}
