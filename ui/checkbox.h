// A check box: a value that steps through its states on every click (the picture "cb" value + 1).
#pragma once

#include "ui/abstractcheckbox.h"

class UICheckbox : public UIAbstractCheckbox {
   public:
    // states: the number of values (2 for an ordinary check box); the value starts at 0.
    UICheckbox(int id, const simple_string& text, int key, int states);

    // When the value differs: stores it, redraws, raises sig_change with the id.
    void setValue(int value);
    int getValue() const { return m_value; }
    int getNumStates() const { return m_states; }

    // The value steps down, from 0 to the highest; the box takes the focus.
    void onClick() override;
    Ptr<GfxPixmap> getImage() override;

    // Raised with the id when the value changed.
    Signal1<int> sig_change;

   private:
    int m_value;
    int m_states;
};
