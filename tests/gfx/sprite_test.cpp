// Depth-sorted sprites and the sprite manager, checked by the pixels of the redrawn scene.
#include "gfx/sprite.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gfx/draw.h"
#include "gfx/pixmap.h"
#include "gfx/spritemanager.h"
#include "gfx/surface.h"
#include "tests/gfx/passthrough_canvas.h"

namespace {

// Draws small scenes of coloured boxes into a memory screen and reads the pixels back, so that the
// manager's decisions about what to repaint become visible. A typical test adds sprites, draws or
// settles once to use up the changes from adding, plants marker pixels, makes one change and draws
// again. A surviving marker means the place was left alone, black means it was cleared, and a box
// colour means a sprite was painted. What pixels cannot show comes from the tick and draw counters
// of the boxes and from the canvas, which records filled bytes and updated rectangles. The tests
// hold their sprites by Ptr and can still inspect them after the manager has let them go.
constexpr int SCREEN_W = 320;
constexpr int SCREEN_H = 192;
constexpr uint32_t BLACK = 0;
// Differs from the background and from every box colour, so finding it proves that nothing painted
// there.
constexpr uint32_t MARKER = 0x123456;
constexpr uint32_t RED = 0xFF0000;
constexpr uint32_t GREEN = 0x00FF00;
constexpr uint32_t BLUE = 0x0000FF;

// A 32-bit memory screen behind a recording canvas.
struct Screen {
    Screen()
        : surface(SDL_CreateRGBSurface(0, SCREEN_W, SCREEN_H, 32, 0xFF0000, 0xFF00, 0xFF, 0), true),
          canvas(surface, false)
    {
    }
    // The colour masks of the surface place red, green and blue as in 0xRRGGBB, so the result
    // compares directly with the constants above.
    uint32_t px(int x, int y) { return surface.getPixel(x, y); }
    // Like set, this writes to the surface and not through the canvas, so preparing a scene leaves
    // the recorded bars and updates unchanged.
    void fill(uint32_t v) { drawSolidBar(surface, GfxRect(0, 0, SCREEN_W, SCREEN_H), v); }
    void set(int x, int y, uint32_t v) { surface.drawPixel(x, y, v, 255); }

    // Must stay ahead of canvas: members are built in order of declaration, and canvas is
    // constructed from this surface.
    GfxSurface surface;
    gfxtest::PassThroughCanvas canvas;
};

// A solid rectangle of one colour that counts its ticks and draws.
class BoxSprite : public GfxSprite3D {
   public:
    BoxSprite(const GfxRect& r, int z, int id, uint32_t color) : GfxSprite3D(r, z, id), color(color) {}
    void tick() override
    {
        // Counted before the hook runs, so a hook sees 1 during the first tick.
        ++ticks;
        if (onTick) {
            onTick(*this);
        }
    }
    void draw(GfxCanvas& can) override
    {
        ++draws;
        // The bar goes through the canvas and so adds the box's own area to barBytes.
        drawSolidBar(can, getRect(), color);
    }

    uint32_t color;
    int ticks = 0;
    int draws = 0;
    std::function<void(BoxSprite&)> onTick;
};

Ptr<BoxSprite> box(const GfxRect& r, int z, int id, uint32_t color)
{
    return Ptr<BoxSprite>(new BoxSprite(r, z, id, color));
}

TEST(SpriteManager, FartherSpritesAreDrawnFirst)
{
    struct Case {
        int za, ida, zb, idb;
        uint32_t top;
    };
    // a is red and added first, b green; both cover the same place.
    const Case cases[] = {
        {10, 0, 20, 0, RED},                         // smaller z on top
        {20, 0, 10, 0, GREEN}, {5, 2, 5, 1, GREEN},  // equal z: the larger id is drawn first
        {5, 1, 5, 2, RED},     {5, 3, 5, 3, GREEN},  // equal z and id: order of addition
        {-3, 0, 0, 0, GREEN},                        // hidden
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "a z " << c.za << " id " << c.ida << ", b z " << c.zb << " id " << c.idb);
        Screen s;
        GfxSpriteManager3D m(GfxRect(0, 0, SCREEN_W, SCREEN_H));
        m.add(box(GfxRect(10, 10, 20, 20), c.za, c.ida, RED));
        m.add(box(GfxRect(10, 10, 20, 20), c.zb, c.idb, GREEN));
        m.draw(s.canvas);
        // Both boxes cover this pixel, so it shows whichever was drawn last.
        EXPECT_EQ(s.px(15, 15), c.top);
    }
}

