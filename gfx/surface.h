// A canvas over an SDL surface of 1, 2, 3 or 4 bytes per pixel, drawing in software.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "gfx/canvas.h"

// Draws directly into the surface's memory; callers hold the lock (lock/unlock) around drawing.
// 3-byte pixels are stored little-endian.
class GfxSurface : public GfxCanvas {
   public:
    // Wraps a surface; owned surfaces are freed by the destructor. The display is wrapped with
    // owned false.
    GfxSurface(SDL_Surface* surface, bool owned);
    // A new owned surface of that size with the format's depth and masks; throws
    // GraphicsIOException with SDL's error text when SDL cannot create it.
    GfxSurface(int width, int height, const SDL_PixelFormat& format);
    GfxSurface(const GfxSurface&) = delete;
    GfxSurface& operator=(const GfxSurface&) = delete;
    ~GfxSurface() override;

    void drawHLine(int x1, int y, int x2, uint32_t color, uint8_t pattern, uint8_t alpha) override;
    void drawVLine(int x, int y1, int y2, uint32_t color, uint8_t pattern, uint8_t alpha) override;
    void drawPixel(int x, int y, uint32_t color, uint8_t alpha) override;
    void drawBar(const GfxRect& rect, uint32_t color, int32_t bgColor, const uint8_t* pattern,
                 uint8_t alpha) override;
    // Gives up this surface's locks for SDL's blitter and takes them again afterwards.
    int blitSurface(int x, int y, SDL_Surface* surface, const GfxRect& source) override;
    void drawBitmap(const GfxRect& rect, int x0, int y0, int bytesPerLine, const uint8_t* bits,
                    uint32_t color, int32_t bgColor, uint8_t alpha) override;
    bool lock() override;
    void unlock() override;
    void update(const GfxRect& rect) override;
    GfxRect computeClipRect(const GfxRect& rect) override;
    SDL_Surface* getSurface() override;
    uint32_t getPixel(int x, int y) override;

    // Number of outstanding locks that were really taken.
    int getLockCount() const { return m_lockCount; }

   private:
    SDL_Surface* m_surface;
    bool m_owned;
    int m_lockCount;
};
