// A number selector shown as the text of a string list entry, with a popup list to choose
// from, and the focus group with buttons that the weapon dialogs put around it.
#pragma once

#include "ui/numberselector.h"

class ObjectHolder;
class UIStringList;
class UIWidgetContainer;

class UIComboBox : public UINumberSelector {
   public:
    // The list's ids are the possible values; it is not owned. Steps by 1.
    UIComboBox(int id, int min, int max, const UIStringList& list);

    // The text of the entry whose id is the value, else the value in decimal.
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // A focus change changes the colour.
    void onStateChange(int changed, bool on) override;
    // As wide as the list's widest text needs, one line high; grows horizontally.
    void getLayoutInfo(UIWidgetInfo& info) override;

    const UIStringList& getList() const { return m_list; }

   private:
    const UIStringList& m_list;
};

// Pops the combo box's list up at (x, y) on the current value's entry; a choice becomes the
// value (within the combo box's bounds), Esc or a click outside keeps it.
void showPopup(UIComboBox& combo, int x, int y);

// Adds to the container a focus group (owned by the holder) of a "-" button, the combo box, a
// popup button (Tab) and a "+" button; the buttons step the combo box or open its popup.
// Returns the combo box.
UIComboBox* addComboBoxWithButtons(UIWidgetContainer& container, UIComboBox* combo, ObjectHolder& holder);
