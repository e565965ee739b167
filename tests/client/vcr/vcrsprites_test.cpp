// The arena's sprites: beams, torpedoes and their impacts, fighters, explosions and texts.
#include <gtest/gtest.h>

#include <cstdlib>

#include "client/vcr/vcrbeamsprite.h"
#include "client/vcr/vcrdistancesprite.h"
#include "client/vcr/vcrexplsprite.h"
#include "client/vcr/vcrfightersprite.h"
#include "client/vcr/vcrfxanimation.h"
#include "client/vcr/vcrresultsprite.h"
#include "client/vcr/vcrshieldsprite.h"
#include "client/vcr/vcrtimesprite.h"
#include "client/vcr/vcrtorpsprite.h"
#include "gfx/spritemanager.h"
#include "tests/client/vcr/vcr_display_helpers.h"
#include "tests/support/uiharness.h"
#include "ui/gui.h"

using vcrdisplaytest::FakePlayer;
using vcrdisplaytest::SoundLog;

namespace {

// All managers here draw to this area, the upper half of the 640 x 480 screen. Positions and sound
// pans are relative to its width of 640.
const GfxRect ARENA(0, 0, 640, 240);

// Weighted by nothing but being drawn: the mean position of the non-black screen pixels in the
// rectangle, relative to (ox, oy); false when nothing is drawn there.
bool drawnCentre(const GfxRect& r, int ox, int oy, double& cx, double& cy)
{
    const uint32_t black = standard_colors[0];
    double n = 0, sx = 0, sy = 0;
    for (int y = r.y; y < r.getBottom(); ++y) {
        for (int x = r.x; x < r.getRight(); ++x) {
            if (ui_screen->getPixel(x, y) != black) {
                ++n;
                sx += x;
                sy += y;
            }
        }
    }
    // cx and cy stay unset in this case, so callers must check the return value before they use
    // them.
    if (n == 0) {
        return false;
    }
    // The sums are doubles, so the mean keeps its fraction. Pixels at x 360 and 363 with ox 400
    // give 361.5 - 400 = -38.5, a centre left of the origin.
    cx = sx / n - ox;
    cy = sy / n - oy;
    return true;
}

int drawnPixels(const GfxRect& r)
{
    int n = 0;
    for (int y = r.y; y < r.getBottom(); ++y) {
        for (int x = r.x; x < r.getRight(); ++x) {
            // The comparison binds tighter than ?:, so this adds 1 for each pixel that is not
            // black.
            n += ui_screen->getPixel(x, y) != standard_colors[0] ? 1 : 0;
        }
    }
    return n;
}

int colorAt(int x, int y)
{
    return uitest::colorIndexOf(ui_screen->getPixel(x, y));
}

int index(int standardColor)
{
    // Goes through the same conversion as colorAt(), so expected and drawn colours are compared on
    // one scale.
    return uitest::colorIndexOf(standard_colors[standardColor]);
}

class ArenaSprites : public ::testing::Test {
   protected:
    void SetUp() override
    {
        // These globals stand in for the running battle: the sprites read time and result from
        // them, and the tests set them by hand. The fixed seed makes random explosions repeatable.
        vcr_time = 0;
        vcr_result = 0;
        std::srand(1);
    }
    // Runs after the test body's locals are gone, so managers and sprite pointers held there have
    // already released their shots. A count other than 0 means a shot outlived its owner.
    void TearDown() override { EXPECT_EQ(active_fx_sprites, 0) << "weapon sprites left behind"; }

    void tickAndDraw(GfxSpriteManager3D& m)
    {
        // The tick comes first, so a new sprite is already at age 1 when it is first drawn.
        m.tick();
        m.draw(*ui_screen);
    }

    uitest::UiEnvironment env;
    FakePlayer player;
};

}  // namespace

