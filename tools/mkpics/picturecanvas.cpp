// Drawing and writing the pictures of the resource set.
#include "tools/mkpics/picturecanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "tools/common/toolfile.h"
#include "tools/writers/picturewriter.h"

// Creates palette and true-colour pictures, draws polygons and thick lines on them, and saves them
// as raw or BMP files. Both kinds of picture are filled before they are returned, so drawing
// starts from known pixels. Colours reach the drawing functions through pen(), as a palette index
// or as a value from mapColor() for that picture. Both save functions build the whole file in
// memory before writing it.
Ptr<GfxPixmap> newIndexedPicture(int width, int height, uint8_t fill)
{
    Ptr<GfxPixmap> pix(new GfxPixmap(width, height, 8, 0, 0, 0, 0));
    SDL_Color colors[256];
    std::memcpy(colors, standard_palette, sizeof colors);
    SDL_SetColors(pix->getSurface(), colors, 0, 256);
    drawSolidBar(*pix, GfxRect(0, 0, width, height), fill);
    return pix;
}

Ptr<GfxPixmap> newColorPicture(int width, int height)
{
    Ptr<GfxPixmap> pix(new GfxPixmap(width, height, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0));
    drawSolidBar(*pix, GfxRect(0, 0, width, height), 0);
    return pix;
}

uint32_t mapColor(GfxPixmap& pix, int r, int g, int b)
{
    // Clamping comes before the cast, which would otherwise wrap: 300 would turn into 44 instead
    // of 255.
    return SDL_MapRGB(pix.getSurface()->format, Uint8(std::clamp(r, 0, 255)), Uint8(std::clamp(g, 0, 255)),
                      Uint8(std::clamp(b, 0, 255)));
}

GfxContext pen(uint32_t color, int thickness, uint8_t alpha)
{
    GfxContext ctx;
    ctx.color = int(color);
    ctx.lineThickness = thickness;
    ctx.alpha = alpha;
    return ctx;
}

void fillPolygon(GfxPixmap& pix, const GfxContext& ctx, const std::vector<PicturePoint>& points)
{
    // Fewer than three points enclose no area, and points[0] below needs a point.
    if (points.size() < 3) {
        return;
    }
    double top = points[0].y, bottom = points[0].y;
    for (const PicturePoint& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    GfxContext line = ctx;
    // Each row is filled by its own line, so a thicker pen must not spill into neighbouring rows.
    line.lineThickness = 1;
    for (int y = int(std::floor(top)); y <= int(std::ceil(bottom)); ++y) {
        const double cy = y + 0.5;
        std::vector<double> xs;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const PicturePoint& a = points[i];
            const PicturePoint& b = points[(i + 1) % points.size()];
            // One end of the edge counts and the other does not, so a corner exactly on the row's
            // centre is not counted twice where the outline passes through. Horizontal edges never
            // match, which keeps the division below from hitting zero.
            if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy)) {
                xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Keeps pixels whose centres lie between the crossings: 2.3 and 5.5 give 2 to 5. A
            // sliver from 2.6 to 3.4 holds no centre, gives 3 and 2, and is skipped.
            const int x1 = int(std::ceil(xs[i] - 0.5)), x2 = int(std::floor(xs[i + 1] - 0.5));
            if (x1 <= x2) {
                drawHLine(pix, line, x1, y, x2);
            }
        }
    }
}

void strokePolygon(GfxPixmap& pix, const GfxContext& ctx, const std::vector<PicturePoint>& points)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PicturePoint& a = points[i];
        // The modulo joins the last point back to the first.
        const PicturePoint& b = points[(i + 1) % points.size()];
        drawLine(pix, ctx, int(std::lround(a.x)), int(std::lround(a.y)), int(std::lround(b.x)),
                 int(std::lround(b.y)));
    }
}

void strokeLine(GfxPixmap& pix, const GfxContext& ctx, PicturePoint a, PicturePoint b)
{
    const int x1 = int(std::lround(a.x)), y1 = int(std::lround(a.y));
    const int x2 = int(std::lround(b.x)), y2 = int(std::lround(b.y));
    drawLine(pix, ctx, x1, y1, x2, y2);
    if (ctx.lineThickness > 2) {
        // Thickness 5 gives end circles of radius 3; lines of 1 or 2 get none.
        const int r = (ctx.lineThickness + 1) / 2;
        drawFilledCircle(pix, ctx, x1, y1, r);
        drawFilledCircle(pix, ctx, x2, y2, r);
    }
}

void saveRawPicture(const std::string& path, GfxPixmap& pix)
{
    writeToolFile(path, PictureWriter(PictureWriter::fmt_Raw8).getBytes(pix));
}

void saveBmpPicture(const std::string& path, GfxPixmap& pix)
{
    SDL_Surface* surface = pix.getSurface();
    // Room for the headers, a full palette and four bytes a pixel with row padding.
    std::vector<uint8_t> bytes(54 + 1024 + size_t(surface->h) * (size_t(surface->w) * 4 + 4));
    // This memory stream cannot grow, so the buffer must be large enough beforehand.
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), int(bytes.size()));
    if (rw == nullptr || SDL_SaveBMP_RW(surface, rw, 0) != 0) {
        // Copied before closing, as later SDL calls may replace the message.
        const std::string error = SDL_GetError();
        if (rw != nullptr) {
            SDL_RWclose(rw);
        }
        throw std::runtime_error(path + ": cannot write: " + error);
    }
    // The stream position is the real file length, and it must be read before the stream is
    // closed.
    bytes.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    writeToolFile(path, bytes);
}
