// Drawing with a pen: lines, rectangles, bars and circles, all through the canvas operations.
#include "gfx/draw.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Coordinates are int and may lie anywhere (battle data, zoomed views); sums and differences of
// two of them are computed in 64 bits and brought back to int only where an operation takes int.
int toInt(int64_t v)
{
    return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

// The bar between two inclusive corners.
GfxRect boxRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    return clampedRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1);
}

// The smallest i with i * i >= q, for 0 <= q < 2^62.
int64_t ceilSqrt(int64_t q)
{
    if (q <= 0) {
        return 0;
    }
    int64_t i = int64_t(std::sqrt(double(q)));
    while (i > 0 && (i - 1) * (i - 1) >= q) {
        --i;
    }
    while (i * i < q) {
        ++i;
    }
    return i;
}

// Values of j in [0, r] for which cx - j or cx + j lies in [lo, hi]: appended as closed ranges.
void addRanges(int64_t c, int64_t lo, int64_t hi, int64_t r, std::vector<std::pair<int64_t, int64_t>>& out)
{
    auto add = [&](int64_t a, int64_t b) {
        a = std::max<int64_t>(a, 0);
        b = std::min(b, r);
        if (a <= b) {
            out.emplace_back(a, b);
        }
    };
    add(c - hi, c - lo);
    add(lo - c, hi - c);
}

// Merges closed ranges into sorted, disjoint ones.
void mergeRanges(std::vector<std::pair<int64_t, int64_t>>& v)
{
    std::sort(v.begin(), v.end());
    std::vector<std::pair<int64_t, int64_t>> merged;
    for (const auto& p : v) {
        if (!merged.empty() && p.first <= merged.back().second + 1) {
            merged.back().second = std::max(merged.back().second, p.second);
        } else {
            merged.push_back(p);
        }
    }
    v.swap(merged);
}

}  // namespace

void drawPixel(GfxCanvas& can, const GfxContext& ctx, int x, int y)
{
    can.drawPixel(x, y, ctx.color, ctx.alpha);
}

void drawHLine(GfxCanvas& can, const GfxContext& ctx, int x1, int y, int x2)
{
    int64_t lo = std::min(x1, x2), hi = std::max(x1, x2);
    int t = ctx.lineThickness;
    if (t == 1) {
        can.drawHLine(int(lo), y, toInt(hi + 1), ctx.color, ctx.linePattern, ctx.alpha);
    } else {
        uint8_t pattern[8];
        setPattern(pattern, ctx.linePattern);
        int64_t top = int64_t(y) - t / 2;
        can.drawBar(clampedRect(lo, top, hi + 1, top + t), ctx.color, GFX_NO_BACKGROUND, pattern, ctx.alpha);
    }
}

void drawVLine(GfxCanvas& can, const GfxContext& ctx, int x, int y1, int y2)
{
    int64_t lo = std::min(y1, y2), hi = std::max(y1, y2);
    int t = ctx.lineThickness;
    if (t == 1) {
        can.drawVLine(x, int(lo), toInt(hi + 1), ctx.color, ctx.linePattern, ctx.alpha);
    } else {
        // Bars take their pattern per row, so the line's bits become whole rows.
        uint8_t pattern[8];
        for (int i = 0; i < 8; ++i) {
            pattern[i] = (ctx.linePattern & (0x80 >> i)) ? 0xFF : 0x00;
        }
        int64_t left = int64_t(x) - (t >> 1);
        can.drawBar(clampedRect(left, lo, left + t, hi + 1), ctx.color, GFX_NO_BACKGROUND, pattern,
                    ctx.alpha);
    }
}

