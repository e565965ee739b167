// The base of every clickable widget: text, hot key, id, the fire signal and the four ways a
// button acts (signal only, post a command, post its key, stop the loop).
#pragma once

#include "ormund/sigslot.h"
#include "ormund/sstring.h"
#include "ui/widget.h"

// State bits of buttons (from 0x100 up, the widget classes' own range).
constexpr int st_Pressed = 0x100;      // mouse button held down on the button; drawn sunken
constexpr int st_Highlight = 0x200;    // drawn in the highlight colours (set by users of the button)
constexpr int st_PostKey = 0x400;      // acting posts the hot key; the hot key itself is not taken
constexpr int st_PostCommand = 0x800;  // acting posts a command with the id; that command is not taken
constexpr int st_Small = 0x1000;       // small button (UIButton only)

// What a button does when it acts, given to the constructor.
enum {
    bm_Signal = 0,   // only sig_fire is raised
    bm_Command = 1,  // sig_fire posts a command event with the id
    bm_Key = 2,      // the hot key is posted as a key event
    bm_Stop = 3      // sig_fire ends the innermost modal loop with the id
};

class UIAbstractButton : public UIWidget {
   public:
    UIAbstractButton(int id, const simple_string& text, int key, int mode);
    // Mode 1 (posts a command with the id).
    UIAbstractButton(int id, const simple_string& text, int key);
    // Id 0, mode 2 (posts its key).
    UIAbstractButton(const simple_string& text, int key);

    // The hot key acts (unless the button posts its key), a release inside after a press on
    // the button acts, a command with the id acts (unless the button posts that command).
    // A disabled button takes none of them.
    bool handleEvent(const UIEvent& event, bool secondPass) override;
    // Disabling drops the pressed look and the selection; a deselected button is no longer
    // pressed; every change of the look requests a redraw.
    void onStateChange(int changed, bool on) override;

    const simple_string& getText() const { return m_text; }
    int getKey() const { return m_key; }

    // Raised with 0 whenever the button acts.
    Signal1<int> sig_fire;

   protected:
    // Raises sig_fire.
    void fire();

   private:
    void init(int mode);
    void postOwnCommand();
    void stopWithId();

    simple_string m_text;
    int m_key;
};
