// The sprite manager: a depth-sorted scene of sprites, ticked together and redrawn where it changed.
#include "gfx/spritemanager.h"

#include <algorithm>

#include "gfx/canvas.h"
#include "gfx/clip.h"
#include "gfx/draw.h"
#include "gfx/multiclip.h"
#include "gfx/palette.h"

// Runs a scene in two steps: tick lets the sprites act, and draw repaints the places their flags
// report. draw drops killed sprites, sorts, gathers grid-aligned rectangles into a clip region,
// then paints background and sprites through it from back to front. The manager's flags say
// whether removal, sorting or change collection is due, so those walks are skipped when nothing
// asked for them. settle does this bookkeeping without painting, redrawAll the painting without
// the bookkeeping.
static_assert(int(GfxSprite3D::spr_TickParity) == int(GfxSpriteManager3D::sm_TickParity),
              "sprites copy the manager's parity bit as it is");

namespace {

// Must be a power of two, because alignRectToGrid rounds by masking with GRID - 1.
constexpr int GRID = 64;

bool meets(const GfxRect& a, const GfxRect& b)
{
    GfxRect i = a;
    i.intersect(b);
    return !i.isEmpty();
}

}  // namespace

bool compareSpriteDepth(const Ptr<GfxSprite3D>& a, const Ptr<GfxSprite3D>& b)
{
    if (a->getZ() != b->getZ()) {
        return a->getZ() > b->getZ();
    }
    // Sprites equal in both compare false either way, so the stable sort keeps their existing
    // order.
    return a->getId() > b->getId();
}

GfxRect alignRectToGrid(const GfxRect& r)
{
    // Computed in int: a rectangle reaching past the 16-bit range keeps its right edge instead of
    // wrapping around to the far left.
    int left = int(r.x) & ~(GRID - 1);
    int top = int(r.y) & ~(GRID - 1);
    // Adding GRID - 1 before masking rounds up: a sprite from x = 70 to 90 becomes 64 to 128.
    // Masking rounds negative values down as well, so a top of -10 becomes -64.
    int right = (r.getRight() + GRID - 1) & ~(GRID - 1);
    int bottom = (r.getBottom() + GRID - 1) & ~(GRID - 1);
    return clampedRect(left, top, right, bottom);
}

GfxSpriteManager3D::GfxSpriteManager3D(const GfxRect& area) : m_sprites(), m_area(area), m_flags(0) {}

GfxSpriteManager3D::~GfxSpriteManager3D()
{
    for (const Ptr<GfxSprite3D>& s : m_sprites) {
        s->m_manager = nullptr;
        // These flags describe the screen of this manager; a leftover spr_Moved would keep a stale
        // old rectangle under the next one.
        s->m_flags &= uint8_t(~(GfxSprite3D::spr_Changed | GfxSprite3D::spr_Moved));
    }
}

void GfxSpriteManager3D::add(Ptr<GfxSprite3D> sprite)
{
    GfxSprite3D& s = *sprite;
    m_sprites.push_back(sprite);
    s.m_manager = this;
    // Copying the current parity makes the sprite count as already ticked in this pass; the next
    // flip makes it due.
    s.m_flags = uint8_t((s.m_flags & ~(GfxSprite3D::spr_TickParity | GfxSprite3D::spr_Hidden)) |
                        GfxSprite3D::spr_Changed | (m_flags & sm_TickParity));
    if (s.m_z < 0) {
        s.m_flags |= GfxSprite3D::spr_Hidden;
    }
    m_flags |= sm_Resort | sm_Changed;
}

void GfxSpriteManager3D::tick()
{
    // Flipping the one bit makes the held sprites due at once, without a walk to reset them.
    m_flags ^= sm_TickParity;
    // By index, re-reading the size: a tick may add sprites, which then carry the new parity.
    for (size_t i = 0; i < m_sprites.size(); ++i) {
        // A copy, since an add during the tick may reallocate the vector.
        Ptr<GfxSprite3D> s = m_sprites[i];
        if (!s->isKilled()) {
            s->tickIfDue();
        }
    }
}

void GfxSpriteManager3D::removeKilled(GfxMultiClip* region)
{
    // The vector is taken out first, so nothing a sprite's destructor does can disturb the walk.
    std::vector<Ptr<GfxSprite3D>> old;
    old.swap(m_sprites);
    m_sprites.reserve(old.size());
    for (const Ptr<GfxSprite3D>& p : old) {
        GfxSprite3D& s = *p;
        if (!s.isKilled()) {
            m_sprites.push_back(p);
            continue;
        }
        if (region != nullptr && (s.m_flags & GfxSprite3D::spr_Hidden) == 0) {
            // A moved sprite still shows at its old rectangle, so that is the area to repaint; a
            // hidden one shows nowhere.
            region->add(alignRectToGrid((s.m_flags & GfxSprite3D::spr_Moved) != 0 ? s.m_oldRect : s.m_rect));
        }
        s.m_manager = nullptr;
    }
    // Cleared before old releases its references on return, so a kill made by a sprite's
    // destructor stays pending.
    m_flags &= uint8_t(~sm_Killed);
}

