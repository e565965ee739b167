// The container of laid-out widgets: children drawn in list order over the group's
// background, placed by an optional layout manager.
#pragma once

#include "ui/container.h"

class UILayoutManager;

class UIGroup : public UIWidgetContainer {
   public:
    explicit UIGroup(int id = 0);
    // The manager is not owned; it may be null.
    UIGroup(UILayoutManager* layout, int id);

    void setLayout(UILayoutManager* layout) { m_layout = layout; }
    UILayoutManager* getLayout() const { return m_layout; }

    // drawBackground, then every child in list order (later ones over earlier ones).
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // The selected child first, then the others in list order.
    bool handleEvent(const UIEvent& event, bool secondPass) override;
    // Ignored by layouts without a manager; else the manager's answer in outer sizes.
    void getLayoutInfo(UIWidgetInfo& info) override;
    // Sizes the group to its preferred size at its current position and lays it out.
    void pack() override;
    // Lays the children out again in the current extent.
    void relayout() override;
    // Moves the children silently along with the group.
    void setExtent(const GfxRect& rect, bool silent = false) override;

    // The canvas that the group's owner gives for the group.
    GfxCanvas* getCanvasFor(UIWidget* child, ObjectHolder& holder) override;
    // The group's background.
    void drawBehind(UIWidget* child, GfxCanvas& can, SDL_Surface* updateSurface) override;
    // Detaches, then marks the group for redraw.
    void remove(UIWidget* child) override;
    // Repaints the child alone when it grew over its old place, else the old and the new
    // area through the group.
    void childMoved(UIWidget* child, const GfxRect& oldRect) override;
    // Appends and attaches.
    void add(UIWidget* child) override;
    // Nothing here.
    virtual void drawBackground(GfxCanvas& can, SDL_Surface* updateSurface);

   private:
    UILayoutManager* m_layout;
};
