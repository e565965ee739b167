// The generated explosion and shield animations: particle fields, painters, the cache.
#include "client/vcr/vcrfxanimation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/palette.h"
#include "resmgr/manager.h"
#include "tests/support/uiharness.h"
#include "util/random.h"

namespace {

// Positions such as 40 for the centre and 79 for the last pixel are written out in the tests
// below, so they hold only while this size is 80.
constexpr int N = VCR_FX_FRAME_SIZE;

// The fields handed to the painter, in order.
std::vector<std::vector<uint8_t>> painted;

// Stands in for a real painter: it copies the field, so the tests can look at each step's
// intensities after the call, and returns a pixmap only to give the frame its size. Nothing is
// drawn into it.
Ptr<GfxPixmap> capturePainter(const uint8_t* field)
{
    painted.emplace_back(field, field + N * N);
    return Ptr<GfxPixmap>(new GfxPixmap(N, N, 8, 0, 0, 0, 0));
}

int at(const std::vector<uint8_t>& field, int x, int y)
{
    return field[size_t(y * N + x)];
}

// The middle of the brightest stretch of a field row: where the particle is.
int peakX(const std::vector<uint8_t>& field, int y)
{
    // Equal maxima widen the stretch, so a plateau from 39 to 43 gives 41. A row of zeros counts
    // as one stretch from 0 to 79 and gives 39, so the result alone does not prove that a particle
    // is there.
    int first = 0, last = 0;
    for (int x = 1; x < N; ++x) {
        if (at(field, x, y) > at(field, first, y)) {
            first = last = x;
        } else if (at(field, x, y) == at(field, first, y)) {
            last = x;
        }
    }
    return (first + last) / 2;
}

// Weighted centre of what a frame shows, relative to the frame's centre: alpha at 32 bits,
// drawn pixels at 8 bits.
void frameCentroid(GfxPixmap& pix, double& cx, double& cy)
{
    SDL_Surface* s = pix.getSurface();
    double sum = 0, sx = 0, sy = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            double w;
            if (s->format->BytesPerPixel == 1) {
                // Index 255 is the colour key of the 8-bit frames, so such a pixel is transparent
                // and has no weight.
                w = static_cast<uint8_t*>(s->pixels)[y * s->pitch + x] != 255 ? 1 : 0;
            } else {
                // The pitch counts bytes while the pointer steps over 32-bit pixels, hence the
                // division by 4.
                w = (static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] >> 24) & 0xFF;
            }
            sum += w;
            sx += w * x;
            sy += w * y;
        }
    }
    SDL_UnlockSurface(s);
    // A frame that shows nothing gives 0 instead of a division by zero; a drift check on it then
    // fails, as it asks for more than 2 pixels.
    cx = sum > 0 ? sx / sum - N / 2 : 0;
    cy = sum > 0 ? sy / sum - N / 2 : 0;
}

class ProceduralAnimation : public ::testing::Test {
   protected:
    // The list lives outside the fixture and capturePainter only appends, so without this the
    // indexes and sizes checked in a test would include the frames of the tests before it.
    void SetUp() override { painted.clear(); }
};

}  // namespace

