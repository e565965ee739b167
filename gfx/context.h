// The pen of the drawing functions, and the 8 x 8 fill patterns.
#pragma once

#include <cstdint>

class GfxFont;

// An 8 x 8 fill pattern, one byte per row, bit 7 leftmost.
typedef uint8_t GfxFillPattern[8];

inline constexpr GfxFillPattern FILL_SOLID = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
inline constexpr GfxFillPattern FILL_GRAY50 = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
inline constexpr GfxFillPattern FILL_GRAY25 = {0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x55, 0x00};
inline constexpr GfxFillPattern FILL_GRAY50_ALT = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
inline constexpr GfxFillPattern FILL_DIAGONAL = {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11};

// Copies the 8 bytes of src to dst.
void copyPattern(uint8_t* dst, const uint8_t* src);
// Sets all 8 bytes to 0.
void clearPattern(uint8_t* p);
// Sets all 8 bytes to value.
void setPattern(uint8_t* p, uint8_t value);
// Whether all 8 bytes are 0xFF.
bool isSolidPattern(const uint8_t* p);
// Rotates the rows: row i becomes the old row (i + n) & 7.
void shiftPattern(uint8_t* p, int n);

// The pen: colours, line and fill style, opacity, text position and font. Every field is public.
struct GfxContext {
    GfxContext();

    int color;                   // pixel value of lines, glyphs and fills
    int bgColor;                 // background of text and patterns; -2 transparent
    int lineThickness;           // line width in pixels
    uint8_t linePattern;         // on/off pattern of lines, bit 7 first
    GfxFillPattern fillPattern;  // pattern of bars, one byte per row
    uint8_t alpha;               // opacity, 255 opaque
    int cursorX, cursorY;        // set by formatted text output
    int textAlignX, textAlignY;  // 0 left/top, 1 centre, 2 right/bottom
    GfxFont* font;               // not owned
};
