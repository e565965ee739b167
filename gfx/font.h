// Bitmap fonts and the text output functions.
#pragma once

#include <cstdint>

#include "gfx/canvas.h"
#include "gfx/context.h"
#include "io/stream.h"
#include "ormund/object.h"
#include "ormund/ptr.h"
#include "ormund/sstring.h"

// A font: draws byte strings (display character set, one glyph per byte) and measures them.
class GfxFont : public Object {
   public:
    ~GfxFont() override;

    // Draws the text with its top left corner at (x, y) in ctx's colour, background and alpha.
    virtual void outText(GfxCanvas& can, const GfxContext& ctx, int x, int y, const simple_string& text) = 0;
    // Sum of the glyph widths.
    virtual int getTextWidth(const simple_string& text) = 0;
    // The font height, whatever the text.
    virtual int getTextHeight(const simple_string& text) = 0;
};

// Font n of an "FN" file: 256 glyphs of one height, 1-bit bitmaps; fonts of type 3 add extra
// pixels per glyph that are drawn at half opacity.
class GfxStdFont : public GfxFont {
   public:
    // Reads the whole stream. Throws FileFormatException "Invalid font file" when the data is
    // not a font file or is damaged, "Invalid font number" when the file has no font n.
    GfxStdFont(Ptr<Stream> stream, int fontNumber);
    ~GfxStdFont() override;

    void outText(GfxCanvas& can, const GfxContext& ctx, int x, int y, const simple_string& text) override;
    int getTextWidth(const simple_string& text) override;
    int getTextHeight(const simple_string& text) override;

   private:
    // Whether glyph c's bitmap (and extra-pixel list) lies inside the file.
    bool checkGlyph(uint8_t c) const;
    // Throws "Invalid font file" unless every glyph passes checkGlyph.
    void checkGlyphs() const;
    // Offset of the glyph entry of character c.
    uint32_t glyphEntry(uint8_t c) const;
    int glyphWidth(uint8_t c) const;
    uint32_t glyphBitmap(uint8_t c) const;
    int fontHeight() const;

    ArrayPtr<char> m_data;
    uint32_t m_size;
    uint32_t m_header;
    bool m_extraPixels;
};

// Draws the text aligned by ctx.textAlignX and ctx.textAlignY (0 left/top, 1 centre,
// 2 right/bottom) around (x, y) with ctx.font; nothing without a font.
void outText(GfxCanvas& can, const GfxContext& ctx, int x, int y, const simple_string& text);

// Draws the text in a field maxWidth wide: the text is cut from the end until it fits, the rest
// of the field is filled with ctx.bgColor (unless -2). Sets ctx.cursorX behind the text (the
// anchor x when centred) and ctx.cursorY to y.
void outTextF(GfxCanvas& can, GfxContext& ctx, int x, int y, int maxWidth, const simple_string& text);
