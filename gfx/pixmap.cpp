// Off-screen pictures and the loader of the picture formats.
#include "gfx/pixmap.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "gfx/palette.h"
#include "io/exceptions.h"
#include "io/rlestream.h"
#include "ormund/assert.h"

namespace {

// Picture formats of our own: signature, then width and height (uint16 each, 1 to 1000), then
// the colours of the formats that carry them, then the rows.
const uint8_t SIG_QX[2] = {'Q', 'X'};
const uint8_t SIG_QY[2] = {'Q', 'Y'};
const uint8_t SIG_RAW8[2] = {0x00, 0x08};
const int MAX_PICTURE_SIZE = 1000;
// Colours are stored as 0 to 63 per component, three bytes per colour.
const int QX_NUM_COLORS = 5;
const int QX_FIRST_COLOR = 10;
const int QY_NUM_COLORS = 64;
const int QY_FIRST_COLOR = 160;

SDL_Surface* createSurface(int width, int height, int bpp, uint32_t rmask, uint32_t gmask, uint32_t bmask,
                           uint32_t amask)
{
    SDL_Surface* s = SDL_CreateRGBSurface(0, width, height, bpp, rmask, gmask, bmask, amask);
    if (s == nullptr) {
        throw GraphicsIOException(SDL_GetError());
    }
    return s;
}

// Gives the surface the palette, when both have one.
void copyPalette(SDL_Surface* to, const SDL_Palette* from)
{
    if (from != nullptr && to->format->palette != nullptr && from->ncolors > 0) {
        int n = std::min(from->ncolors, to->format->palette->ncolors);
        SDL_SetPalette(to, SDL_LOGPAL | SDL_PHYSPAL, from->colors, 0, n);
    }
}

// Reads exactly n bytes unless the stream ends first; the number read.
std::size_t readFully(Stream& s, void* buffer, std::size_t n)
{
    uint8_t* p = static_cast<uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < n) {
        std::size_t k = s.read(p + done, n - done);
        if (k == 0) {
            break;
        }
        done += k;
    }
    return done;
}

void readRow(Stream& s, void* buffer, std::size_t n)
{
    if (readFully(s, buffer, n) != n) {
        throw FileTooShortException(s.getName());
    }
}

// Positions the stream at its start. A stream that is there already need not seek, which
// matters for streams that cannot (the decompressing one).
bool rewind(Stream& s)
{
    return s.getPos() == 0 || s.setPos(0);
}

// Reads width and height and, when colours is not null, numColors stored colours; false when
// the header is short or a size is out of range.
bool readHeader(Stream& s, int& width, int& height, SDL_Color* colors, int numColors)
{
    uint8_t buf[4 + 3 * QY_NUM_COLORS];
    std::size_t n = 4 + 3 * std::size_t(numColors);
    if (readFully(s, buf, n) != n) {
        return false;
    }
    width = buf[0] | (buf[1] << 8);
    height = buf[2] | (buf[3] << 8);
    if (width == 0 || height == 0 || width > MAX_PICTURE_SIZE || height > MAX_PICTURE_SIZE) {
        return false;
    }
    for (int i = 0; i < numColors; ++i) {
        // 0 to 63 scaled to 0 to 255; larger stored values wrap.
        colors[i].r = uint8_t(buf[4 + 3 * i] * 255 / 63);
        colors[i].g = uint8_t(buf[5 + 3 * i] * 255 / 63);
        colors[i].b = uint8_t(buf[6 + 3 * i] * 255 / 63);
        colors[i].unused = 0;
    }
    return true;
}

uint8_t* rowPointer(SDL_Surface* s, int y)
{
    return static_cast<uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch;
}

// The 8-bit picture that every own format produces.
Ptr<GfxPixmap> newPicture(int width, int height)
{
    return Ptr<GfxPixmap>(new GfxPixmap(width, height, 8, 0, 0, 0, 0));
}

