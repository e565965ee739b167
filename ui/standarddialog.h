// Wraps any widget into a modal window with "OK", "Cancel" and an optional "H" button.
#pragma once

#include "ormund/sstring.h"

class UIWidget;

// Shows the widget above a row of "OK" (Enter), "Cancel" (Esc) and, with help set, "H", which
// posts cmd_Help for the widget and leaves the dialog open. True when the dialog ended with
// cmd_Ok.
bool doStandardDialog(UIWidget& widget, const simple_string& title, bool help);
