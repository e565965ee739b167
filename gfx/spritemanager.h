// The sprite manager: a depth-sorted scene of sprites, ticked together and redrawn where it changed.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/rect.h"
#include "gfx/sprite.h"
#include "ormund/ptr.h"

class GfxCanvas;
class GfxMultiClip;

// Drawing order: true when a is drawn before b (farther away, or at equal depth the larger id).
bool compareSpriteDepth(const Ptr<GfxSprite3D>& a, const Ptr<GfxSprite3D>& b);

// The rectangle widened to the 64-pixel grid: left and top down, right and bottom up to a multiple.
GfxRect alignRectToGrid(const GfxRect& r);

// Holds the sprites of one scene over a screen area, in drawing order after each re-sort. Redraws
// over a black background only the grid-aligned parts that changed since the last draw.
class GfxSpriteManager3D {
   public:
    // Manager flags.
    enum { sm_Resort = 1, sm_Killed = 2, sm_Changed = 4, sm_TickParity = 8 };

    explicit GfxSpriteManager3D(const GfxRect& area);
    // Detaches every sprite still held, so sprites kept elsewhere never refer to a dead manager.
    ~GfxSpriteManager3D();

    GfxSpriteManager3D(const GfxSpriteManager3D&) = delete;
    GfxSpriteManager3D& operator=(const GfxSpriteManager3D&) = delete;

    // Attaches a detached sprite. It is drawn at the next draw and first ticks in the next pass.
    void add(Ptr<GfxSprite3D> sprite);
    // One tick pass: every live sprite ticks once, sprites added during the pass not at all.
    void tick();
    // Redraws the changed parts of the scene and shows their bounding rectangle on the canvas.
    void draw(GfxCanvas& canvas);
    // Applies removals and re-sorting and forgets all changes, without drawing; for callers that
    // repaint the whole scene themselves.
    void settle();
    // Paints the whole scene on the canvas, clipped to the area; changes nothing, shows nothing.
    void redrawAll(GfxCanvas& canvas);
    // Clears the rectangle to the scene's background (black).
    void drawBackground(GfxCanvas& canvas, const GfxRect& rect);

    // Kills every sprite with lo <= z < hi.
    void killZRange(int lo, int hi);
    // Kills every sprite with that id.
    void killId(int id);
    // Whether a sprite with lo <= z < hi is still held; killed ones count until the next draw or
    // settle removes them.
    bool hasZRange(int lo, int hi) const;

    const GfxRect& getArea() const { return m_area; }

   private:
    friend class GfxSprite3D;

    // Drops the killed sprites, detaching them; what the visible ones covered on screen is added
    // to the region when one is given.
    void removeKilled(GfxMultiClip* region);

    std::vector<Ptr<GfxSprite3D>> m_sprites;
    GfxRect m_area;
    uint8_t m_flags;
};
