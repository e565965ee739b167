// Buttons: how the hot key, the mouse and commands make a button act.
#include "ui/abstractbutton.h"

#include "ui/container.h"
#include "ui/event.h"
#include "ui/eventqueue.h"

// Turns the hot key, mouse clicks and command events into one action, the raising of sig_fire. The
// constructors hand a mode to init, which connects a slot to sig_fire, sets a state bit that
// handleEvent reads, or both. handleEvent selects the button, keeps st_Pressed from the press to
// the release and then calls fire. Losing the selection or being disabled passes through
// onStateChange, which clears st_Pressed, so a release that comes later does not act.
UIAbstractButton::UIAbstractButton(int id, const simple_string& text, int key, int mode)
    : UIWidget(id), m_text(text), m_key(key)
{
    init(mode);
}

UIAbstractButton::UIAbstractButton(int id, const simple_string& text, int key)
    : UIWidget(id), m_text(text), m_key(key)
{
    init(bm_Command);
}

UIAbstractButton::UIAbstractButton(const simple_string& text, int key) : UIWidget(0), m_text(text), m_key(key)
{
    init(bm_Key);
}

void UIAbstractButton::init(int mode)
{
    switch (mode) {
        case bm_Command:
            sig_fire.add(this, &UIAbstractButton::postOwnCommand);
            setState(st_PostCommand, true);
            break;
        case bm_Key:
            setState(st_PostKey, true);
            break;
        case bm_Stop:
            sig_fire.add(this, &UIAbstractButton::stopWithId);
            break;
        default:
            break;
    }
}

void UIAbstractButton::postOwnCommand()
{
    postCommand(getId(), nullptr);
}

void UIAbstractButton::stopWithId()
{
    stop(getId());
}

void UIAbstractButton::fire()
{
    sig_fire.raise(0);
}

bool UIAbstractButton::handleEvent(const UIEvent& event, bool)
{
    switch (event.type) {
        case ev_Key:
            // A button that posts its key must let that key pass, or it would take its own posted
            // event and act again.
            if (!hasState(st_Disabled | st_PostKey) && event.code == m_key) {
                select();
                fire();
                return true;
            }
            return false;

        case ev_Mouse:
            if (hasState(st_Disabled) || !containsPoint(event.x, event.getY())) {
                // Giving up the selection when the mouse is outside also cancels a press, since
                // onStateChange clears st_Pressed on a deselected button.
                if (hasState(st_Selected) && getOwner() != nullptr) {
                    getOwner()->select(nullptr);
                }
                return false;
            }
            select();
            if ((event.detail & mb_Buttons) != 0) {
                setState(st_Pressed, true);
                return true;
            }
            // A mouse event without a held button counts as a release only if the press was seen
            // here; otherwise it just selects the button.
            if (!hasState(st_Pressed)) {
                return true;
            }
            setState(st_Pressed, false);
            if (hasState(st_PostKey)) {
                // The key as if typed now, with the modifiers held at the moment of the click.
                UIEvent key = makeKeyEvent(0);
                key.sdlType = SDL_KEYDOWN;
                key.code = m_key | getModifierBits(SDL_GetModState());
                key.detail = 0;
                postEvent(key);
            }
            fire();
            return true;

        case ev_Command:
            // With st_PostCommand set, the command may be the one this button posted itself, so it
            // is left to other widgets.
            if (event.code == getId() && !hasState(st_PostCommand | st_Disabled)) {
                if (hasState(st_PostKey)) {
                    postKey(m_key);
                }
                fire();
                return true;
            }
            return false;

        default:
            return false;
    }
}

void UIAbstractButton::onStateChange(int changed, bool on)
{
    UIWidget::onStateChange(changed, on);
    if ((changed & st_Disabled) != 0) {
        // Dropped through the owner, so that its selection never names a button whose bit is
        // gone (a later select of it would then find it selected but unmarked).
        setState(st_Pressed, false);
        if (hasState(st_Selected)) {
            if (getOwner() != nullptr) {
                getOwner()->select(nullptr);
            } else {
                setState(st_Selected, false);
            }
        }
    }
    // This also runs after plain selection changes and is what makes dragging off the button
    // cancel the click.
    if (hasState(st_Pressed) && !hasState(st_Selected)) {
        setState(st_Pressed, false);
    }
    if ((changed & (st_Selected | st_Disabled | st_Pressed | st_Highlight)) != 0) {
        requestRedraw();
    }
}
