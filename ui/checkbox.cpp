// The check box.
#include "ui/checkbox.h"

#include "resmgr/manager.h"

UICheckbox::UICheckbox(int id, const simple_string& text, int key, int states)
    : UIAbstractCheckbox(id, text, key), m_value(0), m_states(states)
{
}

void UICheckbox::setValue(int value)
{
    if (value != m_value) {
        m_value = value;
        requestRedraw();
        sig_change.raise(getId());
    }
}

void UICheckbox::onClick()
{
    // Steps down through the states; 0 wraps to the highest.
    setValue((m_value != 0 ? m_value : m_states) - 1);
    requestFocus();
}

Ptr<GfxPixmap> UICheckbox::getImage()
{
    return resource_manager.getPixmap(ResId("cb", m_value + 1));
}
