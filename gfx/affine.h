// Affine blit: a rectangle of one surface copied onto a parallelogram of another.
#pragma once

#include <SDL.h>

#include "gfx/rect.h"

// Copies the source rectangle onto the parallelogram with corner (ox, oy) and edges A = (ax, ay)
// for the source's width and B = (bx, by) for its height, by nearest neighbour, without colour key
// or blending, touching only target pixels inside the target rectangle. Both surfaces must have
// the same depth; the caller holds their locks. Parallel edges draw nothing.
void blitAffine(SDL_Surface* src, SDL_Surface* target, GfxRect srcRect, GfxRect targetRect, int ox, int oy,
                int ax, int ay, int bx, int by);

// Bounding box of the parallelogram spanned by A and B, relative to its corner.
GfxRect getAffineBounds(int ax, int ay, int bx, int by);
