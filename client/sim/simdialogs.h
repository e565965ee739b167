// The small dialogs that the simulator's editors open: a number over a range, a choice from a list.
#pragma once

#include "ui/stringlist.h"

// The em width of the list font, in which the editors size their dialogs.
int simEmWidth();

// A number dialog over min..max (max never below min) starting at the value clamped into that
// range. True on OK, with the chosen value.
bool editSimNumber(int min, int max, int step, int value, const char* title, const char* label, int& result);

// A standard dialog over the list with the entry of id `current` made current. True on OK, with
// the id of the chosen entry.
bool chooseSimListEntry(const UIStringList& list, int lines, int width, int current, const char* title,
                        int& result);
