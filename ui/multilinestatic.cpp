// Word-wrapped static text.
#include "ui/multilinestatic.h"

#include "gfx/palette.h"
#include "ui/gui.h"
#include "ui/wraptext.h"

namespace {

// Gives null for a number outside the font table as well as for an empty entry, so draw tests the
// result before using it.
GfxFont* fontOf(int font)
{
    return (font >= 0 && font < UI_NUM_FONTS) ? ui_fonts[font].ptr() : nullptr;
}

}  // namespace

UIMultilineStatic::UIMultilineStatic(int font, const simple_string& text, int width, int id)
    : UIWidget(id),
      m_font(font),
      m_text(text),
      m_width(width),
      m_lines(countWrappedLines(fontOf(font), width, text))
{
    // The line count above is taken once, from the font, width and text that draw uses later;
    // changing one of them would require a new count.
    setState(st_Disabled, true);
}

void UIMultilineStatic::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    GfxContext ctx;
    ctx.font = fontOf(m_font);
    ctx.color = int(standard_colors[0]);
    ctx.bgColor = GFX_NO_BACKGROUND;
    if (ctx.font != nullptr) {
        // Wraps at m_width rather than the extent's width, so that the line breaks match the
        // counted lines even if the layout gives another width.
        drawWrappedText(can, ctx, e.x, e.y, m_width, m_text);
    }
    updateScreenRect(updateSurface, e);
}

void UIMultilineStatic::getLayoutInfo(UIWidgetInfo& info)
{
    const int lineHeight = (m_font >= 0 && m_font < UI_NUM_FONTS) ? ui_font_heights[m_font] : 0;
    info.flags = 0;
    info.minWidth = info.prefWidth = m_width;
    info.minHeight = info.prefHeight = m_lines * lineHeight;
}
