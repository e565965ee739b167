// One line of static text.
#include "ui/statictext.h"

#include "gfx/font.h"
#include "gfx/palette.h"
#include "ui/gui.h"

namespace {

// Draws and measures a single line of text whose font slot and colour index come from a small
// table row chosen by the style number. Drawing and measuring both look the row up through the
// same helper, so the reported width belongs to the font that is drawn. The constructor marks the
// widget disabled, which keeps the default focus handling away from it.
struct Style {
    int font;
    int color;
};

const Style styles[] = {{0, 0}, {1, 0}, {0, 135}, {0, 15}};

const Style& getStyleOf(int style)
{
    // The range check keeps the index inside the four rows, so callers may pass a style number
    // through unchecked.
    return styles[(style >= 0 && style < 4) ? style : 0];
}

}  // namespace

UIStaticText::UIStaticText(const simple_string& text, int style) : UIWidget(0), m_text(text), m_style(style)
{
    setState(st_Disabled, true);
}

UIStaticText::UIStaticText(const char* text, int style) : UIStaticText(simple_string(text), style) {}

void UIStaticText::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const Style& style = getStyleOf(m_style);
    const GfxRect& e = getExtent();
    GfxContext ctx;
    ctx.font = ui_fonts[style.font].ptr();
    ctx.color = int(standard_colors[style.color]);
    ctx.bgColor = GFX_NO_BACKGROUND;
    outTextF(can, ctx, e.x, e.y, e.w, m_text);
    updateScreenRect(updateSurface, e);
}

void UIStaticText::getLayoutInfo(UIWidgetInfo& info)
{
    const Style& style = getStyleOf(m_style);
    GfxFont* font = ui_fonts[style.font].ptr();
    info.flags = 0;
    // Without a loaded font the width is 0, while the height still comes from the separate height
    // table.
    info.minWidth = info.prefWidth = font != nullptr ? font->getTextWidth(m_text) : 0;
    info.minHeight = info.prefHeight = ui_font_heights[style.font];
}
