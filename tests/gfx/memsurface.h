// Memory surfaces of each depth and a recording canvas for the drawing tests.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/canvas.h"
#include "gfx/palette.h"
#include "gfx/surface.h"

namespace gfxtest {

// A memory surface of 1 (8-bit, standard palette), 2 (5-6-5), 3 or 4 (8-8-8) bytes per pixel,
// cleared to 0.
inline SDL_Surface* makeSdlSurface(int bytes, int w, int h)
{
    switch (bytes) {
        case 1: {
            SDL_Surface* s = SDL_CreateRGBSurface(0, w, h, 8, 0, 0, 0, 0);
            if (s != nullptr) {
                SDL_SetColors(s, const_cast<SDL_Color*>(standard_palette), 0, 256);
            }
            return s;
        }
        case 2:
            return SDL_CreateRGBSurface(0, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
        case 3:
            return SDL_CreateRGBSurface(0, w, h, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
        default:
            return SDL_CreateRGBSurface(0, w, h, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    }
}

inline std::unique_ptr<GfxSurface> makeSurface(int bytes, int w, int h)
{
    return std::make_unique<GfxSurface>(makeSdlSurface(bytes, w, h), true);
}

// The white of each depth.
inline uint32_t white(int bytes)
{
    switch (bytes) {
        case 1:
            return 15;
        case 2:
            return 0xFFFF;
        default:
            return 0xFFFFFF;
    }
}

// Row y from x0 up to x1 - 1: '#' where the pixel is `on`, '.' where it is 0, '?' otherwise.
inline std::string row(GfxCanvas& can, int y, int x0, int x1, uint32_t on)
{
    std::string s;
    for (int x = x0; x < x1; ++x) {
        uint32_t v = can.getPixel(x, y);
        s += v == on ? '#' : v == 0 ? '.' : '?';
    }
    return s;
}

// Column x from y0 up to y1 - 1, written like row.
inline std::string column(GfxCanvas& can, int x, int y0, int y1, uint32_t on)
{
    std::string s;
    for (int y = y0; y < y1; ++y) {
        uint32_t v = can.getPixel(x, y);
        s += v == on ? '#' : v == 0 ? '.' : '?';
    }
    return s;
}

// The whole surface as rows joined by '|'.
inline std::string picture(GfxCanvas& can, uint32_t on)
{
    SDL_Surface* s = can.getSurface();
    std::string result;
    for (int y = 0; y < s->h; ++y) {
        if (y > 0) {
            result += '|';
        }
        result += row(can, y, 0, s->w, on);
    }
    return result;
}

// Number of pixels that are not 0.
inline int countSet(GfxCanvas& can)
{
    SDL_Surface* s = can.getSurface();
    int n = 0;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            n += can.getPixel(x, y) != 0;
        }
    }
    return n;
}

// A canvas that records the calls reaching it as text, for checking what a filter forwards.
class RecordingCanvas : public GfxCanvas {
   public:
    std::vector<std::string> calls;

    void drawHLine(int x1, int y, int x2, uint32_t color, uint8_t pattern, uint8_t alpha) override
    {
        log() << "hline " << x1 << " " << y << " " << x2 << " c" << color << " p" << int(pattern) << " a"
              << int(alpha);
    }
    void drawVLine(int x, int y1, int y2, uint32_t color, uint8_t pattern, uint8_t alpha) override
    {
        log() << "vline " << x << " " << y1 << " " << y2 << " c" << color << " p" << int(pattern) << " a"
              << int(alpha);
    }
    void drawPixel(int x, int y, uint32_t color, uint8_t alpha) override
    {
        log() << "pixel " << x << " " << y << " c" << color << " a" << int(alpha);
    }
    void drawBar(const GfxRect& rect, uint32_t color, int32_t bgColor, const uint8_t* pattern,
                 uint8_t alpha) override
    {
        log() << "bar " << rect << " c" << color << " b" << bgColor << " p" << int(pattern[0]) << " a"
              << int(alpha);
    }
    int blitSurface(int x, int y, SDL_Surface* surface, const GfxRect& source) override
    {
        log() << "blit " << x << " " << y << " " << source;
        return 0;
    }
    void drawBitmap(const GfxRect& rect, int x0, int y0, int bytesPerLine, const uint8_t* bits,
                    uint32_t color, int32_t bgColor, uint8_t alpha) override
    {
        log() << "bitmap " << rect << " " << x0 << " " << y0 << " " << bytesPerLine << " c" << color << " b"
              << bgColor << " a" << int(alpha);
    }
    bool lock() override { return true; }
    void unlock() override {}
    void update(const GfxRect&) override {}
    GfxRect computeClipRect(const GfxRect& rect) override { return rect; }
    SDL_Surface* getSurface() override { return nullptr; }
    uint32_t getPixel(int, int) override { return 0; }

    std::string joined() const
    {
        std::string s;
        for (const std::string& c : calls) {
            if (!s.empty()) {
                s += "; ";
            }
            s += c;
        }
        return s;
    }

   private:
    // Appends a new call whose text is complete when the returned stream goes out of use.
    struct Line {
        std::vector<std::string>& to;
        std::ostringstream os;
        ~Line() { to.push_back(os.str()); }
        template <typename T>
        Line& operator<<(const T& v)
        {
            os << v;
            return *this;
        }
    };
    Line log() { return Line{calls, {}}; }
};

}  // namespace gfxtest
