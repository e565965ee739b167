// Off-screen pictures and the loader of the picture formats.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "gfx/rect.h"
#include "gfx/surface.h"
#include "io/stream.h"
#include "ormund/ptr.h"

// A picture that owns its SDL surface, shared through Ptr<GfxPixmap>. Its colour key and surface
// alpha are those of the SDL surface; a missing colour key is written -2.
class GfxPixmap : public GfxSurface {
   public:
    // A new surface with these masks (the loaders use 8 bits per pixel and no masks).
    GfxPixmap(int width, int height, int bitsPerPixel, uint32_t rmask, uint32_t gmask, uint32_t bmask,
              uint32_t amask);
    // A new surface in that format; at 8 bits per pixel or less it gets the format's palette.
    GfxPixmap(int width, int height, const SDL_PixelFormat& format);
    // Wraps an existing surface.
    GfxPixmap(SDL_Surface* surface, bool owned);
    // A new surface with the depth, masks and (at 8 bits per pixel or less) the palette of p,
    // and p's colour key and alpha.
    GfxPixmap(int width, int height, GfxPixmap& p);
    ~GfxPixmap() override;

    int getWidth();
    int getHeight();

    // A copy in that format; null when SDL cannot convert.
    Ptr<GfxPixmap> convert(const SDL_PixelFormat& format);
    // A copy in the display's format; null when SDL cannot convert.
    Ptr<GfxPixmap> toDisplayFormat();
    // A copy in this picture's own format with its colour key and alpha; null on failure.
    Ptr<GfxPixmap> clone();

    // Draws the whole picture with its top left corner at (x, y).
    void blit(GfxCanvas& can, int x, int y);
    // Draws the part r of the picture so that r's top left corner lands at (x, y); r is clipped
    // to the picture first without moving the landing point of its corner.
    void blitPart(GfxCanvas& can, int x, int y, const GfxRect& r);
    // Fills r with copies of the picture in rows; the first row starts at r's top left corner,
    // every second row is moved left by shift.
    void tile(GfxCanvas& can, const GfxRect& r, int shift);
    // The same with the first copy at (x0, y0); the rows of copies extend in every direction
    // until r is covered.
    void tile(GfxCanvas& can, const GfxRect& r, int x0, int y0, int shift);

    // Mirrors every row in place.
    void flipHorizontal();

    // The colour key, or -2 when none is set.
    int32_t getColorKey();
    // -2 clears the key.
    void setColorKey(int32_t key);
    // The surface alpha, 255 when per-surface alpha is off.
    int getAlpha();
    // 255 switches per-surface alpha off.
    void setAlpha(int alpha);
    // Takes p's colour key, and p's surface alpha unless this format has an alpha channel.
    void copyKeyAndAlpha(GfxPixmap& p);

    // The part that is not background (pixel value bg) as a new picture; null when the picture
    // holds nothing else.
    Ptr<GfxPixmap> crop(uint32_t bg);
};

// Reads a picture. "QX", "QY" and raw 8-bit pictures are read here; any other data goes to
// SDL_image unless ownFormatsOnly is set. Null when nobody recognises the data; a truncated
// pixel area throws FileTooShortException, a surface SDL cannot create GraphicsIOException.
Ptr<GfxPixmap> loadPixmapFormat(Stream& stream, bool ownFormatsOnly);

// Reads a picture from the stream, or from its run-length decompressed contents when the plain
// data is not a picture. Null for a null stream or unrecognised data; exceptions of the readers
// and of the decompression (FileIOException) pass to the caller.
Ptr<GfxPixmap> loadPixmap(Ptr<Stream> stream);
