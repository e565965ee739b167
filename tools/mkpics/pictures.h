// The pictures of velmor's resource set, each drawn from scratch with velmor's primitives.
#pragma once

#include "gfx/font.h"
#include "gfx/pixmap.h"
#include "ormund/ptr.h"

// Sprites and controls: indexed pictures in the standard palette, TRANSPARENT_PIXEL around them.
// The window frame tile, 32 x 32, opaque.
Ptr<GfxPixmap> drawWindowTile();
// Check box unticked (cb1) and ticked (cb2), radio button off (radio1) and on (radio2), 22 x 22.
Ptr<GfxPixmap> drawCheckBox(bool ticked);
Ptr<GfxPixmap> drawRadioButton(bool on);
// A ship facing right, fitted into the box.
Ptr<GfxPixmap> drawShip(int width, int height);
// A planet of about that diameter.
Ptr<GfxPixmap> drawPlanet(int diameter);
// A fighter facing right, 9 x 7, and a torpedo flying right, 7 x 3.
Ptr<GfxPixmap> drawFighter();
Ptr<GfxPixmap> drawTorpedo();

// Backgrounds and cards.
// A star field with a faint nebula, true colour.
Ptr<GfxPixmap> drawStarField(int width, int height, unsigned seed, int hueShift);
// The title of the main screen, true colour, at most 500 x 200.
Ptr<GfxPixmap> drawTitle(GfxFont& subtitleFont);
// The help card of the game chooser, 320 x 240, indexed and opaque.
Ptr<GfxPixmap> drawHelpCard(GfxFont& titleFont, GfxFont& textFont);
// The program's window icon, 32 x 32, true colour.
Ptr<GfxPixmap> drawIcon();
