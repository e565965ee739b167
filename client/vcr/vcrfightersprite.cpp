// A fighter sprite.
#include "client/vcr/vcrfightersprite.h"

#include <algorithm>
#include <cstdlib>

#include "client/vcr/vcrexplsprite.h"
#include "game/vcrplayer.h"
#include "gfx/spritemanager.h"

namespace {

// Moves a fighter's picture towards the position the player reports for its track, and replaces it
// with drifting debris on explode. A tick reads target and status from the player, steps closer
// without overshooting, and marks the sprite changed when the status differs, since that selects
// the picture. saveState and the constructor taking a State carry position, target and status over
// to a new sprite.
int approach(int v, int target, int step)
{
    return v < target ? std::min(v + step, target) : std::max(v - step, target);
}

}  // namespace

int VcrFighterSprite::getTrackY(int track)
{
    // Tracks fan out from the middle in turns: track 0 gives 10 * 10 + 10 = 110, track 1 gives 100
    // and track 2 gives 120. After 19 tracks the pattern repeats 2 pixels lower, so track 19 is at
    // 112.
    const int r = track % 19;
    return (track / 19) * 2 + 10 * ((r & 1) != 0 ? 9 - r / 2 : r / 2 + 10) + 10;
}

VcrFighterSprite::VcrFighterSprite(int x, int y, int z, int side, int track, VcrPlayer& player,
                                   Ptr<GfxPixmap> outbound, Ptr<GfxPixmap> returning)
    : GfxSprite3D(GfxRect(x - 4, y - 3, WIDTH, HEIGHT), z),
      m_side(side),
      m_track(track),
      m_player(player),
      m_outbound(outbound),
      m_returning(returning),
      m_targetX(x),
      m_trackY(getTrackY(track)),
      m_status(1),
      m_lastUpdate(0)
{
}

// Takes the position without the offsets of 4 and 3 that the other constructor subtracts, because
// saveState stores the top left corner and not the centre.
VcrFighterSprite::VcrFighterSprite(const State& state, int z, int side, int track, VcrPlayer& player,
                                   Ptr<GfxPixmap> outbound, Ptr<GfxPixmap> returning)
    : GfxSprite3D(GfxRect(state.x, state.y, WIDTH, HEIGHT), z),
      m_side(side),
      m_track(track),
      m_player(player),
      m_outbound(outbound),
      m_returning(returning),
      m_targetX(state.targetX),
      m_trackY(state.trackY),
      m_status(state.status),
      m_lastUpdate(0)
{
}

VcrFighterSprite::~VcrFighterSprite() = default;

void VcrFighterSprite::tick()
{
    const int now = getTime();
    // Allows one step per time value, however often tick is called within it.
    if (now == m_lastUpdate) {
        return;
    }
    m_lastUpdate = now;

    m_targetX = m_player.getFighterX(m_side, m_track);
    const GfxRect& r = getRect();
    const int y = approach(r.y, m_trackY, 5);
    // The vertical distance left after this step slows the horizontal move: 0 left gives 5 pixels,
    // 1 gives 4, and 2 or more give 3.
    const int speed = std::max(5 - std::abs(y - m_trackY), 3);
    const int x = approach(r.x, m_targetX, speed);
    moveTo(x, y);

    const int status = m_player.getFighterStatus(m_side, m_track);
    if (status != m_status) {
        m_status = status;
        markChanged();
    }
}

void VcrFighterSprite::draw(GfxCanvas& canvas)
{
    const Ptr<GfxPixmap>& pic = m_status == 1 ? m_outbound : m_returning;
    if (pic.ptr() != nullptr) {
        pic->blit(canvas, getRect().x, getRect().y);
    }
}

VcrFighterSprite::State VcrFighterSprite::saveState() const
{
    return State{m_status, getRect().x, getRect().y, m_targetX, m_trackY};
}

Ptr<GfxSprite3D> VcrFighterSprite::explode()
{
    const int cx = getRect().x + 4;
    const int cy = getRect().y + 3;
    // Status 1 drifts towards growing x for side 0, another status the opposite way, and a side
    // other than 0 mirrors both: side 1 with status 1 gets -4.
    int driftX = m_status == 1 ? 4 : -4;
    if (m_side != 0) {
        driftX = -driftX;
    }
    const int driftY = (cy < 55 || cy >= 165) ? -4 : -2;
    Ptr<GfxSprite3D> debris = new VcrExplSprite(cx, cy, 3, 8, 2, driftX, driftY);
    // Outside a manager the debris is added nowhere, but the caller still receives it.
    if (GfxSpriteManager3D* manager = getManager()) {
        manager->add(debris);
    }
    kill();
    return debris;
}
