// Turns keys that no widget took into command events by a key table.
#pragma once

#include <map>

#include "ui/widget.h"

class UIKeyTranslator : public UIWidget {
   public:
    // One row of the table.
    struct Entry {
        int key;
        int command;
    };

    // For a key listed twice the later command wins.
    UIKeyTranslator(const Entry* entries, int count);

    // Draws nothing.
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // In the second pass only: a key of the table posts its command and is taken.
    bool handleEvent(const UIEvent& event, bool secondPass) override;
    // Ignored by layouts.
    void getLayoutInfo(UIWidgetInfo& info) override;

   private:
    std::map<int, int> m_table;
};
