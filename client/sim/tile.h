// The panel of the simulator's screens that shows one object as a column of labels and a column
// of values under an optional title, with a small key button at the end of each editable line.
#pragma once

#include "ormund/sstring.h"
#include "ui/widget.h"

class ObjectHolder;
class UIGroup;

class WTile : public UIWidget {
   public:
    // Modes.
    static constexpr int tm_TitleAndContent = 0;
    static constexpr int tm_TitleOnly = 1;
    static constexpr int tm_ContentOnly = 2;

    // Content size in pixels; no title, content only.
    WTile(int contentWidth, int contentHeight);

    // The title (unless content only), then the labels and the values (unless title only).
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // Handles nothing.
    bool handleEvent(const UIEvent& event, bool secondPass) override;
    // Fixed: the content width, and the title's height plus the content height.
    void getLayoutInfo(UIWidgetInfo& info) override;

    // The label column, and the labels again followed by the values. Nothing here.
    virtual void drawLabels(GfxCanvas& can);
    virtual void drawValues(GfxCanvas& can);
    // Makes the key buttons (owned by the holder) and places them into the group, once the
    // tile has its final extent. Nothing here.
    virtual void addKeyButtons(UIGroup& group, ObjectHolder& holder);

    // Changes the mode and the title's height; a redraw follows, no new layout.
    void setMode(int mode);
    void setTitle(const simple_string& title);

    // The extent below the title, narrowed by left pixels on the left and right on the right.
    GfxRect getContentRect(int left, int right) const;
    // Adds the widget to the group at r, given relative to the tile's top left corner or, with
    // belowTitle, to the top of the content.
    void placeKeyButton(UIGroup& group, GfxRect r, UIWidget* widget, bool belowTitle);
    // The skin's text in a field of the width at (dx, dy) from the content's top left corner.
    void drawTextAt(GfxCanvas& can, int font, int dx, int dy, int width, const simple_string& text);
    // Repaints the value column alone, at once (after a value changed).
    void redrawValues();

    int getMode() const { return m_mode; }
    const simple_string& getTitle() const { return m_title; }
    int getTitleHeight() const { return m_titleHeight; }
    int getContentWidth() const { return m_contentWidth; }
    int getContentHeight() const { return m_contentHeight; }

   protected:
    // The line height and em width of the tiles' font (UI font 1).
    static int getLineHeight();
    static int getEmWidth();
    // The skin to draw with (the default skin while the tile has none).
    UISkin& drawingSkin() const;
    // Places a key button below the title in the column (0 the right one at the tile's right
    // edge, 1 the one left of it) and row: (h - 1) pixels square for the line height h.
    void placeKeyButtonAt(UIGroup& group, UIWidget* button, int column, int row);

   private:
    void updateTitleHeight();

    int m_contentWidth;
    int m_contentHeight;
    simple_string m_title;
    int m_titleHeight;
    int m_mode;
};