void drawLine(GfxCanvas& can, const GfxContext& ctx, int x1, int y1, int x2, int y2)
{
    if (x1 == x2) {
        drawVLine(can, ctx, x1, y1, y2);
        return;
    }
    if (y1 == y2) {
        drawHLine(can, ctx, x1, y1, x2);
        return;
    }
    const int64_t t = ctx.lineThickness;
    const int64_t dx = std::abs(int64_t(x2) - x1), dy = std::abs(int64_t(y2) - y1);
    const bool xMajor = !(dx < dy);

    // Along the major axis: start and end, and the minor coordinate at the start and its step.
    int64_t a0, a1, m, target;
    if (xMajor) {
        a0 = std::min(x1, x2);
        a1 = std::max(x1, x2);
        m = (x1 < x2) ? y1 : y2;
        target = (x1 < x2) ? y2 : y1;
    } else {
        a0 = std::min(y1, y2);
        a1 = std::max(y1, y2);
        m = (y1 < y2) ? x1 : x2;
        target = (y1 < y2) ? x2 : x1;
    }
    const int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    const int64_t mstep = target < m ? -1 : 1;

    // Walk only the part of the major axis that the canvas can reach, so that a line between
    // far-off points costs no more than one across the screen.
    int64_t mlo = std::min(m, target) - (t >> 1),
            mhi = std::max(m, target) - (t >> 1) + std::max<int64_t>(t, 1);
    GfxRect bounds = xMajor ? clampedRect(a0, mlo, a1 + 1, mhi) : clampedRect(mlo, a0, mhi, a1 + 1);
    GfxRect reach = can.computeClipRect(bounds);
    if (reach.isEmpty()) {
        return;
    }
    int64_t from = std::max<int64_t>(a0, xMajor ? reach.x : reach.y);
    int64_t to = std::min<int64_t>(a1, (xMajor ? reach.getRight() : reach.getBottom()) - 1);
    if (from > to) {
        return;
    }

    // The state at 'from' as the walk from a0 would leave it: after k steps the error has grown
    // by k * minor and the minor coordinate has moved once for each time it passed major.
    int64_t e = major >> 2;
    const int64_t k = from - a0;
    if (k > 0) {
        __int128 total = __int128(e) + __int128(k) * minor;
        __int128 moves = total > major ? (total - major + major - 1) / major : 0;
        e = int64_t(total - moves * major);
        m += mstep * int64_t(moves);
    }

    for (int64_t a = from; a <= to; ++a) {
        if (ctx.linePattern & (0x80 >> (a & 7))) {
            int px = xMajor ? int(a) : int(m), py = xMajor ? int(m) : int(a);
            if (t == 1) {
                can.drawPixel(px, py, ctx.color, ctx.alpha);
            } else {
                int64_t s = m - (t >> 1);
                if (xMajor) {
                    can.drawVLine(px, toInt(s), toInt(s + t), ctx.color, 0xFF, ctx.alpha);
                } else {
                    can.drawHLine(toInt(s), py, toInt(s + t), ctx.color, 0xFF, ctx.alpha);
                }
            }
        }
        e += minor;
        if (e > major) {
            m += mstep;
            e -= major;
        }
    }
}

void drawRectangle(GfxCanvas& can, const GfxContext& ctx, const GfxRect& r)
{
    if (r.w == 0 || r.h == 0) {
        return;
    }
    const int x = r.x, y = r.y, right = r.getRight() - 1, bottom = r.getBottom() - 1;
    if (r.w == 1) {
        drawVLine(can, ctx, x, y, bottom);
    } else if (r.h == 1) {
        drawHLine(can, ctx, x, y, right);
    } else {
        drawHLine(can, ctx, x, y, right);
        drawHLine(can, ctx, x, bottom, right);
        // With a height of 2 the rows are all there is: the sides would run backwards over
        // them and draw translucent corners twice.
        if (r.h > 2) {
            drawVLine(can, ctx, x, y + 1, bottom - 1);
            drawVLine(can, ctx, right, y + 1, bottom - 1);
        }
    }
}

void drawBox(GfxCanvas& can, const GfxContext& ctx, int x1, int y1, int x2, int y2)
{
    can.drawBar(boxRect(x1, y1, x2, y2), ctx.color, GFX_NO_BACKGROUND, ctx.fillPattern, ctx.alpha);
}

