// Drawing the pictures of velmor's resource set: new pictures in the standard palette or in true
// colour, a polygon fill and thick strokes on top of velmor's drawing primitives, and writing the
// results as raw 8-bit pictures or BMP files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/context.h"
#include "gfx/pixmap.h"
#include "ormund/ptr.h"

// The transparent pixel of the raw 8-bit sprites; opaque pictures never use it.
const uint8_t TRANSPARENT_PIXEL = 255;

struct PicturePoint {
    double x;
    double y;
};

// A picture of palette indices into the standard palette, filled with one index.
Ptr<GfxPixmap> newIndexedPicture(int width, int height, uint8_t fill);

// A true-colour picture, filled black.
Ptr<GfxPixmap> newColorPicture(int width, int height);

// The pixel value of an RGB colour in the picture's format.
uint32_t mapColor(GfxPixmap& pix, int r, int g, int b);

// A pen in a colour (a palette index or a mapped pixel value).
GfxContext pen(uint32_t color, int thickness = 1, uint8_t alpha = 255);

// Fills the polygon (pixel centres inside it, even-odd rule) row by row with the pen.
void fillPolygon(GfxPixmap& pix, const GfxContext& ctx, const std::vector<PicturePoint>& points);

// The outline of the polygon, closed.
void strokePolygon(GfxPixmap& pix, const GfxContext& ctx, const std::vector<PicturePoint>& points);

// A line of the pen's thickness with round ends.
void strokeLine(GfxPixmap& pix, const GfxContext& ctx, PicturePoint a, PicturePoint b);

// Writes an indexed picture as a raw 8-bit ".gfx" file, temporary name first.
void saveRawPicture(const std::string& path, GfxPixmap& pix);

// Writes a picture as a BMP file (8-bit with its palette, else 24-bit), temporary name first.
void saveBmpPicture(const std::string& path, GfxPixmap& pix);

// A small deterministic generator for stars and textures: the same values on every run.
class PictureRandom {
   public:
    explicit PictureRandom(uint32_t seed) : m_state(seed) {}
    // 0 .. n-1 for n >= 1.
    int next(int n)
    {
        m_state = m_state * 1103515245u + 12345u;
        return int((m_state >> 8) % uint32_t(n));
    }

   private:
    uint32_t m_state;
};
