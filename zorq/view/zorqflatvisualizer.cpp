// The flat Zorq view.
#include "zorq/view/zorqflatvisualizer.h"

#include <SDL.h>

#include <algorithm>

#include "ui/event.h"
#include "zorq/view/zorqflatbackgroundsprite.h"
#include "zorq/view/zorqflatfleetsprite.h"
#include "zorq/view/zorqsimpleobjectsprite.h"
#include "zorq/zorqbattle.h"

namespace {

// How far the view may be panned: beyond the 32-bit plane there is nothing to see.
int64_t clampCenter(int64_t c)
{
    return std::clamp<int64_t>(c, INT32_MIN, INT32_MAX);
}

int64_t abs64(int32_t v)
{
    // Widened before the sign changes, as the negative of INT32_MIN does not fit in 32 bits.
    return v < 0 ? -int64_t(v) : int64_t(v);
}

}  // namespace

ZorqFlatVisualizer::ZorqFlatVisualizer(ZorqBattle& battle, const GfxRect& area)
    : ZorqFancyVisualizer(battle, area),
      m_centerX(0),
      m_centerY(0),
      m_range(MIN_RANGE),
      m_fleetSprites(battle.fleets.size()),
      m_shipFleets(battle.ships.size(), -1)
{
    const int numShips = int(battle.ships.size());
    const int numFleets = int(battle.fleets.size());
    int next = 0;
    // Each fleet owns the ships from its first_ship up to that of the next fleet. With five ships
    // and first ships 0 and 2, this loop gives ships 0 and 1 to fleet 0, and the one below gives 2
    // to 4 to fleet 1.
    for (int j = 1; j < numFleets; ++j) {
        // The clamp keeps the index inside the ship list whatever the fleet data says.
        const int first = std::clamp<int>(battle.fleets[j]->data.first_ship, 0, numShips);
        while (next < first) {
            m_shipFleets[next++] = j - 1;
        }
    }
    // Without fleets the ships keep the -1 that stands for none.
    while (next < numShips && numFleets > 0) {
        m_shipFleets[next++] = numFleets - 1;
    }
    autoScale();
    getSprites().add(Ptr<GfxSprite3D>(new ZorqFlatBackgroundSprite(*this)));
}

ZorqFlatVisualizer::~ZorqFlatVisualizer() = default;

void ZorqFlatVisualizer::objectLaunched(ZorqObject& obj, int /*ship*/)
{
    bindObjectSprite(obj, createObjectSprite(obj), true);
}

void ZorqFlatVisualizer::autoScale()
{
    const GfxRect& a = getArea();
    m_centerX = 0;
    m_centerY = 0;
    // Fleets close to the origin do not zoom the view in beyond these extents.
    int64_t mx = 19000, my = 19000;
    for (const auto& f : getBattle().fleets) {
        mx = std::max(mx, abs64(f->status.x));
        my = std::max(my, abs64(f->status.y));
    }
    const int64_t h = std::max<int64_t>(a.h, 1);
    // The range is measured across the width, so the vertical extent is converted to the width
    // that shows it. For a 640 x 480 area, 19000 becomes 25333, and the range is 2 * 25333 + 2000
    // = 52666 before the clamp.
    const int64_t myScaled = int64_t(a.w) * my / h;
    m_range = std::clamp<int64_t>(std::max(mx, myScaled) * 2 + 2000, MIN_RANGE, MAX_RANGE);
}

void ZorqFlatVisualizer::setView(int64_t centerX, int64_t centerY, int64_t range)
{
    m_centerX = clampCenter(centerX);
    m_centerY = clampCenter(centerY);
    m_range = std::clamp(range, MIN_RANGE, MAX_RANGE);
}

ZorqScreenPoint ZorqFlatVisualizer::projectWide(int64_t x, int64_t y) const
{
    const GfxRect& a = getArea();
    const int64_t w = a.w, h = a.h;
    // |x - centre| stays below 2^34 and the width below 2^16: the products fit easily.
    const int64_t sx = a.x + (x - m_centerX) * w / m_range + w / 2;
    // Battle y grows upwards and screen y downwards, hence the subtraction. Both axes are scaled
    // by width over range, which keeps proportions. In a 640 x 480 area at the origin, with centre
    // 0 and range 40000, the point (10000, 10000) lands at (480, 80).
    const int64_t sy = a.y + h / 2 - (y - m_centerY) * w / m_range;
    return ZorqScreenPoint(sx, sy, 0);
}

