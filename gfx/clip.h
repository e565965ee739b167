// Canvases in front of another canvas that restrict drawing to a rectangle.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "gfx/canvas.h"
#include "gfx/rect.h"

// A canvas that forwards to a parent canvas (not owned; it must outlive the filter). Locking,
// updates, the surface and pixel reads go to the parent unchanged.
class GfxFilter : public GfxCanvas {
   public:
    explicit GfxFilter(GfxCanvas& parent);
    ~GfxFilter() override;

    bool lock() override;
    void unlock() override;
    void update(const GfxRect& rect) override;
    SDL_Surface* getSurface() override;
    uint32_t getPixel(int x, int y) override;

    GfxCanvas& getParent() const { return *m_parent; }

   private:
    GfxCanvas* m_parent;
};

// Restricts every drawing operation to one rectangle, fixed at construction.
class GfxClipRect : public GfxFilter {
   public:
    GfxClipRect(const GfxRect& clip, GfxCanvas& parent);
    ~GfxClipRect() override;

    void drawHLine(int x1, int y, int x2, uint32_t color, uint8_t pattern, uint8_t alpha) override;
    void drawVLine(int x, int y1, int y2, uint32_t color, uint8_t pattern, uint8_t alpha) override;
    void drawPixel(int x, int y, uint32_t color, uint8_t alpha) override;
    void drawBar(const GfxRect& rect, uint32_t color, int32_t bgColor, const uint8_t* pattern,
                 uint8_t alpha) override;
    int blitSurface(int x, int y, SDL_Surface* surface, const GfxRect& source) override;
    void drawBitmap(const GfxRect& rect, int x0, int y0, int bytesPerLine, const uint8_t* bits,
                    uint32_t color, int32_t bgColor, uint8_t alpha) override;
    GfxRect computeClipRect(const GfxRect& rect) override;

    const GfxRect& getClipRect() const { return m_clip; }

   private:
    GfxRect m_clip;
};

// The clip-rectangle filter that the widget toolkit and the sprite manager create.
class GfxClipRectFilter : public GfxClipRect {
   public:
    GfxClipRectFilter(const GfxRect& clip, GfxCanvas& parent);
    ~GfxClipRectFilter() override;
};

// The drawing helpers shared by the clipping filters: each clips one operation to a rectangle
// and forwards what is left to the canvas; nothing is forwarded when nothing is left.
namespace gfx_clip {
void hline(GfxCanvas& to, const GfxRect& clip, int x1, int y, int x2, uint32_t color, uint8_t pattern,
           uint8_t alpha);
void vline(GfxCanvas& to, const GfxRect& clip, int x, int y1, int y2, uint32_t color, uint8_t pattern,
           uint8_t alpha);
void bar(GfxCanvas& to, const GfxRect& clip, const GfxRect& rect, uint32_t color, int32_t bgColor,
         const uint8_t* pattern, uint8_t alpha);
int blit(GfxCanvas& to, const GfxRect& clip, int x, int y, SDL_Surface* surface, const GfxRect& source);
void bitmap(GfxCanvas& to, const GfxRect& clip, const GfxRect& rect, int x0, int y0, int bytesPerLine,
            const uint8_t* bits, uint32_t color, int32_t bgColor, uint8_t alpha);
}  // namespace gfx_clip
