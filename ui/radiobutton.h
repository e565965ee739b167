// A radio button: one choice of a value shared by a group of radio buttons.
#pragma once

#include "ormund/observable.h"
#include "ui/abstractcheckbox.h"

class UIRadioButton : public UIAbstractCheckbox {
   public:
    // The shared value is not owned; it must outlive the button or the button disconnects
    // when it is destroyed first.
    UIRadioButton(int id, const simple_string& text, int key, Observable<int>& value, int ownValue);

    // Sets the shared value to this button's value (nothing when it is already chosen); the
    // button takes the focus.
    void onClick() override;
    // "radio" 2 when chosen, else "radio" 1.
    Ptr<GfxPixmap> getImage() override;

    int getOwnValue() const { return m_ownValue; }
    bool isChosen() const { return m_value.get() == m_ownValue; }

   private:
    void onValueChange(int value);

    Observable<int>& m_value;
    int m_ownValue;
    SignalConnection m_connection;
};
