// A canvas in front of another canvas that restricts drawing to a region.
#include "gfx/multiclip.h"

// Passes drawing calls on to the parent canvas, cut to the rectangles held in m_region. The region
// edits change only that set, and drawing and queries read it at the time of the call, so an edit
// affects later calls only. While the region is empty nothing reaches the parent, so add has to
// come before drawing.
GfxMultiClip::GfxMultiClip(GfxCanvas& parent) : GfxFilter(parent) {}

GfxMultiClip::~GfxMultiClip() {}

void GfxMultiClip::add(const GfxRect& r)
{
    m_region.add(r);
}

void GfxMultiClip::remove(const GfxRect& r)
{
    m_region.remove(r);
}

void GfxMultiClip::clip(const GfxRect& r)
{
    m_region.clip(r);
}

void GfxMultiClip::drawHLine(int x1, int y, int x2, uint32_t color, uint8_t pattern, uint8_t alpha)
{
    for (const GfxRect& m : m_region) {
        gfx_clip::hline(getParent(), m, x1, y, x2, color, pattern, alpha);
    }
}

void GfxMultiClip::drawVLine(int x, int y1, int y2, uint32_t color, uint8_t pattern, uint8_t alpha)
{
    for (const GfxRect& m : m_region) {
        gfx_clip::vline(getParent(), m, x, y1, y2, color, pattern, alpha);
    }
}

void GfxMultiClip::drawPixel(int x, int y, uint32_t color, uint8_t alpha)
{
    if (m_region.contains(x, y)) {
        getParent().drawPixel(x, y, color, alpha);
    }
}

void GfxMultiClip::drawBar(const GfxRect& rect, uint32_t color, int32_t bgColor, const uint8_t* pattern,
                           uint8_t alpha)
{
    for (const GfxRect& m : m_region) {
        gfx_clip::bar(getParent(), m, rect, color, bgColor, pattern, alpha);
    }
}

int GfxMultiClip::blitSurface(int x, int y, SDL_Surface* surface, const GfxRect& source)
{
    // Every member gets its piece even when one fails; the first failure is reported.
    int result = 0;
    for (const GfxRect& m : m_region) {
        int r = gfx_clip::blit(getParent(), m, x, y, surface, source);
        // Stays 0 when the region has no members, so a blit that draws nothing counts as success.
        if (result == 0) {
            result = r;
        }
    }
    return result;
}

void GfxMultiClip::drawBitmap(const GfxRect& rect, int x0, int y0, int bytesPerLine, const uint8_t* bits,
                              uint32_t color, int32_t bgColor, uint8_t alpha)
{
    for (const GfxRect& m : m_region) {
        gfx_clip::bitmap(getParent(), m, rect, x0, y0, bytesPerLine, bits, color, bgColor, alpha);
    }
}

GfxRect GfxMultiClip::computeClipRect(const GfxRect& rect)
{
    GfxRect result;
    for (const GfxRect& m : m_region) {
        // intersect works in place, so each member needs a fresh copy of rect.
        GfxRect r(rect);
        r.intersect(m);
        // Gaps between members are covered too: members (0, 0) +(10, 10) and (20, 0) +(10, 10)
        // with rect (5, 0) +(20, 5) give (5, 0) +(20, 5). Empty pieces are ignored by include.
        result.include(r);
    }
    return result;
}

bool GfxMultiClip::isVisible(const GfxRect& rect)
{
    for (const GfxRect& m : m_region) {
        GfxRect r(rect);
        r.intersect(m);
        if (!r.isEmpty()) {
            return true;
        }
    }
    return false;
}

bool GfxMultiClip::isClipped(const GfxRect& rect)
{
    // Subtracting members one by one handles a rect that only several of them cover together,
    // which testing each member alone would report as clipped.
    GfxRectSet rest(rect);
    for (const GfxRect& m : m_region) {
        rest.remove(m);
    }
    return !rest.empty();
}
