// A block of word-wrapped text that never takes the focus.
#pragma once

#include "ormund/sstring.h"
#include "ui/widget.h"

class UIMultilineStatic : public UIWidget {
   public:
    // The text is wrapped to width pixels in UI font `font`, once, here.
    UIMultilineStatic(int font, const simple_string& text, int width, int id);

    // The wrapped lines in black.
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // The width and the wrapped lines' height; never grows.
    void getLayoutInfo(UIWidgetInfo& info) override;

    int getNumLines() const { return m_lines; }
    int getWidth() const { return m_width; }

   private:
    int m_font;
    simple_string m_text;
    int m_width;
    int m_lines;
};
