// The result sprite.
#include "client/vcr/vcrresultsprite.h"

#include "game/vcrplayer.h"
#include "gfx/palette.h"
#include "ui/gui.h"

// Polls the player's result code and shows the matching sentence once the code is positive. tick()
// stores the code and marks the sprite as changed, while draw() reads only the stored code, so the
// text follows the last tick.
VcrResultSprite::VcrResultSprite(const GfxRect& rect, int z, VcrPlayer& player, const TVcrRecord& record)
    : GfxSprite3D(rect, z), m_player(player), m_record(record), m_lastResult(0)
{
}

VcrResultSprite::~VcrResultSprite() = default;

void VcrResultSprite::tick()
{
    const int result = m_player.getResult();
    if (result != m_lastResult) {
        m_lastResult = result;
        markChanged();
    }
}

void VcrResultSprite::draw(GfxCanvas& canvas)
{
    // Zero and negative codes leave the arena free of text.
    if (m_lastResult < 1) {
        return;
    }
    const GfxRect& r = getRect();
    GfxContext ctx;
    ctx.font = ui_fonts[0].ptr();
    ctx.color = int(standard_colors[15]);
    ctx.bgColor = GFX_NO_BACKGROUND;
    ctx.textAlignX = 1;
    outTextF(canvas, ctx, r.x + r.w / 2, r.y, r.w, getBattleResultText(m_lastResult, m_record));
}
