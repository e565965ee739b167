// Tests of the Zorq sprites and overlays: object sprites, beams, explosions, the marker box, the
// info box, the time, distance and ship cards, and the turned ship pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/palette.h"
#include "gfx/pixmap.h"
#include "resmgr/manager.h"
#include "tests/zorq/view/zorqview_helpers.h"
#include "ui/gui.h"
#include "zorq/view/infobox.h"
#include "zorq/view/rotatedship.h"
#include "zorq/view/zorqbeamsprite.h"
#include "zorq/view/zorqboxsprite.h"
#include "zorq/view/zorqdistancedisplay.h"
#include "zorq/view/zorqexplsprite.h"
#include "zorq/view/zorqisoshipsprite.h"
#include "zorq/view/zorqshipdisplay.h"
#include "zorq/view/zorqshownships.h"
#include "zorq/view/zorqsimpleobjectsprite.h"
#include "zorq/view/zorqtimedisplay.h"

using namespace zorqviewtest;

namespace {

std::string str(const simple_string& s)
{
    return std::string(s.c_str(), s.length());
}

// Draws one sprite directly, without a scene. If the lock fails, the ASSERT leaves only this
// helper: the test is marked as failed but its caller goes on.
void drawLocked(GfxSprite3D& s, GfxCanvas& can)
{
    ASSERT_TRUE(can.lock());
    s.draw(can);
    can.unlock();
}

// Opaque colour 0 over the whole screen. The pixel checks take standard_colors[0] to mean that
// nothing was drawn there, so this has to run before each drawing that is examined.
void clearScreen(GfxCanvas& can)
{
    ASSERT_TRUE(can.lock());
    can.drawBar(GfxRect(0, 0, 640, 480), standard_colors[0], GFX_NO_BACKGROUND, FILL_SOLID, 255);
    can.unlock();
}

// Compares through standard_colors and not with the index itself, so that the same checks serve
// both the 8 and the 32 bit runs.
bool isColor(GfxCanvas& can, int x, int y, int index)
{
    return can.getPixel(x, y) == standard_colors[index];
}

// A sprite of a given rectangle that draws nothing: what a marker box follows.
class PlainSprite : public GfxSprite3D {
   public:
    explicit PlainSprite(const GfxRect& r, int z = 0) : GfxSprite3D(r, z, ZorqFancyVisualizer::id_Ship) {}
    void draw(GfxCanvas&) override {}
};

// A flat view whose ships are all shown by one given sprite.
class FixedShipView : public ZorqFlatVisualizer {
   public:
    FixedShipView(ZorqBattle& b, Ptr<GfxSprite3D> shipSprite)
        : ZorqFlatVisualizer(b, viewArea()), m_shipSprite(shipSprite)
    {
    }
    // The ship number is ignored, so a marker box for ship 0 frames exactly the rectangle the test
    // chose. The member keeps a reference, and the sprite lives at least as long as the view.
    Ptr<GfxSprite3D> getShipSprite(int) override { return m_shipSprite; }
    Ptr<GfxSprite3D> m_shipSprite;
};

// A flat view that fires a beam from ship 0 to ship 1 before the tick of each animate step,
// while it animates.
class BeamingView : public ZorqFlatVisualizer {
   public:
    explicit BeamingView(ZorqBattle& b) : ZorqFlatVisualizer(b, viewArea()) {}
    void preTick() override
    {
        // One shot for each request: the flag is cleared here, so a later step fires again only
        // when a test sets it.
        if (fire) {
            beamAtShip(0, 1, true);
            fire = false;
            // Read before the tick itself runs, so beams that the battle fires in the same step
            // are not included.
            created = getLiveBeams();
        }
    }
    bool fire = false;
    int created = 0;
};

class ShownShips : public ZorqShownShips {
   public:
    // Both numbers are filled in even when the result is false, so a test can offer a ship number
    // together with "not both shown".
    bool getShownShips(int& l, int& r) override
    {
        l = left;
        r = right;
        return both;
    }
    bool both = false;
    int left = -1, right = -1;
};

class ZorqSpriteTest : public ::testing::TestWithParam<int> {
   protected:
    ZorqSpriteTest() : m_env(uitest::UiOptions{GetParam()}) {}

    uitest::UiEnvironment m_env;
    ViewGame m_game;
};

// Each TEST_P below runs twice, with names ending in 8bpp and 32bpp.
INSTANTIATE_TEST_SUITE_P(Depths, ZorqSpriteTest, ::testing::Values(8, 32),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "bpp";
                         });

}  // namespace

