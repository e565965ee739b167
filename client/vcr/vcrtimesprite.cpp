// The battle time sprite.
#include "client/vcr/vcrtimesprite.h"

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

VcrTimeSprite::VcrTimeSprite(int x, int y, int z, VcrPlayer& player)
    : GfxSprite3D(GfxRect(x - textWidth(translate("Time: 000:00")), y - textHeight(),
                          textWidth(translate("Time: 000:00")), textHeight()),
                  z),
      m_player(player),
      m_lastTime(-1)
{
}

VcrTimeSprite::~VcrTimeSprite() = default;

void VcrTimeSprite::tick()
{
    if (getTime() != m_lastTime) {
        markChanged();
    }
}

void VcrTimeSprite::draw(GfxCanvas& canvas)
{
    const int t = getTime();
    m_lastTime = t;
    GfxContext ctx;
    ctx.font = ui_fonts[FONT].ptr();
    ctx.color = int(standard_colors[15]);
    ctx.bgColor = GFX_NO_BACKGROUND;
    ctx.textAlignX = 2;
    outText(canvas, ctx, getRect().getRight(), getRect().y,
            formatText(translate("Time: %3d:%02d"), t / 60, t % 60));
}
