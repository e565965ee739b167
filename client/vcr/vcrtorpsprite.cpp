// A torpedo sprite.
#include "client/vcr/vcrtorpsprite.h"

#include <algorithm>

#include "gfx/spritemanager.h"
#include "sound/mixer.h"

namespace {

// Flies a torpedo picture to its end point, with both points shifted by half the picture size so
// that they are top left corners. Each tick moves the sprite until its x reaches the end; then the
// impact prepared by setImpact goes to the sprite manager and the torpedo removes itself. For a
// hit to be seen and heard, setImpact must therefore be called before arrival.
int pictureWidth(const Ptr<GfxPixmap>& p)
{
    return p.ptr() != nullptr ? p->getWidth() : VcrTorpSprite::NO_PICTURE_SIZE;
}

int pictureHeight(const Ptr<GfxPixmap>& p)
{
    return p.ptr() != nullptr ? p->getHeight() : VcrTorpSprite::NO_PICTURE_SIZE;
}

// Moves v towards target by at most step.
int approach(int v, int target, int step)
{
    // Stops exactly on the target from either direction, which the equality test in tick relies
    // on.
    return v < target ? std::min(v + step, target) : std::max(v - step, target);
}

}  // namespace

int getSoundPan(int x)
{
    // The middle of the screen, 320, gives 127.
    return std::clamp(x * 255 / 640, 0, 255);
}

VcrTorpSprite::VcrTorpSprite(int x1, int y1, int x2, int y2, int z, Ptr<GfxPixmap> picture, int impactSide,
                             SfxSampleRef hitSound)
    : VcrWeaponSprite(GfxRect(x1 - pictureWidth(picture) / 2, y1 - pictureHeight(picture) / 2,
                              pictureWidth(picture), pictureHeight(picture)),
                      z, x2 - pictureWidth(picture) / 2, y2 - pictureHeight(picture) / 2),
      m_x(x1 - pictureWidth(picture) / 2),
      m_y(y1 - pictureHeight(picture) / 2),
      m_picture(picture),
      m_impactSide(impactSide),
      m_age(0),
      m_impact(),
      m_hitSound(hitSound)
{
}

VcrTorpSprite::~VcrTorpSprite() = default;

void VcrTorpSprite::tick()
{
    // The age caps the speed: the steps run 2, 4, 6 up to 16, covering up to 72 pixels in the
    // first eight ticks.
    m_age = std::min(m_age + 1, 8);
    m_x = approach(m_x, getEndX(), 2 * m_age);
    if (m_age >= 6) {
        m_y = approach(m_y, getEndY(), 1);
    }
    // Only x decides arrival; y moves one pixel a tick at most and may still be short of its end.
    if (m_x == getEndX()) {
        if (m_impactSide >= 0 && m_impact.ptr() != nullptr && getManager() != nullptr) {
            getManager()->add(m_impact);
            playSample(m_hitSound, 100, uint8_t(getSoundPan(m_x)), 10);
        }
        kill();
    } else {
        moveTo(m_x, m_y);
    }
}

void VcrTorpSprite::draw(GfxCanvas& canvas)
{
    if (m_picture.ptr() != nullptr) {
        m_picture->blit(canvas, getRect().x, getRect().y);
    }
}

void VcrTorpSprite::setImpact(VcrPlayer& player, int targetSide)
{
    m_impact = makeImpactSprite(*this, player, targetSide == 1 ? 270 : 90, targetSide);
}
