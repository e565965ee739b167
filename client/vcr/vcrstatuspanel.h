// Drawing shared by the status displays of the battle player: the panel, its text style and
// painting one changed part straight onto the screen.
#pragma once

#include <functional>

#include "gfx/canvas.h"
#include "gfx/context.h"

class UIWidget;

// The background of a status display: black, with a sunken frame around it.
void drawStatusPanel(GfxCanvas& can, const GfxRect& area);

// The text of the status displays: the small UI font in white, on `background`.
GfxContext statusTextContext(int background = GFX_NO_BACKGROUND);

// Paints a part of a visible widget on the screen at once and shows just `area`: the values
// change many times a second and a whole redraw would flicker. Nothing when the widget is
// hidden or there is no screen.
void paintOnScreen(const UIWidget& widget, const GfxRect& area, const std::function<void(GfxCanvas&)>& paint);