TEST_F(ArenaSprites, BeamFadesOverSixFrames)
{
    // Thirds at x 40 and 70.
    struct Case {
        // The colours belong to the three thirds of the beam, sampled at x 20, 55 and 85. White
        // (15) moves forward one third per frame until age 3, then colour 6 follows it the same
        // way.
        int age;
        int colors[3];
    } cases[] = {
        {1, {15, 101, 101}}, {2, {15, 15, 101}}, {3, {15, 15, 15}},
        {4, {6, 15, 15}},    {5, {6, 6, 15}},    {6, {6, 6, 6}},
    };
    GfxSpriteManager3D m(ARENA);
    Ptr<VcrBeamSprite> beam = new VcrBeamSprite(10, 50, 100, 50, 2, 5, 6);
    // Both end points belong to the beam: 100 - 10 + 1 = 91 pixels wide and 1 high.
    EXPECT_EQ(beam->getRect(), GfxRect(10, 50, 91, 1));
    // The shot counts from its construction, before a manager has it.
    EXPECT_EQ(active_fx_sprites, 1);
    m.add(beam);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        tickAndDraw(m);
        ASSERT_EQ(beam->getAge(), c.age);
        EXPECT_EQ(colorAt(20, 50), index(c.colors[0]));
        EXPECT_EQ(colorAt(55, 50), index(c.colors[1]));
        EXPECT_EQ(colorAt(85, 50), index(c.colors[2]));
        EXPECT_FALSE(beam->isKilled());
    }
    // The seventh tick ends the beam, and the draw after it must also erase what the sixth frame
    // left on the screen.
    tickAndDraw(m);
    EXPECT_TRUE(beam->isKilled());
    EXPECT_EQ(drawnPixels(GfxRect(0, 40, 200, 20)), 0) << "the shot is gone from the screen";
    beam = Ptr<VcrBeamSprite>();
}

TEST_F(ArenaSprites, DiagonalBeamIsSplitAtItsThirds)
{
    GfxSpriteManager3D m(ARENA);
    Ptr<VcrBeamSprite> beam = new VcrBeamSprite(100, 10, 10, 100, 2, 0, 0);
    // The rectangle is normalised: its corner is (10, 10) although the beam starts at the right,
    // at x 100.
    EXPECT_EQ(beam->getRect(), GfxRect(10, 10, 91, 91));
    m.add(beam);
    tickAndDraw(m);
    // Age 1: white from the start to P1 = (70, 40), then colour 101.
    EXPECT_EQ(colorAt(90, 20), index(15));
    // A third is 30 pixels each way, so the second split is at (40, 70): this point lies in the
    // middle third and the next one in the last.
    EXPECT_EQ(colorAt(50, 60), index(101));
    EXPECT_EQ(colorAt(20, 90), index(101));
}

