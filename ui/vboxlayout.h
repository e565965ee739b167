// The vertical box layout: children one below the other, each spanning the whole width.
#pragma once

#include "ui/layout.h"

class UIVBoxLayout : public UILayoutManager {
   public:
    // spacing between children; outer margin before the first and after the last child.
    UIVBoxLayout(int spacing, int outer);

    void doLayout(UIGroup& group, const GfxRect& inner) override;
    void getLayoutInfo(UIGroup& group, UIWidgetInfo& info) override;

    int getSpacing() const { return m_spacing; }
    int getOuter() const { return m_outer; }

    // The shared layouts with spacing 0 and 5, no outer margin.
    static UIVBoxLayout instance0;
    static UIVBoxLayout instance5;

   private:
    int m_spacing;
    int m_outer;
};
