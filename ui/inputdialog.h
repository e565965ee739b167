// The modal prompt for one line of text.
#pragma once

#include "ormund/sstring.h"

// Shows the prompt above an input line (maxLength characters, widthChars em widths wide but
// never wider than the screen allows, the input line's state bits) holding the text. Enter
// takes the text back into `text` and gives true; Esc leaves it and gives false.
bool inputDialog(simple_string& text, int maxLength, const simple_string& title, const simple_string& prompt,
                 int widthChars, int stateBits);
