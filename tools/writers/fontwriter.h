// Writer of "FN" font files holding several bitmap fonts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "io/stream.h"
#include "ormund/sstring.h"

// Builds a font file font by font. Each font has 256 glyphs of one height; a glyph is a 1-bit
// bitmap (rows of (width + 7) / 8 bytes, most significant bit leftmost, set bit = ink) of its own
// width, 0 meaning no glyph. Fonts of type 3 also carry, per glyph, extra pixels relative to the
// glyph's top left corner, which are drawn at half opacity.
class FontWriter {
   public:
    // Font types.
    static constexpr int type_Plain = 0;
    static constexpr int type_ExtraPixels = 3;

    struct ExtraPixel {
        int dx;
        int dy;
    };

    FontWriter();

    // Starts a font of that type (0 or 3) and height (0 to 65535) with 256 empty glyphs; returns
    // its number.
    int addFont(int type, int height);

    // Sets glyph c of the font from its bitmap of height rows of (width + 7) / 8 bytes. Extra
    // pixels need a font of type 3; dx and dy must fit 16 bits.
    void setGlyph(int font, uint8_t c, int width, const std::vector<uint8_t>& bits,
                  const std::vector<ExtraPixel>& extra = {});
    // Sets glyph c from one text per row ('#' ink, anything else blank); the texts have the
    // glyph's width and there are as many as the font is high.
    void setGlyph(int font, uint8_t c, std::initializer_list<const char*> rows,
                  const std::vector<ExtraPixel>& extra = {});

    int getNumFonts() const { return int(m_fonts.size()); }

    // The whole file. Arguments that do not fit the format throw std::invalid_argument.
    std::vector<uint8_t> getBytes() const;

    // Writes the whole file to the stream; false when the stream took less.
    bool write(Stream& out) const;

    // Writes the whole file under the name, replacing it; throws FileOpenException or
    // FileIOException.
    void save(const simple_string& fileName) const;

   private:
    struct Glyph {
        int width = 0;
        std::vector<uint8_t> bits;
        std::vector<ExtraPixel> extra;
    };
    struct Font {
        int type;
        int height;
        std::vector<Glyph> glyphs;
    };

    Font& getFont(int font);

    std::vector<Font> m_fonts;
};
