// An integer between bounds, changed by keys in steps.
#pragma once

#include "ormund/sigslot.h"
#include "ui/widget.h"

class UINumberSelector : public UIWidget {
   public:
    // The value starts at the minimum.
    UINumberSelector(int id, int min, int max, int step);

    // Clamps to the bounds; a new value is stored, redrawn and announced with sig_change.
    void setValue(int value);
    int getValue() const { return m_value; }
    int getMin() const { return m_min; }
    int getMax() const { return m_max; }
    int getStep() const { return m_step; }

    // Handlers for the signals of other widgets (buttons beside the selector): select the
    // selector, then step by the signal's argument (1 when it is 0).
    void stepUp(int amount);
    void stepDown(int amount);

    // While focused: '+', '-', Right and Left step by the step, with Shift by 1, with Ctrl by
    // 100, with Alt to the bound. A click focuses a selector that is not focused.
    bool handleEvent(const UIEvent& event, bool secondPass) override;

    // Raised with the id when the value changed.
    Signal1<int> sig_change;

   protected:
    // setValue for a value computed beyond the int range (clamped all the same).
    void setValueWide(long long value);

   private:
    int m_value;
    int m_min;
    int m_max;
    int m_step;
};
