// A canvas that forwards everything to another one and records what reached it: the bytes cleared
// by bars, the rectangles shown, the pictures blitted. Used by the sprite tests and benchmarks.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "gfx/clip.h"
#include "gfx/rect.h"

namespace gfxtest {

class PassThroughCanvas : public GfxFilter {
   public:
    // With forwardUpdates false the shown rectangles are only recorded (memory surfaces in tests
    // are not on a display).
    PassThroughCanvas(GfxCanvas& parent, bool forwardUpdates) : GfxFilter(parent), m_forward(forwardUpdates)
    {
    }

    void drawHLine(int x1, int y, int x2, uint32_t color, uint8_t pattern, uint8_t alpha) override
    {
        getParent().drawHLine(x1, y, x2, color, pattern, alpha);
    }
    void drawVLine(int x, int y1, int y2, uint32_t color, uint8_t pattern, uint8_t alpha) override
    {
        getParent().drawVLine(x, y1, y2, color, pattern, alpha);
    }
    void drawPixel(int x, int y, uint32_t color, uint8_t alpha) override
    {
        getParent().drawPixel(x, y, color, alpha);
    }
    void drawBar(const GfxRect& rect, uint32_t color, int32_t bgColor, const uint8_t* pattern,
                 uint8_t alpha) override
    {
        GfxRect r = getParent().computeClipRect(rect);
        if (!r.isEmpty()) {
            m_barBytes += int64_t(r.w) * r.h * getSurface()->format->BytesPerPixel;
        }
        getParent().drawBar(rect, color, bgColor, pattern, alpha);
    }
    int blitSurface(int x, int y, SDL_Surface* surface, const GfxRect& source) override
    {
        ++m_blits;
        return getParent().blitSurface(x, y, surface, source);
    }
    void drawBitmap(const GfxRect& rect, int x0, int y0, int bytesPerLine, const uint8_t* bits,
                    uint32_t color, int32_t bgColor, uint8_t alpha) override
    {
        getParent().drawBitmap(rect, x0, y0, bytesPerLine, bits, color, bgColor, alpha);
    }
    void update(const GfxRect& rect) override
    {
        m_updates.push_back(rect);
        if (m_forward) {
            GfxFilter::update(rect);
        }
    }
    GfxRect computeClipRect(const GfxRect& rect) override { return getParent().computeClipRect(rect); }

    // Bytes of the bars drawn (area on the surface times bytes per pixel).
    int64_t barBytes() const { return m_barBytes; }
    int64_t blits() const { return m_blits; }
    const std::vector<GfxRect>& updates() const { return m_updates; }
    void reset()
    {
        m_barBytes = 0;
        m_blits = 0;
        m_updates.clear();
    }

   private:
    bool m_forward;
    int64_t m_barBytes = 0;
    int64_t m_blits = 0;
    std::vector<GfxRect> m_updates;
};

}  // namespace gfxtest
