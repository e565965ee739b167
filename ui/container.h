// A widget that holds other widgets: the child list, selection and focus chains, and how state
// bits travel between a container and its children.
#pragma once

#include "ormund/holder.h"
#include "ormund/sigslot.h"
#include "ui/widget.h"

// Children are linked in a list (first to last) and are not owned. Of them, at most one is
// selected (gets events first) and at most one is focused (continues the focus chain).
class UIWidgetContainer : public UIWidget {
   public:
    explicit UIWidgetContainer(int id = 0);
    // Hides itself (and so its children), then unlinks every child without deleting it.
    ~UIWidgetContainer() override;

    // The base text, then each child's text on its own line, indented by two blanks, in braces.
    simple_string toString() const override;
    // A dirty container draws whole; otherwise only its dirty branches draw, each through the
    // canvas getCanvasFor gives. Both dirty bits are cleared afterwards.
    void drawIfDirty(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // With recursive set the skin goes to every child too.
    void setSkin(UISkin* skin, bool recursive) override;
    // Passes selection loss, focus and visibility down, and cleared dirty marks.
    void onStateChange(int changed, bool on) override;
    // Itself when the id matches, else the first child's answer in list order.
    UIWidget* findById(int id) override;
    // Null unless focused; else the focused child's answer, or itself without focused child.
    UIWidget* getFocusedWidget() override;

    // The canvas through which the child draws; filters made for it belong to the holder.
    virtual GfxCanvas* getCanvasFor(UIWidget* child, ObjectHolder& holder) = 0;
    // Draws what lies behind the child (for children that do not cover their extent).
    virtual void drawBehind(UIWidget* child, GfxCanvas& can, SDL_Surface* updateSurface) = 0;
    // The area for the children inside an outer rectangle, and the reverse; identity here.
    virtual GfxRect innerRect(const GfxRect& outer) const;
    virtual GfxRect outerRect(const GfxRect& inner) const;
    virtual void remove(UIWidget* child) = 0;
    // Makes the child the selected one, selecting the chain up to the root; null selects none.
    virtual void select(UIWidget* child);
    using UIWidget::select;
    // A child's extent changed from oldRect: repaint what needs it. Nothing here.
    virtual void childMoved(UIWidget* child, const GfxRect& oldRect);
    virtual void add(UIWidget* child) = 0;

    // Focuses the child (null: none), focusing the chain up to the root first. Raises
    // sig_focusChange with the container's id when a focus bit changed here or the request
    // went up to an owner.
    void setFocusedChild(UIWidget* child);
    // Sets st_WantIdle with on; with off keeps it only while a child still wants idle events.
    void updateIdleState(bool on);
    // setState of the descendant with that id; nothing when there is none.
    void setChildState(int id, int mask, bool on);
    // Places the child silently, then adds it.
    void addAt(const GfxRect& rect, UIWidget* child);

    UIWidget* getFirstChild() const { return m_firstChild; }
    UIWidget* getLastChild() const { return m_lastChild; }
    UIWidget* getSelectedChild() const { return m_selectedChild; }
    UIWidget* getFocusedChild() const { return m_focusedChild; }

    // Raised with the container's id when the focus changed (see setFocusedChild).
    Signal1<int> sig_focusChange;

   protected:
    // Links the child at the end of the list, or at the front.
    void linkLast(UIWidget* child);
    void linkFirst(UIWidget* child);
    // Takes a linked child in: owner, inherited skin, focus, idle wish; a visible container
    // shows the child and draws it at once.
    void attach(UIWidget* child);
    // Unlinks a child and hands selection and focus on; the child ends hidden, unfocused,
    // unselected and without idle wish.
    void detach(UIWidget* child);

   private:
    UIWidget* m_firstChild;
    UIWidget* m_lastChild;
    UIWidget* m_selectedChild;
    UIWidget* m_focusedChild;
};
