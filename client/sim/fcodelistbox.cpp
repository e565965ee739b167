// The list of known friendly codes.
#include "client/sim/fcodelistbox.h"

#include "game/fcode.h"
#include "game/racename.h"
#include "gfx/canvas.h"
#include "gfx/context.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "ui/gui.h"

// Draws a list of friendly codes, one line each, reading the entries straight from a list that it
// holds only by pointer. The item count goes to the list box once, at construction, while
// drawItems checks each index against the list's present size before it reads an entry.
WFCodeListbox::WFCodeListbox(int id, int preferredLines, int preferredWidth, const GFCodeList& list)
    : UIListbox(id, preferredLines, preferredWidth, int(list.size())), m_list(&list)
{
}

void WFCodeListbox::drawItems(GfxCanvas& can, int first, int end)
{
    const GfxRect& e = getExtent();
    const int lineHeight = getLineHeight();
    const int codeWidth = 3 * ui_font_widths[1];
    const int size = int(m_list->size());
    for (int line = first; line < end; ++line) {
        const int item = getTop() + line;
        const int y = e.y + line * lineHeight;
        int text = 0, background = 2;
        if (item == getCurrent() && item < size) {
            text = 15;
            background = hasState(st_Focused) ? 0 : 2;
        }
        GfxContext ctx;
        ctx.color = int(standard_colors[text]);
        ctx.bgColor = int(standard_colors[background]);
        ctx.font = ui_fonts[1].ptr();
        ctx.textAlignX = 0;
        ctx.textAlignY = 0;
        // A line past the last entry, or any line while there is no font, is only filled with the
        // background colour, so old text does not stay there.
        if (item >= 0 && item < size && ctx.font != nullptr) {
            const GFCode& code = (*m_list)[uint32_t(item)];
            simple_string codeText(" ");
            codeText += code.getCode();
            outTextF(can, ctx, e.x, y, codeWidth, codeText);
            // Formatted twice, as the descriptions of the code lists are written for.
            const simple_string description =
                formatPlayerNames(race_names, formatPlayerNames(race_names, code.getDescription()));
            outTextF(can, ctx, e.x + codeWidth, y, int(e.w) - codeWidth, description);
        } else {
            drawSolidBar(can, makeRect(e.x, y, e.w, lineHeight), standard_colors[background]);
        }
    }
}
