// The one-line text editor: typing by the line's rules, a cursor, and scrolling to keep the
// cursor in view.
#pragma once

#include "ormund/sigslot.h"
#include "ormund/sstring.h"
#include "ui/widget.h"

// State bits of input lines, given to the constructor.
constexpr int st_DigitsOnly = 0x100;  // only '0' to '9' can be typed
constexpr int st_Framed = 0x200;      // drawn in a sunken frame, 2 pixels inset, 4 pixels higher
constexpr int st_Password = 0x400;    // every character is shown as '*'
constexpr int st_AsciiOnly = 0x800;   // characters above 127 cannot be typed
constexpr int st_ReadOnly = 0x1000;   // typing inserts nothing (erasing still works)
// The whole text is shown marked and the next typed character replaces it; set at construction
// and whenever the line gains the focus.
constexpr int st_Replace = 0x4000;

class UIInputLine : public UIWidget {
   public:
    // maxLength characters can be typed; widthChars em widths is the preferred width; the hot
    // key (0: none) focuses the line while it is not focused.
    UIInputLine(int maxLength, int widthChars, int hotKey, int stateBits, int id);

    // Replaces the text (whatever its length), puts the cursor at its end and raises sig_change.
    void setText(const simple_string& text);
    const simple_string& getText() const { return m_text; }

    // Marked look (st_Replace), focused look or plain look; the cursor while focused.
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // Editing keys and typing while focused (or disabled), the hot key otherwise; a click
    // places the cursor and, when it focuses the line, posts a command with the line's id.
    bool handleEvent(const UIEvent& event, bool secondPass) override;
    // Gaining the focus marks the whole text for replacing.
    void onStateChange(int changed, bool on) override;
    // Grows horizontally; one line of the font high (plus the frame).
    void getLayoutInfo(UIWidgetInfo& info) override;

    int getCursor() const { return m_cursor; }
    int getFirstVisible() const { return m_firstVisible; }
    int getMaxLength() const { return m_maxLength; }

    // Raised with the id whenever the text changed.
    Signal1<int> sig_change;

   private:
    // The text as shown ('*' for every character of a password) from `from` for `count`
    // characters.
    simple_string shown(int from, int count) const;
    int shownWidth(int from, int to) const;
    GfxRect getTextArea() const;
    void insertText(const simple_string& s);
    void erase(int pos);
    void moveCursor(int pos);
    void scroll();
    bool isTypable(int key) const;

    int m_hotKey;
    int m_maxLength;
    int m_cursor;
    int m_firstVisible;
    simple_string m_text;
    int m_font;
    int m_widthChars;
};