TEST_F(ArenaSprites, ShieldFlashesDriftAgainstTheShot)
{
    // A beam to the right hits at 90 degrees and its flash drifts left; one to the left at
    // 270 drifts right. A torpedo from the left hits side 1 at 270 and drifts right, one from
    // the right at 90 and drifts left.
    struct Case {
        const char* what;
        bool torpedo;
        int x1, x2, targetSide, angle, driftSign;
    } cases[] = {
        {"beam to the right", false, 100, 400, 1, 90, -1},
        {"beam to the left", false, 400, 100, 0, 270, +1},
        {"torpedo from the left", true, 100, 400, 1, 270, +1},
        {"torpedo from the right", true, 400, 100, 0, 90, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GfxSpriteManager3D m(ARENA);
        // For a beam the flash sits at the target point itself; the torpedo branch replaces this
        // with the torpedo's own end, which allows for its picture.
        int endX = c.x2, endY = 120;
        if (c.torpedo) {
            Ptr<VcrTorpSprite> torp =
                new VcrTorpSprite(c.x1, 120, c.x2, 120, 1, vcrdisplaytest::solidPicture(8, 4, 15),
                                  c.targetSide, SfxSampleRef());
            // The torpedo holds its impact back until it arrives, so it can be set before the
            // torpedo joins a manager. A beam hands its impact to the manager at once and is
            // therefore added first below.
            torp->setImpact(player, c.targetSide);
            VcrShieldSprite* flash = dynamic_cast<VcrShieldSprite*>(torp->getImpact().ptr());
            ASSERT_NE(flash, nullptr);
            EXPECT_EQ(flash->getAnimation().ptr(), getShieldAnimation(c.angle).ptr());
            endX = torp->getEndX();
            endY = torp->getEndY();
            // The 8 x 4 picture moves the end from (400, 120) to (396, 118), so the 80 x 80 flash
            // starts at (356, 78).
            EXPECT_EQ(flash->getRect(), GfxRect(endX - 40, endY - 40, 80, 80));
            m.add(torp);
            // 300 pixels take 23 frames, so 40 leaves room and still ends if the torpedo does not
            // arrive.
            for (int i = 0; i < 40 && !torp->isKilled(); ++i) {
                m.tick();
            }
            ASSERT_TRUE(torp->isKilled());
        } else {
            Ptr<VcrBeamSprite> beam = new VcrBeamSprite(c.x1, 120, c.x2, 120, 2, 0, 0);
            m.add(beam);
            beam->setImpact(player, c.targetSide);
        }
        ASSERT_TRUE(m.hasZRange(3, 4)) << "the impact is in layer 3";
        // The drift is slow; 28 ticks let it move the mean of the drawn pixels clearly away from
        // the impact point.
        for (int i = 0; i < 28; ++i) {
            m.tick();
        }
        m.redrawAll(*ui_screen);
        double cx, cy;
        ASSERT_TRUE(drawnCentre(GfxRect(endX - 40, endY - 40, 80, 80), endX, endY, cx, cy));
        // Multiplying by the sign lets one comparison serve both directions: a mean of -3 with
        // sign -1 gives 3, which passes.
        EXPECT_GT(cx * c.driftSign, 2.0) << cx;
        // The upper bound is exclusive, so this kills layers 0 to 9, and settle() then lets the
        // manager drop the killed sprites.
        m.killZRange(0, 10);
        m.settle();
    }
}

// With start and end in one point there is no direction to take a hit angle from, so setImpact()
// must add nothing.
TEST_F(ArenaSprites, BeamWithoutLengthMakesNoImpact)
{
    GfxSpriteManager3D m(ARENA);
    Ptr<VcrBeamSprite> beam = new VcrBeamSprite(50, 50, 50, 50, 2, 0, 0);
    m.add(beam);
    beam->setImpact(player, 1);
    EXPECT_FALSE(m.hasZRange(3, 4));
    m.killZRange(0, 10);
    m.settle();
}

TEST_F(ArenaSprites, NoShieldLeftGivesASmallExplosionNearTheImpact)
{
    player.shield[1] = 0;
    for (unsigned seed : {1u, 2u, 3u, 99u, 12345u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        // The declarators are evaluated from left to right, so these are the first three numbers
        // of the seed. Seeding again below makes the sprite draw the same ones, which works as
        // long as its constructor takes none before setImpact().
        const int r1 = std::rand(), r2 = std::rand(), r3 = std::rand();
        std::srand(seed);
        Ptr<VcrTorpSprite> torp = new VcrTorpSprite(
            100, 120, 400, 120, 1, vcrdisplaytest::solidPicture(8, 4, 15), 1, SfxSampleRef());
        torp->setImpact(player, 1);
        VcrExplSprite* debris = dynamic_cast<VcrExplSprite*>(torp->getImpact().ptr());
        ASSERT_NE(debris, nullptr);
        // The remainder is 0 to 5, giving 3 to 8 particles: 17 % 6 = 5 gives 8.
        const int particles = r1 % 6 + 3;
        EXPECT_GE(particles, 3);
        EXPECT_LE(particles, 8);
        // Comparing pointers requires the animation to be shared: the same arguments must return
        // the same object, not an equal copy.
        EXPECT_EQ(debris->getAnimation().ptr(), getExplosionAnimation(particles, 4).ptr());
        EXPECT_EQ(debris->getAnimation()->getNumFrames(), 18);
        // x uses the third random number and y the second, each shifting the centre by -5 to +4.
        // With r3 = 27 the x offset is 7 - 5 = 2, and the box starts at 396 + 2 - 40 = 358.
        EXPECT_EQ(debris->getRect(),
                  GfxRect(torp->getEndX() + r3 % 10 - 5 - 40, torp->getEndY() + r2 % 10 - 5 - 40, 80, 80));
        EXPECT_EQ(debris->getZ(), 3);
        EXPECT_EQ(debris->getDriftX(), 0);
        EXPECT_EQ(debris->getDriftY(), 0);
    }
}

TEST_F(ArenaSprites, TorpedoAcceleratesAndArrives)
{
    SoundLog sounds;
    GfxSpriteManager3D m(ARENA);
    // 300 pixels: 2 + 4 + ... + 16 = 72 in the first 8 frames, then 16 a frame.
    Ptr<VcrTorpSprite> torp =
        new VcrTorpSprite(20, 100, 320, 110, 1, vcrdisplaytest::solidPicture(10, 6, 15), 1, SfxSampleRef());
    // The picture is centred on the start point: 20 - 10 / 2 = 15 and 100 - 6 / 2 = 97. The end
    // moves likewise, from (320, 110) to (315, 107).
    EXPECT_EQ(torp->getRect(), GfxRect(15, 97, 10, 6));
    EXPECT_EQ(torp->getEndX(), 315);
    EXPECT_EQ(torp->getEndY(), 107);
    torp->setImpact(player, 1);
    m.add(torp);
    const int xs[] = {17, 21, 27, 35, 45, 57, 71, 87, 103};
    const int ys[] = {97, 97, 97, 97, 97, 98, 99, 100, 101};
    // After 22 frames 72 + 14 * 16 = 296 of the 300 pixels are done, so the torpedo is still
    // flying and the last 4 fall to frame 23.
    for (int frame = 1; frame <= 22; ++frame) {
        SCOPED_TRACE(frame);
        m.tick();
        ASSERT_FALSE(torp->isKilled());
        if (frame <= 9) {
            EXPECT_EQ(torp->getRect().x, xs[frame - 1]);
            EXPECT_EQ(torp->getRect().y, ys[frame - 1]);
        }
    }
    EXPECT_FALSE(m.hasZRange(3, 4));
    EXPECT_EQ(sounds.count(), 0u);
    m.tick();
    EXPECT_TRUE(torp->isKilled()) << "arrives in frame 23";
    EXPECT_TRUE(m.hasZRange(3, 4)) << "the impact starts on arrival";
    ASSERT_EQ(sounds.count(), 1u);
    EXPECT_EQ(sounds.calls()[0].volume, 100);
    // The sound comes from the end point: 315 * 255 / 640 is 125 in integer arithmetic, just left
    // of the middle.
    EXPECT_EQ(sounds.calls()[0].pan, 315 * 255 / 640);
    EXPECT_EQ(sounds.calls()[0].priority, 10);
    m.draw(*ui_screen);
    torp = Ptr<VcrTorpSprite>();
    m.killZRange(0, 10);
    m.settle();
}

TEST_F(ArenaSprites, MissedTorpedoLeavesWithoutImpactOrSound)
{
    SoundLog sounds;
    GfxSpriteManager3D m(ARENA);
    Ptr<VcrTorpSprite> torp =
        new VcrTorpSprite(600, 100, 0, 30, 1, vcrdisplaytest::solidPicture(10, 6, 15), -1, SfxSampleRef());
    m.add(torp);
    // 600 pixels need about 8 + 528 / 16 = 41 frames, so 60 is enough. Target side -1 marks the
    // miss, and no impact is set.
    for (int i = 0; i < 60 && !torp->isKilled(); ++i) {
        m.tick();
    }
    EXPECT_TRUE(torp->isKilled());
    EXPECT_FALSE(m.hasZRange(3, 4));
    EXPECT_EQ(sounds.count(), 0u);
    m.settle();
}

TEST_F(ArenaSprites, TorpedoWithoutPictureIsSmallAndInvisible)
{
    GfxSpriteManager3D m(ARENA);
    Ptr<VcrTorpSprite> torp = new VcrTorpSprite(100, 100, 300, 100, 1, Ptr<GfxPixmap>(), -1, SfxSampleRef());
    // Without a picture the size falls back to 5 x 5, centred on (100, 100), so the corner is at
    // 98. The sprite still flies and counts, but must leave the screen black.
    EXPECT_EQ(torp->getRect(), GfxRect(98, 98, 5, 5));
    m.add(torp);
    tickAndDraw(m);
    EXPECT_EQ(drawnPixels(GfxRect(0, 80, 640, 40)), 0);
    m.killZRange(0, 10);
    m.settle();
}

TEST_F(ArenaSprites, PanIsKeptOnTheScale)
{
    struct Case {
        int x, pan;
    } cases[] = {{0, 0}, {320, 127}, {639, 254}, {640, 255}, {700, 255}, {-30, 0}, {-3, 0}};
    // Inside the arena the pan is x * 255 / 640, rounded down: 639 gives 254. Beyond the edges it
    // is clamped: 700 would give 278 and becomes 255, -3 would give -1 and becomes 0.
    for (const Case& c : cases) {
        EXPECT_EQ(getSoundPan(c.x), c.pan) << c.x;
    }
}

TEST(VcrFighterSprite, TrackY)
{
    // Tracks come in rounds of 19: the middle, then alternately above and below it, 10 pixels
    // further out with each pair. Each round starts 2 lower. Track 49 is number 11 of the third
    // round: 114 - 6 * 10 = 54.
    struct Case {
        int track, y;
    } cases[] = {{0, 110},  {1, 100},  {2, 120},  {3, 90},   {17, 20}, {18, 200},
                 {19, 112}, {20, 102}, {37, 202}, {38, 114}, {49, 54}};
    for (const Case& c : cases) {
        EXPECT_EQ(VcrFighterSprite::getTrackY(c.track), c.y) << "track " << c.track;
    }
}

TEST_F(ArenaSprites, FighterClimbsToItsTrackOncePerBattleTick)
{
    player.fighterX[0][1] = 400;
    player.fighterStatus[0][1] = 1;
    GfxSpriteManager3D m(ARENA);
    Ptr<VcrFighterSprite> f =
        new VcrFighterSprite(100, 110, 4, 0, 1, player, vcrdisplaytest::solidPicture(9, 7, 15),
                             vcrdisplaytest::solidPicture(9, 7, 4));
    // The 9 x 7 picture is centred on the start point: 100 - 4 = 96 and 110 - 3 = 107. The track's
    // y of 100 is compared with this top edge, not with the centre.
    EXPECT_EQ(f->getRect(), GfxRect(96, 107, 9, 7));
    EXPECT_EQ(f->getTrackY(), 100);
    m.add(f);
    struct Step {
        int time, x, y;
    } steps[] = {
        {0, 96, 107},   // no battle tick yet
        {1, 99, 102},   // 5 up; 2 off the track: speed 3
        {1, 99, 102},   // the same battle tick: no move
        {2, 104, 100},  // on the track: speed 5
        {3, 109, 100},
    };
    for (const Step& s : steps) {
        // The manager may tick more often than the battle; the fighter moves just when vcr_time
        // has changed since its last move.
        vcr_time = s.time;
        m.tick();
        EXPECT_EQ(f->getRect().x, s.x) << "time " << s.time;
        EXPECT_EQ(f->getRect().y, s.y) << "time " << s.time;
    }
    EXPECT_EQ(f->getTargetX(), 400);

    player.fighterStatus[0][1] = 2;
    // Status 2 turns the fighter back to the left. A full step of 5 from 109 would end at 104, so
    // it must stop at the target, 108.
    player.fighterX[0][1] = 108;
    vcr_time = 4;
    m.tick();
    EXPECT_EQ(f->getStatus(), 2);
    EXPECT_EQ(f->getRect().x, 108) << "not beyond the target";
    m.draw(*ui_screen);
    EXPECT_EQ(colorAt(110, 102), index(4)) << "returning picture";

    const VcrFighterSprite::State s = f->saveState();
    EXPECT_EQ(s.status, 2);
    EXPECT_EQ(s.x, 108);
    EXPECT_EQ(s.y, 100);
    EXPECT_EQ(s.targetX, 108);
    EXPECT_EQ(s.trackY, 100);
    // A fighter rebuilt from its state must match without having pictures: position, target and
    // track come from the state, and the rectangle has the same size.
    VcrFighterSprite copy(s, 4, 0, 1, player, Ptr<GfxPixmap>(), Ptr<GfxPixmap>());
    const VcrFighterSprite::State t = copy.saveState();
    EXPECT_EQ(copy.getRect(), f->getRect());
    EXPECT_EQ(t.status, s.status);
    EXPECT_EQ(t.targetX, s.targetX);
    EXPECT_EQ(t.trackY, s.trackY);
}

TEST_F(ArenaSprites, FighterDebrisKeepsTheDirectionOfFlight)
{
    struct Case {
        // Side 0 flies right with status 1 and left with status 2; side 1 is the mirror image. The
        // y values probe both edges of the middle band: 55 to 164 drifts up by 2, outside it by 4.
        int side, status, y, driftX, driftY;
    } cases[] = {
        {0, 1, 110, 4, -2}, {0, 2, 110, -4, -2}, {1, 1, 110, -4, -2}, {1, 2, 110, 4, -2},
        {0, 1, 54, 4, -4},  {0, 1, 55, 4, -2},   {0, 1, 164, 4, -2},  {0, 1, 165, 4, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " status " << c.status << " y " << c.y);
        GfxSpriteManager3D m(ARENA);
        // The state holds the top left corner, so the 9 x 7 fighter has its centre at (204, c.y),
        // where the debris must appear.
        VcrFighterSprite::State st{c.status, 200, c.y - 3, 200, c.y - 3};
        Ptr<VcrFighterSprite> f =
            new VcrFighterSprite(st, 4, c.side, 0, player, Ptr<GfxPixmap>(), Ptr<GfxPixmap>());
        m.add(f);
        // explode() kills the fighter and puts the debris into the fighter's own manager, so the
        // fighter has to be added before this call.
        Ptr<GfxSprite3D> debris = f->explode();
        EXPECT_TRUE(f->isKilled());
        VcrExplSprite* e = dynamic_cast<VcrExplSprite*>(debris.ptr());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->getManager(), &m);
        EXPECT_EQ(e->getZ(), 3);
        EXPECT_EQ(e->getRect(), GfxRect(204 - 40, c.y - 40, 80, 80));
        EXPECT_EQ(e->getDriftX(), c.driftX);
        EXPECT_EQ(e->getDriftY(), c.driftY);
        EXPECT_EQ(e->getAnimation().ptr(), getExplosionAnimation(8, 2).ptr());
        // 16 ticks of drift 4/16 pixel.
        for (int i = 0; i < 16; ++i) {
            m.tick();
        }
        // The box starts at 204 - 40 = 164, so it ends up at 168 or 160. For y 110 the top goes
        // from 70 to 68.
        EXPECT_EQ(e->getRect().x, 164 + c.driftX);
        EXPECT_EQ(e->getRect().y, c.y - 40 + c.driftY);
    }
}

TEST_F(ArenaSprites, ExplosionEndsAfterItsLastFrame)
{
    GfxSpriteManager3D m(ARENA);
    Ptr<VcrExplSprite> e = new VcrExplSprite(320, 120, 3, 48, 1);
    m.add(e);
    // One frame passes per tick, starting from frame 0: after 73 ticks frame 73 is showing, and
    // the next tick ends the sprite.
    for (int i = 0; i < 73; ++i) {
        m.tick();
    }
    EXPECT_FALSE(e->isKilled());
    EXPECT_EQ(e->getCurrentFrame(), 73);
    m.tick();
    EXPECT_TRUE(e->isKilled());
}

TEST_F(ArenaSprites, TimeAndDistanceTexts)
{
    env.textLog().clear();
    GfxSpriteManager3D m(ARENA);
    Ptr<VcrTimeSprite> time = new VcrTimeSprite(640, 240, 0, player);
    Ptr<VcrDistanceSprite> distance = new VcrDistanceSprite(0, 240, 0, player);
    const int w3 = uitest::synthetic_font_sizes[3].width, h3 = uitest::synthetic_font_sizes[3].height;
    // Each text has a fixed width in characters, 12 for the time and 17 for the distance, and sits
    // on the bottom edge. The time ends at the x given to it, the distance starts there.
    EXPECT_EQ(time->getRect(), GfxRect(640 - 12 * w3, 240 - h3, 12 * w3, h3));
    EXPECT_EQ(distance->getRect(), GfxRect(0, 240 - h3, 17 * w3, h3));
    m.add(time);
    m.add(distance);

    vcr_time = 125;
    player.distance = 123;
    tickAndDraw(m);
    const uitest::DrawnText* t = env.textLog().find("Time:   2:05");
    ASSERT_NE(t, nullptr) << env.textLog().dump();
    EXPECT_EQ(t->x + t->box.w, 640) << "right aligned";
    EXPECT_EQ(t->color, index(15));
    EXPECT_EQ(t->slot, 3);
    const uitest::DrawnText* d = env.textLog().find("Distance:   123 m");
    ASSERT_NE(d, nullptr) << env.textLog().dump();
    EXPECT_EQ(d->x + d->box.w, 17 * w3);

    // Unchanged values draw nothing; a new one redraws.
    env.textLog().clear();
    tickAndDraw(m);
    EXPECT_TRUE(env.textLog().entries().empty()) << env.textLog().dump();
    // 6000 seconds are 100 minutes, and "Time: 100:00" fills the 12 characters exactly.
    vcr_time = 6000;
    tickAndDraw(m);
    EXPECT_TRUE(env.textLog().contains("Time: 100:00")) << env.textLog().dump();
}

TEST_F(ArenaSprites, ResultShowsOnceDecided)
{
    TVcrRecord record = vcrdisplaytest::shipRecord(1);
    env.textLog().clear();
    GfxSpriteManager3D m(ARENA);
    m.add(Ptr<GfxSprite3D>(new VcrResultSprite(GfxRect(0, 10, 640, 16), 0, player, record)));
    tickAndDraw(m);
    // Neither 0, drawn just before, nor a negative result counts as decided, so the text log must
    // still be empty after both.
    vcr_result = -1;
    tickAndDraw(m);
    EXPECT_TRUE(env.textLog().entries().empty()) << env.textLog().dump();
    vcr_result = vcrres_RightDestroyed;
    tickAndDraw(m);
    // The expected text comes from the program's own function, so this test is about when and
    // where it appears, not about its wording.
    const std::string text = getBattleResultText(vcrres_RightDestroyed, record).c_str();
    const uitest::DrawnText* r = env.textLog().find(text);
    ASSERT_NE(r, nullptr) << env.textLog().dump();
    EXPECT_EQ(r->x + r->box.w / 2, 320) << "centred";
    EXPECT_EQ(r->y, 10);
    EXPECT_EQ(r->slot, 0);
}

TEST_F(ArenaSprites, WeaponCountFollowsTheShotsAlive)
{
    {
        GfxSpriteManager3D m(ARENA);
        m.add(Ptr<GfxSprite3D>(new VcrBeamSprite(0, 0, 10, 10, 2, 0, 0)));
        m.add(Ptr<GfxSprite3D>(new VcrTorpSprite(0, 0, 500, 10, 1, Ptr<GfxPixmap>(), -1, SfxSampleRef())));
        m.add(Ptr<GfxSprite3D>(new VcrTorpSprite(0, 0, 500, 10, 1, Ptr<GfxPixmap>(), -1, SfxSampleRef())));
        EXPECT_EQ(active_fx_sprites, 3);
        // Seven frames end the beam, while the torpedoes have flown just 2 + 4 + ... + 14 = 56 of
        // their 500 pixels and still count.
        for (int i = 0; i < 7; ++i) {
            tickAndDraw(m);
        }
        EXPECT_EQ(active_fx_sprites, 2) << "the beam is gone";
    }
    EXPECT_EQ(active_fx_sprites, 0) << "the manager's end takes the torpedoes with it";
}
