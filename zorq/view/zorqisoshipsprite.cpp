// A ship or planet of the isometric Zorq view.
#include "zorq/view/zorqisoshipsprite.h"

#include <cmath>

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "zorq/view/rotatedship.h"
#include "zorq/view/zorqfancyvisualizer.h"
#include "zorq/zorqbattle.h"

namespace {

// Follows one ship or planet of the battle on the screen and turns a ship's picture step by step
// towards what it faces. tick reads the battle, has the visualizer project the position and
// settles direction, picture and extent; draw paints at the extent tick left, so a tick has to
// come before the first draw. The direction starts at -1, which makes the first tick face the
// target at once instead of turning.
const int SYMBOL_SIZE = 11;
// Animated ticks a ship waits before each turning step.
const int TURN_DELAY = 5;

}  // namespace

ZorqIsoShipSprite::ZorqIsoShipSprite(ZorqFancyVisualizer& vis, int ship)
    : GfxSprite3D(GfxRect(), 0, ZorqFancyVisualizer::id_Ship),
      m_vis(vis),
      m_ship(ship),
      m_direction(-1),
      m_turnDelay(0)
{
}

ZorqIsoShipSprite::~ZorqIsoShipSprite() = default;

int ZorqIsoShipSprite::computeDirection(int px, int py, int tx, int ty)
{
    if (px == tx && py == ty) {
        return 0;
    }
    const double pi = 3.141592653589793;
    // The 16 added keeps the sum positive, so that trunc with 0.5 rounds to the nearest step. With
    // screen y growing downwards, a target straight below gives 4 + 16.5 = 20.5, hence 20 and
    // direction 4; one straight above gives -4 + 16.5 = 12.5, hence 12.
    const double a = std::atan2(double(ty) - py, double(tx) - px);
    return int(std::trunc(a * 16 / (2 * pi) + 16 + 0.5)) % 16;
}

void ZorqIsoShipSprite::tick()
{
    const ZorqBattle& b = m_vis.getBattle();
    if (m_ship < 0 || std::size_t(m_ship) >= b.ships.size()) {
        return;
    }
    const ZorqShip& ship = *b.ships[m_ship];
    const ZorqPosition pos = ZorqFancyVisualizer::getShipPosition(b, m_ship);
    const ZorqScreenPoint p = m_vis.project(pos.x, pos.y, pos.z);
    if (!ship.status.alive) {
        return;
    }
    if (ship.isPlanet()) {
        setExtent(centredRect(p.x, p.y, SYMBOL_SIZE, SYMBOL_SIZE), p.z);
        return;
    }

    ZorqScreenPoint target;
    const ZorqShip* enemy = ship.fleet != nullptr ? ship.fleet->status.enemy : nullptr;
    if (enemy != nullptr) {
        const ZorqPosition e = ZorqFancyVisualizer::getShipPosition(b, enemy->status.index);
        target = m_vis.project(e.x, e.y, e.z);
    } else {
        // Without an enemy the ship faces the battle's origin, taken at its own height.
        target = m_vis.project(0, 0, pos.z);
    }
    const int wanted = computeDirection(p.x, p.y, target.x, target.y);
    // Steps still to go in the rising direction, 0 to 15. From 14 to 1 this is 3, so the ship
    // turns through 15 and 0; from 8 on the falling way is taken.
    const int delta = (wanted + 16 - m_direction) % 16;
    const int before = m_direction;
    if (m_direction < 0) {
        m_direction = wanted;
        m_turnDelay = 0;
    } else if (delta == 0) {
        m_turnDelay = 0;
    } else if (m_turnDelay < TURN_DELAY) {
        if (m_vis.isAnimating()) {
            ++m_turnDelay;
        }
    } else {
        m_direction = delta < 8 ? (m_direction + 1) % 16 : (m_direction + 15) % 16;
        m_turnDelay = 0;
    }
    // The picture is fetched only on a new direction, so a ship that holds its course costs no
    // lookup.
    if (m_direction != before) {
        m_picture = getRotatedShipPixmap(ship.data.hull, m_direction);
        markChanged();
    }
    if (m_picture.ptr() != nullptr) {
        const int w = m_picture->getWidth(), h = m_picture->getHeight();
        const int64_t left = int64_t(p.x) - w / 2, top = int64_t(p.y) - h / 2;
        setExtent(clampedRect(left, top, left + w, top + h), p.z);
    } else {
        setExtent(centredRect(p.x, p.y, SYMBOL_SIZE, SYMBOL_SIZE), p.z);
    }
}

void ZorqIsoShipSprite::draw(GfxCanvas& canvas)
{
    const ZorqBattle& b = m_vis.getBattle();
    if (m_ship < 0 || std::size_t(m_ship) >= b.ships.size() || !b.ships[m_ship]->status.alive) {
        return;
    }
    const GfxRect& r = getRect();
    if (m_picture.ptr() != nullptr) {
        m_picture->blit(canvas, r.x, r.y);
        return;
    }
    // Planets come here because tick returns before it fetches a picture for them; a ship does
    // when its lookup gave null.
    const bool planet = b.ships[m_ship]->isPlanet();
    const int cx = int(r.x) + SYMBOL_SIZE / 2, cy = int(r.y) + SYMBOL_SIZE / 2;
    GfxContext ctx;
    ctx.color = int(standard_colors[planet ? 6 : 0]);
    drawFilledCircle(canvas, ctx, cx, cy, 5);
    ctx.color = int(standard_colors[planet ? 3 : 15]);
    drawCircle(canvas, ctx, cx, cy, 5);
}
