// The horizontal box layout: children side by side, each spanning the whole height.
#pragma once

#include "ui/layout.h"

class UIHBoxLayout : public UILayoutManager {
   public:
    // spacing between children; outer margin before the first and after the last child.
    UIHBoxLayout(int spacing, int outer);

    void doLayout(UIGroup& group, const GfxRect& inner) override;
    void getLayoutInfo(UIGroup& group, UIWidgetInfo& info) override;

    int getSpacing() const { return m_spacing; }
    int getOuter() const { return m_outer; }

    // The shared layouts with spacing 0 and 5, no outer margin.
    static UIHBoxLayout instance0;
    static UIHBoxLayout instance5;

   private:
    int m_spacing;
    int m_outer;
};
