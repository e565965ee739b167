// Frame animations: a list of pictures with delays and successors, and the sprite that plays one.
#include "gfx/animation.h"

#include "gfx/pixmap.h"
#include "ormund/assert.h"

// Keeps an animation as a list of frames linked by successor index and plays it in a sprite. The
// sprite holds the current frame's index and a countdown; when ticks use the countdown up, the
// successor is selected or, if it is negative, the sprite kills itself. At least one frame must be
// added before a sprite is built, since its constructor selects frame 0.
GfxAnimation::GfxAnimation() : m_frames(), m_width(0), m_height(0) {}

void GfxAnimation::addFrame(Ptr<GfxPixmap> pixmap, int next, int delay)
{
    m_frames.push_back(GfxAniFrame{pixmap, next, delay});
    // Once a picture has set a nonzero size, later frames of other sizes leave it unchanged.
    if (m_width == 0 && m_height == 0) {
        m_width = pixmap->getWidth();
        m_height = pixmap->getHeight();
    }
}

GfxAniFrame& GfxAnimation::getFrame(int i)
{
    const std::vector<GfxAniFrame>& data = m_frames;
    ORMUND_ASSERT(i >= 0 && unsigned(i) < data.size(), "gfx/anim");
    return m_frames[unsigned(i)];
}

const GfxAniFrame& GfxAnimation::getFrame(int i) const
{
    const std::vector<GfxAniFrame>& data = m_frames;
    ORMUND_ASSERT(i >= 0 && unsigned(i) < data.size(), "gfx/anim");
    return data[unsigned(i)];
}

GfxAniSprite::GfxAniSprite(int x, int y, int z, Ptr<GfxAnimation> animation)
    : GfxSprite3D(GfxRect(x, y, animation->getWidth(), animation->getHeight()), z),
      m_animation(animation),
      m_frame(0),
      m_ticksLeft(0)
{
    selectFrame(0);
}

GfxAniSprite::~GfxAniSprite() = default;

void GfxAniSprite::selectFrame(int i)
{
    const GfxAniFrame& f = m_animation->getFrame(i);
    m_frame = i;
    m_ticksLeft = f.delay;
}

void GfxAniSprite::tick()
{
    // A delay of 3 counts 2, 1, 0 and changes on the third tick; 0 or less changes on the first.
    if (--m_ticksLeft > 0) {
        return;
    }
    int next = m_animation->getFrame(m_frame).next;
    if (next < 0) {
        kill();
    } else {
        // A successor may be the same or an earlier frame, which makes the animation loop.
        selectFrame(next);
        markChanged();
    }
}

void GfxAniSprite::draw(GfxCanvas& canvas)
{
    const GfxRect& r = getRect();
    m_animation->getFrame(m_frame).pixmap->blit(canvas, r.x, r.y);
}
