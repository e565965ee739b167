// Canvases in front of another canvas that restrict drawing to a rectangle.
#include "gfx/clip.h"

// Drawing calls are cut to a rectangle and only what remains is passed on to the parent canvas, so
// filters can be stacked and each one narrows the area further. Coordinates mean the same at every
// level, as nothing is translated on the way. Spans, bars, blits and bitmaps go through the
// gfx_clip functions, which get the target and the clip rectangle as arguments and keep no state,
// while single pixels are tested in place. Locking, updates, surface access and pixel reads bypass
// the clip.
GfxFilter::GfxFilter(GfxCanvas& parent) : m_parent(&parent) {}

GfxFilter::~GfxFilter() {}

bool GfxFilter::lock()
{
    return m_parent->lock();
}

void GfxFilter::unlock()
{
    m_parent->unlock();
}

void GfxFilter::update(const GfxRect& rect)
{
    m_parent->update(rect);
}

SDL_Surface* GfxFilter::getSurface()
{
    return m_parent->getSurface();
}

uint32_t GfxFilter::getPixel(int x, int y)
{
    return m_parent->getPixel(x, y);
}

// Spans and rectangles arrive in int coordinates that may lie anywhere; they are clamped to
// the 16-bit range before they become rectangles so that nothing far off wraps onto the clip.
namespace gfx_clip {

void hline(GfxCanvas& to, const GfxRect& clip, int x1, int y, int x2, uint32_t color, uint8_t pattern,
           uint8_t alpha)
{
    if (x2 <= x1) {
        return;
    }
    // x2 and y + 1 are exclusive ends; the sum is 64-bit because y may be INT_MAX. With a clip
    // from x 10 to 20, a span from 5 to 15 becomes 10 to 15.
    GfxRect r = clampedRect(x1, y, x2, int64_t(y) + 1);
    r.intersect(clip);
    if (!r.isEmpty()) {
        // The pattern byte is passed on unrotated even if the start moved, so a canvas that
        // counted it from the start of the span would shift the dashes at the clip edge.
        to.drawHLine(r.x, y, r.getRight(), color, pattern, alpha);
    }
}

void vline(GfxCanvas& to, const GfxRect& clip, int x, int y1, int y2, uint32_t color, uint8_t pattern,
           uint8_t alpha)
{
    if (y2 <= y1) {
        return;
    }
    GfxRect r = clampedRect(x, y1, int64_t(x) + 1, y2);
    r.intersect(clip);
    if (!r.isEmpty()) {
        to.drawVLine(x, r.y, r.getBottom(), color, pattern, alpha);
    }
}

void bar(GfxCanvas& to, const GfxRect& clip, const GfxRect& rect, uint32_t color, int32_t bgColor,
         const uint8_t* pattern, uint8_t alpha)
{
    GfxRect r(rect);
    r.intersect(clip);
    if (!r.isEmpty()) {
        to.drawBar(r, color, bgColor, pattern, alpha);
    }
}

int blit(GfxCanvas& to, const GfxRect& clip, int x, int y, SDL_Surface* surface, const GfxRect& source)
{
    // The clip rectangle in the source surface's coordinates.
    GfxRect r = clampedRect(int64_t(clip.x) - x, int64_t(clip.y) - y, int64_t(clip.getRight()) - x,
                            int64_t(clip.getBottom()) - y);
    // A clip starting at x 10 with the surface placed at x 4 starts at source column 6. Only the
    // source rectangle shrinks; x and y still place the surface's origin.
    r.intersect(source);
    if (r.isEmpty()) {
        return 0;
    }
    return to.blitSurface(x, y, surface, r);
}

void bitmap(GfxCanvas& to, const GfxRect& clip, const GfxRect& rect, int x0, int y0, int bytesPerLine,
            const uint8_t* bits, uint32_t color, int32_t bgColor, uint8_t alpha)
{
    GfxRect r(rect);
    r.intersect(clip);
    if (!r.isEmpty()) {
        // x0 and y0 stay as given while the rectangle shrinks, so the bits keep their place
        // instead of sliding to the clipped corner.
        to.drawBitmap(r, x0, y0, bytesPerLine, bits, color, bgColor, alpha);
    }
}

}  // namespace gfx_clip

GfxClipRect::GfxClipRect(const GfxRect& clip, GfxCanvas& parent) : GfxFilter(parent), m_clip(clip) {}

GfxClipRect::~GfxClipRect() {}

void GfxClipRect::drawHLine(int x1, int y, int x2, uint32_t color, uint8_t pattern, uint8_t alpha)
{
    gfx_clip::hline(getParent(), m_clip, x1, y, x2, color, pattern, alpha);
}

void GfxClipRect::drawVLine(int x, int y1, int y2, uint32_t color, uint8_t pattern, uint8_t alpha)
{
    gfx_clip::vline(getParent(), m_clip, x, y1, y2, color, pattern, alpha);
}

void GfxClipRect::drawPixel(int x, int y, uint32_t color, uint8_t alpha)
{
    // The differences are 64-bit because x - m_clip.x can overflow an int. The right and bottom
    // edges are exclusive: with x 10 and width 5, column 14 passes and 15 does not.
    int64_t dx = int64_t(x) - m_clip.x, dy = int64_t(y) - m_clip.y;
    if (dx >= 0 && dy >= 0 && dx < m_clip.w && dy < m_clip.h) {
        getParent().drawPixel(x, y, color, alpha);
    }
}

void GfxClipRect::drawBar(const GfxRect& rect, uint32_t color, int32_t bgColor, const uint8_t* pattern,
                          uint8_t alpha)
{
    gfx_clip::bar(getParent(), m_clip, rect, color, bgColor, pattern, alpha);
}

int GfxClipRect::blitSurface(int x, int y, SDL_Surface* surface, const GfxRect& source)
{
    return gfx_clip::blit(getParent(), m_clip, x, y, surface, source);
}

void GfxClipRect::drawBitmap(const GfxRect& rect, int x0, int y0, int bytesPerLine, const uint8_t* bits,
                             uint32_t color, int32_t bgColor, uint8_t alpha)
{
    gfx_clip::bitmap(getParent(), m_clip, rect, x0, y0, bytesPerLine, bits, color, bgColor, alpha);
}

GfxRect GfxClipRect::computeClipRect(const GfxRect& rect)
{
    // Narrowing here before asking the parent makes the answer cover the whole chain of filters;
    // line and circle drawing limit their loops with it.
    GfxRect r(rect);
    r.intersect(m_clip);
    return getParent().computeClipRect(r);
}

GfxClipRectFilter::GfxClipRectFilter(const GfxRect& clip, GfxCanvas& parent) : GfxClipRect(clip, parent) {}

GfxClipRectFilter::~GfxClipRectFilter() {}
