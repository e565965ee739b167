// Renders the glyphs of one bitmap font with FreeType: the display character set's 256 bytes as
// 1-bit glyphs of one common height, with the half-covered edge pixels kept apart so that they can
// be drawn translucently.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One rendered glyph.
struct RenderedGlyph {
    // Advance in pixels; 0 = no glyph.
    int width = 0;
    // height rows of (width + 7) / 8 bytes, most significant bit leftmost, set = ink.
    std::vector<uint8_t> bits;
    // Pixels drawn at half opacity, relative to the glyph's top left corner; never inked in bits.
    struct Pixel {
        int16_t dx;
        int16_t dy;
    };
    std::vector<Pixel> extras;
};

struct RenderedFont {
    int height = 0;
    RenderedGlyph glyphs[256];
};

// The character a display-charset byte shows, 0 for a byte without glyph: the symbols the screens
// use at 0x10, 0x11, 0x12, 0x1D, 0x1E, 0x1F; ASCII; Windows-1252 in 0x80..0x9F (0x88 '^' and 0x98
// '~' in place of the modifier letters); Latin-1 from 0xA0.
uint32_t displayCharacter(int byte);

// Renders every byte of the display character set from the font file at the largest size whose
// line fits `height` pixels. Throws std::runtime_error naming the file when FreeType cannot load
// it or a symbol the screens need is missing from it.
RenderedFont renderFont(const std::string& fontFile, int height);
