// The results window's list of outcome classes: each class's weight and share, and how many
// units each player owns at its end.
#pragma once

#include "ui/listbox.h"

class GSimResultSummary;

// A header line with the adjectives of the players in the mask above one line per class of the
// summary (heaviest first): "weight (share%)", then per player the units owned, or "-" for none.
class WSimClassResultList : public UIListbox {
   public:
    // The summary is not owned and outlives the list; bit p of the mask is set when player p owns
    // a unit of the setup. No items until refresh.
    WSimClassResultList(const GSimResultSummary& summary, int playerMask);

    // The header, then the lines.
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // The list box's handling, then the column widths for the new width.
    void setExtent(const GfxRect& rect, bool silent = false) override;
    void drawItems(GfxCanvas& can, int first, int end) override;

    // Takes the number of classes from the summary, keeps the current line inside it, redraws and
    // tells listeners (the scroll bar).
    void refresh();

    // The text of a class's first column: "weight (share%)".
    simple_string formatClassWeight(int index) const;

    int getPlayerMask() const { return m_playerMask; }
    int getFirstColumnWidth() const { return m_firstColumnWidth; }
    int getPlayerColumnWidth() const { return m_playerColumnWidth; }

   private:
    const GSimResultSummary* m_summary;
    int m_playerMask;
    int m_firstColumnWidth;
    int m_playerColumnWidth;
};
