// The marker box around a selected ship of a Zorq view.
#include "zorq/view/zorqboxsprite.h"

#include <algorithm>

#include "game/gameconfig.h"
#include "gfx/canvas.h"
#include "gfx/context.h"
#include "gfx/palette.h"
#include "zorq/view/zorqfancyvisualizer.h"
#include "zorq/zorqbattle.h"
#include "zorq/zorqmath.h"

namespace {

// Lights `lit` pixels of a horizontal edge from x0 in the direction step (+1 or -1) over len
// pixels and draws the rest dark.
void drawHEdge(GfxCanvas& can, int x0, int y, int len, int step, int lit)
{
    const uint32_t on = standard_colors[15], off = standard_colors[0];
    if (step > 0) {
        can.drawHLine(x0, y, x0 + lit, on, 0xFF, 255);
        can.drawHLine(x0 + lit, y, x0 + len, off, 0xFF, 255);
    } else {
        can.drawHLine(x0 - lit + 1, y, x0 + 1, on, 0xFF, 255);
        can.drawHLine(x0 - len + 1, y, x0 - lit + 1, off, 0xFF, 255);
    }
}

void drawVEdge(GfxCanvas& can, int x, int y0, int len, int step, int lit)
{
    const uint32_t on = standard_colors[15], off = standard_colors[0];
    if (step > 0) {
        can.drawVLine(x, y0, y0 + lit, on, 0xFF, 255);
        can.drawVLine(x, y0 + lit, y0 + len, off, 0xFF, 255);
    } else {
        can.drawVLine(x, y0 - lit + 1, y0 + 1, on, 0xFF, 255);
        can.drawVLine(x, y0 - len + 1, y0 - lit + 1, off, 0xFF, 255);
    }
}

// The part of `remaining` an edge of that length takes.
int take(int& remaining, int len)
{
    const int n = std::clamp(remaining, 0, std::max(len, 0));
    remaining -= n;
    return n;
}

}  // namespace

ZorqBoxSprite::ZorqBoxSprite(ZorqFancyVisualizer& vis, int ship)
    : GfxSprite3D(GfxRect(), 0, ZorqFancyVisualizer::id_Marker), m_vis(vis), m_ship(ship)
{
    tick();
}

ZorqBoxSprite::~ZorqBoxSprite() = default;

int ZorqBoxSprite::getDamageLimit(int owner)
{
    if (owner < 0 || owner > 12) {
        owner = 12;
    }
    const int race = (owner >= 1 && owner <= 11) ? config.PlayerRace[owner - 1] : owner;
    return race == 2 ? 150 : 100;
}

void ZorqBoxSprite::tick()
{
    const ZorqBattle& b = m_vis.getBattle();
    Ptr<GfxSprite3D> s = m_vis.getShipSprite(m_ship);
    const bool alive = m_ship >= 0 && std::size_t(m_ship) < b.ships.size() && b.ships[m_ship]->status.alive;
    if (s.ptr() == nullptr || !alive) {
        m_vis.setShipMarked(m_ship, false);
        return;
    }
    s->tickIfDue();
    const GfxRect& r = s->getRect();
    setExtent(clampedRect(int64_t(r.x) - 2, int64_t(r.y) - 5, int64_t(r.getRight()) + 2,
                          int64_t(r.getBottom()) + 2),
              s->getZ());
    markChanged();
}

void ZorqBoxSprite::draw(GfxCanvas& canvas)
{
    const ZorqBattle& b = m_vis.getBattle();
    if (m_ship < 0 || std::size_t(m_ship) >= b.ships.size()) {
        return;
    }
    const ZorqShip& ship = *b.ships[m_ship];
    const GfxRect& r = getRect();
    const int x = r.x, y = r.y, w = r.w, h = r.h;
    const uint32_t white = standard_colors[15];

    // Corner marks.
    canvas.drawHLine(x, y + 5, x + 2, white, 0xFF, 255);
    canvas.drawPixel(x, y + 6, white, 255);
    canvas.drawHLine(x + w - 2, y + 5, x + w, white, 0xFF, 255);
    canvas.drawPixel(x + w - 1, y + 6, white, 255);
    canvas.drawHLine(x, y + h - 1, x + 2, white, 0xFF, 255);
    canvas.drawPixel(x, y + h - 2, white, 255);
    canvas.drawHLine(x + w - 2, y + h - 1, x + w, white, 0xFF, 255);
    canvas.drawPixel(x + w - 1, y + h - 2, white, 255);

    // Shield gauge round the outline of the bar (x, y, w, 4): down the left edge, right along
    // the bottom, up the right edge, left along the top. A negative shield lights nothing.
    int remaining = std::max(0, truncateToInt(double(2 * w + 4) * ship.status.shield * 0.01));
    drawVEdge(canvas, x, y, 3, 1, take(remaining, 3));
    drawHEdge(canvas, x, y + 3, w - 1, 1, take(remaining, w - 1));
    drawVEdge(canvas, x + w - 1, y + 3, 3, -1, take(remaining, 3));
    drawHEdge(canvas, x + w - 1, y, w - 1, -1, take(remaining, w - 1));

    // Damage bar inside it, shrinking and darkening; kept inside the bar whatever the damage.
    const int barWidth = std::max(0, w - 2);
    const double limit = getDamageLimit(ship.data.player);
    const double damage = ship.status.damage;
    const int filled = std::clamp(truncateToInt(barWidth - barWidth * damage / limit), 0, barWidth);
    const int k = std::clamp(truncateToInt(15 - 15 * damage / limit), 0, 15);
    canvas.drawBar(GfxRect(x + 1, y + 1, filled, 2), standard_colors[80 + k], GFX_NO_BACKGROUND, FILL_SOLID,
                   255);
    canvas.drawBar(GfxRect(x + 1 + filled, y + 1, barWidth - filled, 2), standard_colors[0],
                   GFX_NO_BACKGROUND, FILL_SOLID, 255);
}
