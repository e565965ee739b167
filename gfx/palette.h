// The program's one palette and the pixel values of its entries on the display.
#pragma once

#include <SDL.h>

#include <cstdint>

// The 256 palette entries {red, green, blue, 0}; entries 152 to 255 are black. Pictures that
// replace entries work on their own copy.
extern const SDL_Color standard_palette[256];

// The display's pixel value of each palette index; all 0 until setStandardPalette has run.
extern uint32_t standard_colors[256];

// Sets up standard_colors for the display surface; on an 8-bit display it also installs
// standard_palette as the logical and physical palette.
void setStandardPalette(SDL_Surface* display);
