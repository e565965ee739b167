// The pen of the drawing functions, and the 8 x 8 fill patterns.
#include "gfx/context.h"

#include <cstring>

// Small helpers treat a fill pattern as eight row bytes changed in place, and the constructor sets
// up an opaque, solid, one-pixel pen without a font.
void copyPattern(uint8_t* dst, const uint8_t* src)
{
    std::memmove(dst, src, 8);
}

void clearPattern(uint8_t* p)
{
    std::memset(p, 0, 8);
}

void setPattern(uint8_t* p, uint8_t value)
{
    std::memset(p, value, 8);
}

bool isSolidPattern(const uint8_t* p)
{
    for (int i = 0; i < 8; ++i) {
        if (p[i] != 0xFF) {
            return false;
        }
    }
    return true;
}

void shiftPattern(uint8_t* p, int n)
{
    uint8_t old[8];
    // The copy is needed because rows overwritten early are read again later.
    std::memcpy(old, p, 8);
    for (int i = 0; i < 8; ++i) {
        // The mask also wraps negative shifts: with n = -1, row 0 takes old row 7.
        p[i] = old[(i + n) & 7];
    }
}

GfxContext::GfxContext()
    : color(-1),
      bgColor(-2),
      lineThickness(1),
      linePattern(0xFF),
      fillPattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
      alpha(255),
      cursorX(0),
      cursorY(0),
      textAlignX(0),
      textAlignY(0),
      font(nullptr)
{
}