TEST(SpriteManager, NewDepthOrIdReordersAtNextDraw)
{
    Screen s;
    GfxSpriteManager3D m(GfxRect(0, 0, SCREEN_W, SCREEN_H));
    Ptr<BoxSprite> a = box(GfxRect(10, 10, 20, 20), 10, 0, RED);
    Ptr<BoxSprite> b = box(GfxRect(10, 10, 20, 20), 10, 0, GREEN);
    m.add(a);
    m.add(b);
    m.draw(s.canvas);
    EXPECT_EQ(s.px(15, 15), GREEN);

    // Both have z 10, and the larger id is drawn first. With -1 against 0 the red box now comes
    // last and lies on top.
    a->setId(-1);
    m.draw(s.canvas);
    EXPECT_EQ(s.px(15, 15), RED);

    // The rectangle stays the same; z 11 against 10 alone makes red the farther one, drawn first
    // and covered by green.
    a->setExtent(a->getRect(), 11);
    m.draw(s.canvas);
    EXPECT_EQ(s.px(15, 15), GREEN);

    // Equal keys again: the sort is stable, so the current order stays.
    a->setId(0);
    m.draw(s.canvas);
    EXPECT_EQ(s.px(15, 15), GREEN);
    // Only now do both boxes have z 11 and id 0. The order left by the previous draw is red, then
    // green, so green stays on top.
    b->setExtent(b->getRect(), 11);
    m.draw(s.canvas);
    EXPECT_EQ(s.px(15, 15), GREEN);
}

TEST(SpriteManager, SpriteMovedTwiceDirtiesItsFirstAndLastPlaceOnly)
{
    Screen s;
    GfxSpriteManager3D m(GfxRect(0, 0, SCREEN_W, SCREEN_H));
    Ptr<BoxSprite> a = box(GfxRect(4, 4, 16, 16), 0, 0, RED);
    m.add(a);
    m.draw(s.canvas);
    EXPECT_EQ(s.px(5, 5), RED);

    // Markers in the grid cells of all three places.
    s.set(60, 60, MARKER);
    s.set(130, 5, MARKER);
    s.set(300, 60, MARKER);
    // No draw happens between the two moves, so the box never appears at x 132. Only the place
    // last drawn and the final place need repainting.
    a->moveTo(132, 4);
    a->moveTo(260, 4);
    s.canvas.reset();
    m.draw(s.canvas);

    EXPECT_EQ(s.px(5, 5), BLACK);
    // This pixel lies outside the box but in its old cell, which shows that clearing works on
    // whole cells.
    EXPECT_EQ(s.px(60, 60), BLACK);
    EXPECT_EQ(s.px(130, 5), MARKER);
    EXPECT_EQ(s.px(140, 10), BLACK);  // never drawn there
    EXPECT_EQ(s.px(265, 10), RED);
    EXPECT_EQ(s.px(300, 60), BLACK);
    // Cleared: the two cells of 64 x 64 only (besides the sprite's own bar); shown: their
    // bounding rectangle, once.
    EXPECT_EQ(s.canvas.barBytes(), (2 * 64 * 64 + 16 * 16) * 4);
    ASSERT_EQ(s.canvas.updates().size(), 1U);
    // The shown rectangle also spans the middle cell, although that cell was not repainted.
    EXPECT_EQ(s.canvas.updates()[0], GfxRect(0, 0, 320, 64));
}

