// Sprites of a depth-sorted scene: the base class every sprite derives from, and a picture sprite.
#include "gfx/sprite.h"

#include "gfx/pixmap.h"
#include "gfx/spritemanager.h"

// Keeps a sprite's place, depth and id, and turns changes to them into work for its manager. The
// move methods all end in setExtent, which sets flags on the sprite and on the manager; the
// manager's draw or settle later acts on them and clears them. While no manager is attached, new
// values are just stored.
GfxSprite3D::GfxSprite3D(const GfxRect& rect, int z, int id)
    : m_rect(rect), m_z(z), m_id(id), m_manager(nullptr), m_flags(0), m_oldRect()
{
}

GfxSprite3D::~GfxSprite3D() = default;

void GfxSprite3D::tick() {}

void GfxSprite3D::kill()
{
    if ((m_flags & spr_Killed) != 0 || m_manager == nullptr) {
        return;
    }
    m_flags |= spr_Killed;
    m_manager->m_flags |= GfxSpriteManager3D::sm_Killed;
}

void GfxSprite3D::markChanged()
{
    // A set spr_Changed implies that sm_Changed is set too, so repeated calls can stop here.
    if ((m_flags & spr_Changed) != 0 || m_manager == nullptr) {
        return;
    }
    m_flags |= spr_Changed;
    m_manager->m_flags |= GfxSpriteManager3D::sm_Changed;
}

void GfxSprite3D::setExtent(const GfxRect& rect, int z)
{
    if (m_manager == nullptr) {
        m_rect = rect;
        m_z = z;
        return;
    }
    if (rect != m_rect) {
        // Only the first move since the last redraw knows where the sprite is on screen.
        if ((m_flags & spr_Moved) == 0) {
            // Moving from A to B to C between two draws keeps A here, the place that must be
            // erased.
            m_oldRect = m_rect;
            m_flags |= spr_Moved;
        }
        m_rect = rect;
        markChanged();
    }
    if (z != m_z) {
        m_manager->m_flags |= GfxSpriteManager3D::sm_Resort;
        m_z = z;
        markChanged();
    }
}

void GfxSprite3D::setId(int id)
{
    if (id != m_id && m_manager != nullptr) {
        // No markChanged is needed: after a re-sort, draw repaints the rectangles of all sprites.
        m_manager->m_flags |= GfxSpriteManager3D::sm_Resort;
    }
    m_id = id;
}

void GfxSprite3D::moveTo(int x, int y)
{
    setExtent(GfxRect(x, y, m_rect.w, m_rect.h), m_z);
}

void GfxSprite3D::moveCenterTo(int x, int y)
{
    moveCenterTo(x, y, m_z);
}

void GfxSprite3D::moveCenterTo(int x, int y, int z)
{
    // Halves round down: a width of 5 centred on x = 10 starts at 8.
    setExtent(GfxRect(x - m_rect.w / 2, y - m_rect.h / 2, m_rect.w, m_rect.h), z);
}

void GfxSprite3D::tickIfDue()
{
    if (m_manager == nullptr) {
        return;
    }
    uint8_t parity = m_manager->m_flags & GfxSpriteManager3D::sm_TickParity;
    if ((m_flags & spr_TickParity) != parity) {
        // Stored before the call, so a nested tickIfDue on this sprite does nothing. A tick may
        // also call it on another sprite to make that one go first; the manager's walk then skips
        // it.
        m_flags = uint8_t((m_flags & ~spr_TickParity) | parity);
        tick();
    }
}

GfxPixmapSprite3D::GfxPixmapSprite3D(int x, int y, int z, Ptr<GfxPixmap> pixmap)
    : GfxPixmapSprite3D(x, y, z, 0, pixmap)
{
}

// The pixmap must not be null, as its size is read here.
GfxPixmapSprite3D::GfxPixmapSprite3D(int x, int y, int z, int id, Ptr<GfxPixmap> pixmap)
    : GfxSprite3D(GfxRect(x, y, pixmap->getWidth(), pixmap->getHeight()), z, id), m_pixmap(pixmap)
{
}

GfxPixmapSprite3D::~GfxPixmapSprite3D() = default;

void GfxPixmapSprite3D::draw(GfxCanvas& canvas)
{
    m_pixmap->blit(canvas, getRect().x, getRect().y);
}
