// The radio button.
#include "ui/radiobutton.h"

#include "resmgr/manager.h"

// A click writes the button's own value into the shared observable, whose change signal makes the
// buttons connected to it request a redraw, so the previously chosen one is repainted without its
// mark.
UIRadioButton::UIRadioButton(int id, const simple_string& text, int key, Observable<int>& value, int ownValue)
    : UIAbstractCheckbox(id, text, key), m_value(value), m_ownValue(ownValue)
{
    m_connection = value.sig_change.add(this, &UIRadioButton::onValueChange);
}

void UIRadioButton::onClick()
{
    m_value.set(m_ownValue);
    requestFocus();
}

Ptr<GfxPixmap> UIRadioButton::getImage()
{
    return resource_manager.getPixmap(ResId("radio", isChosen() ? 2 : 1));
}

void UIRadioButton::onValueChange(int)
{
    requestRedraw();
}
