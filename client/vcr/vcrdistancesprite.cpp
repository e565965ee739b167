// The distance sprite.
#include "client/vcr/vcrdistancesprite.h"

#include "game/vcrplayer.h"
#include "gfx/palette.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "ui/gui.h"

namespace {

const int FONT = 3;

int textWidth(const char* text)
{
    GfxFont* f = ui_fonts[FONT].ptr();
    return f != nullptr ? f->getTextWidth(simple_string(text)) : 0;
}

int textHeight()
{
    GfxFont* f = ui_fonts[FONT].ptr();
    return f != nullptr ? f->getTextHeight(simple_string()) : 0;
}

}  // namespace

VcrDistanceSprite::VcrDistanceSprite(int x, int y, int z, VcrPlayer& player)
    : GfxSprite3D(GfxRect(x, y - textHeight(), textWidth(translate("Distance: 00000 m")), textHeight()), z),
      m_player(player),
      m_lastDistance(-1)
{
}

VcrDistanceSprite::~VcrDistanceSprite() = default;

void VcrDistanceSprite::tick()
{
    if (m_player.getDistance() != m_lastDistance) {
        markChanged();
    }
}

void VcrDistanceSprite::draw(GfxCanvas& canvas)
{
    const int d = m_player.getDistance();
    m_lastDistance = d;
    GfxContext ctx;
    ctx.font = ui_fonts[FONT].ptr();
    ctx.color = int(standard_colors[15]);
    ctx.bgColor = GFX_NO_BACKGROUND;
    ctx.textAlignX = 2;
    outText(canvas, ctx, getRect().getRight(), getRect().y, formatText(translate("Distance: %5d m"), d));
}
