// Affine blit: a rectangle of one surface copied onto a parallelogram of another.
#include "gfx/affine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ormund/assert.h"

namespace {

// One target row: every pixel whose source position falls inside the W x H source rectangle
// becomes a copy of that source pixel. The numerators of u and v change by a constant per
// pixel; everything is 64-bit, as vectors the user enlarges make 32-bit products overflow.
template <int BPP>
void affineRow(const uint8_t* srcOrigin, int srcPitch, uint8_t* dst, int x0, int x1, int64_t nu, int64_t du,
               int64_t nv, int64_t dv, int64_t d, int64_t w, int64_t h)
{
    for (int x = x0; x < x1; ++x, nu += du, nv += dv, dst += BPP) {
        int64_t u = nu / d;
        int64_t v = nv / d;
        if (u < 0 || u >= w || v < 0 || v >= h) {
            continue;
        }
        const uint8_t* s = srcOrigin + v * srcPitch + u * BPP;
        if constexpr (BPP == 1) {
            *dst = *s;
        } else if constexpr (BPP == 2) {
            std::memcpy(dst, s, 2);
        } else if constexpr (BPP == 3) {
            std::memcpy(dst, s, 3);
        } else {
            std::memcpy(dst, s, 4);
        }
    }
}

}  // namespace

void blitAffine(SDL_Surface* src, SDL_Surface* target, GfxRect srcRect, GfxRect targetRect, int ox, int oy,
                int ax, int ay, int bx, int by)
{
    srcRect.clipToSurface(src);
    targetRect.clipToSurface(target);
    if (srcRect.isEmpty() || targetRect.isEmpty()) {
        return;
    }
    ORMUND_ASSERT(src->format->BitsPerPixel == target->format->BitsPerPixel, "gfx/blit");

    const int64_t d = int64_t(ay) * bx - int64_t(ax) * by;
    if (d == 0) {
        return;
    }
    const int64_t w = srcRect.w;
    const int64_t h = srcRect.h;
    const int bpp = target->format->BytesPerPixel;
    const uint8_t* srcOrigin =
        static_cast<const uint8_t*>(src->pixels) + srcRect.y * src->pitch + srcRect.x * bpp;

    // u = W ((y - oy) bx - (x - ox) by) / D and v = H ((x - ox) ay - (y - oy) ax) / D, truncated
    // towards zero; per pixel to the right the numerators change by -W by and H ay.
    const int64_t du = -w * by;
    const int64_t dv = h * ay;
    const int x0 = targetRect.x;
    const int x1 = targetRect.getRight();
    for (int y = targetRect.y; y < targetRect.getBottom(); ++y) {
        const int64_t ry = int64_t(y) - oy;
        const int64_t rx = int64_t(x0) - ox;
        const int64_t nu = w * (ry * bx - rx * by);
        const int64_t nv = h * (rx * ay - ry * ax);
        uint8_t* dst = static_cast<uint8_t*>(target->pixels) + y * target->pitch + x0 * bpp;
        switch (bpp) {
            case 1:
                affineRow<1>(srcOrigin, src->pitch, dst, x0, x1, nu, du, nv, dv, d, w, h);
                break;
            case 2:
                affineRow<2>(srcOrigin, src->pitch, dst, x0, x1, nu, du, nv, dv, d, w, h);
                break;
            case 3:
                affineRow<3>(srcOrigin, src->pitch, dst, x0, x1, nu, du, nv, dv, d, w, h);
                break;
            case 4:
                affineRow<4>(srcOrigin, src->pitch, dst, x0, x1, nu, du, nv, dv, d, w, h);
                break;
            default:
                return;
        }
    }
}

GfxRect getAffineBounds(int ax, int ay, int bx, int by)
{
    return GfxRect(std::min(ax, 0) + std::min(bx, 0), std::min(ay, 0) + std::min(by, 0),
                   std::abs(ax) + std::abs(bx), std::abs(ay) + std::abs(by));
}
