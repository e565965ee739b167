// The distance sprite.
#include "client/vcr/vcrdistancesprite.h"

#include "client/vcr/vcrcornertext.h"
#include "game/vcrplayer.h"
#include "io/translate.h"
#include "ormund/format.h"

// Keeps a distance label current by comparing the player's value with the one last drawn. The
// starting value of -1 matches no distance of 0 or more, so the first tick then asks for a draw.
VcrDistanceSprite::VcrDistanceSprite(int x, int y, int z, VcrPlayer& player)
    : GfxSprite3D(GfxRect(x, y - cornerTextHeight(), cornerTextWidth(translate("Distance: 00000 m")),
                          cornerTextHeight()),
                  z),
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
    // Recorded here and not in tick, so a change stays pending until it has been drawn.
    m_lastDistance = d;
    drawCornerText(canvas, getRect(), formatText(translate("Distance: %5d m"), d));
}