Ptr<GfxPixmap> readQX(Stream& s)
{
    int width, height;
    SDL_Color colors[16];
    if (!readHeader(s, width, height, colors + QX_FIRST_COLOR, QX_NUM_COLORS)) {
        return Ptr<GfxPixmap>();
    }
    Ptr<GfxPixmap> pix = newPicture(width, height);
    SDL_Surface* sfc = pix->getSurface();
    ORMUND_ASSERT(!SDL_MUSTLOCK(sfc), "gfx/pixmap");

    std::vector<uint8_t> row((width + 1) / 2);
    for (int y = 0; y < height; ++y) {
        readRow(s, row.data(), row.size());
        uint8_t* out = rowPointer(sfc, y);
        for (int x = 0; x < width; ++x) {
            uint8_t b = row[x / 2];
            out[x] = (x & 1) != 0 ? uint8_t(b >> 4) : uint8_t(b & 15);
        }
    }

    for (int i = 0; i < 16; ++i) {
        if (i < QX_FIRST_COLOR || i >= QX_FIRST_COLOR + QX_NUM_COLORS) {
            colors[i] = standard_palette[i];
        }
    }
    SDL_SetPalette(sfc, SDL_LOGPAL | SDL_PHYSPAL, colors, 0, 16);
    return pix;
}

Ptr<GfxPixmap> readQY(Stream& s)
{
    int width, height;
    SDL_Color colors[QY_FIRST_COLOR + QY_NUM_COLORS];
    if (!readHeader(s, width, height, colors + QY_FIRST_COLOR, QY_NUM_COLORS)) {
        return Ptr<GfxPixmap>();
    }
    Ptr<GfxPixmap> pix = newPicture(width, height);
    SDL_Surface* sfc = pix->getSurface();
    ORMUND_ASSERT(!SDL_MUSTLOCK(sfc), "gfx/pixmap");

    for (int y = 0; y < height; ++y) {
        uint8_t* out = rowPointer(sfc, y);
        readRow(s, out, std::size_t(width));
        // Stored values 0 to 47 are three copies of the 16 base colours; from 48 on they count
        // from entry 16.
        for (int x = 0; x < width; ++x) {
            uint8_t c = out[x];
            out[x] = c < 48 ? uint8_t(c & 15) : uint8_t(c - 32);
        }
    }

    std::copy(standard_palette, standard_palette + QY_FIRST_COLOR, colors);
    SDL_SetPalette(sfc, SDL_LOGPAL | SDL_PHYSPAL, colors, 0, QY_FIRST_COLOR + QY_NUM_COLORS);
    return pix;
}

Ptr<GfxPixmap> readRaw8(Stream& s)
{
    int width, height;
    if (!readHeader(s, width, height, nullptr, 0)) {
        return Ptr<GfxPixmap>();
    }
    Ptr<GfxPixmap> pix = newPicture(width, height);
    SDL_Surface* sfc = pix->getSurface();
    bool transparent = false;
    pix->lock();
    try {
        for (int y = 0; y < height; ++y) {
            uint8_t* out = rowPointer(sfc, y);
            readRow(s, out, std::size_t(width));
            transparent = transparent || std::memchr(out, 255, std::size_t(width)) != nullptr;
        }
    } catch (...) {
        pix->unlock();
        throw;
    }
    pix->unlock();

    SDL_SetPalette(sfc, SDL_LOGPAL | SDL_PHYSPAL, const_cast<SDL_Color*>(standard_palette), 0, 256);
    if (transparent) {
        pix->setColorKey(255);
    }
    return pix;
}

// The part of the picture that is not background: bottom rows, right columns, top rows, left
// columns are dropped in this order while they hold nothing but bg.
GfxRect contentRect(GfxCanvas& can, int width, int height, uint32_t bg)
{
    auto rowIsBg = [&](int y, int x1, int x2) {
        for (int x = x1; x < x2; ++x) {
            if (can.getPixel(x, y) != bg) {
                return false;
            }
        }
        return true;
    };
    auto columnIsBg = [&](int x, int y1, int y2) {
        for (int y = y1; y < y2; ++y) {
            if (can.getPixel(x, y) != bg) {
                return false;
            }
        }
        return true;
    };

    int x1 = 0, y1 = 0, x2 = width, y2 = height;
    while (y2 > y1 && rowIsBg(y2 - 1, x1, x2)) {
        --y2;
    }
    if (y2 == y1) {
        return GfxRect();
    }
    while (x2 > x1 && columnIsBg(x2 - 1, y1, y2)) {
        --x2;
    }
    while (y1 < y2 && rowIsBg(y1, x1, x2)) {
        ++y1;
    }
    while (x1 < x2 && columnIsBg(x1, y1, y2)) {
        ++x1;
    }
    return GfxRect(x1, y1, x2 - x1, y2 - y1);
}

// Exchanges two pixels of bpp bytes.
void swapPixels(uint8_t* a, uint8_t* b, int bpp)
{
    for (int i = 0; i < bpp; ++i) {
        std::swap(a[i], b[i]);
    }
}

}  // namespace

