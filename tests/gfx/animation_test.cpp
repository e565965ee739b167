// Frame animations and the sprite that plays them, checked on a redrawn scene.
#include "gfx/animation.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/draw.h"
#include "gfx/pixmap.h"
#include "gfx/spritemanager.h"
#include "gfx/surface.h"
#include "tests/gfx/passthrough_canvas.h"

namespace {

// Plays frame animations through a sprite and its manager and checks what ends up on a 64 x 64
// screen. Each frame is a picture in one solid colour, so reading a single pixel tells which frame
// is showing. The playing tests build an animation, wrap it in a sprite, add that to a manager and
// then step with tick before draw. The last test ticks a sprite that belongs to no manager.
constexpr uint32_t BLACK = 0;
// One colour per frame index.
constexpr uint32_t FRAME_COLORS[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};

// The channel masks match those of the screen surfaces below, so a colour put in here can be
// compared unchanged with a pixel read back.
Ptr<GfxPixmap> picture(int w, int h, uint32_t color)
{
    Ptr<GfxPixmap> p(new GfxPixmap(w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0));
    drawSolidBar(*p, GfxRect(0, 0, w, h), color);
    return p;
}

// Delay is counted in ticks; next is the index of the frame that follows, with -1 ending the
// animation.
struct Frame {
    int delay;
    int next;
};

// Frame i takes its colour from FRAME_COLORS[i], so a list may hold at most four frames.
Ptr<GfxAnimation> animation(const std::vector<Frame>& frames)
{
    Ptr<GfxAnimation> a(new GfxAnimation());
    for (size_t i = 0; i < frames.size(); ++i) {
        a->addFrame(picture(8, 8, FRAME_COLORS[i]), frames[i].next, frames[i].delay);
    }
    return a;
}

TEST(GfxAnimation, FirstFrameFixesTheSize)
{
    GfxAnimation a;
    EXPECT_EQ(a.getNumFrames(), 0);
    EXPECT_EQ(a.getWidth(), 0);
    EXPECT_EQ(a.getHeight(), 0);
    Ptr<GfxPixmap> first = picture(8, 6, FRAME_COLORS[0]);
    a.addFrame(first, 1, 4);
    a.addFrame(picture(20, 30, FRAME_COLORS[1]), -1, 2);
    EXPECT_EQ(a.getNumFrames(), 2);
    EXPECT_EQ(a.getWidth(), 8);
    EXPECT_EQ(a.getHeight(), 6);
    // The same pointer comes back, so the animation shares the pixmap instead of copying it.
    EXPECT_EQ(a.getFrame(0).pixmap.ptr(), first.ptr());
    EXPECT_EQ(a.getFrame(0).next, 1);
    EXPECT_EQ(a.getFrame(0).delay, 4);
    EXPECT_EQ(a.getFrame(1).next, -1);

    GfxAniSprite s(5, 7, 3, Ptr<GfxAnimation>(new GfxAnimation(a)));
    EXPECT_EQ(s.getRect(), GfxRect(5, 7, 8, 6));
    EXPECT_EQ(s.getZ(), 3);
    EXPECT_EQ(s.getId(), 0);
    EXPECT_EQ(s.getManager(), nullptr);
    EXPECT_EQ(s.getFlags(), 0);
    EXPECT_EQ(s.getCurrentFrame(), 0);
}

TEST(GfxAniSprite, ShowsEachFrameForItsDelayAndFollowsSuccessors)
{
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        // The frame shown after each tick; -1: the sprite is gone.
        std::vector<int> shown;
    };
    // In the first case frame 0 is already up before any tick. Its delay of 2 keeps it through
    // tick 1, tick 2 moves to frame 1, whose delay of 3 covers ticks 2 to 4, and tick 5 ends the
    // animation.
    const Case cases[] = {
        {"two frames then the end", {{2, 1}, {3, -1}}, {0, 1, 1, 1, -1, -1}},
        {"loop back to the start", {{1, 1}, {2, 0}}, {1, 1, 0, 1, 1, 0, 1, 1, 0}},
        {"delays 0 and below count as one tick", {{0, 1}, {-3, 2}, {1, -1}}, {1, 2, -1}},
        {"a single frame", {{3, -1}}, {0, 0, -1}},
        {"successors in any order", {{1, 2}, {1, -1}, {2, 1}}, {2, 2, 1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GfxSurface screen(SDL_CreateRGBSurface(0, 64, 64, 32, 0xFF0000, 0xFF00, 0xFF, 0), true);
        gfxtest::PassThroughCanvas canvas(screen, false);
        GfxSpriteManager3D m(GfxRect(0, 0, 64, 64));
        Ptr<GfxAniSprite> s(new GfxAniSprite(20, 20, 0, animation(c.frames)));
        m.add(s);
        m.draw(canvas);
        EXPECT_EQ(screen.getPixel(21, 21), FRAME_COLORS[0]);

        int previous = 0;
        for (size_t t = 0; t < c.shown.size(); ++t) {
            SCOPED_TRACE(testing::Message() << "after tick " << t + 1);
            // Resetting before the tick makes the blit count checked below cover this step alone.
            canvas.reset();
            m.tick();
            m.draw(canvas);
            int expected = c.shown[t];
            if (expected < 0) {
                // The test's own Ptr keeps the sprite alive, so it can still be asked after the
                // manager has dropped it.
                EXPECT_EQ(s->getManager(), nullptr);
                EXPECT_EQ(screen.getPixel(21, 21), BLACK);
            } else {
                EXPECT_EQ(s->getManager(), &m);
                EXPECT_EQ(s->getCurrentFrame(), expected);
                EXPECT_EQ(screen.getPixel(21, 21), FRAME_COLORS[expected]);
                // Redrawn only when the frame changed.
                EXPECT_EQ(canvas.blits() > 0, expected != previous);
            }
            previous = expected;
        }
    }
}

TEST(GfxAniSprite, FramesAreDrawnAtTheTopLeftCorner)
{
    // A smaller second frame lands at the corner; the sprite keeps the first frame's size, so
    // what the second frame does not cover is background.
    Ptr<GfxAnimation> a(new GfxAnimation());
    a->addFrame(picture(8, 8, FRAME_COLORS[0]), 1, 1);
    // Frame 1 names itself as successor, so it stays up.
    a->addFrame(picture(3, 2, FRAME_COLORS[1]), 1, 1);
    GfxSurface screen(SDL_CreateRGBSurface(0, 64, 64, 32, 0xFF0000, 0xFF00, 0xFF, 0), true);
    gfxtest::PassThroughCanvas canvas(screen, false);
    GfxSpriteManager3D m(GfxRect(0, 0, 64, 64));
    Ptr<GfxAniSprite> s(new GfxAniSprite(10, 20, 0, a));
    m.add(s);
    m.tick();
    m.draw(canvas);
    EXPECT_EQ(s->getRect(), GfxRect(10, 20, 8, 8));
    EXPECT_EQ(screen.getPixel(10, 20), FRAME_COLORS[1]);
    // The 3 x 2 picture covers x 10 to 12 and y 20 to 21. This is its last pixel; the next two
    // probes lie one step beyond it, and (17, 27) is the far corner of the sprite.
    EXPECT_EQ(screen.getPixel(12, 21), FRAME_COLORS[1]);
    EXPECT_EQ(screen.getPixel(13, 20), BLACK);
    EXPECT_EQ(screen.getPixel(10, 22), BLACK);
    EXPECT_EQ(screen.getPixel(17, 27), BLACK);
}

TEST(GfxAniSprite, DetachedSpritePlaysButCannotDie)
{
    GfxAniSprite s(0, 0, 0, animation({{1, 1}, {1, -1}}));
    s.tick();
    EXPECT_EQ(s.getCurrentFrame(), 1);
    // Frame 1 has no successor, but without a manager there is nothing to leave, so it remains
    // current.
    s.tick();
    s.tick();
    EXPECT_EQ(s.getCurrentFrame(), 1);
    EXPECT_FALSE(s.isKilled());
}

}  // namespace
