// Drawing styles of widgets: a pen, an opaque flag and a colour scheme that maps colour roles
// to standard colours; and the four colour schemes of the toolkit.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "gfx/context.h"
#include "gfx/rect.h"
#include "ormund/object.h"
#include "ormund/sstring.h"

class GfxCanvas;

// Number of colour roles of a scheme; the last one is the background.
constexpr int UI_NUM_COLOR_ROLES = 11;

// A scheme: the standard colour index of each role. Roles used by the toolkit itself: 0
// ordinary text, 5 focus outline, 6 value of a focused number field, 10 background of a list
// line (and text of a marked number field).
typedef uint8_t UIColorScheme[UI_NUM_COLOR_ROLES];

extern const UIColorScheme ui_default_scheme;
// Windows of style 1.
extern const UIColorScheme ui_window_scheme;
// The current item of a list box, with and without focus.
extern const UIColorScheme ui_current_focused_scheme;
extern const UIColorScheme ui_current_unfocused_scheme;

// A drawing style. Widgets draw through its public pen (`context`); they set alignment or read
// the cursor position after drawTextF there.
class UISkin : public Object {
   public:
    UISkin();

    // Pen to its plain state (alignment 0/0, thickness 1, solid lines and fills, opaque) and
    // opaque on; colour, background colour and font stay.
    virtual void reset();
    virtual const uint8_t* getColorScheme() const = 0;
    // Pen colour = the standard colour of the scheme's role (0 to 10).
    virtual void setColor(int role);
    // Text in UI font slot `font`, on the skin's background when opaque, else transparent.
    virtual void drawText(GfxCanvas& can, int font, int x, int y, const simple_string& text);
    // The same in a field of maxWidth pixels; the rest of the field gets the background.
    virtual void drawTextF(GfxCanvas& can, int font, int x, int y, int maxWidth, const simple_string& text);
    // The rectangle filled solid with the background colour.
    virtual void drawBackground(GfxCanvas& can, const GfxRect& rect);
    // The standard colour index of the background.
    virtual int getBackgroundColor() const = 0;

    bool isOpaque() const { return opaque; }
    void setOpaque(bool flag) { opaque = flag; }

    // True: text is written on a filled background.
    bool opaque;
    GfxContext context;

   private:
    void prepareText(int font);
};
