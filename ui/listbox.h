// The line-oriented list box that every list of the program derives from: keys, mouse, the
// item colours, and redrawing only the lines that changed.
#pragma once

#include "ormund/sstring.h"
#include "ui/scrollable.h"

// State bits of list boxes.
// popup menu: the current item follows the mouse, a release after a press activates
constexpr int st_MenuMode = 0x100;
// plain PgUp and PgDn are left to other widgets
constexpr int st_KeepPageKeys = 0x200;
// '#', '\' and the Menu key raise sig_menu
constexpr int st_MenuKey = 0x400;

class UIListbox : public UIScrollable {
   public:
    // Lines of the list font; preferred lines below 0 fit the list to the screen (the item
    // count, at least 3, at most what the screen holds with 10 lines to spare, never below 1).
    UIListbox(int id, int preferredLines, int preferredWidth, int count);

    // Draws the lines from first to end - 1 of the page (line l shows item top + l).
    virtual void drawItems(GfxCanvas& can, int first, int end) = 0;

    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    bool handleEvent(const UIEvent& event, bool secondPass) override;
    // A focus change redraws the current line (its colours follow the focus).
    void onStateChange(int changed, bool on) override;
    // Grows both ways; at least 3 lines, preferably the preferred lines.
    void getLayoutInfo(UIWidgetInfo& info) override;
    // Sets the page from the height, centres the current item when the list is longer than the
    // page, and raises sig_change.
    void setExtent(const GfxRect& rect, bool silent = false) override;

    // Draws one line of the page (for drawItems): the current item in the current-item colours
    // (focused or not), other items in the default scheme; role is the text colour's role, role
    // 10 of the scheme the line's background. The text is cut to the width and the rest of the
    // line gets the background.
    void drawItem(GfxCanvas& can, int role, int line, const simple_string& text);
    // Draws the current line at once.
    void redrawCurrentLine();

    int getLineHeight() const { return m_lineHeight; }
    int getHeaderHeight() const { return m_headerHeight; }
    int getPreferredLines() const { return m_preferredLines; }
    int getPreferredWidth() const { return m_preferredWidth; }

    // Raised with the id: sig_activate on a double click (in menu mode on the release after a
    // press), sig_menu on the right button or the menu keys.
    Signal1<int> sig_activate;
    Signal1<int> sig_menu;

   protected:
    // The moved current line alone when the page stayed, else the whole list.
    void redrawAfterMove(int oldTop, int oldCurrent) override;
    // Height of a heading row above the items (0 unless a subclass has one).
    void setHeaderHeight(int height) { m_headerHeight = height; }

   private:
    // Draws lines first to last (inclusive) of the page at once and shows them.
    void redrawLines(int first, int last);
    bool handleKey(int key);
    bool handleMouse(const UIEvent& event, bool secondPass);

    int m_preferredLines;
    int m_preferredWidth;
    int m_lineHeight;
    int m_headerHeight;
    bool m_menuPressed;
};
