// Widgets that layouts ignore.
#include "ui/fixedwidget.h"

UIFixedWidget::UIFixedWidget(int id) : UIWidget(id) {}

void UIFixedWidget::getLayoutInfo(UIWidgetInfo& info)
{
    info.flags = UIWidgetInfo::wi_Ignored;
}