ZorqScreenPoint ZorqFlatVisualizer::project(int32_t x, int32_t y, int32_t /*z*/)
{
    return projectWide(x, y);
}

int ZorqFlatVisualizer::getShipFleet(int ship) const
{
    return ship >= 0 && std::size_t(ship) < m_shipFleets.size() ? m_shipFleets[ship] : -1;
}

Ptr<GfxSprite3D> ZorqFlatVisualizer::getShipSprite(int ship)
{
    // The ships of a fleet share its one sprite, which is null until the first rebuild.
    const int fleet = getShipFleet(ship);
    if (fleet < 0 || std::size_t(fleet) >= m_fleetSprites.size()) {
        return Ptr<GfxSprite3D>();
    }
    return m_fleetSprites[fleet];
}

int ZorqFlatVisualizer::findShipAt(int x, int y)
{
    const ZorqBattle& b = getBattle();
    const int numShips = int(b.ships.size());
    // Where fleets overlap, the one with the lowest index that still has a living ship wins, and
    // its first living ship is returned.
    for (std::size_t i = 0; i < m_fleetSprites.size() && i < b.fleets.size(); ++i) {
        const Ptr<GfxSprite3D>& s = m_fleetSprites[i];
        if (s.ptr() == nullptr || s->isKilled() || !rectContainsPoint(s->getRect(), x, y)) {
            continue;
        }
        const ZorqFleet::Data& d = b.fleets[i]->data;
        const int first = std::max<int>(d.first_ship, 0);
        // Limited to the battle's ships, so that fleet data reaching past the end cannot index
        // outside the list.
        const int end = std::min<int>(int(d.first_ship) + d.num_ships, numShips);
        for (int k = first; k < end; ++k) {
            if (b.ships[k]->status.alive) {
                return k;
            }
        }
    }
    return -1;
}

int ZorqFlatVisualizer::handleKey(const UIEvent& event)
{
    if (event.type != ev_Key) {
        return 0;
    }
    // A fifteenth of the visible width, so a key press shifts the picture equally far at every
    // zoom, about 42 pixels in a width of 640.
    const int64_t step = m_range / 15;
    switch (event.code) {
        case '+':
            // A smaller range zooms in: 40000 becomes 36000, and '-' takes 36000 back to 40000.
            m_range = std::max(MIN_RANGE, m_range * 9 / 10);
            break;
        case '-':
            m_range = std::min(MAX_RANGE, m_range * 10 / 9);
            break;
        case SDLK_UP | km_Shift:
            m_centerY = clampCenter(m_centerY + step);
            break;
        case SDLK_DOWN | km_Shift:
            m_centerY = clampCenter(m_centerY - step);
            break;
        case SDLK_RIGHT | km_Shift:
            m_centerX = clampCenter(m_centerX + step);
            break;
        case SDLK_LEFT | km_Shift:
            m_centerX = clampCenter(m_centerX - step);
            break;
        default:
            return 0;
    }
    // Not animating: the sprites only move to their new places.
    getSprites().tick();
    getSprites().settle();
    return 1;
}

// The flat view has nothing to prepare before a battle tick.
void ZorqFlatVisualizer::preTick() {}

void ZorqFlatVisualizer::rebuild(bool rescale)
{
    // Must come before the sprites are made, because their constructors already project with the
    // current centre and range.
    if (rescale) {
        autoScale();
    }
    for (std::size_t i = 0; i < m_fleetSprites.size(); ++i) {
        // The slots are null before the first rebuild.
        if (m_fleetSprites[i].ptr() != nullptr) {
            m_fleetSprites[i]->kill();
        }
        // Dead fleets get a sprite as well, so that slot i stands for fleet i, as getShipSprite
        // and findShipAt expect; the next tick kills the sprites of dead fleets.
        m_fleetSprites[i] = Ptr<GfxSprite3D>(new ZorqFlatFleetSprite(*this, int(i)));
        getSprites().add(m_fleetSprites[i]);
    }
    rebuildObjectSprites();
}
