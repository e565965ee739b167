// A small resource set made by the tests themselves: fixed-width fonts, the window frame tile
// and the check box and radio button pictures.
#pragma once

#include <string>

namespace uitest {

// The synthetic fonts: "font" n (1 to 5) has every glyph 1 to 255 at this fixed width, all of
// this height (glyph 0 is missing). Text widths are therefore width x length.
struct SyntheticFontSize {
    int width;
    int height;
};
constexpr int SYNTHETIC_FONTS = 5;
constexpr SyntheticFontSize synthetic_font_sizes[SYNTHETIC_FONTS] = {
    {8, 16}, {7, 14}, {6, 12}, {8, 16}, {6, 11}};

// Writes "font1.fnt" to "font<numFonts>.fnt" (0 to 5 fonts), "winblue.gfx" (32 x 32 tile),
// "cb1.gfx", "cb2.gfx", "radio1.gfx" and "radio2.gfx" (22 x 22, index 255 transparent) into
// the folder, which must exist. Throws on failure.
void writeSyntheticResources(const std::string& folder, int numFonts = SYNTHETIC_FONTS);

// Writes one synthetic font file ("FN", one font of the given glyph size).
void writeSyntheticFont(const std::string& path, int width, int height);

}  // namespace uitest
