// The abstract drawing target that surfaces and clipping filters implement.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "gfx/rect.h"
#include "ormund/object.h"

// Background colour value meaning "leave the background as it is".
constexpr int32_t GFX_NO_BACKGROUND = -2;

// A drawing target. Colours are pixel values (normally from standard_colors); alpha 255 is
// opaque, lower values blend, 0 leaves the pixels as they were. Patterns are anchored to the
// surface origin: pixel x of a row is drawn when bit (0x80 >> (x & 7)) of the pattern is set.
class GfxCanvas : public Object {
   public:
    ~GfxCanvas() override;

    // Pixels x1 up to x2 - 1 on row y.
    virtual void drawHLine(int x1, int y, int x2, uint32_t color, uint8_t pattern, uint8_t alpha) = 0;
    // Pixels y1 up to y2 - 1 in column x; bit (0x80 >> (y & 7)) of the pattern selects pixel y.
    virtual void drawVLine(int x, int y1, int y2, uint32_t color, uint8_t pattern, uint8_t alpha) = 0;
    // One pixel, blended whenever alpha is below 255.
    virtual void drawPixel(int x, int y, uint32_t color, uint8_t alpha) = 0;
    // Filled rectangle with an 8-byte fill pattern (byte y & 7 for row y); bgColor -2 is none.
    virtual void drawBar(const GfxRect& rect, uint32_t color, int32_t bgColor, const uint8_t* pattern,
                         uint8_t alpha) = 0;
    // Copies the source rectangle of surface so that the surface's own origin lands at (x, y);
    // returns SDL's blit result.
    virtual int blitSurface(int x, int y, SDL_Surface* surface, const GfxRect& source) = 0;
    // A 1-bit bitmap, most significant bit first, whose top left bit sits at (x0, y0), drawn only
    // inside rect: set bits take color, clear bits bgColor unless it is -2.
    virtual void drawBitmap(const GfxRect& rect, int x0, int y0, int bytesPerLine, const uint8_t* bits,
                            uint32_t color, int32_t bgColor, uint8_t alpha) = 0;
    // Callers bracket direct pixel work with lock and unlock; false when locking failed.
    virtual bool lock() = 0;
    virtual void unlock() = 0;
    // Shows the rectangle on the display.
    virtual void update(const GfxRect& rect) = 0;
    // The part of rect that drawing would reach.
    virtual GfxRect computeClipRect(const GfxRect& rect) = 0;
    // The SDL surface below the canvas.
    virtual SDL_Surface* getSurface() = 0;
    // The stored pixel value; 0 outside the surface.
    virtual uint32_t getPixel(int x, int y) = 0;
    // Whether drawing into rect would reach anything.
    virtual bool isVisible(const GfxRect& rect);
    // Whether drawing into rect would be cut.
    virtual bool isClipped(const GfxRect& rect);
};
