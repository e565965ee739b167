// Frame animations: a list of pictures with delays and successors, and the sprite that plays one.
#pragma once

#include <vector>

#include "gfx/pixmap.h"
#include "gfx/sprite.h"
#include "ormund/ptr.h"

class GfxCanvas;

// One picture of an animation. A negative successor ends the animation after this frame.
struct GfxAniFrame {
    Ptr<GfxPixmap> pixmap;
    int next;
    // Shown for this many sprite ticks; 0 or less counts as one.
    int delay;
};

// The frames of an animation; its size is that of the first frame's picture. Shared through
// Ptr<GfxAnimation>.
class GfxAnimation {
   public:
    GfxAnimation();

    // Appends a frame; the first one added fixes the size.
    void addFrame(Ptr<GfxPixmap> pixmap, int next, int delay);

    int getNumFrames() const { return int(m_frames.size()); }
    // Frame i; i must lie inside the frame list.
    GfxAniFrame& getFrame(int i);
    const GfxAniFrame& getFrame(int i) const;
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

   private:
    std::vector<GfxAniFrame> m_frames;
    int m_width;
    int m_height;
};

// A sprite playing an animation from frame 0; it kills itself after a frame without successor.
class GfxAniSprite : public GfxSprite3D {
   public:
    // The animation must have at least one frame. The rectangle has the animation's size.
    GfxAniSprite(int x, int y, int z, Ptr<GfxAnimation> animation);
    ~GfxAniSprite() override;

    void tick() override;
    void draw(GfxCanvas& canvas) override;

    int getCurrentFrame() const { return m_frame; }
    const Ptr<GfxAnimation>& getAnimation() const { return m_animation; }

   private:
    void selectFrame(int i);

    Ptr<GfxAnimation> m_animation;
    int m_frame;
    int m_ticksLeft;
};
