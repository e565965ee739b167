// The number selector.
#include "ui/numberselector.h"

#include "ui/container.h"
#include "ui/event.h"

UINumberSelector::UINumberSelector(int id, int min, int max, int step)
    : UIWidget(id), m_value(min), m_min(min), m_max(max), m_step(step)
{
}

// All changes of the value after construction pass through here. With a maximum of 100, 95 plus a
// step of 10 becomes 100; a further step changes nothing and raises no signal. The lower bound is
// applied last, so it wins if the bounds are crossed.
void UINumberSelector::setValueWide(long long value)
{
    if (value > m_max) {
        value = m_max;
    }
    if (value < m_min) {
        value = m_min;
    }
    if (value != m_value) {
        // The cast cannot overflow once the value is clamped to int bounds. Storing comes before
        // the signal so that handlers read the new value.
        m_value = int(value);
        requestRedraw();
        sig_change.raise(getId());
    }
}

void UINumberSelector::setValue(int value)
{
    setValueWide(value);
}

void UINumberSelector::stepUp(int amount)
{
    select();
    // Widening before the addition keeps a value near the int limit from overflowing. A negative
    // amount steps the other way.
    setValueWide((long long)m_value + (amount == 0 ? 1 : amount));
}

void UINumberSelector::stepDown(int amount)
{
    select();
    setValueWide((long long)m_value - (amount == 0 ? 1 : amount));
}

bool UINumberSelector::handleEvent(const UIEvent& event, bool secondPass)
{
    if (event.type == ev_Key) {
        if (!hasState(st_Focused)) {
            return false;
        }
        // Computed in the wider type for the same reason; the clamping is left to setValueWide.
        long long value = m_value;
        switch (event.code) {
            case '+':
            case 275:
                value += m_step;
                break;
            case '-':
            case 276:
                value -= m_step;
                break;
            case km_Shift + 275:
                value += 1;
                break;
            case km_Shift + 276:
                value -= 1;
                break;
            case km_Ctrl + '+':
            case km_Ctrl + 275:
                value += 100;
                break;
            case km_Ctrl + '-':
            case km_Ctrl + 276:
                value -= 100;
                break;
            case km_Alt + '+':
            case km_Alt + 275:
                value = m_max;
                break;
            case km_Alt + '-':
            case km_Alt + 276:
                value = m_min;
                break;
            default:
                // Leaves before select(), so an unused key has no effect here and stays available
                // to others.
                return false;
        }
        select();
        setValueWide(value);
        // The key counts as handled even when the value was already at its bound.
        return true;
    }
    // A click on a selector that already has the focus is not taken.
    if (event.type == ev_Mouse && (event.detail & mb_Buttons) != 0 && containsPoint(event.x, event.getY()) &&
        !hasState(st_Focused)) {
        select();
        if (getOwner() != nullptr) {
            requestFocus();
        }
        return true;
    }
    return false;
}
