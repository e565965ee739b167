// The screen root: holds the top-level windows (the first child is the topmost), runs the modal
// event loop, dispatches events to the windows and repaints what windows uncover.
#pragma once

#include "gfx/multiclip.h"
#include "ormund/ptr.h"
#include "ui/container.h"

class UIRoot : public UIWidgetContainer {
   public:
    // Covers the whole screen; visible, focused and selected from the start.
    explicit UIRoot(const Ptr<GfxCanvas>& screen);
    ~UIRoot() override;

    // Makes the window the topmost one, shows, draws, focuses and selects it.
    void add(UIWidget* window) override;
    // The topmost window's area is repainted by the next redraw; any other window's at once.
    void remove(UIWidget* window) override;
    // Runs events until a widget calls stop; returns stop's result. Repaints dirty widgets
    // whenever no posted event waits; polls (idle events) while anybody wants idle events.
    int run() override;
    // Ends the innermost running loop after the current event.
    void stop(int result) override;
    // The dispatcher: the screenshot and quit keys, then keys and mouse events from the top
    // down to the first modal window, commands to the topmost window only, everything else to
    // every window until one takes it.
    bool handleEvent(const UIEvent& event, bool secondPass) override;
    // Ignored by layouts.
    void getLayoutInfo(UIWidgetInfo& info) override;
    // Every window from the top down, then the background where no window covers it.
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;

    // The screen for the topmost window (or null); for a lower window a clip of the screen
    // without the windows above it.
    GfxCanvas* getCanvasFor(UIWidget* child, ObjectHolder& holder) override;
    // Draws the windows below the given one and the background.
    void drawBehind(UIWidget* child, GfxCanvas& can, SDL_Surface* updateSurface) override;
    // Repaints the window alone when it grew over its old place, else both areas.
    void childMoved(UIWidget* child, const GfxRect& oldRect) override;

    // The root's extent in standard colour 0.
    void drawBackground(GfxCanvas& can, SDL_Surface* updateSurface);
    // Pending repaints, then the whole screen.
    void redrawScreen();
    // Pending repaints, then the dirty widgets (the loop's idle redraw).
    void redrawDirty();
    // Centres the window on the screen (not silently).
    void centerWindow(UIWidget* window);
    // Per axis: 0 at margin from the left or top, 1 centred, 2 at margin from the right or
    // bottom.
    void alignWindow(UIWidget* window, int xAlign, int yAlign, int margin);

    const Ptr<GfxCanvas>& getScreen() const { return m_screen; }
    // The part of the screen uncovered by removed windows and not yet repainted.
    const GfxRectSet& getPendingRegion() const { return m_pending.getRegion(); }

   private:
    // Repaints the pending region, if any, and empties it.
    void flushPending();
    // Draws the windows from `from` down through the canvas, each clipped to what the windows
    // above it leave, then the background where the region still meets the screen.
    void drawFrom(UIWidget* from, GfxCanvas& can, SDL_Surface* updateSurface);

    bool m_stopped;
    int m_result;
    Ptr<GfxCanvas> m_screen;
    GfxMultiClip m_pending;
};