void GfxSpriteManager3D::draw(GfxCanvas& canvas)
{
    GfxMultiClip clip(canvas);
    // Locked before anything is consumed: when the surface cannot be locked, every change stays
    // pending for the next draw.
    if (!clip.lock()) {
        return;
    }
    if ((m_flags & sm_Killed) != 0) {
        removeKilled(&clip);
    }
    bool resorted = false;
    if ((m_flags & sm_Resort) != 0) {
        std::stable_sort(m_sprites.begin(), m_sprites.end(), compareSpriteDepth);
        m_flags &= uint8_t(~sm_Resort);
        for (const Ptr<GfxSprite3D>& s : m_sprites) {
            // A new order can change which sprite is on top in any overlap, so all rectangles are
            // repainted. Old places of moved sprites are still added below.
            clip.add(alignRectToGrid(s->m_rect));
        }
        resorted = true;
    }
    if ((m_flags & sm_Changed) != 0) {
        for (const Ptr<GfxSprite3D>& p : m_sprites) {
            GfxSprite3D& s = *p;
            if ((s.m_flags & GfxSprite3D::spr_Changed) != 0) {
                if (!resorted) {
                    clip.add(alignRectToGrid(s.m_rect));
                }
                s.m_flags &= uint8_t(~GfxSprite3D::spr_Changed);
            }
            if ((s.m_flags & GfxSprite3D::spr_Moved) != 0) {
                clip.add(alignRectToGrid(s.m_oldRect));
                s.m_flags &= uint8_t(~GfxSprite3D::spr_Moved);
            }
        }
        m_flags &= uint8_t(~sm_Changed);
    }
    // Grid alignment can push rectangles past the area, so the region is cut back after
    // collecting.
    clip.clip(m_area);
    GfxRect bounds = clip.getRegion().getBoundingRect();

    drawBackground(clip, bounds);
    // By index: a sprite's draw must not add or remove sprites, but a copy of the pointer keeps
    // the one being drawn alive whatever it does.
    for (size_t i = 0; i < m_sprites.size(); ++i) {
        Ptr<GfxSprite3D> p = m_sprites[i];
        GfxSprite3D& s = *p;
        if (s.m_z < 0) {
            s.m_flags |= GfxSprite3D::spr_Hidden;
            continue;
        }
        s.m_flags &= uint8_t(~GfxSprite3D::spr_Hidden);
        // A coarse test: bounds also spans gaps between the changed parts, and the clip keeps
        // drawing out of those.
        if (meets(s.m_rect, bounds)) {
            s.draw(clip);
        }
    }
    // The lock goes first, because SDL must not update a locked display surface.
    clip.unlock();
    clip.update(bounds);
}

void GfxSpriteManager3D::settle()
{
    if ((m_flags & sm_Killed) != 0) {
        removeKilled(nullptr);
    }
    if ((m_flags & sm_Resort) != 0) {
        std::stable_sort(m_sprites.begin(), m_sprites.end(), compareSpriteDepth);
        m_flags &= uint8_t(~sm_Resort);
    }
    for (const Ptr<GfxSprite3D>& p : m_sprites) {
        GfxSprite3D& s = *p;
        // The caller's repaint will show the current state, so old places no longer matter;
        // spr_Hidden is set afresh from the depth.
        s.m_flags &= uint8_t(~(GfxSprite3D::spr_Changed | GfxSprite3D::spr_Moved | GfxSprite3D::spr_Hidden));
        if (s.m_z < 0) {
            s.m_flags |= GfxSprite3D::spr_Hidden;
        }
    }
    m_flags &= uint8_t(~sm_Changed);
}

void GfxSpriteManager3D::redrawAll(GfxCanvas& canvas)
{
    // Paints in the vector's present order; a pending sm_Resort is not applied, so settle has to
    // run first after depth or id changes.
    GfxClipRectFilter clip(m_area, canvas);
    drawBackground(clip, m_area);
    for (size_t i = 0; i < m_sprites.size(); ++i) {
        Ptr<GfxSprite3D> p = m_sprites[i];
        if (!p->isKilled() && p->getZ() >= 0) {
            p->draw(clip);
        }
    }
}

void GfxSpriteManager3D::drawBackground(GfxCanvas& canvas, const GfxRect& rect)
{
    drawSolidBar(canvas, rect, standard_colors[0]);
}

void GfxSpriteManager3D::killZRange(int lo, int hi)
{
    for (size_t i = 0; i < m_sprites.size(); ++i) {
        GfxSprite3D& s = *m_sprites[i];
        if (s.getZ() >= lo && s.getZ() < hi) {
            // Just sets flags, so the vector stays intact during the walk.
            s.kill();
        }
    }
}

void GfxSpriteManager3D::killId(int id)
{
    for (size_t i = 0; i < m_sprites.size(); ++i) {
        GfxSprite3D& s = *m_sprites[i];
        if (s.getId() == id) {
            s.kill();
        }
    }
}

bool GfxSpriteManager3D::hasZRange(int lo, int hi) const
{
    for (const Ptr<GfxSprite3D>& s : m_sprites) {
        if (s->getZ() >= lo && s->getZ() < hi) {
            return true;
        }
    }
    return false;
}
