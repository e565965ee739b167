// The vertical box layout.
#include "ui/vboxlayout.h"

// Forwards both layout calls to the common box layout functions, with false selecting the vertical
// direction. An instance holds nothing but its two distances, so one can serve many groups.
UIVBoxLayout UIVBoxLayout::instance0(0, 0);
UIVBoxLayout UIVBoxLayout::instance5(5, 0);

UIVBoxLayout::UIVBoxLayout(int spacing, int outer) : m_spacing(spacing), m_outer(outer) {}

void UIVBoxLayout::doLayout(UIGroup& group, const GfxRect& inner)
{
    doBoxLayout(group, inner, m_spacing, m_outer, false);
}

void UIVBoxLayout::getLayoutInfo(UIGroup& group, UIWidgetInfo& info)
{
    getBoxLayoutInfo(group, info, m_spacing, m_outer, false);
}
