// Moves the focus between the sibling widgets whose ids lie in a range, by keys.
#pragma once

#include "ui/widget.h"

// Key groups of the mode mask.
enum {
    fi_LeftRight = 1,  // Right forwards, Left backwards
    fi_UpDown = 2,     // Down forwards, Up backwards
    fi_Tab = 4,        // Tab forwards, Shift+Tab backwards, wrapping around
    fi_Page = 8,       // PgDn to the last, PgUp to the first
    fi_HomeEnd = 0x10  // End and Ctrl+End to the last, Home and Ctrl+Home to the first
};

class UIFocusIterator : public UIWidget {
   public:
    // The widgets with the ids first to last belong to the iterator's owner. Created disabled,
    // so the iterator never takes the focus itself.
    UIFocusIterator(int first, int last, int mode);

    // Draws nothing.
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // In either pass: a key of a group in the mode mask moves the focus from the focused widget
    // of the range to the next one that exists and is not disabled. Only Tab wraps around;
    // other moves stop at the ends. Taken whenever a widget of the range is focused.
    bool handleEvent(const UIEvent& event, bool secondPass) override;
    // Ignored by layouts.
    void getLayoutInfo(UIWidgetInfo& info) override;

   private:
    int m_first;
    int m_last;
    int m_mode;
};
