// The battle time sprite.
#include "client/vcr/vcrtimesprite.h"

#include "client/vcr/vcrcornertext.h"
#include "game/vcrplayer.h"
#include "io/translate.h"
#include "ormund/format.h"

// Shows the battle time as a corner text and redraws it only on a change: tick compares the
// current time with the one draw last recorded. That record starts at -1, so a battle at time 0
// still gets its first redraw.
VcrTimeSprite::VcrTimeSprite(int x, int y, int z, VcrPlayer& player)
    : GfxSprite3D(GfxRect(x - cornerTextWidth(translate("Time: 000:00")), y - cornerTextHeight(),
                          cornerTextWidth(translate("Time: 000:00")), cornerTextHeight()),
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
    // Time 125 gives 125 / 60 = 2 and 125 % 60 = 5, shown as 2:05.
    drawCornerText(canvas, getRect(), formatText(translate("Time: %3d:%02d"), t / 60, t % 60));
}
