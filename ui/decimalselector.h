// A number selector that shows its value in decimal and takes typed digits.
#pragma once

#include "ormund/sstring.h"
#include "ui/numberselector.h"

// State bits of decimal selectors.
constexpr int st_RightAligned = 0x100;  // the text sits at the right end
constexpr int st_ShowMax = 0x200;       // " (max. N)" follows the value

class UIDecimalSelector : public UINumberSelector {
   public:
    // Edit states: the shown value is marked (the next digit replaces it), the field is
    // cleared, digits are appended.
    enum { es_Marked = 0, es_Cleared = 1, es_Appending = 2 };

    UIDecimalSelector(int id, int min, int max, int step);

    // The value's text; decimal here.
    virtual simple_string formatValue();

    // The value (marked right after focusing) and, while focused, "_"; the maximum after it
    // with st_ShowMax.
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // Digits, Backspace, Delete, Ctrl+Delete or Ctrl+Y (clear), Ctrl+U (append) while focused;
    // everything else as the number selector. A typed value outside the bounds is refused.
    bool handleEvent(const UIEvent& event, bool secondPass) override;
    // Focusing marks the value; losing the focus goes back to appending.
    void onStateChange(int changed, bool on) override;
    // Five em widths of UI font 0 (ten with st_ShowMax), one line high.
    void getLayoutInfo(UIWidgetInfo& info) override;

    int getEditState() const { return m_editState; }

   private:
    void setEditState(int state);

    int m_editState;
};