TEST_P(ZorqSpriteTest, TorpedoCrossLiesOverFighterAtTheSamePoint)
{
    auto entry = recordedSkirmish();
    ZorqObject fighter, torpedo;
    fighter.kind = ZorqObject::kind_Fighter;
    torpedo.kind = ZorqObject::kind_Torpedo;
    fighter.x = torpedo.x = 1000;
    fighter.y = torpedo.y = 2000;
    ZorqFlatVisualizer vis(entry->battle, viewArea());
    // 64000 units across 640 pixels are 100 units a pixel, with the origin at (320, 240) and y
    // pointing up. The point (1000, 2000) therefore lies 10 pixels to the right and 20 up, at
    // (330, 220).
    vis.setView(0, 0, 64000);
    const ZorqScreenPoint p = vis.project(1000, 2000, 0);
    ASSERT_EQ(p.x, 330);
    ASSERT_EQ(p.y, 220);

    Ptr<ZorqSimpleObjectSprite> f = vis.createObjectSprite(fighter);
    Ptr<ZorqSimpleObjectSprite> t = vis.createObjectSprite(torpedo);
    // Both pictures are centred on that point: 5 pixels reach 2 to each side, 7 pixels reach 3.
    EXPECT_EQ(f->getRect(), GfxRect(328, 218, 5, 5));
    EXPECT_EQ(t->getRect(), GfxRect(327, 217, 7, 7));
    // At the same point the sprite with the lower id ends up on top, which puts the torpedo over
    // the fighter.
    EXPECT_EQ(f->getId(), 5);
    EXPECT_EQ(t->getId(), 2);
    // Torpedo first: the drawing order must come from the ids, not from the order of adding.
    vis.bindObjectSprite(torpedo, t, true);
    vis.bindObjectSprite(fighter, f, true);
    GfxCanvas& can = *m_env.screen();
    vis.getSprites().draw(can);

    // The arms of the cross must be unbroken over all 7 pixels, including the 5 where the fighter
    // lies beneath.
    for (int d = -3; d <= 3; ++d) {
        EXPECT_TRUE(isColor(can, 330 + d, 220, 4)) << "row, dx " << d;
        EXPECT_TRUE(isColor(can, 330, 220 + d, 4)) << "column, dy " << d;
    }
    // The circle shows off the cross.
    int fighterPixels = 0;
    for (int y = 218; y <= 222; ++y) {
        for (int x = 328; x <= 332; ++x) {
            // Only some pixel of the circle has to be visible beside the cross; which one is left
            // open.
            fighterPixels += isColor(can, x, y, 6);
        }
    }
    EXPECT_GT(fighterPixels, 0);
}

TEST_P(ZorqSpriteTest, ObjectSpritesFollowTheirObjects)
{
    auto entry = recordedSkirmish();
    ZorqObject torpedo;
    torpedo.kind = ZorqObject::kind_Torpedo;
    ZorqFlatVisualizer vis(entry->battle, viewArea());
    // Here one pixel is 10 units, so the move to (100, -100) below puts the centre at (330, 250)
    // and the corner of the 7 pixel picture at (327, 247).
    vis.setView(0, 0, 6400);
    vis.bindObjectSprite(torpedo, vis.createObjectSprite(torpedo), true);
    GfxSprite3D* s = vis.getObjectSprite(torpedo);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(torpedo.sprite_id, 0);
    torpedo.x = 100;
    torpedo.y = -100;
    // Moving the object does not touch the sprite; its rectangle catches up with the next tick of
    // the scene.
    vis.getSprites().tick();
    EXPECT_EQ(s->getRect(), GfxRect(327, 247, 7, 7));

    // Leaving play kills the sprite and frees the id for the next object.
    vis.objectRemoved(torpedo, true);
    // -1 stands for no sprite. The id 0 is then free, and the next object launched gets it.
    EXPECT_EQ(torpedo.sprite_id, -1);
    // The pointer is a plain one, so this is read while the scene still holds the killed sprite,
    // before it is settled.
    EXPECT_TRUE(s->isKilled());
    ZorqObject other;
    vis.objectLaunched(other, 0);
    EXPECT_EQ(other.sprite_id, 0);
    vis.getSprites().settle();
}

TEST_P(ZorqSpriteTest, BeamFadesThroughItsStatusesAndGoes)
{
    auto entry = recordedSkirmish();
    BeamingView vis(entry->battle);
    vis.reset(true);
    GfxCanvas& can = *m_env.screen();

    // Outside an animation step a beam starts at status 0.
    Ptr<ZorqBeamSprite> idle(new ZorqBeamSprite(0, 0, 0, 1000, 0, 0, vis));
    EXPECT_EQ(idle->getStatus(), 0);
    EXPECT_EQ(vis.getLiveBeams(), 1);
    idle = Ptr<ZorqBeamSprite>();
    EXPECT_EQ(vis.getLiveBeams(), 0);

    vis.fire = true;
    vis.animate(can);
    EXPECT_EQ(vis.created, 1);
    // Taken after the step that fired, since that step also plays a tick of the battle. From here
    // on the time must stand still.
    const int32_t time = entry->battle.time;
    // The beam and those of the battle's own first tick hold the battle until they are gone.
    std::vector<int> counts;
    while (vis.getLiveBeams() > 0) {
        counts.push_back(vis.getLiveBeams());
        vis.animate(can);
        EXPECT_EQ(entry->battle.time, time);
        // Ends the test if the beams never go away.
        ASSERT_LT(counts.size(), 10u);
    }
    // After the step that fired it the beam has moved on to status 2, so four more steps take it
    // through 2, 3, 4 and 5 until it is gone.
    EXPECT_EQ(counts.size(), 4u);
    vis.animate(can);
    EXPECT_EQ(entry->battle.time, time + 1);
}

