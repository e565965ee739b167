// The list of known friendly codes with their descriptions.
#pragma once

#include "ui/listbox.h"

class GFCodeList;

class WFCodeListbox : public UIListbox {
   public:
    // One line per entry of the list, which is not owned and must not change while shown.
    WFCodeListbox(int id, int preferredLines, int preferredWidth, const GFCodeList& list);

    // " " and the code in a field of 3 em widths, then the description with its player codes
    // replaced by names; the current line in white on black (on grey without focus).
    void drawItems(GfxCanvas& can, int first, int end) override;

    const GFCodeList& getList() const { return *m_list; }

   private:
    const GFCodeList* m_list;
};
