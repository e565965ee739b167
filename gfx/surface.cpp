// A canvas over an SDL surface of 1, 2, 3 or 4 bytes per pixel, drawing in software.
#include "gfx/surface.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "gfx/context.h"
#include "io/exceptions.h"

namespace {

// Pixel access per depth; 3-byte pixels are little-endian whatever the host's byte order.
template <int B>
inline uint32_t loadPixel(const uint8_t* p)
{
    if constexpr (B == 1) {
        return *p;
    } else if constexpr (B == 2) {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    } else if constexpr (B == 3) {
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    } else {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
}

template <int B>
inline void storePixel(uint8_t* p, uint32_t v)
{
    if constexpr (B == 1) {
        *p = uint8_t(v);
    } else if constexpr (B == 2) {
        uint16_t w = uint16_t(v);
        std::memcpy(p, &w, 2);
    } else if constexpr (B == 3) {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
    } else {
        std::memcpy(p, &v, 4);
    }
}

// Mixes a new colour into an old pixel with alpha a (below 255).
struct Blender {
    explicit Blender(const SDL_PixelFormat* format)
        : format(format),
          rmask(format->Rmask),
          gmask(format->Gmask),
          bmask(format->Bmask),
          palette(format->palette)
    {
    }

    // Each channel is mixed unshifted within its mask: o + floor((n - o) * a / 256). The product
    // of a 32-bit channel and the alpha needs 64 bits.
    static uint32_t channel(uint32_t old, uint32_t color, uint32_t mask, int a)
    {
        int64_t o = old & mask;
        int64_t n = color & mask;
        return uint32_t(o + (((n - o) * a) >> 8)) & mask;
    }

    uint32_t direct(uint32_t old, uint32_t color, int a) const
    {
        return channel(old, color, rmask, a) | channel(old, color, gmask, a) | channel(old, color, bmask, a);
    }

    // Palette indices: their colours are mixed and the nearest palette entry is taken. An index
    // the palette does not hold counts as black.
    uint32_t indexed(uint32_t old, uint32_t color, int a) const
    {
        static const SDL_Color black = {0, 0, 0, 0};
        int count = palette != nullptr ? palette->ncolors : 0;
        const SDL_Color& o = int(old) < count ? palette->colors[old] : black;
        const SDL_Color& n = int(color & 0xFF) < count ? palette->colors[color & 0xFF] : black;
        return SDL_MapRGB(const_cast<SDL_PixelFormat*>(format), mix(o.r, n.r, a), mix(o.g, n.g, a),
                          mix(o.b, n.b, a));
    }

    static Uint8 mix(int o, int n, int a) { return Uint8(o + (((n - o) * a) >> 8)); }

    template <int B>
    uint32_t blend(uint32_t old, uint32_t color, int a) const
    {
        if constexpr (B == 1) {
            return indexed(old, color, a);
        } else {
            return direct(old, color, a);
        }
    }

    const SDL_PixelFormat* format;
    uint32_t rmask, gmask, bmask;
    const SDL_Palette* palette;
};

inline uint8_t rotateRight(uint8_t mask)
{
    return uint8_t((mask >> 1) | (mask << 7));
}

// Writes n pixels starting at p, step bytes apart (one pixel for rows, the pitch for columns);
// pos is the coordinate of the first pixel along the span, which anchors the pattern.
template <int B>
void writeOpaque(uint8_t* p, std::ptrdiff_t step, int n, int pos, uint32_t color, uint8_t pattern)
{
    if (pattern == 0) {
        return;
    }
    if (pattern == 0xFF) {
        if (step == B) {
            if constexpr (B == 1) {
                std::memset(p, uint8_t(color), std::size_t(n));
            } else if constexpr (B == 2) {
                const uint16_t c = uint16_t(color);
                for (int i = 0; i < n; ++i) {
                    std::memcpy(p + 2 * i, &c, 2);
                }
            } else if constexpr (B == 4) {
                for (int i = 0; i < n; ++i) {
                    std::memcpy(p + 4 * i, &color, 4);
                }
            } else {
                for (int i = 0; i < n; ++i, p += 3) {
                    storePixel<3>(p, color);
                }
            }
        } else {
            for (int i = 0; i < n; ++i, p += step) {
                storePixel<B>(p, color);
            }
        }
        return;
    }
    uint8_t mask = uint8_t(0x80 >> (pos & 7));
    for (int i = 0; i < n; ++i, p += step) {
        if (pattern & mask) {
            storePixel<B>(p, color);
        }
        mask = rotateRight(mask);
    }
}

// One channel of a direct-colour format for the span blender. For a contiguous mask of at most
// 23 bits at shift k, (n - o) * a / 256 equals ((N - O) * a) * 2^k / 256 with N and O the
// shifted-down values, which fits 32 bits: the product is formed there and scaled by k - 8
// (floor for a right shift, as arithmetic shifts give it). Sums wrap modulo 2^32, which is
// exact because the result lies between the old and the new value.
struct Channel {
    explicit Channel(uint32_t mask) : mask(mask), shift(0), left(0), right(0), narrow(true)
    {
        if (mask != 0) {
            shift = __builtin_ctz(mask);
            const int width = __builtin_popcount(mask);
            narrow = width <= 23 && (mask >> shift) == (uint32_t(1) << width) - 1;
            left = shift >= 8 ? shift - 8 : 0;
            right = shift < 8 ? 8 - shift : 0;
        }
    }
    uint32_t mask;
    int shift, left, right;
    bool narrow;
};

template <int B, typename Mix>
void blendSpan(uint8_t* p, std::ptrdiff_t step, int n, int pos, uint8_t pattern, Mix mix)
{
    if (pattern == 0xFF) {
        for (int i = 0; i < n; ++i, p += step) {
            storePixel<B>(p, mix(loadPixel<B>(p)));
        }
        return;
    }
    uint8_t mask = uint8_t(0x80 >> (pos & 7));
    for (int i = 0; i < n; ++i, p += step) {
        if (pattern & mask) {
            storePixel<B>(p, mix(loadPixel<B>(p)));
        }
        mask = rotateRight(mask);
    }
}

template <int B>
void writeBlended(uint8_t* p, std::ptrdiff_t step, int n, int pos, uint32_t color, uint8_t pattern,
                  uint8_t alpha, const Blender& shared)
{
    if (pattern == 0 || alpha == 0) {
        return;
    }
    // Locals, so that the pixel stores cannot alias the masks and the loop keeps them in
    // registers; the new colour's channels are the same for the whole span.
    const Blender blender(shared);
    if constexpr (B == 1) {
        blendSpan<B>(p, step, n, pos, pattern,
                     [&](uint32_t old) { return blender.indexed(old, color, alpha); });
    } else {
        const Channel r(blender.rmask), g(blender.gmask), b(blender.bmask);
        if (r.narrow && g.narrow && b.narrow) {
            const int32_t a = alpha;
            const int32_t nr = int32_t((color & r.mask) >> r.shift),
                          ng = int32_t((color & g.mask) >> g.shift),
                          nb = int32_t((color & b.mask) >> b.shift);
            auto one = [a](uint32_t old, const Channel& c, int32_t nc) {
                const uint32_t o = old & c.mask;
                const int32_t v = (nc - int32_t(o >> c.shift)) * a;
                return (o + (uint32_t(v >> c.right) << c.left)) & c.mask;
            };
            blendSpan<B>(p, step, n, pos, pattern,
                         [&](uint32_t old) { return one(old, r, nr) | one(old, g, ng) | one(old, b, nb); });
        } else {
            blendSpan<B>(p, step, n, pos, pattern,
                         [&](uint32_t old) { return blender.direct(old, color, alpha); });
        }
    }
}

template <int B>
void writeSpan(SDL_Surface* s, uint8_t* p, std::ptrdiff_t step, int n, int pos, uint32_t color,
               uint8_t pattern, uint8_t alpha)
{
    if (alpha == 255) {
        writeOpaque<B>(p, step, n, pos, color, pattern);
    } else {
        writeBlended<B>(p, step, n, pos, color, pattern, alpha, Blender(s->format));
    }
}

// Dispatches a span to the writer of the surface's depth.
void span(SDL_Surface* s, uint8_t* p, std::ptrdiff_t step, int n, int pos, uint32_t color, uint8_t pattern,
          uint8_t alpha)
{
    switch (s->format->BytesPerPixel) {
        case 1:
            writeSpan<1>(s, p, step, n, pos, color, pattern, alpha);
            break;
        case 2:
            writeSpan<2>(s, p, step, n, pos, color, pattern, alpha);
            break;
        case 3:
            writeSpan<3>(s, p, step, n, pos, color, pattern, alpha);
            break;
        case 4:
            writeSpan<4>(s, p, step, n, pos, color, pattern, alpha);
            break;
    }
}

// Rows of a bar: the pattern byte of each row, the background with the inverted pattern.
template <int B>
void writeBar(SDL_Surface* s, const GfxRect& r, uint32_t color, int32_t bgColor, const uint8_t* pattern,
              uint8_t alpha)
{
    uint8_t* row =
        static_cast<uint8_t*>(s->pixels) + std::ptrdiff_t(r.y) * s->pitch + std::ptrdiff_t(r.x) * B;
    const Blender blender(s->format);
    for (int y = r.y; y < r.getBottom(); ++y, row += s->pitch) {
        uint8_t p = pattern[y & 7];
        if (alpha == 255) {
            writeOpaque<B>(row, B, r.w, r.x, color, p);
            if (bgColor != GFX_NO_BACKGROUND) {
                writeOpaque<B>(row, B, r.w, r.x, uint32_t(bgColor), uint8_t(~p));
            }
        } else {
            writeBlended<B>(row, B, r.w, r.x, color, p, alpha, blender);
            if (bgColor != GFX_NO_BACKGROUND) {
                writeBlended<B>(row, B, r.w, r.x, uint32_t(bgColor), uint8_t(~p), alpha, blender);
            }
        }
    }
}

template <int B>
void writeBitmap(SDL_Surface* s, const GfxRect& r, int x0, int y0, int bytesPerLine, const uint8_t* bits,
                 uint32_t color, int32_t bgColor, uint8_t alpha)
{
    const Blender blender(s->format);
    for (int py = r.y; py < r.getBottom(); ++py) {
        uint8_t* p =
            static_cast<uint8_t*>(s->pixels) + std::ptrdiff_t(py) * s->pitch + std::ptrdiff_t(r.x) * B;
        const uint8_t* line = bits + std::ptrdiff_t(py - y0) * bytesPerLine;
        for (int px = r.x; px < r.getRight(); ++px, p += B) {
            int bx = px - x0;
            bool set = (line[bx >> 3] & (0x80 >> (bx & 7))) != 0;
            if (!set && bgColor == GFX_NO_BACKGROUND) {
                continue;
            }
            uint32_t c = set ? color : uint32_t(bgColor);
            if (alpha == 255) {
                storePixel<B>(p, c);
            } else {
                storePixel<B>(p, blender.blend<B>(loadPixel<B>(p), c, alpha));
            }
        }
    }
}

bool validDepth(const SDL_Surface* s)
{
    return s != nullptr && s->pixels != nullptr && s->format != nullptr && s->format->BytesPerPixel >= 1 &&
           s->format->BytesPerPixel <= 4;
}

}  // namespace

GfxSurface::GfxSurface(SDL_Surface* surface, bool owned) : m_surface(surface), m_owned(owned), m_lockCount(0)
{
}

GfxSurface::GfxSurface(int width, int height, const SDL_PixelFormat& format)
    : m_surface(SDL_CreateRGBSurface(0, width, height, format.BitsPerPixel, format.Rmask, format.Gmask,
                                     format.Bmask, format.Amask)),
      m_owned(true),
      m_lockCount(0)
{
    if (m_surface == nullptr) {
        throw GraphicsIOException(SDL_GetError());
    }
}

GfxSurface::~GfxSurface()
{
    // A lock left behind would keep the surface locked for whoever uses it next.
    while (m_lockCount > 0) {
        unlock();
    }
    if (m_owned && m_surface != nullptr) {
        SDL_FreeSurface(m_surface);
    }
}

void GfxSurface::drawHLine(int x1, int y, int x2, uint32_t color, uint8_t pattern, uint8_t alpha)
{
    if (!validDepth(m_surface) || y < 0 || y >= m_surface->h) {
        return;
    }
    x1 = std::max(x1, 0);
    x2 = std::min(x2, m_surface->w);
    if (x1 >= x2) {
        return;
    }
    int bpp = m_surface->format->BytesPerPixel;
    uint8_t* p = static_cast<uint8_t*>(m_surface->pixels) + std::ptrdiff_t(y) * m_surface->pitch +
                 std::ptrdiff_t(x1) * bpp;
    span(m_surface, p, bpp, x2 - x1, x1, color, pattern, alpha);
}

void GfxSurface::drawVLine(int x, int y1, int y2, uint32_t color, uint8_t pattern, uint8_t alpha)
{
    if (!validDepth(m_surface) || x < 0 || x >= m_surface->w) {
        return;
    }
    y1 = std::max(y1, 0);
    y2 = std::min(y2, m_surface->h);
    if (y1 >= y2) {
        return;
    }
    int bpp = m_surface->format->BytesPerPixel;
    uint8_t* p = static_cast<uint8_t*>(m_surface->pixels) + std::ptrdiff_t(y1) * m_surface->pitch +
                 std::ptrdiff_t(x) * bpp;
    span(m_surface, p, m_surface->pitch, y2 - y1, y1, color, pattern, alpha);
}

void GfxSurface::drawPixel(int x, int y, uint32_t color, uint8_t alpha)
{
    if (!validDepth(m_surface) || x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) {
        return;
    }
    int bpp = m_surface->format->BytesPerPixel;
    uint8_t* p = static_cast<uint8_t*>(m_surface->pixels) + std::ptrdiff_t(y) * m_surface->pitch +
                 std::ptrdiff_t(x) * bpp;
    if (alpha == 255) {
        switch (bpp) {
            case 1:
                storePixel<1>(p, color);
                break;
            case 2:
                storePixel<2>(p, color);
                break;
            case 3:
                storePixel<3>(p, color);
                break;
            case 4:
                storePixel<4>(p, color);
                break;
        }
        return;
    }
    const Blender blender(m_surface->format);
    switch (bpp) {
        case 1:
            storePixel<1>(p, blender.blend<1>(loadPixel<1>(p), color, alpha));
            break;
        case 2:
            storePixel<2>(p, blender.blend<2>(loadPixel<2>(p), color, alpha));
            break;
        case 3:
            storePixel<3>(p, blender.blend<3>(loadPixel<3>(p), color, alpha));
            break;
        case 4:
            storePixel<4>(p, blender.blend<4>(loadPixel<4>(p), color, alpha));
            break;
    }
}

void GfxSurface::drawBar(const GfxRect& rect, uint32_t color, int32_t bgColor, const uint8_t* pattern,
                         uint8_t alpha)
{
    if (!validDepth(m_surface)) {
        return;
    }
    GfxRect r(rect);
    r.clipToSurface(m_surface);
    if (r.isEmpty()) {
        return;
    }
    if (pattern == nullptr) {
        pattern = FILL_SOLID;
    }
    if (alpha == 255 && isSolidPattern(pattern)) {
        SDL_FillRect(m_surface, &r, color);
        return;
    }
    switch (m_surface->format->BytesPerPixel) {
        case 1:
            writeBar<1>(m_surface, r, color, bgColor, pattern, alpha);
            break;
        case 2:
            writeBar<2>(m_surface, r, color, bgColor, pattern, alpha);
            break;
        case 3:
            writeBar<3>(m_surface, r, color, bgColor, pattern, alpha);
            break;
        case 4:
            writeBar<4>(m_surface, r, color, bgColor, pattern, alpha);
            break;
    }
}

int GfxSurface::blitSurface(int x, int y, SDL_Surface* surface, const GfxRect& source)
{
    if (surface == nullptr || m_surface == nullptr) {
        SDL_SetError("blit with a null surface");
        return -1;
    }
    // Clipped here in int, because x + source.x may lie outside what SDL's 16-bit destination
    // holds: first to the source surface (which keeps the mapping, as the destination follows
    // source.x), then to this surface.
    GfxRect src(source);
    src.clipToSurface(surface);
    int64_t dx = int64_t(x) + src.x, dy = int64_t(y) + src.y;
    int64_t sx = src.x, sy = src.y, sw = src.w, sh = src.h;
    if (dx < 0) {
        sx -= dx;
        sw += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy -= dy;
        sh += dy;
        dy = 0;
    }
    sw = std::min<int64_t>(sw, m_surface->w - dx);
    sh = std::min<int64_t>(sh, m_surface->h - dy);
    if (sw <= 0 || sh <= 0) {
        return 0;
    }
    GfxRect from{int(sx), int(sy), int(sw), int(sh)};
    GfxRect to{int(dx), int(dy), 0, 0};

    // SDL's blitter must not run on a locked surface.
    int locks = m_lockCount;
    while (m_lockCount > 0) {
        unlock();
    }
    int result = SDL_UpperBlit(surface, &from, m_surface, &to);
    for (int i = 0; i < locks; ++i) {
        lock();
    }
    return result;
}

void GfxSurface::drawBitmap(const GfxRect& rect, int x0, int y0, int bytesPerLine, const uint8_t* bits,
                            uint32_t color, int32_t bgColor, uint8_t alpha)
{
    if (!validDepth(m_surface) || bits == nullptr || bytesPerLine <= 0) {
        return;
    }
    // Pixels left of or above the bitmap's origin, and right of its lines, have no bits.
    GfxRect r(rect);
    r.clipToSurface(m_surface);
    r.intersect(clampedRect(x0, y0, int64_t(x0) + int64_t(bytesPerLine) * 8, int64_t(y0) + 65536));
    if (r.isEmpty()) {
        return;
    }
    switch (m_surface->format->BytesPerPixel) {
        case 1:
            writeBitmap<1>(m_surface, r, x0, y0, bytesPerLine, bits, color, bgColor, alpha);
            break;
        case 2:
            writeBitmap<2>(m_surface, r, x0, y0, bytesPerLine, bits, color, bgColor, alpha);
            break;
        case 3:
            writeBitmap<3>(m_surface, r, x0, y0, bytesPerLine, bits, color, bgColor, alpha);
            break;
        case 4:
            writeBitmap<4>(m_surface, r, x0, y0, bytesPerLine, bits, color, bgColor, alpha);
            break;
    }
}

bool GfxSurface::lock()
{
    if (m_surface != nullptr && SDL_MUSTLOCK(m_surface)) {
        if (SDL_LockSurface(m_surface) < 0) {
            return false;
        }
        ++m_lockCount;
    }
    return true;
}

void GfxSurface::unlock()
{
    // Only locks this object took are given back.
    if (m_surface != nullptr && SDL_MUSTLOCK(m_surface) && m_lockCount > 0) {
        SDL_UnlockSurface(m_surface);
        --m_lockCount;
    }
}

void GfxSurface::update(const GfxRect& rect)
{
    GfxRect r(rect);
    r.clipToSurface(m_surface);
    // Only the display can be updated; SDL has no display to update for other surfaces.
    if (!r.isEmpty() && m_surface != nullptr && m_surface == SDL_GetVideoSurface()) {
        SDL_UpdateRect(m_surface, r.x, r.y, r.w, r.h);
    }
}

GfxRect GfxSurface::computeClipRect(const GfxRect& rect)
{
    GfxRect r(rect);
    r.clipToSurface(m_surface);
    return r;
}

SDL_Surface* GfxSurface::getSurface()
{
    return m_surface;
}

uint32_t GfxSurface::getPixel(int x, int y)
{
    if (!validDepth(m_surface) || x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) {
        return 0;
    }
    const uint8_t* p = static_cast<const uint8_t*>(m_surface->pixels) + std::ptrdiff_t(y) * m_surface->pitch;
    switch (m_surface->format->BytesPerPixel) {
        case 1:
            return loadPixel<1>(p + x);
        case 2:
            return loadPixel<2>(p + 2 * std::ptrdiff_t(x));
        case 3:
            return loadPixel<3>(p + 3 * std::ptrdiff_t(x));
        default:
            return loadPixel<4>(p + 4 * std::ptrdiff_t(x));
    }
}