TEST(SpriteManager, HiddenSpriteIsNeverDrawnAndItsRemovalDirtiesNothing)
{
    Screen s;
    GfxSpriteManager3D m(GfxRect(0, 0, SCREEN_W, SCREEN_H));
    Ptr<BoxSprite> h = box(GfxRect(70, 70, 20, 20), -1, 0, RED);
    m.add(h);
    m.draw(s.canvas);
    EXPECT_EQ(h->draws, 0);
    EXPECT_EQ(s.px(75, 75), BLACK);
    EXPECT_TRUE(h->getFlags() & GfxSprite3D::spr_Hidden);

    // Moved while hidden, then killed: its removal leaves the screen alone.
    h->moveTo(200, 70);
    // This draw uses up the move, so the markers set next can only be disturbed by the removal.
    m.draw(s.canvas);
    s.set(75, 75, MARKER);
    s.set(200, 75, MARKER);
    h->kill();
    s.canvas.reset();
    m.draw(s.canvas);
    EXPECT_EQ(h->draws, 0);
    EXPECT_EQ(h->getManager(), nullptr);
    EXPECT_EQ(s.px(75, 75), MARKER);
    EXPECT_EQ(s.px(200, 75), MARKER);
    EXPECT_EQ(s.canvas.barBytes(), 0);

    // Brought forward, it shows.
    Ptr<BoxSprite> g = box(GfxRect(10, 10, 4, 4), -5, 0, GREEN);
    m.add(g);
    m.draw(s.canvas);
    EXPECT_EQ(s.px(11, 11), BLACK);
    // The same rectangle is passed again: raising z from -5 to 0 is enough to make the sprite
    // visible and have its cell painted.
    g->setExtent(g->getRect(), 0);
    m.draw(s.canvas);
    EXPECT_EQ(s.px(11, 11), GREEN);
    EXPECT_FALSE(g->getFlags() & GfxSprite3D::spr_Hidden);
}

TEST(SpriteManager, ChangesDirtyWholeGridCells)
{
    struct Case {
        GfxRect area;
        GfxRect sprite;
        GfxRect dirty;
    };
    // A box at 60 with size 10 covers pixels 60 to 69 and crosses the line at 64 in both
    // directions, which takes four cells. In the case with a 200 x 100 area, the cells span 128 to
    // 256 by 64 to 128 and are cut to 72 x 36. An area starting at (10, 20) trims the first cell
    // to 54 x 44.
    const Case cases[] = {
        {GfxRect(0, 0, 320, 192), GfxRect(70, 10, 10, 10), GfxRect(64, 0, 64, 64)},
        {GfxRect(0, 0, 320, 192), GfxRect(60, 60, 10, 10), GfxRect(0, 0, 128, 128)},
        {GfxRect(0, 0, 320, 192), GfxRect(64, 64, 64, 64), GfxRect(64, 64, 64, 64)},
        {GfxRect(0, 0, 320, 192), GfxRect(-10, -5, 20, 10), GfxRect(0, 0, 64, 64)},
        {GfxRect(0, 0, 320, 192), GfxRect(300, 180, 30, 30), GfxRect(256, 128, 64, 64)},
        // The scene's area cuts the cells.
        {GfxRect(0, 0, 200, 100), GfxRect(180, 80, 20, 10), GfxRect(128, 64, 72, 36)},
        {GfxRect(10, 20, 100, 100), GfxRect(20, 30, 5, 5), GfxRect(10, 20, 54, 44)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " sprite " << c.sprite);
        Screen s;
        GfxSpriteManager3D m(c.area);
        Ptr<BoxSprite> a = box(c.sprite, 0, 0, GREEN);
        m.add(a);
        // Adding a sprite is itself a change. Settling discards it, so that markChanged alone
        // accounts for what the draw repaints.
        m.settle();
        s.fill(MARKER);
        a->markChanged();
        m.draw(s.canvas);
        for (int y = 0; y < SCREEN_H; ++y) {
            for (int x = 0; x < SCREEN_W; ++x) {
                uint32_t expected = MARKER;
                // The sprite is tested before the dirty cells because it lies inside them. Parts
                // of it beyond the scene's area must keep the marker.
                if (x >= c.sprite.x && x < c.sprite.getRight() && y >= c.sprite.y &&
                    y < c.sprite.getBottom() && c.area.contains(GfxRect(x, y, 1, 1))) {
                    expected = GREEN;
                } else if (c.dirty.contains(GfxRect(x, y, 1, 1))) {
                    expected = BLACK;
                }
                ASSERT_EQ(s.px(x, y), expected) << "at (" << x << ", " << y << ")";
            }
        }
        ASSERT_EQ(s.canvas.updates().size(), 1U);
        EXPECT_EQ(s.canvas.updates()[0], c.dirty);
    }
}

