// Fuzz target of the font reader: the input is read as font file and, when it is taken, every
// glyph is drawn (opaque and translucent, partly outside the surface) and measured. Damaged
// files must be refused with FileFormatException.
#include "gfx/font.h"

#include <SDL.h>

#include <cstdint>

#include "fuzz/inputstream.h"
#include "gfx/context.h"
#include "gfx/surface.h"
#include "io/exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static GfxSurface surface(SDL_CreateRGBSurface(0, 96, 24, 8, 0, 0, 0, 0), true);
    char all[256];
    for (int c = 0; c < 256; ++c) {
        all[c] = char(c);
    }
    const simple_string text(all, 256);
    for (int number = 0; number < 2; ++number) {
        try {
            GfxStdFont font(Ptr<Stream>(new FuzzInputStream("fuzz.fnt", data, size)), number);
            GfxContext ctx;
            ctx.font = &font;
            ctx.color = 1;
            ctx.bgColor = 2;
            font.outText(surface, ctx, -5, -3, text);
            ctx.alpha = 100;
            ctx.bgColor = GFX_NO_BACKGROUND;
            ctx.textAlignX = 1;
            outTextF(surface, ctx, 48, 12, 90, text);
            font.getTextWidth(text);
        } catch (FileFormatException&) {
        }
    }
    return 0;
}