void drawBar(GfxCanvas& can, const GfxContext& ctx, const GfxRect& r)
{
    can.drawBar(r, ctx.color, GFX_NO_BACKGROUND, ctx.fillPattern, ctx.alpha);
}

void drawSolidBar(GfxCanvas& can, const GfxRect& r, uint32_t color)
{
    can.drawBar(r, color, GFX_NO_BACKGROUND, FILL_SOLID, 255);
}

void drawCircle(GfxCanvas& can, const GfxContext& ctx, int cx, int cy, int r)
{
    if (r < 0) {
        return;
    }
    const int64_t R = r, X = cx, Y = cy;
    GfxRect reach = can.computeClipRect(boxRect(X - R, Y - R, X + R, Y + R));
    if (reach.isEmpty()) {
        return;
    }
    // Every point has cx +- j or cy +- j as one coordinate, so only the j that put one of them
    // inside the reachable area are walked. For each j, i is the smallest value with
    // i * i >= r * r - j * j, as the incremental sums of odd numbers give it.
    std::vector<std::pair<int64_t, int64_t>> ranges;
    addRanges(X, reach.x, reach.getRight() - 1, R, ranges);
    addRanges(Y, reach.y, reach.getBottom() - 1, R, ranges);
    mergeRanges(ranges);
    const int64_t rr = R * R;
    const uint32_t color = ctx.color;
    const uint8_t alpha = ctx.alpha;
    // Walked from the largest j down, as i then only grows.
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
        int64_t i = ceilSqrt(rr - it->second * it->second);
        int64_t s = i * i, d = 2 * i + 1;
        for (int64_t j = it->second; j >= it->first; --j) {
            const int64_t q = rr - j * j;
            while (s < q) {
                ++i;
                s += d;
                d += 2;
            }
            if (i >= j) {
                const int xmj = toInt(X - j), xpj = toInt(X + j), xmi = toInt(X - i), xpi = toInt(X + i);
                const int ymj = toInt(Y - j), ypj = toInt(Y + j), ymi = toInt(Y - i), ypi = toInt(Y + i);
                can.drawPixel(xmj, ymi, color, alpha);
                can.drawPixel(xpj, ymi, color, alpha);
                can.drawPixel(xmi, ymj, color, alpha);
                can.drawPixel(xpi, ymj, color, alpha);
                can.drawPixel(xmi, ypj, color, alpha);
                can.drawPixel(xpi, ypj, color, alpha);
                can.drawPixel(xmj, ypi, color, alpha);
                can.drawPixel(xpj, ypi, color, alpha);
            }
        }
    }
}

void drawFilledCircle(GfxCanvas& can, const GfxContext& ctx, int cx, int cy, int r)
{
    if (r <= 0) {
        return;
    }
    const int64_t R = r, X = cx, Y = cy;
    GfxRect reach = can.computeClipRect(boxRect(X - R, Y - R, X + R, Y + R));
    if (reach.isEmpty()) {
        return;
    }
    // Rows cy + i and cy - i for the i that put one of them inside the reachable area.
    std::vector<std::pair<int64_t, int64_t>> ranges;
    addRanges(Y, reach.y, reach.getBottom() - 1, R - 1, ranges);
    mergeRanges(ranges);
    const int64_t rr = R * R;
    for (const auto& range : ranges) {
        for (int64_t i = range.first; i <= range.second; ++i) {
            // The largest m with m * m + i * i < r * r.
            const int64_t m = ceilSqrt(rr - i * i) - 1;
            const GfxRect lower = boxRect(X - m, Y + i, X + m, Y + i);
            can.drawBar(lower, ctx.color, GFX_NO_BACKGROUND, ctx.fillPattern, ctx.alpha);
            if (i > 0) {
                const GfxRect upper = boxRect(X - m, Y - i, X + m, Y - i);
                can.drawBar(upper, ctx.color, GFX_NO_BACKGROUND, ctx.fillPattern, ctx.alpha);
            }
        }
    }
}
