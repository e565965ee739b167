// A window with a wrapped message and a row of buttons, and the one-call "OK" message.
#pragma once

#include "ormund/holder.h"
#include "ormund/sstring.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"

class UIGroup;

class UIMessageBox : public UIWindow {
   public:
    // The text area is the text's width, at least 200 pixels; texts wider than 440 pixels are
    // wrapped at 400.
    UIMessageBox(const simple_string& text, const simple_string& title);
    ~UIMessageBox() override;

    // A button that ends the box with its id; the box owns it.
    void addButton(int id, const simple_string& text, int key);
    // Shows the box modally (buttons centred) and returns the stop code.
    int run() override;
    // Keys nobody took: Esc ends with cmd_Cancel, Enter with cmd_Ok.
    bool handleEvent(const UIEvent& event, bool secondPass) override;

   private:
    ObjectHolder m_holder;
    UIVBoxLayout m_layout;
    UIGroup* m_buttons;
};

// Shows the text in a box with the translated "OK" button (hot key Space) and returns the stop
// code (cmd_Ok, or cmd_Cancel for Esc).
int messageBox(const simple_string& text, const simple_string& title);
