// Writes tables of text onto a canvas: cells drawn through a skin inside the table's rectangle.
#pragma once

#include "gfx/rect.h"
#include "ui/abstracttablewriter.h"

class GfxCanvas;
class UISkin;

// Writer flags: a cell whose flags share a bit with them is not drawn (it still takes its row
// and its width); tw_ClearRest makes finish clear what no cell covered.
constexpr int tw_ClearRest = 0x10;

class UITableWriter : public UIAbstractTableWriter {
   public:
    // The table covers (position, size) of the canvas and writes in UI font slot `font`. The
    // skin is reset; neither canvas nor skin is owned.
    UITableWriter(GfxCanvas& can, UISkin& skin, const GfxPoint& position, const GfxPoint& size, int font,
                  int writerFlags);

    // Left-aligned cells are cut at the table's right edge; a cell that widens its column, below
    // the first row and opaque, also clears the strip it added above itself. Right-aligned
    // cells end at the column's right edge.
    int drawCell(int role, const simple_string& text, int flags, int width) override;
    // With tw_ClearRest: clears the table right of the last column and below its rows.
    void finish() override;
    GfxPoint getCursor() override;

    const GfxRect& getRect() const { return m_rect; }

   private:
    int getLineHeight() const;

    GfxCanvas* m_canvas;
    UISkin* m_skin;
    int m_font;
    int m_writerFlags;
    GfxRect m_rect;
};
