// A fighter or torpedo of a Zorq view.
#include "zorq/view/zorqsimpleobjectsprite.h"

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "zorq/view/zorqfancyvisualizer.h"
#include "zorq/zorqobject.h"

// Draws a marker for one battle object: a tick projects the object's position through the
// visualizer and centres a fixed-size rectangle there. Drawing works from that rectangle alone, so
// a move of the object shows up after the next tick.
ZorqSimpleObjectSprite::ZorqSimpleObjectSprite(ZorqFancyVisualizer& vis, ZorqObject& obj, const GfxRect& rect,
                                               int z, int id)
    : GfxSprite3D(rect, z, id),
      m_vis(vis),
      m_obj(obj),
      m_torpedo(obj.kind == ZorqObject::kind_Torpedo),
      m_width(m_torpedo ? 7 : 5),
      m_height(m_width)
{
}

ZorqSimpleObjectSprite::~ZorqSimpleObjectSprite() = default;

void ZorqSimpleObjectSprite::tick()
{
    const ZorqScreenPoint p = m_vis.project(m_obj.x, m_obj.y, m_obj.z);
    setExtent(centredRect(p.x, p.y, m_width, m_height), getZ());
}

void ZorqSimpleObjectSprite::draw(GfxCanvas& canvas)
{
    const GfxRect& r = getRect();
    // Both sizes are odd, so the halved size is the exact middle: 7 / 2 = 3 leaves three pixels on
    // either side.
    const int cx = int(r.x) + m_width / 2;
    const int cy = int(r.y) + m_height / 2;
    GfxContext ctx;
    if (m_torpedo) {
        ctx.color = int(standard_colors[4]);
        drawHLine(canvas, ctx, int(r.x), cy, int(r.x) + m_width - 1);
        drawVLine(canvas, ctx, cx, int(r.y), int(r.y) + m_height - 1);
    } else {
        ctx.color = int(standard_colors[6]);
        drawCircle(canvas, ctx, cx, cy, 2);
    }
}
