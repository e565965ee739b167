// The small dialogs that the simulator's editors open.
#include "client/sim/simdialogs.h"

#include <algorithm>

#include "io/translate.h"
#include "ui/decimalselector.h"
#include "ui/gui.h"
#include "ui/numberdialog.h"
#include "ui/standarddialog.h"
#include "ui/standardlistbox.h"

// Wraps the number and list dialogs of the user interface for the editors. Both functions
// translate the title and labels themselves and write to result only on OK, so a cancelled dialog
// leaves the caller's variable as it was.
int simEmWidth()
{
    return ui_font_widths[1];
}

bool editSimNumber(int min, int max, int step, int value, const char* title, const char* label, int& result)
{
    // A maximum below the minimum is raised to it: 0..-5 becomes 0..0.
    UIDecimalSelector selector(0, min, std::max(min, max), step);
    selector.setValue(value);
    if (!numberDialog(selector, translate(title), translate(label))) {
        return false;
    }
    result = selector.getValue();
    return true;
}

bool chooseSimListEntry(const UIStringList& list, int lines, int width, int current, const char* title,
                        int& result)
{
    UIStandardListbox box(0, lines, width, list);
    box.setCurrentId(current);
    if (!doStandardDialog(box, translate(title), false)) {
        return false;
    }
    result = box.getCurrentId(current);
    return true;
}
