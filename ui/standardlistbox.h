// The ready-made list box over a string list, with type-ahead on the first letter.
#pragma once

#include "ui/listbox.h"
#include "ui/stringlist.h"

class UIStandardListbox : public UIListbox {
   public:
    // The list is not owned; its count is taken now.
    UIStandardListbox(int id, int preferredLines, int preferredWidth, const UIStringList& list);

    // Each line shows one blank and the entry's text; lines beyond the list are empty.
    void drawItems(GfxCanvas& can, int first, int end) override;
    // A printable key moves to the next accessible entry that starts with that letter
    // (ignoring case), wrapping around once, whether or not the list is focused; other events
    // go to the list box.
    bool handleEvent(const UIEvent& event, bool secondPass) override;

    // Makes the entry with the id current, when there is one and it is accessible.
    void setCurrentId(int id);
    // The id of the current entry, or defaultId when the list is empty.
    int getCurrentId(int defaultId) const;

    const UIStringList& getStringList() const { return m_list; }

   private:
    const UIStringList& m_list;
};
