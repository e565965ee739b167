// Writes an SDL surface as a PNG file (test code only), so that any viewer opens the pictures
// the tests and the screen gallery take.
#pragma once

#include <SDL.h>

#include <string>

namespace uitest {

// Writes the surface, any depth, as an 8-bit RGB PNG, creating missing parent folders.
// False (with a message on stderr) when the file cannot be written.
bool writePng(SDL_Surface* surface, const std::string& path);

}  // namespace uitest
