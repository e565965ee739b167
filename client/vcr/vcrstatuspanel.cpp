// The common drawing of the status displays.
#include "client/vcr/vcrstatuspanel.h"

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "ui/frames.h"
#include "ui/gui.h"
#include "ui/widget.h"

// Gives the status displays a common panel and text style, and a way to repaint one part between
// full draws. The fill goes down first because it covers the whole area and would hide the frame.
void drawStatusPanel(GfxCanvas& can, const GfxRect& area)
{
    drawSolidBar(can, area, standard_colors[0]);
    drawSunkenFrame(can, area);
}

GfxContext statusTextContext(int background)
{
    GfxContext ctx;
    ctx.font = ui_fonts[2].ptr();
    ctx.color = int(standard_colors[15]);
    ctx.bgColor = background;
    return ctx;
}

void paintOnScreen(const UIWidget& widget, const GfxRect& area, const std::function<void(GfxCanvas&)>& paint)
{
    GfxCanvas* screen = ui_screen.ptr();
    if (widget.hasState(st_Visible) && screen != nullptr) {
        screen->lock();
        // Nothing here clips the painter to the area; whatever it draws outside is not part of
        // this update.
        paint(*screen);
        screen->unlock();
        screen->update(area);
    }
}
