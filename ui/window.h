// The framed top-level window with a title bar, and the frame drawing it shares with the
// classic play window.
#pragma once

#include "gfx/pixmap.h"
#include "ormund/ptr.h"
#include "ormund/sstring.h"
#include "ui/group.h"
#include "ui/windowskin.h"

// The tile of every window frame (the resource "winblue"), loaded by the first window that
// finds it empty; null when the resource is missing.
extern Ptr<GfxPixmap> ui_window_frame;

// A window: a modal group inside a frame with a title bar. Style 1 (the simulator screen) uses
// the window colour scheme on colour 1, style 2 (every other window) the default scheme on
// colour 2. The margin lies between the frame and the children.
class UIWindow : public UIGroup {
   public:
    // reserved is passed as 0 and never read.
    UIWindow(const simple_string& title, int reserved, int style, int margin);

    // The frame, then the group's background and children.
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // The inner area in the skin's background.
    void drawBackground(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // Inside the frame, title bar and margin.
    GfxRect innerRect(const GfxRect& outer) const override;
    // Around the inner rectangle, at least as wide as the title plus 6.
    GfxRect outerRect(const GfxRect& inner) const override;

    const simple_string& getTitle() const { return m_title; }
    int getStyle() const { return m_style; }
    int getMargin() const { return m_margin; }
    UIWindowSkin& getWindowSkin() { return m_skin; }

   private:
    UIWindowSkin m_skin;
    simple_string m_title;
    int m_reserved;
    int m_style;
    int m_margin;
};

// A window frame on rect: raised outline, title bar and borders tiled with the frame picture
// (colour 8 without it), sunken inner outline, with fill the inside in standard colour
// `color`, and the title centred in white in UI font 0.
void drawWindowFrame(GfxCanvas& can, const GfxRect& rect, int color, const simple_string& title, bool fill);
