// The main screen's message log.
#include "client/console.h"

#include "gfx/context.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "ui/gui.h"
#include "util/console.h"

namespace {

// The font of the log lines.
const int CONSOLE_FONT = 2;

}  // namespace

VelmorConsole::VelmorConsole() : UIFixedWidget(0)
{
    m_connection = console().sig_message.add(this, &VelmorConsole::onMessage);
}

VelmorConsole::~VelmorConsole() {}

void VelmorConsole::onMessage(const Console&, int)
{
    // The arguments are not needed, since draw() reads the lines from the log afresh.
    requestRedraw();
}

void VelmorConsole::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    const int lineHeight = ui_font_heights[CONSOLE_FONT];
    // Whole lines only; a font height of 0 gives n = 0, which skips the loop and its division by
    // n.
    const int n = lineHeight > 0 ? int(e.h) / lineHeight : 0;
    const Console& log = console();

    GfxContext ctx;
    ctx.font = ui_fonts[CONSOLE_FONT].ptr();
    ctx.bgColor = int(standard_colors[0]);
    for (int i = 0; i < n; ++i) {
        // The index stays within 31 to 22, as i < n; four lines get 31, 29, 26 and 24.
        ctx.color = int(standard_colors[31 - (10 * i) / n]);
        const simple_string& text = log.getMessage(uint32_t(i)).text;
        outTextF(can, ctx, e.x, e.y + e.h - (i + 1) * lineHeight, e.w, text);
    }
    // Rows fill from the bottom, so the remainder is at the top: height 50 with 12-pixel lines
    // leaves 2.
    const int strip = int(e.h) - n * lineHeight;
    if (strip > 0) {
        drawSolidBar(can, makeRect(e.x, e.y, e.w, strip), standard_colors[0]);
    }
    updateScreenRect(updateSurface, e);
}
