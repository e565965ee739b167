// The game chooser.
#include "client/gamechooser.h"

#include "client/vcrgamechooserwindow.h"
#include "ui/event.h"
#include "ui/gui.h"
#include "ui/root.h"

// Runs the chooser as a modal window on the UI root. The window lives on the stack, so it leaves
// the root before the function returns.
bool runGameChooser(const Ptr<Directory>& start, bool openOnParent)
{
    if (ui_root.ptr() == nullptr) {
        return false;
    }
    WVcrGameChooserWindow window(start, openOnParent);
    ui_root->centerWindow(&window);
    ui_root->add(&window);
    const int result = ui_root->run();
    ui_root->remove(&window);
    return result == cmd_Ok;
}