TEST_P(ZorqSpriteTest, BeamStatusesAndColours)
{
    auto entry = recordedSkirmish();
    // Made in an animation step it is shown with 1 at once, then 2 to 5, then it goes.
    class Stepper : public ZorqFlatVisualizer {
       public:
        explicit Stepper(ZorqBattle& b) : ZorqFlatVisualizer(b, viewArea()) {}
        void preTick() override
        {
            // In the view set below, at 10 units a pixel, this is a level line from (20, 440) to
            // (620, 440). The pixel checks rely on that.
            beam = Ptr<ZorqBeamSprite>(new ZorqBeamSprite(-3000, -2000, 0, 3000, -2000, 0, *this));
            statuses.push_back(beam->getStatus());
            getSprites().add(beam);
        }
        Ptr<ZorqBeamSprite> beam;
        std::vector<int> statuses;
    };
    Stepper step(entry->battle);
    step.reset(true);
    step.setView(0, 0, 6400);
    GfxCanvas& can = *m_env.screen();
    step.animate(can);
    ASSERT_EQ(step.statuses, std::vector<int>{1});
    // An own reference, so that the beam can still be asked whether it is killed after the scene
    // has let go of it.
    Ptr<ZorqBeamSprite> beam = step.beam;
    // Status 1 was shown inside the step above and has passed by the time animate returns, so it
    // is entered by hand and the loop starts with 2.
    std::vector<int> seen = {1};
    // Each following animation step moves it on while the battle waits.
    for (int i = 0; i < 6 && !beam->isKilled(); ++i) {
        seen.push_back(beam->getStatus());
        // Clearing first makes sure that the colours come from the present status and not from an
        // earlier drawing.
        clearScreen(can);
        step.getSprites().redrawAll(can);
        // Piece colours along the line from the shooter (left) to the target (right).
        const int s = beam->getStatus();
        // The three columns lie near the left end, in the middle and near the right end of the 600
        // pixel line, one in each piece.
        EXPECT_TRUE(isColor(can, 30, 440, ZorqBeamSprite::getPieceColor(s, 0))) << s;
        EXPECT_TRUE(isColor(can, 320, 440, ZorqBeamSprite::getPieceColor(s, 1))) << s;
        EXPECT_TRUE(isColor(can, 610, 440, ZorqBeamSprite::getPieceColor(s, 2))) << s;
        step.animate(can);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(beam->isKilled());
    EXPECT_EQ(ZorqBeamSprite::getPieceColor(0, 0), 15);
    EXPECT_EQ(ZorqBeamSprite::getPieceColor(0, 1), 101);
    EXPECT_EQ(ZorqBeamSprite::getPieceColor(3, 0), 6);
    EXPECT_EQ(ZorqBeamSprite::getPieceColor(5, 2), 6);
}

TEST_P(ZorqSpriteTest, ExplosionFollowsZoomAndPan)
{
    auto entry = recordedSkirmish();
    ZorqFlatVisualizer vis(entry->battle, viewArea());
    vis.reset(true);
    vis.setView(0, 0, 64000);
    Ptr<ZorqExplSprite> e(new ZorqExplSprite(6400, 0, 0, vis, 5, 4));
    EXPECT_EQ(vis.getLiveExplosions(), 1);
    EXPECT_EQ(e->getId(), 4);
    vis.getSprites().add(e);
    const GfxRect before = e->getRect();
    // 6400 units at 100 a pixel are 64 pixels to the right of 320.
    EXPECT_EQ(int(before.x) + before.w / 2, 384);
    EXPECT_EQ(int(before.y) + before.h / 2, 240);
    // Not animating: zooming only moves it.
    const int frame = e->getCurrentFrame();
    EXPECT_EQ(vis.handleKey(key('+')), 1);
    EXPECT_EQ(e->getCurrentFrame(), frame);
    // Zooming in narrows the view from 64000 to 57600 units, nine tenths of it. 6400 units are now
    // 71 whole pixels, so the centre moves from 384 to 391.
    EXPECT_EQ(int(e->getRect().x) + e->getRect().w / 2, 320 + 6400 * 640 / 57600);
    EXPECT_EQ(vis.handleKey(key(SDLK_UP | km_Shift)), 1);
    // The view moves up by a fifteenth of its width, 3840 units or 42 whole pixels, and so the
    // explosion moves down from 240 to 282.
    EXPECT_EQ(int(e->getRect().y) + e->getRect().h / 2, 240 + (57600 / 15) * 640 / 57600);

    // It plays out in animation steps and then goes; the count drops when the scene lets go.
    entry->battle.is_terminated = true;
    GfxCanvas& can = *m_env.screen();
    int steps = 0;
    while (!e->isKilled() && steps < 100) {
        vis.animate(can);
        ++steps;
    }
    // Whole number division: 18 steps.
    EXPECT_EQ(steps, 74 / 4);
    // Killed is not yet gone: the explosion stays in the count until the scene drops it in the
    // next step and the test gives up its own reference.
    EXPECT_EQ(vis.getLiveExplosions(), 1);
    vis.animate(can);
    e = Ptr<ZorqExplSprite>();
    EXPECT_EQ(vis.getLiveExplosions(), 0);
}

TEST_P(ZorqSpriteTest, MarkerBoxShieldGaugeLightsItsShareOfTheOutline)
{
    auto entry = recordedSkirmish();
    Ptr<GfxSprite3D> ship(new PlainSprite(GfxRect(100, 100, 16, 10)));
    FixedShipView vis(entry->battle, ship);
    vis.reset(true);
    ZorqShip& s = *entry->battle.ships[0];
    GfxCanvas& can = *m_env.screen();

    struct Case {
        double shield;
        // Expected lit pixels out of 44, rounded down: shield 10 gives 4.4 and so 4, shield 1
        // gives 0.44 and so none. Values below 0 and above 100 are held to the ends of the gauge.
        int lit;
    };
    for (const Case& c :
         {Case{50, 22}, Case{100, 44}, Case{0, 0}, Case{-30, 0}, Case{250, 44}, Case{1, 0}, Case{10, 4}}) {
        s.status.shield = c.shield;
        ZorqBoxSprite box(vis, 0);
        // The box reaches 2 pixels beyond the ship at the left, right and bottom, and 5 above it,
        // where the 4 rows of the bar have their place.
        ASSERT_EQ(box.getRect(), GfxRect(98, 95, 20, 17));
        clearScreen(can);
        drawLocked(box, can);
        // The outline of the bar (98, 95, 20, 4): 3 + 19 + 3 + 19 pixels.
        int lit = 0, dark = 0;
        for (int x = 98; x < 118; ++x) {
            for (int y = 95; y < 99; ++y) {
                const bool edge = x == 98 || x == 117 || y == 95 || y == 98;
                if (!edge) {
                    continue;
                }
                lit += isColor(can, x, y, 15);
                dark += can.getPixel(x, y) == standard_colors[0];
            }
        }
        EXPECT_EQ(lit, c.lit) << "shield " << c.shield;
        // Each outline pixel is either lit or dark; no third colour may appear.
        EXPECT_EQ(lit + dark, 44) << "shield " << c.shield;
        // Half the shield is 22 pixels: 3 down the left edge and 19 along the bottom. The lit part
        // stops just before the bottom right corner, where the next side begins.
        if (c.shield == 50) {
            // Down the left edge, then along the bottom.
            for (int y = 95; y < 98; ++y) {
                EXPECT_TRUE(isColor(can, 98, y, 15));
            }
            for (int x = 98; x < 117; ++x) {
                EXPECT_TRUE(isColor(can, x, 98, 15)) << x;
            }
            EXPECT_FALSE(isColor(can, 117, 98, 15));
        }
        // Corner marks.
        EXPECT_TRUE(isColor(can, 98, 100, 15));
        EXPECT_TRUE(isColor(can, 99, 100, 15));
        EXPECT_TRUE(isColor(can, 98, 101, 15));
        EXPECT_TRUE(isColor(can, 117, 111, 15));
        // The marks of the opposite corner end at the last row of the box, 95 + 17 - 1 = 111.
        EXPECT_TRUE(isColor(can, 117, 110, 15));
    }
    vis.getSprites().settle();
}

TEST_P(ZorqSpriteTest, MarkerBoxDamageBarStaysInsideItsBox)
{
    auto entry = recordedSkirmish();
    Ptr<GfxSprite3D> ship(new PlainSprite(GfxRect(100, 100, 16, 10)));
    FixedShipView vis(entry->battle, ship);
    vis.reset(true);
    ZorqShip& s = *entry->battle.ships[0];
    // An empty shield gauge keeps the outline dark, so that no lit pixel lies next to the bar.
    s.status.shield = 0;
    GfxCanvas& can = *m_env.screen();

    // The bar is (99, 96, 18, 2); player 2 is of race 2 in the default configuration.
    struct Case {
        int owner;
        double damage;
        // Columns out of 18, for the share of the damage limit that is left, rounded down. Damage
        // 33 of 100 leaves 12.06 and so 12; damage 75 leaves half for player 2, whose limit is
        // 150, but only 4 for owner 99, who has the limit of 100.
        int filled;
        // The expected colours fit 80 plus 15 times the share left, rounded down: 95 when
        // undamaged, 87 at a half, 90 at 0.67 and 83 at a quarter. -1 means that no column may be
        // filled.
        int color;
    };
    for (const Case& c : {Case{1, 0, 18, 95}, Case{1, 50, 9, 87}, Case{2, 75, 9, 87}, Case{2, 150, 0, -1},
                          Case{2, 300, 0, -1}, Case{1, 100, 0, -1}, Case{1, -50, 18, 95}, Case{7, 33, 12, 90},
                          Case{99, 75, 4, 83}, Case{-5, 50, 9, 87}}) {
        s.data.player = int16_t(c.owner);
        s.status.damage = c.damage;
        ZorqBoxSprite box(vis, 0);
        clearScreen(can);
        drawLocked(box, can);
        int filled = 0;
        for (int x = 99; x < 117; ++x) {
            // The test for -1 has to come first, as the colour is used as an index. A column
            // counts only when both rows of the bar are filled.
            if (c.color >= 0 && isColor(can, x, 96, c.color) && isColor(can, x, 97, c.color)) {
                ++filled;
            } else {
                EXPECT_EQ(can.getPixel(x, 96), standard_colors[0])
                    << "owner " << c.owner << " damage " << c.damage;
            }
        }
        EXPECT_EQ(filled, c.filled) << "owner " << c.owner << " damage " << c.damage;
        // The outline's dark pixels around the bar stay as they are.
        EXPECT_EQ(can.getPixel(117, 96), standard_colors[0]);
        EXPECT_EQ(can.getPixel(98, 96), standard_colors[0]);
    }
    // The limit depends on the owner, and the cases above with 75 and 150 damage build on these
    // two values.
    EXPECT_EQ(ZorqBoxSprite::getDamageLimit(2), 150);
    EXPECT_EQ(ZorqBoxSprite::getDamageLimit(12), 100);
    vis.getSprites().settle();
}

TEST_P(ZorqSpriteTest, MarkerBoxFollowsItsShipAndGoesWithIt)
{
    auto entry = recordedSkirmish();
    ZorqFlatVisualizer vis(entry->battle, viewArea());
    vis.reset(true);
    vis.setShipMarked(1, true);
    EXPECT_TRUE(vis.isShipMarked(1));
    // The box takes its place from the ship's sprite when the scene ticks.
    vis.getSprites().tick();
    Ptr<GfxSprite3D> fleet = vis.getShipSprite(1);
    const GfxRect& f = fleet->getRect();
    EXPECT_EQ(f.w, 11);
    vis.setShipMarked(1, true);  // marked already: nothing new

    // Alive and with a sprite it frames the sprite; dead it removes itself.
    entry->battle.ships[1]->status.alive = false;
    // The box finds its ship dead in this tick and removes itself, which also clears the mark
    // without any call to setShipMarked.
    vis.getSprites().tick();
    EXPECT_FALSE(vis.isShipMarked(1));
    // Numbers outside the battle are ignored, both for setting and for clearing.
    vis.setShipMarked(99, true);
    vis.setShipMarked(-1, false);
    EXPECT_FALSE(vis.isShipMarked(99));
    vis.getSprites().settle();
}

TEST_P(ZorqSpriteTest, InfoBoxBlendsAboveEightBitsAndUsesACheckerboardAtEight)
{
    GfxCanvas& can = *m_env.screen();
    clearScreen(can);
    ASSERT_TRUE(can.lock());
    // Covers columns 10 to 49 and rows 10 to 29; the points read below are chosen from these.
    drawInfoBox(can, GfxRect(10, 10, 40, 20));
    can.unlock();
    const bool eight = GetParam() == 8;
    // Border (the top bar) and inside.
    EXPECT_EQ(isColor(can, 20, 10, 69), eight);
    EXPECT_NE(can.getPixel(20, 10), standard_colors[0]);
    EXPECT_EQ(can.getPixel(10, 10), standard_colors[0]);  // the corner stays out
    EXPECT_TRUE(isColor(can, 10, 11, 69) == eight);
    int inside = 0, background = 0;
    // 36 pixels of one inner row. At 8 bits the checkerboard gives half of them colour 67 and
    // leaves the other half as background. At 32 bits blending changes all of them, so neither
    // pure colour is found.
    for (int x = 12; x < 48; ++x) {
        inside += isColor(can, x, 15, 67);
        background += can.getPixel(x, 15) == standard_colors[0];
    }
    if (eight) {
        EXPECT_EQ(inside, 18);
        EXPECT_EQ(background, 18);
    } else {
        EXPECT_EQ(inside, 0);
        EXPECT_EQ(background, 0);
    }
}

TEST_P(ZorqSpriteTest, TimeDisplayShowsMinutesSecondsAndShare)
{
    EXPECT_EQ(str(ZorqTimeDisplay::formatTime(125, 500)), "2:05 (25%)");
    // Without a duration there is no share to show, and the brackets are left out.
    EXPECT_EQ(str(ZorqTimeDisplay::formatTime(125, 0)), "2:05");
    EXPECT_EQ(str(ZorqTimeDisplay::formatTime(0, 0)), "0:00");
    // The share is not held to 100, and minutes run on past 59 instead of turning into hours.
    EXPECT_EQ(str(ZorqTimeDisplay::formatTime(3600, 1200)), "60:00 (300%)");
    EXPECT_EQ(str(ZorqTimeDisplay::formatTime(59, 60)), "0:59 (98%)");

    auto entry = recordedSkirmish(500);
    // Set by hand; the display reads the battle's time and nothing needs to be played.
    entry->battle.time = 125;
    const GfxRect area(20, 10, 600, 400);
    ZorqTimeDisplay td(area, *entry, entry->header.duration);
    // "000:00 (999%)" in the synthetic UI font 4 (6 x 11), plus the frame.
    EXPECT_EQ(td.getRect(), GfxRect(620 - 13 * 6 - 8, 410 - 11 - 8, 13 * 6 + 8, 11 + 8));
    EXPECT_EQ(td.getZ(), 0);
    EXPECT_EQ(td.getId(), 0);
    m_env.textLog().clear();
    drawLocked(td, *m_env.screen());
    const uitest::DrawnText* t = m_env.textLog().find("2:05 (25%)");
    ASSERT_NE(t, nullptr) << m_env.textLog().dump();
    EXPECT_EQ(t->slot, 4);
    EXPECT_EQ(t->color, 15);
    // The frame adds 8 pixels to each dimension, 4 of them before the text.
    EXPECT_EQ(t->x, td.getRect().x + 4);
    EXPECT_EQ(t->y, td.getRect().y + 4);
}

TEST_P(ZorqSpriteTest, DistanceDisplayNeedsTwoCardsOfLivingShips)
{
    auto entry = recordedSkirmish();
    ZorqFlatVisualizer vis(entry->battle, viewArea());
    vis.reset(true);
    ShownShips shown;
    ZorqDistanceDisplay dd(viewArea(), entry->battle, shown);
    // 18 characters are the length of the text with its number padded to 6 places. The box stands
    // in the lower left corner of the view.
    EXPECT_EQ(dd.getRect(), GfxRect(0, 480 - 19, 18 * 6 + 8, 19));
    GfxCanvas& can = *m_env.screen();

    struct Case {
        bool both;
        int left, right;
        bool aliveRight;
        // -1 when there is nothing to show. Ships 0 and 2 belong to different fleets, 30000 and
        // 10000 units apart along the axes: the root is 31622.8, cut to 31622. Ships 0 and 1 share
        // a fleet, and their distance of 0 is shown like any other.
        int distance;
    };
    // Fleets start at (-15000, -4000) and (15000, 6000).
    for (const Case& c :
         {Case{false, 0, -1, true, -1}, Case{true, 0, 2, true, 31622}, Case{true, 1, 3, true, 31622},
          Case{true, 0, 1, true, 0}, Case{true, 0, 2, false, -1}, Case{true, 0, 17, true, -1}}) {
        shown.both = c.both;
        shown.left = c.left;
        shown.right = c.right;
        // Set anew for each case, so that a death in one does not carry over to the next.
        entry->battle.ships[2]->status.alive = c.aliveRight;
        EXPECT_EQ(dd.getShownDistance(), c.distance) << c.left << " " << c.right;
        clearScreen(can);
        m_env.textLog().clear();
        drawLocked(dd, can);
        if (c.distance < 0) {
            EXPECT_TRUE(m_env.textLog().entries().empty()) << m_env.textLog().dump();
            // A single colour in the rectangle means that not even the empty box was drawn.
            EXPECT_EQ(uitest::countDistinctColors(dd.getRect()), 1);
        } else {
            char text[40];
            std::snprintf(text, sizeof text, "Distance: %6d m", c.distance);
            const uitest::DrawnText* t = m_env.textLog().find(text);
            ASSERT_NE(t, nullptr) << m_env.textLog().dump();
            EXPECT_EQ(t->slot, 4);
        }
    }
    entry->battle.ships[2]->status.alive = true;
}

TEST_P(ZorqSpriteTest, ShipCardNamesOwnerHullAndState)
{
    auto entry = recordedSkirmish();
    ZorqBattle& b = entry->battle;
    ZorqFlatVisualizer vis(b, viewArea());
    vis.reset(true);
    const int lh = 12;  // synthetic UI font 2

    // A carrier: four lines; the card grows upwards from its bottom edge.
    ZorqShipDisplay card(GfxPoint(10, 400), b, 0, 280);
    // Four lines of 12 pixels and 10 for the frame make 58, so the top is at 342. With three lines
    // it is at 354, while the bottom edge stays at 400.
    EXPECT_EQ(card.getRect(), GfxRect(10, 400 - (4 * lh + 10), 280, 4 * lh + 10));
    std::vector<std::string> lines;
    for (const simple_string& s : card.getLines()) {
        lines.push_back(str(s));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Falcon", "#55, a Adj1 Falcon Carrier",
                                               "100% shield, 0% damage, 300 crew", "40 fighters"}));

    // A beam ship: three lines, same bottom edge.
    card.setShip(1);
    EXPECT_EQ(card.getRect(), GfxRect(10, 400 - (3 * lh + 10), 280, 3 * lh + 10));
    EXPECT_EQ(card.getLines().size(), 3u);

    // Hulls outside the ship list, an owner outside the players, the dead, a planet.
    struct Case {
        int hull;
        int owner;
        bool alive;
        bool planet;
        std::string line2;
        std::string line3;
    };
    // Used for owners that are not players: both 40 and -1 are expected to show this adjective.
    const std::string adj12 = str(race_names.getAdjective(12));
    for (const Case& c :
         {Case{0, 1, true, false, "#12, a Adj1 #0", "100% shield, 0% damage, 150 crew"},
          Case{250, 2, true, false, "#12, a Adj2 #250", "100% shield, 0% damage, 150 crew"},
          Case{-4, 1, false, false, "#12, a Adj1 #-4", "dead"},
          Case{6, 40, true, false, "#12, a " + adj12 + " Hull 6", "100% shield, 0% damage, 150 crew"},
          Case{6, -1, true, false, "#12, a " + adj12 + " Hull 6", "100% shield, 0% damage, 150 crew"},
          Case{0, 3, true, true, "#12, a Adj3 planet", "100% shield, 0% damage"}}) {
        ZorqShip& s = *b.ships[1];
        s.data.hull = int16_t(c.hull);
        s.data.player = int16_t(c.owner);
        s.data.flags = c.planet ? ZorqShip::FLAG_PLANET : 0;
        s.status.alive = c.alive;
        // The card is not told about the changes; it reads the ship again at each call. There are
        // three lines in each case, as a dead ship has only one state line and a planet's line
        // leaves out the crew.
        std::vector<simple_string> got = card.getLines();
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(str(got[1]), c.line2);
        EXPECT_EQ(str(got[2]), c.line3);
    }

    // Drawn in UI font 2: the name in colour 9, the rest in 15, the second line 2 pixels lower.
    b.ships[1]->data.flags = 0;
    b.ships[1]->status.alive = true;
    b.ships[1]->data.hull = 1;
    b.ships[1]->data.player = 1;
    // A single torpedo, to get the singular in the last line.
    b.ships[2]->status.torps = 1;
    // Expected as 79%: the fraction is cut off and not rounded.
    b.ships[2]->status.shield = 79.9;
    card.setShip(2);
    m_env.textLog().clear();
    drawLocked(card, *m_env.screen());
    const std::vector<uitest::DrawnText>& drawn = m_env.textLog().entries();
    ASSERT_EQ(drawn.size(), 4u) << m_env.textLog().dump();
    EXPECT_EQ(drawn[0].text, "Osprey");
    EXPECT_EQ(drawn[0].color, 9);
    EXPECT_EQ(drawn[0].slot, 2);
    EXPECT_EQ(drawn[1].y, drawn[0].y + lh + 2);
    EXPECT_EQ(drawn[1].color, 15);
    EXPECT_EQ(drawn[2].text, "79% shield, 0% damage, 200 crew");
    EXPECT_EQ(drawn[2].y, drawn[1].y + lh);
    EXPECT_EQ(drawn[3].text, "1 torpedo");
    EXPECT_EQ(drawn[0].x, card.getRect().x + 4);

    // An index outside the battle draws only the box.
    card.setShip(40);
    // Drawing has to cope with a card that has no lines at all.
    EXPECT_TRUE(card.getLines().empty());
    drawLocked(card, *m_env.screen());
}

