// The standard dialog around a widget.
#include "ui/standarddialog.h"

#include "io/translate.h"
#include "ui/button.h"
#include "ui/event.h"
#include "ui/gui.h"
#include "ui/hboxlayout.h"
#include "ui/root.h"
#include "ui/spacer.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"

// Builds the window, button row and buttons as locals, runs the modal loop and compares the result
// that ended it with cmd_Ok. Without a root there is no screen to run on, and the answer is false.
bool doStandardDialog(UIWidget& widget, const simple_string& title, bool help)
{
    if (ui_root.ptr() == nullptr) {
        return false;
    }
    UIWindow window(title, 0, 2, 5);
    window.setLayout(&UIVBoxLayout::instance5);
    UIGroup row(&UIHBoxLayout::instance5, 0);
    UIButton ok(cmd_Ok, translate("OK"), 13, bm_Stop);
    UIButton cancel(cmd_Cancel, translate("Cancel"), 27, bm_Stop);
    UISpacer spacer;
    UIButton helpButton(cmd_Help, translate("H"), 'H', bm_Command);

    window.add(&widget);
    row.add(&ok);
    row.add(&cancel);
    // Takes the spare width of the row, so the help button ends up at the right edge.
    row.add(&spacer);
    if (help) {
        row.add(&helpButton);
    }
    window.add(&row);

    window.pack();
    ui_root->centerWindow(&window);
    ui_root->add(&window);
    int result = ui_root->run();
    ui_root->remove(&window);
    // The widget belongs to the caller, so it is taken out before the local window is destroyed.
    window.remove(&widget);
    return result == cmd_Ok;
}
