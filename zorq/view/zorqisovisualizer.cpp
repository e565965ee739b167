// The isometric Zorq view.
#include "zorq/view/zorqisovisualizer.h"

#include <algorithm>

#include "resmgr/manager.h"
#include "zorq/view/zorqisoshipsprite.h"
#include "zorq/view/zorqsimpleobjectsprite.h"
#include "zorq/zorqbattle.h"

// Shows the battle at a slant, with a single range as the scale of the projection and one sprite
// per ship. autoScale sets the range that project divides by, so the constructor calls it before
// anything can be projected. rebuild then puts a fresh sprite into each slot; until its first run
// the slots are null, and the lookups allow for that.
ZorqIsoVisualizer::ZorqIsoVisualizer(ZorqBattle& battle, const GfxRect& area)
    : ZorqFancyVisualizer(battle, area),
      m_centerX(0),
      m_centerY(0),
      m_range(0),
      m_shipSprites(battle.ships.size())
{
    autoScale();
    Ptr<GfxPixmap> background = resource_manager.getPixmap(ResId("zorq.background"));
    if (background.ptr() != nullptr) {
        // Redrawn behind every change of the scene: in the display's own format SDL copies it
        // instead of converting each pixel.
        Ptr<GfxPixmap> converted = background->toDisplayFormat();
        if (converted.ptr() != nullptr) {
            background = converted;
        }
        getSprites().add(Ptr<GfxSprite3D>(new GfxPixmapSprite3D(0, 0, INT32_MAX, id_Background, background)));
    }
}

ZorqIsoVisualizer::~ZorqIsoVisualizer() = default;

void ZorqIsoVisualizer::objectLaunched(ZorqObject& obj, int /*ship*/)
{
    bindObjectSprite(obj, createObjectSprite(obj), true);
}

void ZorqIsoVisualizer::autoScale()
{
    m_centerX = 0;
    m_centerY = 0;
    // The floor keeps the range at 78000 or more, so it is never zero for project, and fleets
    // close to the origin are not blown up.
    int64_t e = 19000;
    for (const auto& f : getBattle().fleets) {
        const int64_t dx = int64_t(f->status.x) - m_centerX, dy = int64_t(f->status.y) - m_centerY;
        e = std::max(e, std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy));
    }
    // Four times the farthest coordinate leaves room for the worst corner: a fleet at x = e, y =
    // -e lies 2e * w / (4e + 2000) from the middle, just under half the width.
    m_range = e * 4 + 2000;
}

ZorqScreenPoint ZorqIsoVisualizer::project(int32_t x, int32_t y, int32_t z)
{
    // In 64 bits: fleets far out on the 32-bit plane give ranges and sums beyond 32 bits.
    const GfxRect& a = getArea();
    const int64_t w = a.w, h = a.h;
    const int64_t dx = x - m_centerX, dy = y - m_centerY;
    const int64_t sx = a.x + w / 2 + (dx - dy) * w / m_range;
    // The ground is flattened by the factor 3, while height ignores the view's size: at range
    // 78000, a z of 78 lifts the point by 25 pixels.
    const int64_t sy = a.y + h / 2 - (dx + dy) * h / (3 * m_range) - int64_t(z) * 25000 / m_range;
    // Halving before subtracting keeps the difference within 32 bits even for x and y at opposite
    // ends.
    const int64_t depth = m_range + x / 2 - y / 2;
    return ZorqScreenPoint(sx, sy, depth);
}

Ptr<GfxSprite3D> ZorqIsoVisualizer::getShipSprite(int ship)
{
    if (ship < 0 || std::size_t(ship) >= m_shipSprites.size()) {
        return Ptr<GfxSprite3D>();
    }
    return m_shipSprites[ship];
}

int ZorqIsoVisualizer::findShipAt(int x, int y)
{
    const ZorqBattle& b = getBattle();
    int found = -1;
    int bestDepth = 0;
    for (std::size_t i = 0; i < m_shipSprites.size() && i < b.ships.size(); ++i) {
        const Ptr<GfxSprite3D>& s = m_shipSprites[i];
        if (!b.ships[i]->status.alive || s.ptr() == nullptr || s->isKilled() ||
            !rectContainsPoint(s->getRect(), x, y)) {
            continue;
        }
        // On equal depth the lower ship index wins. bestDepth means nothing until found is set,
        // hence the test of found first.
        if (found < 0 || s->getZ() < bestDepth) {
            found = int(i);
            bestDepth = s->getZ();
        }
    }
    return found;
}

int ZorqIsoVisualizer::handleKey(const UIEvent& /*event*/)
{
    return 0;
}

void ZorqIsoVisualizer::preTick() {}

void ZorqIsoVisualizer::rebuild(bool rescale)
{
    if (rescale) {
        autoScale();
    }
    for (std::size_t i = 0; i < m_shipSprites.size(); ++i) {
        Ptr<GfxSprite3D> s(new ZorqIsoShipSprite(*this, int(i)));
        // Ticked before it joins the scene, so that it enters with its real extent and depth.
        s->tick();
        // The scene was given the old sprite too, so emptying the slot would not remove it; it has
        // to be killed.
        if (m_shipSprites[i].ptr() != nullptr) {
            m_shipSprites[i]->kill();
        }
        m_shipSprites[i] = s;
        getSprites().add(s);
    }
    rebuildObjectSprites();
}
