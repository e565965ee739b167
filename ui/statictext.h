// One line of text that never takes the focus.
#pragma once

#include "ormund/sstring.h"
#include "ui/widget.h"

class UIStaticText : public UIWidget {
   public:
    // Styles: 0 UI font 0 in black, 1 the list font in black, 2 UI font 0 in standard colour 135,
    // 3 UI font 0 in white. Another style number draws as style 0.
    UIStaticText(const simple_string& text, int style);
    UIStaticText(const char* text, int style);

    // The text on a transparent background, cut to the widget's width.
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // The text's width and the font's line height; never grows.
    void getLayoutInfo(UIWidgetInfo& info) override;

    const simple_string& getText() const { return m_text; }
    int getStyle() const { return m_style; }

   private:
    simple_string m_text;
    int m_style;
};
