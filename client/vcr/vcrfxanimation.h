// The generated explosion and shield-flash animations: particle fields painted frame by frame,
// built once per parameter set and kept in the resource manager's animation cache.
#pragma once

#include <cstdint>

#include "gfx/animation.h"
#include "gfx/pixmap.h"
#include "ormund/ptr.h"

// Side of the square frames and of the intensity field behind each.
constexpr int VCR_FX_FRAME_SIZE = 80;

// Turns an intensity field of VCR_FX_FRAME_SIZE x VCR_FX_FRAME_SIZE bytes (row by row) into a
// frame picture.
using VcrFxPainter = Ptr<GfxPixmap> (*)(const uint8_t* field);

// An animation of `count` particles starting at the centre, with velocities randomNumber(a) - c
// and randomNumber(b) - d in 1/65536 pixel per step, over 74 steps; every step-th step paints a
// frame of one tick. floor(74 / step) frames; the last one ends the animation. Velocities must
// keep every particle within 34 pixels of the centre (|v| x 74 + 6 < 40 pixels); spots that
// would leave the field anyway are cut off.
Ptr<GfxAnimation> createProceduralAnimation(int a, int b, int c, int d, int count, int step,
                                            VcrFxPainter painter);

// The painters, in the screen's pixel format: 8 bits with the standard palette and colour key
// 255 on an 8-bit screen, else 32 bits with an alpha channel.
Ptr<GfxPixmap> paintExplosionFrame(const uint8_t* field);
Ptr<GfxPixmap> paintShieldFrame(const uint8_t* field);

// "expl" (count, step) from the resource manager, else generated and stored there.
Ptr<GfxAnimation> getExplosionAnimation(int count, int step);

// "shield" numbered by the direction of the angle (degrees, 0..359) from the resource manager,
// else generated and stored there. Direction 0 is kept as "shield" 8, the same downward flash:
// an unnumbered "shield" would be what every other direction falls back to.
Ptr<GfxAnimation> getShieldAnimation(int angle);

// The direction 0..8 of an angle in 0..359 (45-degree sectors, 0 and 8 both downwards).
int getShieldDirection(int angle);
