// The horizontal box layout.
#include "ui/hboxlayout.h"

// Hands both layout calls to the shared box functions with the horizontal flag set, passing the
// spacing and margin fixed at construction.
UIHBoxLayout UIHBoxLayout::instance0(0, 0);
UIHBoxLayout UIHBoxLayout::instance5(5, 0);

UIHBoxLayout::UIHBoxLayout(int spacing, int outer) : m_spacing(spacing), m_outer(outer) {}

void UIHBoxLayout::doLayout(UIGroup& group, const GfxRect& inner)
{
    doBoxLayout(group, inner, m_spacing, m_outer, true);
}

void UIHBoxLayout::getLayoutInfo(UIGroup& group, UIWidgetInfo& info)
{
    getBoxLayoutInfo(group, info, m_spacing, m_outer, true);
}
