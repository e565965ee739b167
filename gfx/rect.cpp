// Rectangles and points of the drawing layer.
#include "gfx/rect.h"

#include <algorithm>

namespace {

const int MIN_COORD = -32768;
const int MAX_COORD = 32767;
const int MAX_SIZE = 65535;

int clampCoord(int64_t v)
{
    return int(std::clamp<int64_t>(v, MIN_COORD, MAX_COORD));
}

}  // namespace

GfxRect::GfxRect()
{
    x = 0;
    y = 0;
    w = 0;
    h = 0;
}

GfxRect::GfxRect(int x, int y, int w, int h)
{
    this->x = Sint16(x);
    this->y = Sint16(y);
    this->w = Uint16(w);
    this->h = Uint16(h);
}

GfxRect::GfxRect(const SDL_Surface* surface) : GfxRect()
{
    if (surface != nullptr) {
        w = Uint16(std::clamp(surface->w, 0, MAX_SIZE));
        h = Uint16(std::clamp(surface->h, 0, MAX_SIZE));
    }
}

void GfxRect::clipToSurface(const SDL_Surface* surface)
{
    int sw = surface != nullptr ? surface->w : 0;
    int sh = surface != nullptr ? surface->h : 0;
    int nx = x, ny = y, nw = w, nh = h;
    if (nx < 0) {
        nw += nx;
        nx = 0;
    }
    if (ny < 0) {
        nh += ny;
        ny = 0;
    }
    nw = std::max(0, std::min(nw, sw - nx));
    nh = std::max(0, std::min(nh, sh - ny));
    x = Sint16(nx);
    y = Sint16(ny);
    w = Uint16(nw);
    h = Uint16(nh);
}

void GfxRect::intersect(const GfxRect& other)
{
    int nx = x, ny = y, nw = w, nh = h;
    if (nx < other.x) {
        nw -= other.x - nx;
        nx = other.x;
    }
    if (ny < other.y) {
        nh -= other.y - ny;
        ny = other.y;
    }
    nw = std::max(0, std::min(nw, other.getRight() - nx));
    nh = std::max(0, std::min(nh, other.getBottom() - ny));
    x = Sint16(nx);
    y = Sint16(ny);
    w = Uint16(nw);
    h = Uint16(nh);
}

void GfxRect::include(const GfxRect& other)
{
    if (other.isEmpty()) {
        return;
    }
    if (isEmpty()) {
        *this = other;
        return;
    }
    int nx = std::min<int>(x, other.x);
    int ny = std::min<int>(y, other.y);
    int right = std::max(getRight(), other.getRight());
    int bottom = std::max(getBottom(), other.getBottom());
    x = Sint16(nx);
    y = Sint16(ny);
    // Two far-apart rectangles near the ends of the coordinate range could span more than the
    // 16-bit size holds; keep the largest size rather than wrapping to a small one.
    w = Uint16(std::min(right - nx, MAX_SIZE));
    h = Uint16(std::min(bottom - ny, MAX_SIZE));
}

GfxPoint GfxRect::moveTo(int nx, int ny)
{
    GfxPoint delta(nx - x, ny - y);
    x = Sint16(nx);
    y = Sint16(ny);
    return delta;
}

bool GfxRect::contains(const GfxRect& other) const
{
    if (isEmpty()) {
        return false;
    }
    if (other.isEmpty()) {
        return true;
    }
    GfxRect t(other);
    t.intersect(*this);
    return t == other;
}

bool GfxRect::operator==(const GfxRect& other) const
{
    return x == other.x && y == other.y && w == other.w && h == other.h;
}

GfxRect clampedRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    // The origin must fit the 16-bit fields; the far edge may lie one past them, and the size is
    // cut to what the 16-bit size holds. A rectangle starting beyond the range reaches nothing.
    int cx1 = clampCoord(x1), cy1 = clampCoord(y1);
    int cx2 = int(std::clamp<int64_t>(x2, MIN_COORD, MAX_COORD + 1));
    int cy2 = int(std::clamp<int64_t>(y2, MIN_COORD, MAX_COORD + 1));
    int w = x1 > MAX_COORD ? 0 : std::clamp(cx2 - cx1, 0, MAX_SIZE);
    int h = y1 > MAX_COORD ? 0 : std::clamp(cy2 - cy1, 0, MAX_SIZE);
    return GfxRect(cx1, cy1, w, h);
}

std::ostream& operator<<(std::ostream& os, const GfxRect& r)
{
    return os << "(" << r.x << ", " << r.y << ") +(" << r.w << ", " << r.h << ")";
}

std::ostream& operator<<(std::ostream& os, const GfxPoint& p)
{
    return os << "(" << p.x << ", " << p.y << ")";
}