TEST(SpriteManager, AlignsRectanglesToTheGrid)
{
    struct Case {
        GfxRect in, out;
    };
    // Edges round outwards, and negative ones go down rather than towards zero: -1 becomes -64 and
    // -65 becomes -128. In the last case the right edge 32760 rounds up to 32768, one more than a
    // signed 16-bit value holds, yet the width 32768 - 32640 = 128 must come out right.
    const Case cases[] = {
        {GfxRect(70, 10, 10, 10), GfxRect(64, 0, 64, 64)},
        {GfxRect(60, 60, 10, 10), GfxRect(0, 0, 128, 128)},
        {GfxRect(0, 0, 64, 64), GfxRect(0, 0, 64, 64)},
        {GfxRect(-1, -65, 2, 1), GfxRect(-64, -128, 128, 64)},
        // Near the end of the 16-bit range the right edge must not wrap around.
        {GfxRect(32700, 0, 60, 1), GfxRect(32640, 0, 128, 64)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(alignRectToGrid(c.in), c.out) << c.in;
    }
}

TEST(SpriteManager, UnchangedSceneRedrawsNothing)
{
    Screen s;
    GfxSpriteManager3D m(GfxRect(0, 0, SCREEN_W, SCREEN_H));
    Ptr<BoxSprite> a = box(GfxRect(10, 10, 20, 20), 1, 0, RED);
    Ptr<BoxSprite> b = box(GfxRect(200, 100, 20, 20), 2, 0, GREEN);
    m.add(a);
    m.add(b);
    m.draw(s.canvas);
    EXPECT_EQ(a->draws, 1);
    EXPECT_EQ(b->draws, 1);

    s.canvas.reset();
    m.draw(s.canvas);
    EXPECT_EQ(s.canvas.barBytes(), 0);
    EXPECT_EQ(a->draws, 1);
    EXPECT_EQ(b->draws, 1);
    // The canvas may still be given an update for an idle draw, but it must be empty.
    for (const GfxRect& r : s.canvas.updates()) {
        EXPECT_TRUE(r.isEmpty()) << r;
    }

    // A change far from b does not draw b.
    a->moveTo(12, 10);
    m.draw(s.canvas);
    EXPECT_EQ(a->draws, 2);
    EXPECT_EQ(b->draws, 1);
    // The box covered columns 10 to 29 and now covers 12 to 31. Column 11 is uncovered and
    // cleared, and column 31 is newly painted.
    EXPECT_EQ(s.px(11, 15), BLACK);
    EXPECT_EQ(s.px(31, 15), RED);

    // settle forgets changes without drawing.
    a->moveTo(100, 100);
    m.settle();
    s.canvas.reset();
    m.draw(s.canvas);
    EXPECT_EQ(a->draws, 2);
    EXPECT_EQ(s.canvas.barBytes(), 0);
    // The sprite is at (100, 100) by now, but the screen still shows the old picture because
    // settle dropped the move.
    EXPECT_EQ(s.px(31, 15), RED);
}

TEST(SpriteManager, KilledSpritesCountUntilTheNextDraw)
{
    Screen s;
    GfxSpriteManager3D m(GfxRect(0, 0, SCREEN_W, SCREEN_H));
    Ptr<BoxSprite> fx = box(GfxRect(10, 10, 20, 20), 3, 0, RED);
    Ptr<BoxSprite> unit = box(GfxRect(200, 10, 20, 20), 5, 7, GREEN);
    m.add(fx);
    m.add(unit);
    m.draw(s.canvas);
    EXPECT_TRUE(m.hasZRange(3, 4));

    // The upper bound is exclusive: 3 to 4 means z 3 alone, which spares the unit at z 5.
    m.killZRange(3, 4);
    EXPECT_TRUE(fx->isKilled());
    EXPECT_FALSE(unit->isKilled());
    EXPECT_TRUE(m.hasZRange(3, 4));
    // A killed sprite stays with its manager until a draw or settle, and hasZRange keeps counting
    // it until then.
    EXPECT_EQ(fx->getManager(), &m);

    m.draw(s.canvas);
    EXPECT_FALSE(m.hasZRange(3, 4));
    EXPECT_TRUE(m.hasZRange(5, 6));
    EXPECT_FALSE(m.hasZRange(0, 3));
    EXPECT_EQ(fx->getManager(), nullptr);
    EXPECT_EQ(s.px(15, 15), BLACK);
    EXPECT_EQ(s.px(205, 15), GREEN);

    // By id, removed by settle.
    m.killId(7);
    EXPECT_TRUE(m.hasZRange(5, 6));
    m.settle();
    EXPECT_FALSE(m.hasZRange(5, 6));
    // settle removes the sprite without repainting, so its old pixels remain.
    EXPECT_EQ(s.px(205, 15), GREEN);
}

TEST(SpriteManager, KilledAfterMovingClearsWhereItWasDrawn)
{
    Screen s;
    GfxSpriteManager3D m(GfxRect(0, 0, SCREEN_W, SCREEN_H));
    Ptr<BoxSprite> a = box(GfxRect(10, 10, 20, 20), 0, 0, RED);
    m.add(a);
    m.draw(s.canvas);
    s.set(260, 15, MARKER);
    a->moveTo(260, 10);
    // The new place was never drawn, so the removal has to clear the old one at x 10 and leave the
    // marker at x 260 untouched.
    a->kill();
    m.draw(s.canvas);
    EXPECT_EQ(s.px(15, 15), BLACK);
    EXPECT_EQ(s.px(260, 15), MARKER);
    EXPECT_EQ(a->draws, 1);
}

TEST(SpriteManager, SpriteAddedDuringTickFirstTicksInTheNextPass)
{
    GfxSpriteManager3D m(GfxRect(0, 0, SCREEN_W, SCREEN_H));
    Ptr<BoxSprite> spawner = box(GfxRect(0, 0, 8, 8), 0, 0, RED);
    Ptr<BoxSprite> child = box(GfxRect(8, 8, 8, 8), 0, 0, GREEN);
    // The hook adds sprites to the very manager that is running the pass. It does so on the first
    // tick only, otherwise each pass would add 50 more.
    spawner->onTick = [&](BoxSprite& self) {
        if (self.ticks == 1) {
            // Enough additions to move the manager's vector while the pass walks it.
            for (int i = 0; i < 50; ++i) {
                self.getManager()->add(box(GfxRect(i, 0, 1, 1), 0, 0, BLUE));
            }
            self.getManager()->add(child);
        }
    };
    m.add(spawner);
    m.tick();
    EXPECT_EQ(spawner->ticks, 1);
    EXPECT_EQ(child->ticks, 0);
    m.tick();
    EXPECT_EQ(spawner->ticks, 2);
    EXPECT_EQ(child->ticks, 1);

    // Neither is a sprite added between passes ticked early, nor a killed one ticked at all.
    Ptr<BoxSprite> late = box(GfxRect(0, 0, 1, 1), 0, 0, RED);
    m.add(late);
    // No draw or settle follows, so the child is still in the manager when the pass runs and must
    // be skipped because it is killed.
    child->kill();
    m.tick();
    EXPECT_EQ(late->ticks, 1);
    EXPECT_EQ(child->ticks, 1);
}

TEST(SpriteManager, EachSpriteTicksOncePerPass)
{
    // A follower ticks its leader first (as a marker box follows its ship); the leader must not
    // tick a second time when the pass reaches it.
    GfxSpriteManager3D m(GfxRect(0, 0, SCREEN_W, SCREEN_H));
    Ptr<BoxSprite> leader = box(GfxRect(0, 0, 8, 8), 5, 0, RED);
    Ptr<BoxSprite> follower = box(GfxRect(0, 0, 8, 8), 5, 1, GREEN);
    // The follower was added first, so the pass comes to it before the leader. Its hook ticks the
    // leader, and the manager's pass must then find the leader already done.
    follower->onTick = [&](BoxSprite&) { leader->tickIfDue(); };
    m.add(follower);
    m.add(leader);
    for (int i = 1; i <= 3; ++i) {
        m.tick();
        EXPECT_EQ(leader->ticks, i);
        EXPECT_EQ(follower->ticks, i);
    }
    // Detached sprites never tick through tickIfDue.
    Ptr<BoxSprite> loose = box(GfxRect(0, 0, 8, 8), 5, 0, RED);
    // Without a manager there is no pass in which a tick could be due.
    loose->tickIfDue();
    EXPECT_EQ(loose->ticks, 0);
}

TEST(SpriteManager, SpritesOutliveTheirManager)
{
    Screen s;
    Ptr<BoxSprite> a = box(GfxRect(10, 10, 8, 8), 0, 0, RED);
    {
        GfxSpriteManager3D m(GfxRect(0, 0, SCREEN_W, SCREEN_H));
        m.add(a);
        m.draw(s.canvas);
        // Leaves a change pending when the manager is destroyed at the end of this block.
        a->moveTo(20, 20);
    }
    // The manager has to clear this link when it goes. The calls below would otherwise reach a
    // destroyed object.
    EXPECT_EQ(a->getManager(), nullptr);
    a->kill();
    a->markChanged();
    a->setId(3);
    a->setExtent(GfxRect(100, 50, 8, 8), 2);
    // For an 8 x 8 box this centre gives the corner (100, 50), the place it already has, and z
    // stays 2.
    a->moveCenterTo(104, 54);
    a->tickIfDue();
    // The kill above came while the sprite had no manager and left no mark, so the sprite can
    // still join a new scene.
    EXPECT_FALSE(a->isKilled());
    EXPECT_EQ(a->getRect(), GfxRect(100, 50, 8, 8));
    EXPECT_EQ(a->getZ(), 2);
    EXPECT_EQ(a->getId(), 3);

    // It can join another scene and shows where it is now.
    GfxSpriteManager3D m2(GfxRect(0, 0, SCREEN_W, SCREEN_H));
    m2.add(a);
    s.fill(MARKER);
    m2.draw(s.canvas);
    EXPECT_EQ(s.px(101, 51), RED);
    // The place used in the first scene means nothing to the second manager, so it is not cleared.
    EXPECT_EQ(s.px(21, 21), MARKER);
    // The canvas was not reset, so entry 0 still comes from the first scene and entry 1 from this
    // one.
    ASSERT_EQ(s.canvas.updates().size(), 2U);
    EXPECT_EQ(s.canvas.updates()[1], GfxRect(64, 0, 64, 64));
}

TEST(SpriteManager, RedrawAllPaintsTheWholeAreaAndKeepsChanges)
{
    Screen s;
    GfxSpriteManager3D m(GfxRect(0, 0, 200, 100));
    Ptr<BoxSprite> a = box(GfxRect(10, 10, 20, 20), 0, 0, RED);
    Ptr<BoxSprite> hidden = box(GfxRect(50, 10, 20, 20), -1, 0, GREEN);
    Ptr<BoxSprite> dead = box(GfxRect(90, 10, 20, 20), 0, 0, BLUE);
    Ptr<BoxSprite> outside = box(GfxRect(190, 90, 20, 20), 0, 0, BLUE);
    m.add(a);
    m.add(hidden);
    m.add(dead);
    m.add(outside);
    dead->kill();
    s.fill(MARKER);
    m.redrawAll(s.canvas);
    EXPECT_EQ(s.px(15, 15), RED);
    EXPECT_EQ(s.px(55, 15), BLACK);
    // The killed sprite is left out of the picture although it still belongs to the manager.
    EXPECT_EQ(s.px(95, 15), BLACK);
    EXPECT_EQ(s.px(150, 50), BLACK);
    EXPECT_EQ(s.px(195, 95), BLUE);
    // The box reaches column 209, but painting stops at the area's edge at column 200.
    EXPECT_EQ(s.px(205, 95), MARKER);
    EXPECT_EQ(s.px(150, 150), MARKER);
    // redrawAll only paints; it reports no rectangle to be shown.
    EXPECT_TRUE(s.canvas.updates().empty());
    // Nothing was settled: the next draw still removes and redraws.
    EXPECT_EQ(dead->getManager(), &m);
    m.draw(s.canvas);
    EXPECT_EQ(dead->getManager(), nullptr);
    EXPECT_EQ(s.canvas.updates().size(), 1U);
}

TEST(SpriteManager, MoveCenterUsesWholeHalves)
{
    GfxSpriteManager3D m(GfxRect(0, 0, SCREEN_W, SCREEN_H));
    Ptr<BoxSprite> a = box(GfxRect(0, 0, 7, 5), 4, 0, RED);
    m.add(a);
    // Half of 7 counts as 3 and half of 5 as 2, so the corner is (10 - 3, 10 - 2) = (7, 8).
    // Without a third argument z is kept.
    a->moveCenterTo(10, 10);
    EXPECT_EQ(a->getRect(), GfxRect(7, 8, 7, 5));
    EXPECT_EQ(a->getZ(), 4);
    a->moveCenterTo(20, 20, 9);
    EXPECT_EQ(a->getRect(), GfxRect(17, 18, 7, 5));
    EXPECT_EQ(a->getZ(), 9);
    // No draw or settle has run since the moves, so the flag is still set.
    EXPECT_TRUE(a->getFlags() & GfxSprite3D::spr_Moved);
}

TEST(GfxPixmapSprite3D, DrawsItsPictureAtItsCorner)
{
    Screen s;
    Ptr<GfxPixmap> pic(new GfxPixmap(6, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0));
    drawSolidBar(*pic, GfxRect(0, 0, 6, 4), BLUE);
    pic->drawPixel(0, 0, RED, 255);
    // Makes the red corner pixel transparent. The parameter takes a signed value, hence the cast.
    pic->setColorKey(int32_t(RED));
    Ptr<GfxPixmapSprite3D> a(new GfxPixmapSprite3D(30, 40, 2, pic));
    Ptr<GfxPixmapSprite3D> b(new GfxPixmapSprite3D(100, 40, 2, 9, pic));
    EXPECT_EQ(a->getRect(), GfxRect(30, 40, 6, 4));
    EXPECT_EQ(a->getZ(), 2);
    EXPECT_EQ(a->getId(), 0);
    EXPECT_EQ(b->getId(), 9);
    // The sprite refers to the same pixmap instead of a copy, so several sprites can share one
    // picture.
    EXPECT_EQ(a->getPixmap().ptr(), pic.ptr());

    GfxSpriteManager3D m(GfxRect(0, 0, SCREEN_W, SCREEN_H));
    m.add(a);
    m.add(b);
    s.fill(MARKER);
    m.draw(s.canvas);
    // The key pixel shows the background, not what was on the screen before.
    EXPECT_EQ(s.px(30, 40), BLACK);
    EXPECT_EQ(s.px(31, 40), BLUE);
    EXPECT_EQ(s.px(35, 43), BLUE);
    // The picture ends at (35, 43). This pixel and the one at (30, 44) lie one step outside it, in
    // a cell that was cleared.
    EXPECT_EQ(s.px(36, 43), BLACK);
    EXPECT_EQ(s.px(30, 44), BLACK);
    EXPECT_EQ(s.px(100, 40), BLACK);
    EXPECT_EQ(s.px(101, 40), BLUE);
}

}  // namespace
