// The popup menu: a list box run modally in a small frame that unrolls downwards.
#pragma once

class UIListbox;

// Runs the list box as a popup menu with its top left corner at (x, y): the frame grows one
// line per tick up to the whole list (as far as the screen holds), stays on screen, Enter or a
// click on an item chooses, Esc or a click outside cancels (the click then reaches the window
// below). True when an item was chosen (never for an empty list); the list box's current item is the
// choice.
bool doPopupMenu(UIListbox& list, int x, int y);
