// Gallery: a window of the widget core: nested boxes, a grid, wrapped text and frames, in
// both window styles.
#include "ui/window.h"

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "ormund/format.h"
#include "tests/gallery/gallery.h"
#include "ui/frames.h"
#include "ui/gridlayout.h"
#include "ui/gui.h"
#include "ui/hboxlayout.h"
#include "ui/root.h"
#include "ui/skin.h"
#include "ui/spacer.h"
#include "ui/vboxlayout.h"
#include "ui/wraptext.h"

namespace {

// A labelled box in a raised or sunken frame, as wide as its label needs.
class LabelBox : public UIWidget {
   public:
    LabelBox(const char* label, bool sunken, int grow = 0) : m_label(label), m_sunken(sunken), m_grow(grow) {}

    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override
    {
        const GfxRect& e = getExtent();
        UISkin& skin = *getSkin();
        skin.drawBackground(can, e);
        if (m_sunken) {
            drawSunkenFrame(can, e);
        } else {
            drawRaisedFrame(can, e);
        }
        skin.setColor(0);
        skin.context.textAlignX = 1;
        skin.context.textAlignY = 1;
        // The text is anchored at the middle of the box and may use its width less 4 pixels. At
        // the preferred width, which is the text plus 12, that leaves 8 pixels to spare.
        skin.drawTextF(can, 0, e.x + e.w / 2, e.y + e.h / 2, e.w - 4, m_label);
        skin.reset();
        updateScreenRect(updateSurface, e);
    }
    void getLayoutInfo(UIWidgetInfo& info) override
    {
        info.prefWidth = ui_fonts[0]->getTextWidth(m_label) + 12;
        info.prefHeight = ui_font_heights[0] + 8;
        // The minimum equals the preferred size, so a layout that respects it does not squeeze the
        // box below its label. The check in showCoreWindow relies on labels being drawn whole.
        info.minWidth = info.prefWidth;
        info.minHeight = info.prefHeight;
        info.flags = m_grow;
    }

   private:
    simple_string m_label;
    bool m_sunken;
    int m_grow;
};

// A paragraph wrapped to a fixed width, in list font (slot 1).
class Paragraph : public UIWidget {
   public:
    Paragraph(const char* text, int width) : m_text(text), m_width(width) {}

    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override
    {
        const GfxRect& e = getExtent();
        UISkin& skin = *getSkin();
        skin.setColor(0);
        skin.context.font = ui_fonts[1].ptr();
        skin.context.bgColor = int(standard_colors[skin.getBackgroundColor()]);
        // The last number is how many whole lines fit the height. getLayoutInfo asks for an exact
        // multiple of the line height, so the division loses nothing at that size.
        drawWrappedTextBox(can, skin.context, e.x, e.y, e.w, e.h / ui_font_heights[1], m_text);
        updateScreenRect(updateSurface, e);
    }
    void getLayoutInfo(UIWidgetInfo& info) override
    {
        info.prefWidth = info.minWidth = m_width;
        // Lines are counted at m_width, not at the current extent, so the height is known before
        // the layout has run. The font must be the one draw uses, or the count would not match.
        info.prefHeight = info.minHeight =
            countWrappedLines(ui_fonts[1].ptr(), m_width, m_text) * ui_font_heights[1];
        info.flags = UIWidgetInfo::wi_GrowHoriz;
    }

   private:
    simple_string m_text;
    int m_width;
};

// The window and everything in it, built the way the program's dialogs are built.
struct CoreWindow {
    UIWindow window;
    // Members are built from top to bottom. Both layouts stand above the groups column and grid,
    // which take their addresses, and so also outlive them.
    UIVBoxLayout columnLayout{5, 0};
    UIGridLayout gridLayout{3, 4, 0};
    Paragraph text{
        "Widgets are laid out by box and grid layouts. This paragraph is wrapped to the width of "
        "its box; a word that does not fit moves to the next line.\nA newline starts a new one.",
        300};
    UIGroup topRow{&UIHBoxLayout::instance5, 0};
    LabelBox left{"Left", false};
    UISpacer spacer;
    LabelBox right{"Right", false};
    UIGroup bottomRow{&UIHBoxLayout::instance5, 0};
    UIGroup column{&columnLayout, 0};
    LabelBox first{"Raised", false, UIWidgetInfo::wi_GrowVert};
    LabelBox second{"Sunken", true, UIWidgetInfo::wi_GrowVert};
    UIGroup grid{&gridLayout, 0};
    // The grid is given plain pointers to these boxes. Holding them by unique_ptr keeps their
    // addresses fixed when the vector grows.
    std::vector<std::unique_ptr<LabelBox> > cells;
    std::vector<simple_string> names;

    // Puts the tree together: text, top row and bottom row go into the window, and the bottom row
    // holds the column and the grid. Packing follows the last add so that the size covers
    // everything, and centring follows packing.
    CoreWindow(const char* title, int style) : window(title, 0, style, 5)
    {
        window.setLayout(&UIVBoxLayout::instance5);
        window.add(&text);
        topRow.add(&left);
        topRow.add(&spacer);
        topRow.add(&right);
        window.add(&topRow);
        column.add(&first);
        column.add(&second);
        bottomRow.add(&column);
        const char* labels[] = {"Grid 1", "2", "3", "Cell 4", "5", "Sixth"};
        for (int i = 0; i < 6; ++i) {
            // Odd indexes are sunken, so "2", "Cell 4" and "Sixth" are sunken and the other three
            // raised.
            cells.push_back(std::make_unique<LabelBox>(labels[i], i % 2 == 1, UIWidgetInfo::wi_GrowHoriz));
            grid.add(cells.back().get());
        }
        bottomRow.add(&grid);
        window.add(&bottomRow);
        window.pack();
        ui_root->centerWindow(&window);
    }
};

void showCoreWindow(gallery::GalleryContext& gallery, const char* title, int style)
{
    CoreWindow win(title, style);
    // The log must be empty before the window is drawn; otherwise a label found below could come
    // from earlier drawing.
    EXPECT_TRUE(gallery.env().textLog().entries().empty());
    gallery.show(win.window);
    // Every text the window shows is whole: nothing was cut to fit.
    for (const char* label : {"Left", "Right", "Raised", "Sunken", "Grid 1", "Sixth", title}) {
        // A missing entry gives a null pointer, and the failure then prints the whole log, which
        // shows what was drawn instead of the label.
        EXPECT_NE(gallery.env().textLog().find(label), nullptr) << label << "\n"
                                                                << gallery.env().textLog().dump();
    }
}

}  // namespace

GALLERY_SCREEN("window")
{
    showCoreWindow(gallery, "Widget toolkit", 2);
}

GALLERY_SCREEN("window-style1")
{
    showCoreWindow(gallery, "Widget toolkit, style 1", 1);
}
