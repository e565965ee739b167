// Sprites of a depth-sorted scene: the base class every sprite derives from, and a picture sprite.
#pragma once

#include <cstdint>

#include "gfx/pixmap.h"
#include "gfx/rect.h"
#include "ormund/object.h"
#include "ormund/ptr.h"

class GfxCanvas;
class GfxSpriteManager3D;

// One element of a scene held by a GfxSpriteManager3D. Larger z is farther away and drawn earlier;
// z below 0 hides the sprite. Changes made while attached tell the manager what to redraw.
class GfxSprite3D : public Object {
   public:
    // Sprite flags.
    enum {
        spr_Changed = 1,
        spr_Killed = 2,
        // The old rectangle holds where the sprite was last drawn.
        spr_Moved = 4,
        spr_TickParity = 8,
        spr_Hidden = 16
    };

    // Detached, all flags clear, empty old rectangle.
    GfxSprite3D(const GfxRect& rect, int z, int id = 0);
    ~GfxSprite3D() override;

    // One animation step; called at most once per tick pass of the manager. Does nothing here.
    virtual void tick();
    // Draws the sprite; the canvas clips to what must be redrawn.
    virtual void draw(GfxCanvas& canvas) = 0;

    // Marks the sprite for removal at the manager's next draw or settle. No effect when detached.
    void kill();
    // Asks for a redraw of the sprite's rectangle. No effect when detached.
    void markChanged();
    // New rectangle and depth; while attached the area it was last drawn in is redrawn too.
    void setExtent(const GfxRect& rect, int z);
    // New grouping number; changes the drawing order among sprites of equal depth.
    void setId(int id);
    void moveTo(int x, int y);
    // Centres the rectangle on (x, y), keeping or replacing the depth.
    void moveCenterTo(int x, int y);
    void moveCenterTo(int x, int y, int z);
    // Ticks the sprite now when it has not ticked yet in the manager's current pass.
    void tickIfDue();

    const GfxRect& getRect() const { return m_rect; }
    int getZ() const { return m_z; }
    int getId() const { return m_id; }
    // The manager holding the sprite, null when detached.
    GfxSpriteManager3D* getManager() const { return m_manager; }
    uint8_t getFlags() const { return m_flags; }
    bool isKilled() const { return (m_flags & spr_Killed) != 0; }

   private:
    friend class GfxSpriteManager3D;

    GfxRect m_rect;
    int m_z;
    int m_id;
    GfxSpriteManager3D* m_manager;
    uint8_t m_flags;
    GfxRect m_oldRect;
};

// A sprite showing one picture at its top left corner; its rectangle has the picture's size.
class GfxPixmapSprite3D : public GfxSprite3D {
   public:
    GfxPixmapSprite3D(int x, int y, int z, Ptr<GfxPixmap> pixmap);
    GfxPixmapSprite3D(int x, int y, int z, int id, Ptr<GfxPixmap> pixmap);
    ~GfxPixmapSprite3D() override;

    void draw(GfxCanvas& canvas) override;

    const Ptr<GfxPixmap>& getPixmap() const { return m_pixmap; }

   private:
    Ptr<GfxPixmap> m_pixmap;
};
