// Rectangles and points of the drawing layer; a GfxRect is an SDL rectangle, so SDL takes it directly.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <ostream>

// A point, or a displacement between two points.
struct GfxPoint {
    int32_t x;
    int32_t y;

    GfxPoint() : x(0), y(0) {}
    GfxPoint(int32_t x, int32_t y) : x(x), y(y) {}

    bool operator==(const GfxPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const GfxPoint& other) const { return !(*this == other); }
};

// A rectangle with exclusive right and bottom edges (x + w, y + h). It is empty when w or h is 0;
// an empty rectangle keeps its position, which counts for equality. Edges are always computed
// in int, never in the 16-bit fields.
class GfxRect : public SDL_Rect {
   public:
    // All four fields 0.
    GfxRect();
    // The fields as given; callers with coordinates outside the 16-bit range use clampedRect.
    GfxRect(int x, int y, int w, int h);
    // (0, 0, width, height) of the surface.
    explicit GfxRect(const SDL_Surface* surface);
    GfxRect(const GfxRect&) = default;
    GfxRect& operator=(const GfxRect&) = default;

    // Clips in place to (0, 0, width, height) of the surface.
    void clipToSurface(const SDL_Surface* surface);
    // Intersects in place; disjoint rectangles give an empty rectangle at the larger origins.
    void intersect(const GfxRect& other);
    // Grows in place to the bounding box of both; an empty other changes nothing.
    void include(const GfxRect& other);
    // Sets the origin; returns the displacement (new minus old).
    GfxPoint moveTo(int x, int y);
    // False when this rectangle is empty; true when other is empty; else whether other lies inside.
    bool contains(const GfxRect& other) const;

    bool isEmpty() const { return w == 0 || h == 0; }
    int getRight() const { return int(x) + int(w); }
    int getBottom() const { return int(y) + int(h); }

    bool operator==(const GfxRect& other) const;
    bool operator!=(const GfxRect& other) const { return !(*this == other); }
};

// The rectangle from (x1, y1) up to, not including, (x2, y2), for int coordinates that may lie
// anywhere: the edges are clamped to the 16-bit range first, keeping the part that can lie on a
// surface, so nothing far away wraps around onto it. Empty (at the clamped x1, y1) when x2 <= x1
// or y2 <= y1.
GfxRect clampedRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2);

// Text form for logs: "(10, 20) +(30, 40)".
std::ostream& operator<<(std::ostream& os, const GfxRect& r);
// Text form for logs: "(10, 20)".
std::ostream& operator<<(std::ostream& os, const GfxPoint& p);
