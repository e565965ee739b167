// The modal dialog around a number selector, with "-" and "+" buttons.
#pragma once

#include "ormund/sstring.h"

class UINumberSelector;

// Shows the prompt, the selector between "-" and "+", and "OK" (Enter) and "Cancel" (Esc).
// True when the dialog ended with "OK"; the selector then holds the value chosen.
bool numberDialog(UINumberSelector& selector, const simple_string& title, const simple_string& prompt);