GfxPixmap::GfxPixmap(int width, int height, int bitsPerPixel, uint32_t rmask, uint32_t gmask, uint32_t bmask,
                     uint32_t amask)
    : GfxSurface(createSurface(width, height, bitsPerPixel, rmask, gmask, bmask, amask), true)
{
}

GfxPixmap::GfxPixmap(int width, int height, const SDL_PixelFormat& format) : GfxSurface(width, height, format)
{
    if (format.BitsPerPixel <= 8) {
        copyPalette(getSurface(), format.palette);
    }
}

GfxPixmap::GfxPixmap(SDL_Surface* surface, bool owned) : GfxSurface(surface, owned) {}

GfxPixmap::GfxPixmap(int width, int height, GfxPixmap& p)
    : GfxSurface(createSurface(width, height, p.getSurface()->format->BitsPerPixel,
                               p.getSurface()->format->Rmask, p.getSurface()->format->Gmask,
                               p.getSurface()->format->Bmask, p.getSurface()->format->Amask),
                 true)
{
    // Without the source's palette every colour blitted in would map to SDL's all-black one.
    if (p.getSurface()->format->BitsPerPixel <= 8) {
        copyPalette(getSurface(), p.getSurface()->format->palette);
    }
    copyKeyAndAlpha(p);
}

GfxPixmap::~GfxPixmap() {}

int GfxPixmap::getWidth()
{
    return getSurface()->w;
}

int GfxPixmap::getHeight()
{
    return getSurface()->h;
}

Ptr<GfxPixmap> GfxPixmap::convert(const SDL_PixelFormat& format)
{
    SDL_Surface* s = SDL_ConvertSurface(getSurface(), const_cast<SDL_PixelFormat*>(&format), 0);
    if (s == nullptr) {
        return Ptr<GfxPixmap>();
    }
    return Ptr<GfxPixmap>(new GfxPixmap(s, true));
}

Ptr<GfxPixmap> GfxPixmap::toDisplayFormat()
{
    SDL_Surface* s = SDL_DisplayFormat(getSurface());
    if (s == nullptr) {
        return Ptr<GfxPixmap>();
    }
    return Ptr<GfxPixmap>(new GfxPixmap(s, true));
}

Ptr<GfxPixmap> GfxPixmap::clone()
{
    Ptr<GfxPixmap> copy = convert(*getSurface()->format);
    if (copy.ptr() != nullptr) {
        copy->copyKeyAndAlpha(*this);
    }
    return copy;
}

void GfxPixmap::blit(GfxCanvas& can, int x, int y)
{
    can.blitSurface(x, y, getSurface(), GfxRect(getSurface()));
}

void GfxPixmap::blitPart(GfxCanvas& can, int x, int y, const GfxRect& r)
{
    GfxRect src(r);
    src.clipToSurface(getSurface());
    if (src.isEmpty()) {
        return;
    }
    // blitSurface takes where the picture's own origin lands.
    can.blitSurface(x - r.x, y - r.y, getSurface(), src);
}

void GfxPixmap::tile(GfxCanvas& can, const GfxRect& r, int shift)
{
    tile(can, r, r.x, r.y, shift);
}

void GfxPixmap::tile(GfxCanvas& can, const GfxRect& r, int x0, int y0, int shift)
{
    const int64_t w = getWidth();
    const int64_t h = getHeight();
    if (w <= 0 || h <= 0 || r.isEmpty()) {
        return;
    }
    auto floorDiv = [](int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };

    const int64_t left = r.x, top = r.y, right = r.getRight(), bottom = r.getBottom();
    for (int64_t k = floorDiv(top - y0, h); y0 + k * h < bottom; ++k) {
        const int64_t cy = y0 + k * h;
        // Rows alternate, counted from the row of the first copy.
        const int64_t rowX = int64_t(x0) - ((k & 1) != 0 ? int64_t(shift) : 0);
        for (int64_t j = floorDiv(left - rowX, w); rowX + j * w < right; ++j) {
            const int64_t cx = rowX + j * w;
            // The part of this copy inside r, in the picture's coordinates.
            int64_t sx1 = std::max<int64_t>(0, left - cx), sy1 = std::max<int64_t>(0, top - cy);
            int64_t sx2 = std::min<int64_t>(w, right - cx), sy2 = std::min<int64_t>(h, bottom - cy);
            if (sx1 < sx2 && sy1 < sy2) {
                can.blitSurface(int(cx), int(cy), getSurface(),
                                GfxRect(int(sx1), int(sy1), int(sx2 - sx1), int(sy2 - sy1)));
            }
        }
    }
}