TEST_P(ZorqSpriteTest, CustomAndUnknownHullsDrawCircleSymbols)
{
    auto entry = recordedSkirmish();
    ZorqBattle& b = entry->battle;
    // The hulls are changed before the view is built and reset, so that its ship sprites are made
    // for the new ones.
    b.ships[0]->data.hull = 0;
    b.ships[3]->data.hull = 250;
    // A picture for every listed hull, so that only the two without a valid hull lack one.
    resource_manager.addPixmap(ResId("rship"), [] {
        Ptr<GfxPixmap> p(new GfxPixmap(20, 10, 8, 0, 0, 0, 0));
        SDL_SetColors(p->getSurface(), const_cast<SDL_Color*>(standard_palette), 0, 256);
        p->lock();
        p->drawBar(GfxRect(0, 0, 20, 10), 255, GFX_NO_BACKGROUND, FILL_SOLID, 255);
        p->drawBar(GfxRect(2, 2, 16, 6), 9, GFX_NO_BACKGROUND, FILL_SOLID, 255);
        p->unlock();
        // Colour 255 fills the margin of 2 pixels around the body, and the key makes it
        // transparent.
        p->setColorKey(255);
        return p;
    }());
    ZorqIsoVisualizer vis(b, viewArea());
    vis.reset(true);
    GfxCanvas& can = *m_env.screen();
    for (int i : {0, 3}) {
        // A null result would mean that the view made some other kind of sprite, which has no
        // picture to ask for.
        auto* s = dynamic_cast<ZorqIsoShipSprite*>(vis.getShipSprite(i).ptr());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getPicture().ptr(), nullptr) << i;
        clearScreen(can);
        drawLocked(*s, can);
        const GfxRect& r = s->getRect();
        // With a width of 11 the centre is at offset 5 and the ring touches offsets 0 and 10,
        // where the checks below look.
        EXPECT_EQ(r.w, 11);
        // A white ring around a black disc.
        EXPECT_TRUE(isColor(can, r.x + 5, r.y + 0, 15)) << i;
        EXPECT_TRUE(isColor(can, r.x + 10, r.y + 5, 15)) << i;
        EXPECT_TRUE(isColor(can, r.x + 5, r.y + 5, 0)) << i;
    }
    for (int i : {1, 2}) {
        auto* s = dynamic_cast<ZorqIsoShipSprite*>(vis.getShipSprite(i).ptr());
        ASSERT_NE(s, nullptr);
        EXPECT_NE(s->getPicture().ptr(), nullptr) << i;
    }
    EXPECT_EQ(getRotatedShipPixmap(0, 3).ptr(), nullptr);
    EXPECT_EQ(getRotatedShipPixmap(250, 3).ptr(), nullptr);
    // A good hull with a direction just beyond either end of 0 to 15 gives no picture either.
    EXPECT_EQ(getRotatedShipPixmap(1, 16).ptr(), nullptr);
    EXPECT_EQ(getRotatedShipPixmap(1, -1).ptr(), nullptr);
    // The resource manager is shared by all tests, and a later one must not find this picture.
    resource_manager.flushPixmaps();
}

