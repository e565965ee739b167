// The base of every widget: extent, owner, skin, state bits and id, deferred and immediate
// drawing, and what a widget reports to the layouts.
#pragma once

#include <SDL.h>

#include "gfx/rect.h"
#include "ormund/object.h"
#include "ormund/sstring.h"

class GfxCanvas;
class UISkin;
class UIWidgetContainer;
struct UIEvent;

// Widget state bits; bits from 0x100 up belong to the individual widget classes.
constexpr int st_Visible = 0x01;     // shown; follows the owner's bit
constexpr int st_Focused = 0x02;     // on the focus chain
constexpr int st_Selected = 0x04;    // the selected child of its owner; gets events before its siblings
constexpr int st_Disabled = 0x08;    // never receives focus by default
constexpr int st_WantIdle = 0x10;    // wants idle events: the modal loop polls instead of waiting
constexpr int st_Modal = 0x20;       // events offered to top-level windows stop at this window
constexpr int st_Dirty = 0x40;       // must be redrawn
constexpr int st_ChildDirty = 0x80;  // some descendant must be redrawn

// What a widget tells a layout manager; every getLayoutInfo fills it (the sizes start at 0 so
// that a widget reporting nothing reports nothing defined).
struct UIWidgetInfo {
    static constexpr int wi_Ignored = 1;    // layouts leave the widget where it is
    static constexpr int wi_GrowHoriz = 2;  // takes extra width
    static constexpr int wi_GrowVert = 4;   // takes extra height

    int flags;
    int minWidth, minHeight;
    int prefWidth, prefHeight;

    UIWidgetInfo() : flags(0), minWidth(0), minHeight(0), prefWidth(0), prefHeight(0) {}
};

// A widget. Widgets are created detached and invisible; adding one to a visible container shows
// and draws it. Containers never own their children: whoever creates a widget deletes it, and
// deleting a widget removes it from its owner first.
class UIWidget : public Object {
   public:
    explicit UIWidget(int id = 0);
    UIWidget(const UIWidget&) = delete;
    UIWidget& operator=(const UIWidget&) = delete;
    // Removes the widget from its owner.
    ~UIWidget() override;

    // The object text followed by "{ extent = (x, y) +(w, h), id = N}".
    simple_string toString() const override;

    // Draws the widget into the canvas; a widget that drew updates its rectangle on
    // updateSurface (updateScreenRect). Nothing in the base.
    virtual void draw(GfxCanvas& can, SDL_Surface* updateSurface);
    // Clears st_Dirty and draws, when the widget is dirty.
    virtual void drawIfDirty(GfxCanvas& can, SDL_Surface* updateSurface);
    // True when the widget took the event. The second pass offers events nobody took.
    virtual bool handleEvent(const UIEvent& event, bool secondPass);
    virtual bool containsPoint(int x, int y) const;
    virtual void setSkin(UISkin* skin, bool recursive);
    // Called by setState with the bits that changed and whether they were turned on: passes
    // the idle wish and the dirty marks up to the owner.
    virtual void onStateChange(int changed, bool on);
    // Itself when the id matches, else null.
    virtual UIWidget* findById(int id);
    // Itself when focused, else null.
    virtual UIWidget* getFocusedWidget();
    // Nothing in the base.
    virtual void getLayoutInfo(UIWidgetInfo& info);
    virtual void pack();
    virtual void relayout();
    // Stores the rectangle; unless silent the owner hears childMoved with the old one.
    virtual void setExtent(const GfxRect& rect, bool silent = false);
    // The modal loop; the widget forwards to its owner up to the root.
    virtual int run();
    // Ends the innermost running loop with the result; forwarded up to the root.
    virtual void stop(int result);

    // Sets or clears the bits; calls onStateChange when the value changed.
    void setState(int mask, bool on);
    bool hasState(int mask) const { return (m_state & mask) != 0; }
    int getState() const { return m_state; }

    UIWidgetContainer* getOwner() const { return m_owner; }
    UIWidget* getNext() const { return m_next; }
    UIWidget* getPrevious() const { return m_previous; }
    UISkin* getSkin() const { return m_skin; }
    const GfxRect& getExtent() const { return m_extent; }
    int getId() const { return m_id; }

    // Visible widgets only: with now false mark the widget dirty (the root's loop draws it),
    // with now true draw it at once through the canvas its owner gives for it.
    void redraw(bool now);
    void requestRedraw() { redraw(false); }
    // Asks the owner to select this widget (without owner, selects itself).
    void select();
    // Asks the owner to focus this widget, which focuses the chain up to the root.
    void requestFocus();

   private:
    friend class UIWidgetContainer;
    friend class UIRoot;

    GfxRect m_extent;
    UIWidgetContainer* m_owner;
    UIWidget* m_next;
    UIWidget* m_previous;
    UISkin* m_skin;
    int m_state;
    int m_id;
};

// Shows the rectangle of the surface on the display: clipped to the surface, and nothing when
// nothing is left (or there is no surface).
void updateScreenRect(SDL_Surface* surface, const GfxRect& rect);

// A rectangle from int values, sizes below 0 giving an empty one, so that arithmetic on small
// extents never wraps around to a huge 16-bit size.
GfxRect makeRect(int x, int y, int w, int h);