TEST_F(ProceduralAnimation, FramesByStepWithSuccessors)
{
    struct Case {
        int step;
        // The 74 steps divided by the step width, rounded down: at 4 the last two steps give no
        // frame, so 18.
        int frames;
    } cases[] = {{1, 74}, {2, 37}, {4, 18}, {74, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The first two arguments are the random ranges of the x and y velocity, the next two are
        // subtracted from the drawn values, then come the particle count and the steps per frame.
        Ptr<GfxAnimation> ani = createProceduralAnimation(1, 1, 0, 0, 1, c.step, capturePainter);
        ASSERT_EQ(ani->getNumFrames(), c.frames);
        for (int i = 0; i < c.frames; ++i) {
            EXPECT_EQ(ani->getFrame(i).delay, 1);
            // Each frame leads to the next and the last has -1, so the animation ends instead of
            // looping.
            EXPECT_EQ(ani->getFrame(i).next, i + 1 < c.frames ? i + 1 : -1) << i;
        }
        EXPECT_EQ(ani->getWidth(), N);
    }
}

TEST_F(ProceduralAnimation, SpotFollowsTheFalloffTable)
{
    // One particle at rest (velocity randomNumber(1) - 0 = 0), a frame per step: the frame of
    // step 16 has intensity 32.
    createProceduralAnimation(1, 1, 0, 0, 1, 1, capturePainter);
    ASSERT_EQ(painted.size(), 74u);
    // Steps count from 1 and the list from 0, so step 16 is at index 15.
    const std::vector<uint8_t>& f = painted[15];
    // The spot reaches 6 pixels from its centre and is cut at 7. Intensity 32 halves evenly, so
    // the falloff shows as 32, 16, 8, 4 and 2 without rounding.
    struct Case {
        int dx, dy, value;
    } cases[] = {
        {0, 0, 32},  {-6, -6, 2}, {6, 6, 2},    {-5, 0, 16}, {0, -6, 8}, {-6, -5, 4},
        {-2, 0, 32}, {-3, 0, 16}, {-1, -1, 32}, {3, 3, 8},   {7, 0, 0},  {0, -7, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(at(f, 40 + c.dx, 40 + c.dy), c.value) << "dx " << c.dx << " dy " << c.dy;
    }
}

TEST_F(ProceduralAnimation, IntensityRisesThenFades)
{
    createProceduralAnimation(1, 1, 0, 0, 1, 1, capturePainter);
    ASSERT_EQ(painted.size(), 74u);
    struct Case {
        // The intensity gains 2 per step up to 32 at step 16; after that the values fit (80 -
        // step) / 2 rounded down, as 63 / 2 = 31 at step 17 and 6 / 2 = 3 at step 74. It does not
        // reach 0.
        int step, centre;
    } cases[] = {{1, 2}, {8, 16}, {15, 30}, {16, 32}, {17, 31}, {40, 20}, {73, 3}, {74, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(at(painted[size_t(c.step - 1)], 40, 40), c.centre) << "step " << c.step;
    }
}

TEST_F(ProceduralAnimation, SumsWrapAtByteSize)
{
    // Ten particles on one spot at intensity 30 sum to 300, kept as 300 - 256.
    createProceduralAnimation(1, 1, 0, 0, 10, 15, capturePainter);
    // The frames fall on steps 15, 30, 45 and 60; the first has the intensity 2 * 15 = 30.
    ASSERT_EQ(painted.size(), 4u);
    EXPECT_EQ(at(painted[0], 40, 40), 44);
}

TEST_F(ProceduralAnimation, ParticlesMoveOnEveryStep)
{
    // Velocity randomNumber(1) + 65536: one pixel right per step, also on the steps without a
    // frame; a frame is painted before its step's move.
    createProceduralAnimation(1, 1, -0x10000, 0, 1, 2, capturePainter);
    ASSERT_EQ(painted.size(), 37u);
    // Frames show steps 2, 4 and 22, after 1, 3 and 21 moves from x = 40.
    EXPECT_EQ(peakX(painted[0], 40), 41);
    EXPECT_EQ(peakX(painted[1], 40), 43);
    EXPECT_EQ(peakX(painted[10], 40), 61);
}

TEST_F(ProceduralAnimation, SpotsLeavingTheFieldAreCut)
{
    // 2 pixels per step: far outside the field long before the last frame.
    Ptr<GfxAnimation> ani = createProceduralAnimation(1, 1, -0x20000, -0x20000, 3, 1, capturePainter);
    // After 73 moves the centre is at 40 + 146 = 186 on both axes. Frames are still produced when
    // no particle is left in the field.
    EXPECT_EQ(ani->getNumFrames(), 74);
    EXPECT_EQ(at(painted[73], 79, 79), 0);
}

TEST_F(ProceduralAnimation, VelocitiesComeFromTheProgramsGenerator)
{
    setRandomState(4711);
    createProceduralAnimation(0x4000, 0x4000, 0x2000, 0x2000, 5, 2, capturePainter);
    // Copied before the clear, because the second run appends to the same list.
    std::vector<std::vector<uint8_t>> first = painted;
    painted.clear();
    setRandomState(4711);
    createProceduralAnimation(0x4000, 0x4000, 0x2000, 0x2000, 5, 2, capturePainter);
    EXPECT_EQ(first, painted);
    setRandomState(4712);
    painted.clear();
    createProceduralAnimation(0x4000, 0x4000, 0x2000, 0x2000, 5, 2, capturePainter);
    // The last frame is compared because small velocity differences add up: at most about an
    // eighth of a pixel per step, but some 9 pixels after 73 moves.
    EXPECT_NE(first.back(), painted.back());
}

TEST(FxPainters, ColoursAtEightAndThirtyTwoBits)
{
    // Intensities at the first pixels of row 0.
    const int values[] = {0, 2, 3, 10, 63, 64, 255};
    uint8_t field[N * N] = {};
    for (int i = 0; i < 7; ++i) {
        field[i] = uint8_t(values[i]);
    }
    // Builds the expected pixel in the channel order that the mask checks below require, as pixels
    // are compared as raw numbers.
    auto argb = [](int alpha, int entry) {
        const SDL_Color& c = standard_palette[entry];
        return (uint32_t(alpha) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    };
    {
        // The painters choose the pixel format by the screen depth, so each depth gets its own
        // environment, gone at the end of its block.
        uitest::UiEnvironment env(8);
        Ptr<GfxPixmap> ex = paintExplosionFrame(field);
        Ptr<GfxPixmap> sh = paintShieldFrame(field);
        for (GfxPixmap* p : {ex.ptr(), sh.ptr()}) {
            ASSERT_EQ(p->getSurface()->format->BytesPerPixel, 1);
            EXPECT_EQ(p->getColorKey(), 255);
            EXPECT_EQ(p->getWidth(), N);
            EXPECT_EQ(p->getHeight(), N);
            const SDL_Color& c = p->getSurface()->format->palette->colors[40];
            EXPECT_EQ(c.r, standard_palette[40].r);
            EXPECT_EQ(c.g, standard_palette[40].g);
        }
        // Visible entries are 32 + v / 2, so 10 gives 37; from 64 on the entry stays at 63.
        const int explosion8[] = {255, 255, 33, 37, 63, 63, 63};
        // Visible entries are 64 + v / 4, so 10 gives 66. Unlike the explosion, the shield is
        // transparent again from 64 on.
        const int shield8[] = {255, 255, 64, 66, 79, 255, 255};
        for (int i = 0; i < 7; ++i) {
            SDL_Surface* e = ex->getSurface();
            SDL_Surface* s = sh->getSurface();
            EXPECT_EQ(static_cast<uint8_t*>(e->pixels)[i], explosion8[i]) << "explosion, v = " << values[i];
            EXPECT_EQ(static_cast<uint8_t*>(s->pixels)[i], shield8[i]) << "shield, v = " << values[i];
        }
    }
    {
        uitest::UiEnvironment env(32);
        Ptr<GfxPixmap> ex = paintExplosionFrame(field);
        Ptr<GfxPixmap> sh = paintShieldFrame(field);
        SDL_Surface* e = ex->getSurface();
        SDL_Surface* s = sh->getSurface();
        ASSERT_EQ(e->format->BytesPerPixel, 4);
        EXPECT_EQ(e->format->Rmask, 0xFF0000u);
        EXPECT_EQ(e->format->Amask, 0xFF000000u);
        // Alpha is 128 + 2 * v, so 10 gives 148; from 64 on the pixel is opaque white.
        const uint32_t explosion32[] = {0,          0,         argb(134, 33), argb(148, 37), argb(254, 63),
                                        0xFFFFFFFF, 0xFFFFFFFF};
        // Alpha is 2 * v, so 10 gives 20, and from 64 on nothing shows.
        const uint32_t shield32[] = {0, 0, argb(6, 64), argb(20, 66), argb(126, 79), 0, 0};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(static_cast<uint32_t*>(e->pixels)[i], explosion32[i]) << "explosion, v = " << values[i];
            EXPECT_EQ(static_cast<uint32_t*>(s->pixels)[i], shield32[i]) << "shield, v = " << values[i];
        }
    }
}

TEST(FxAnimations, ExplosionsAreBuiltOnceThenCached)
{
    struct Case {
        int count, step, frames;
    } cases[] = {{48, 1, 74}, {8, 2, 37}, {3, 4, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Ptr<GfxAnimation> first = getExplosionAnimation(c.count, c.step);
        ASSERT_NE(first.ptr(), nullptr);
        EXPECT_EQ(first->getNumFrames(), c.frames);
        // Taken after the first request, which may draw random numbers; only the repeated one must
        // leave the state alone.
        const uint32_t state = getRandomState();
        Ptr<GfxAnimation> again = getExplosionAnimation(c.count, c.step);
        EXPECT_EQ(again.ptr(), first.ptr());
        EXPECT_EQ(getRandomState(), state) << "a cached animation draws no random numbers";
        EXPECT_EQ(resource_manager.getAnimation(ResId("expl", c.count, c.step)).ptr(), first.ptr());
    }
    // A fresh parameter set draws two values per particle.
    const uint32_t state = getRandomState();
    // This pair must not have been requested earlier in the same process, or the cached animation
    // would leave the state unchanged.
    getExplosionAnimation(5, 3);
    EXPECT_NE(getRandomState(), state);
}

TEST(FxAnimations, ProvidedAnimationsWin)
{
    Ptr<GfxAnimation> own = new GfxAnimation();
    own->addFrame(Ptr<GfxPixmap>(new GfxPixmap(4, 4, 8, 0, 0, 0, 0)), -1, 1);
    // Added under the id that the explosion lookup uses, and before the first request. It is not
    // removed here, so later tests cannot expect a generated animation for this pair.
    resource_manager.addAnimation(ResId("expl", 21, 3), own);
    EXPECT_EQ(getExplosionAnimation(21, 3).ptr(), own.ptr());
}

TEST(FxAnimations, ShieldFlashDriftsByDirection)
{
    uitest::UiEnvironment env;
    // Direction 0 first: building it must not make it what the other directions find.
    struct Case {
        int angle, direction, sx, sy;  // expected drift sign per axis, 0 = not checked
    } cases[] = {
        {0, 0, 0, 1},    {10, 0, 0, 1},   {45, 1, -1, 1}, {90, 2, -1, 0}, {135, 3, -1, -1},
        {180, 4, 0, -1}, {225, 5, 1, -1}, {270, 6, 1, 0}, {315, 7, 1, 1}, {350, 8, 0, 1},
        {337, 7, 1, 1},  {22, 0, 0, 1},   {23, 1, -1, 1},
    };
    // Nine slots, as angles just below 360 give direction 8.
    Ptr<GfxAnimation> byDirection[9];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // The sectors are 45 degrees wide and centred on their direction; the table fits (angle +
        // 22) / 45 rounded down: 22 gives 0, 23 gives 1, 350 gives 8.
        EXPECT_EQ(getShieldDirection(c.angle), c.direction);
        Ptr<GfxAnimation> ani = getShieldAnimation(c.angle);
        ASSERT_NE(ani.ptr(), nullptr);
        EXPECT_EQ(ani->getNumFrames(), 37);
        if (byDirection[c.direction].ptr() == nullptr) {
            byDirection[c.direction] = ani;
        }
        EXPECT_EQ(ani.ptr(), byDirection[c.direction].ptr()) << "one animation per direction";
        double cx, cy;
        // Index 32 of 37 is late enough for the drift to show, yet ahead of the faintest frames.
        frameCentroid(*ani->getFrame(ani->getNumFrames() - 5).pixmap, cx, cy);
        if (c.sx != 0) {
            // Multiplying by the expected sign lets one comparison serve both ways: a drift of -5
            // with sign -1 gives 5.
            EXPECT_GT(cx * c.sx, 2.0) << "x drift " << cx;
        }
        if (c.sy != 0) {
            EXPECT_GT(cy * c.sy, 2.0) << "y drift " << cy;
        }
    }
    // The table has to reach every direction from 1 to 7, since an empty slot would also differ
    // from slot 0 and pass.
    for (int k = 1; k <= 7; ++k) {
        EXPECT_NE(byDirection[k].ptr(), byDirection[0].ptr()) << k;
    }
    EXPECT_EQ(byDirection[8].ptr(), byDirection[0].ptr()) << "0 and 8 are the same downward flash";
}
