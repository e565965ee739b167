// A canvas in front of another canvas that restricts drawing to a region.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "gfx/clip.h"
#include "gfx/rectset.h"

// Restricts drawing to a region, empty after construction. Each primitive is repeated once per
// region member, clipped to it; as the members built by add never overlap, each pixel is drawn
// at most once, which keeps translucent drawing right.
class GfxMultiClip : public GfxFilter {
   public:
    explicit GfxMultiClip(GfxCanvas& parent);
    ~GfxMultiClip() override;

    // Region operations (GfxRectSet::add, remove, clip).
    void add(const GfxRect& r);
    void remove(const GfxRect& r);
    void clip(const GfxRect& r);
    const GfxRectSet& getRegion() const { return m_region; }

    void drawHLine(int x1, int y, int x2, uint32_t color, uint8_t pattern, uint8_t alpha) override;
    void drawVLine(int x, int y1, int y2, uint32_t color, uint8_t pattern, uint8_t alpha) override;
    void drawPixel(int x, int y, uint32_t color, uint8_t alpha) override;
    void drawBar(const GfxRect& rect, uint32_t color, int32_t bgColor, const uint8_t* pattern,
                 uint8_t alpha) override;
    int blitSurface(int x, int y, SDL_Surface* surface, const GfxRect& source) override;
    void drawBitmap(const GfxRect& rect, int x0, int y0, int bytesPerLine, const uint8_t* bits,
                    uint32_t color, int32_t bgColor, uint8_t alpha) override;
    // Bounding box of rect's parts inside the members; the parent is not consulted.
    GfxRect computeClipRect(const GfxRect& rect) override;
    // Whether rect meets at least one member.
    bool isVisible(const GfxRect& rect) override;
    // Whether some part of rect lies outside the region.
    bool isClipped(const GfxRect& rect) override;

   private:
    GfxRectSet m_region;
};
