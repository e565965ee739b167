// A widget that layouts leave alone: status displays that place themselves derive from it.
#pragma once

#include "ui/widget.h"

class UIFixedWidget : public UIWidget {
   public:
    explicit UIFixedWidget(int id = 0);

    // Flags 1 (ignored by layouts).
    void getLayoutInfo(UIWidgetInfo& info) override;
};
