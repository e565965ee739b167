// The grid layout: children fill the cells row by row; every column is as wide as its widest
// cell and every row as high as its highest.
#pragma once

#include "ui/layout.h"

class UIGridLayout : public UILayoutManager {
   public:
    // columns per row (at least 1 is used); spacing between columns and between rows; outer
    // margin on all four sides. No forced cell size.
    UIGridLayout(int columns, int spacing, int outer);

    // Gives every cell this width and height; -1 leaves an axis free. A forced axis never grows.
    void setForcedCellSize(int width, int height);

    void doLayout(UIGroup& group, const GfxRect& inner) override;
    void getLayoutInfo(UIGroup& group, UIWidgetInfo& info) override;

   private:
    // The column and row records of the children that are not ignored; false without cells.
    bool collect(UIGroup& group, LayoutInfo& columns, LayoutInfo& rows);

    int m_columns;
    int m_spacing;
    int m_outer;
    int m_forcedHeight;
    int m_forcedWidth;
};