TEST_P(ZorqSpriteTest, TurnedPicturesAreBuiltOncePerHull)
{
    resource_manager.flushPixmaps();
    EXPECT_EQ(getRotatedShipPixmap(2, 0).ptr(), nullptr);  // no "rship" at all: remembered as absent
    // Needed before the real picture is added: the remembered absence would otherwise still answer
    // for hull 2.
    resource_manager.flushPixmaps();
    // A 32 x 16 picture: white body, transparent rows above and below.
    Ptr<GfxPixmap> src(new GfxPixmap(32, 16, 8, 0, 0, 0, 0));
    SDL_SetColors(src->getSurface(), const_cast<SDL_Color*>(standard_palette), 0, 256);
    src->lock();
    src->drawBar(GfxRect(0, 0, 32, 16), 255, GFX_NO_BACKGROUND, FILL_SOLID, 255);
    // The body fills 8 of the 16 rows. Scaling to 32 x 32 doubles the height, so it becomes 16
    // rows high and stays 32 wide.
    src->drawBar(GfxRect(0, 4, 32, 8), 15, GFX_NO_BACKGROUND, FILL_SOLID, 255);
    src->unlock();
    src->setColorKey(255);
    resource_manager.addPixmap(ResId("rship", 102), src);

    std::vector<GfxPixmap*> built;
    for (int d = 0; d < ZORQ_NUM_DIRECTIONS; ++d) {
        Ptr<GfxPixmap> p = getRotatedShipPixmap(2, d);
        ASSERT_NE(p.ptr(), nullptr) << d;
        // Only the plain pointer is kept, so the comparisons below rely on the resource manager
        // holding the pictures until the flush at the end.
        built.push_back(p.ptr());
        // Scaled to 32 x 32 and cropped to the body: 16 pixels of the 32 rows are the body.
        EXPECT_LE(p->getWidth(), 46) << d;
        EXPECT_LE(p->getHeight(), 46) << d;
    }
    // Nearest-neighbour sampling may lose the outermost column or row of the 32.
    EXPECT_GE(built[0]->getWidth(), 31);
    EXPECT_EQ(built[0]->getHeight(), 16);
    // Direction 4 is a quarter turn, which swaps width and height; direction 8 is a half turn and
    // lies flat again.
    EXPECT_EQ(built[4]->getWidth(), 16);
    EXPECT_GE(built[4]->getHeight(), 31);
    EXPECT_GE(built[8]->getWidth(), 31);
    EXPECT_EQ(built[8]->getHeight(), 16);
    for (int d = 0; d < ZORQ_NUM_DIRECTIONS; ++d) {
        // The same pointer on the second request shows that the picture was taken from the store
        // and not built again.
        EXPECT_EQ(getRotatedShipPixmap(2, d).ptr(), built[d]) << d;
    }
    // The last number of the stored name is the direction plus one, so 5 finds direction 4.
    EXPECT_EQ(resource_manager.getPixmap(ResId("ship.rotated", 2, 5)).ptr(), built[4]);
    resource_manager.flushPixmaps();
}

