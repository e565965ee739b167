// A fleet of the flat Zorq view.
#include "zorq/view/zorqflatfleetsprite.h"

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "zorq/view/zorqfancyvisualizer.h"
#include "zorq/zorqbattle.h"

namespace {

// Keeps a circle on a fleet's place in the flat view. The constructor and tick both take the
// rectangle from here, projecting the fleet's current position, or an empty one for an index
// outside the battle. A tick moves the sprite while the fleet lives and kills it afterwards.
GfxRect fleetRect(ZorqFancyVisualizer& vis, int fleet)
{
    const ZorqBattle& b = vis.getBattle();
    if (fleet < 0 || std::size_t(fleet) >= b.fleets.size()) {
        return GfxRect();
    }
    const ZorqFleet::Status& st = b.fleets[fleet]->status;
    const ZorqScreenPoint p = vis.project(st.x, st.y, st.z);
    return centredRect(p.x, p.y, ZorqFlatFleetSprite::SIZE, ZorqFlatFleetSprite::SIZE);
}

}  // namespace

ZorqFlatFleetSprite::ZorqFlatFleetSprite(ZorqFancyVisualizer& vis, int fleet)
    : GfxSprite3D(fleetRect(vis, fleet), 0, ZorqFancyVisualizer::id_Ship), m_vis(vis), m_fleet(fleet)
{
}

ZorqFlatFleetSprite::~ZorqFlatFleetSprite() = default;

bool ZorqFlatFleetSprite::isAlive() const
{
    const ZorqBattle& b = m_vis.getBattle();
    return m_fleet >= 0 && std::size_t(m_fleet) < b.fleets.size() && b.fleets[m_fleet]->status.alive;
}

void ZorqFlatFleetSprite::tick()
{
    if (isAlive()) {
        setExtent(fleetRect(m_vis, m_fleet), getZ());
    } else {
        kill();
    }
}

void ZorqFlatFleetSprite::draw(GfxCanvas& canvas)
{
    // The view makes a sprite for dead fleets too, and such a sprite may be drawn before a tick
    // has removed it.
    if (!isAlive()) {
        return;
    }
    const GfxRect& r = getRect();
    GfxContext ctx;
    ctx.color = int(standard_colors[15]);
    // SIZE / 2 is 5, the middle of the 11 pixels, and radius 5 fills them.
    drawCircle(canvas, ctx, int(r.x) + SIZE / 2, int(r.y) + SIZE / 2, 5);
}
