// The input dialog.
#include "ui/inputdialog.h"

#include "ui/event.h"
#include "ui/fixedwidget.h"
#include "ui/gui.h"
#include "ui/inputline.h"
#include "ui/root.h"
#include "ui/statictext.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"

namespace {

// Ends the dialog: Enter with 1, Esc with 0. Draws nothing and takes no place.
class DialogKeys : public UIFixedWidget {
   public:
    // The value given to stop is what inputDialog tests as the result of run.
    bool handleEvent(const UIEvent& event, bool secondPass) override
    {
        if (event.type == ev_Key && event.code == 13) {
            stop(1);
            return true;
        }
        if (event.type == ev_Key && event.code == 27) {
            stop(0);
            return true;
        }
        return false;
    }
};

}  // namespace

bool inputDialog(simple_string& text, int maxLength, const simple_string& title, const simple_string& prompt,
                 int widthChars, int stateBits)
{
    if (ui_root.ptr() == nullptr) {
        return false;
    }
    const int em = ui_font_widths[0];
    // Keeps 40 pixels of the root's width free: a root 640 wide and an em of 8 allow at most 600 /
    // 8 = 75 characters.
    const int room = int(ui_root->getExtent().w) - 40;
    if (em > 0 && widthChars * em > room) {
        widthChars = room / em;
    }

    UIWindow window(title, 0, 2, 10);
    UIVBoxLayout layout(10, 0);
    window.setLayout(&layout);
    UIStaticText label(prompt, 0);
    UIInputLine line(maxLength, widthChars, 0, stateBits, 0);
    DialogKeys keys;
    window.add(&label);
    window.add(&line);
    window.add(&keys);

    // Packing must come before setText, which scrolls by the line's current width; in an unsized
    // line the text would start scrolled away.
    window.pack();
    line.requestFocus();
    // setText leaves st_Replace set, so the first typed character replaces the given text.
    line.setText(text);
    ui_root->centerWindow(&window);
    ui_root->add(&window);
    const int result = ui_root->run();
    // The window and its children are locals, so the root has to let go of them before this
    // function returns.
    ui_root->remove(&window);
    if (result != 0) {
        text = line.getText();
        return true;
    }
    return false;
}