TEST(ZorqOverlayFont, OverlaysUseTheNormalFontWhenSlotFourIsMissing)
{
    uitest::UiOptions options;
    options.fonts = 4;
    uitest::UiEnvironment env(options);
    ViewGame game;
    auto entry = recordedSkirmish(500);
    ZorqTimeDisplay td(viewArea(), *entry, 500);
    // Slot 4 holds the font of slot 0 (8 x 16).
    EXPECT_EQ(td.getRect().w, 13 * 8 + 8);
    EXPECT_EQ(td.getRect().h, 16 + 8);
    env.textLog().clear();
    ASSERT_TRUE(env.screen()->lock());
    td.draw(*env.screen());
    env.screen()->unlock();
    EXPECT_NE(env.textLog().find("0:00 (0%)"), nullptr) << env.textLog().dump();
}

TEST(ZorqOverlayFont, WithoutAnyFontOverlaysDrawOnlyTheirBoxes)
{
    uitest::UiOptions options;
    options.startGui = false;
    uitest::UiEnvironment env(options);
    ViewGame game;
    // Confirms the starting condition: if any slot held a font, the sizes checked below would not
    // be those of bare frames.
    for (Ptr<GfxFont>& f : ui_fonts) {
        ASSERT_EQ(f.ptr(), nullptr);
    }
    auto entry = recordedSkirmish(500);
    auto can = makeCanvas(4);
    ZorqTimeDisplay td(viewArea(), *entry, 500);
    ShownShips shown;
    shown.both = true;
    shown.left = 0;
    shown.right = 2;
    ZorqDistanceDisplay dd(viewArea(), entry->battle, shown);
    ZorqShipDisplay card(GfxPoint(100, 300), entry->battle, 0, 200);
    // Without a font the text measures nothing and only the frame is left: 8 pixels for the time
    // display, 10 for the height of the card.
    EXPECT_EQ(td.getRect().w, 8);
    EXPECT_EQ(card.getRect().h, 10);
    ASSERT_TRUE(can->lock());
    // There is nothing to compare here; the three overlays must get through drawing without a font
    // to draw with.
    td.draw(*can);
    dd.draw(*can);
    card.draw(*can);
    can->unlock();
}