void GfxPixmap::flipHorizontal()
{
    SDL_Surface* s = getSurface();
    const int bpp = s->format->BytesPerPixel;
    if (s->w <= 0 || bpp < 1 || bpp > 4) {
        return;
    }
    if (!lock()) {
        return;
    }
    for (int y = 0; y < s->h; ++y) {
        uint8_t* row = rowPointer(s, y);
        for (int a = 0, b = s->w - 1; a < b; ++a, --b) {
            swapPixels(row + std::ptrdiff_t(a) * bpp, row + std::ptrdiff_t(b) * bpp, bpp);
        }
    }
    unlock();
}

int32_t GfxPixmap::getColorKey()
{
    SDL_Surface* s = getSurface();
    return (s->flags & SDL_SRCCOLORKEY) != 0 ? int32_t(s->format->colorkey) : GFX_NO_BACKGROUND;
}

void GfxPixmap::setColorKey(int32_t key)
{
    if (key == GFX_NO_BACKGROUND) {
        SDL_SetColorKey(getSurface(), 0, 0);
    } else {
        SDL_SetColorKey(getSurface(), SDL_SRCCOLORKEY, uint32_t(key));
    }
}

int GfxPixmap::getAlpha()
{
    SDL_Surface* s = getSurface();
    return (s->flags & SDL_SRCALPHA) != 0 ? s->format->alpha : 255;
}

void GfxPixmap::setAlpha(int alpha)
{
    if (alpha == 255) {
        SDL_SetAlpha(getSurface(), 0, 255);
    } else {
        SDL_SetAlpha(getSurface(), SDL_SRCALPHA, uint8_t(alpha));
    }
}

void GfxPixmap::copyKeyAndAlpha(GfxPixmap& p)
{
    setColorKey(p.getColorKey());
    if (getSurface()->format->Amask == 0) {
        setAlpha(p.getAlpha());
    }
}

Ptr<GfxPixmap> GfxPixmap::crop(uint32_t bg)
{
    GfxRect content;
    if (lock()) {
        content = contentRect(*this, getWidth(), getHeight(), bg);
        unlock();
    }
    if (content.isEmpty()) {
        return Ptr<GfxPixmap>();
    }
    Ptr<GfxPixmap> result(new GfxPixmap(content.w, content.h, *this));

    // The pixels are copied as they are: applying the key or the surface alpha here would turn
    // transparent pixels into the new picture's blank ones and blend the rest with them, and the
    // new picture carries both anyway.
    SDL_Surface* self = getSurface();
    const int32_t key = getColorKey();
    const uint32_t alphaFlag = self->flags & SDL_SRCALPHA;
    const uint8_t alpha = self->format->alpha;
    setColorKey(GFX_NO_BACKGROUND);
    SDL_SetAlpha(self, 0, 255);
    blitPart(*result, 0, 0, content);
    setColorKey(key);
    SDL_SetAlpha(self, alphaFlag, alpha);
    return result;
}

Ptr<GfxPixmap> loadPixmapFormat(Stream& stream, bool ownFormatsOnly)
{
    uint8_t sig[2];
    if (rewind(stream) && readFully(stream, sig, 2) == 2) {
        if (std::memcmp(sig, SIG_QX, 2) == 0) {
            return readQX(stream);
        }
        if (std::memcmp(sig, SIG_QY, 2) == 0) {
            return readQY(stream);
        }
        if (std::memcmp(sig, SIG_RAW8, 2) == 0) {
            return readRaw8(stream);
        }
    }
    if (ownFormatsOnly || !rewind(stream)) {
        return Ptr<GfxPixmap>();
    }
    SDL_Surface* s = IMG_Load_RW(stream.getRWops(), 0);
    if (s == nullptr) {
        return Ptr<GfxPixmap>();
    }
    return Ptr<GfxPixmap>(new GfxPixmap(s, true));
}

Ptr<GfxPixmap> loadPixmap(Ptr<Stream> stream)
{
    if (stream.ptr() == nullptr) {
        return Ptr<GfxPixmap>();
    }
    Ptr<GfxPixmap> result = loadPixmapFormat(*stream, false);
    if (result.ptr() == nullptr) {
        stream->setPos(0);
        Ptr<Stream> unpacked(new RleReaderStream(stream));
        result = loadPixmapFormat(*unpacked, true);
    }
    return result;
}
