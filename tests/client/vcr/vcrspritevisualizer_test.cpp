// The classic arena's visualizer: pictures, hit points, status widgets, and what each event of
// the combat algorithm makes of them.
#include "client/vcr/vcrspritevisualizer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "client/vcr/vcrweaponsprite.h"
#include "resmgr/manager.h"
#include "tests/client/vcr/vcr_display_helpers.h"
#include "tests/support/uiharness.h"
#include "ui/group.h"
#include "ui/gui.h"
#include "ui/root.h"

using vcrdisplaytest::FakePlayer;
using vcrdisplaytest::picture;
using vcrdisplaytest::pixelOf;
using vcrdisplaytest::shipRecord;
using vcrdisplaytest::solidPicture;
using vcrdisplaytest::SoundLog;

namespace {

// The visualizer with its playback state reachable, as the playback control sets it.
class TestVisualizer : public VcrSpriteVisualizer {
   public:
    using VcrSpriteVisualizer::VcrSpriteVisualizer;
    // Sets the flag alone: the widgets catch up when the test calls refreshWidgets() itself after
    // the seek.
    void setSeeking(bool on) { m_seeking = on; }
};

// A picture whose opaque part covers rows top..bottom; row y reaches from column 5 to column
// 20 + y % 3.
Ptr<GfxPixmap> rowsPicture(int w, int h, int top, int bottom, int color = 22)
{
    // The right edge shifts with the row so that a hit point's x confirms its row: row 14 is
    // opaque up to column 20 + 14 % 3 = 22, row 24 up to column 20. Index 255 is the transparent
    // colour.
    return picture(w, h, [=](int x, int y) {
        return y >= top && y <= bottom && x >= 5 && x <= 20 + y % 3 ? color : 255;
    });
}

// A picture that is not mirror symmetric: its left half colour a, its right half colour b.
Ptr<GfxPixmap> halvesPicture(int w, int h, int a, int b)
{
    // Pixel (0, 0) alone then tells the two orientations apart: it is a as drawn and b once
    // mirrored.
    return picture(w, h, [=](int x, int) { return x < w / 2 ? a : b; });
}

// The sound output open with samples of the battle's sound names, each its own object.
class SoundScope {
   public:
    // Opening may fail, so the result is kept and a test asserts isOpen() before it relies on any
    // sample.
    SoundScope()
    {
        openAudio();
        m_open = isSoundOpen();
    }
    ~SoundScope() { closeAudio(); }
    bool isOpen() const { return m_open; }

    // Registers a sample under the id and returns its address. All samples share the same eight
    // bytes, so a test recognises a sound by comparing pointers, not contents. The array is static
    // and so outlives every sample made from it.
    SfxSampleData* add(ResId id)
    {
        static const uint8_t bytes[8] = {};
        SfxSampleData* s = new SfxSampleData(bytes, sizeof bytes);
        resource_manager.addSound(id, s);
        return s;
    }

   private:
    bool m_open;
};

// standard_colors holds screen pixel values while uitest::colorAt() gives colour indexes, so an
// expected colour has to be converted before the two are compared.
int index(int standardColor)
{
    return uitest::colorIndexOf(standard_colors[standardColor]);
}

// The bounding box of the screen pixels of one standard colour inside the arena.
GfxRect findColor(int color)
{
    // The box starts inside out, so the first match sets all four sides. x2 stays -1 when nothing
    // matches, which gives the empty rectangle that the flight loops take as the end of a torpedo.
    // Rows from 240 on are not searched, which leaves out the status widgets.
    int x1 = 10000, y1 = 10000, x2 = -1, y2 = -1;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (ui_screen->getPixel(x, y) == standard_colors[color]) {
                x1 = std::min(x1, x);
                y1 = std::min(y1, y);
                x2 = std::max(x2, x);
                y2 = std::max(y2, y);
            }
        }
    }
    return x2 < 0 ? GfxRect() : GfxRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

// Shared set-up for the visualizer tests. Pictures have to be registered before make(), because
// the visualizer picks them when it is built. Values in the player reach the widgets through
// battleInitialized(), refreshWidgets() or the event that concerns them, not at the moment they
// are set.
class Visualizer : public ::testing::Test {
   protected:
    // The colour depth is fixed when the environment is built, hence the parameter. The globals
    // are reset because they outlive a test, and the fixed seed makes random choices repeat from
    // run to run.
    explicit Visualizer(int bpp = 16) : env(bpp)
    {
        window.setExtent(GfxRect(0, 0, 640, 480));
        env.root().add(&window);
        vcr_time = 0;
        vcr_result = 0;
        std::srand(1);
    }
    // The visualizer goes first, since its widgets sit in the window. With it gone no effect
    // sprite may still be counted, which is why tests that leave shots in flight end with
    // killZRange() and settle().
    ~Visualizer() override
    {
        visualizer = Ptr<TestVisualizer>();
        env.root().remove(&window);
        EXPECT_EQ(active_fx_sprites, 0);
    }

    // Drops the previous visualizer before building the next, so that the widgets of two
    // visualizers are not in the window together when a test calls this in a loop. The returned
    // reference is good until the next call.
    TestVisualizer& make(const TVcrRecord& record)
    {
        visualizer = Ptr<TestVisualizer>();
        visualizer = new TestVisualizer(record, &window, player);
        return *visualizer;
    }

    // One playback step. Sprites move before they are drawn, so the first picture already shows
    // them one step on: a torpedo starting at x 79 first appears at x 81.
    void tickAndDraw()
    {
        visualizer->getSpriteManager().tick();
        visualizer->getSpriteManager().draw(*ui_screen);
    }

    int lh() const { return uitest::synthetic_font_sizes[2].height; }

    // Declared first and therefore destroyed last: the window, the player and the visualizer all
    // go while the environment still exists.
    uitest::UiEnvironment env;
    vcrdisplaytest::ShipListScope shipList;
    FakePlayer player;
    UIGroup window;
    Ptr<TestVisualizer> visualizer;
};

}  // namespace

TEST_F(Visualizer, HitPointsPickTheEdgesFacingTheEnemy)
{
    // Opaque rows 10..59: 50 edge points. 5 beams take points 4, 14, 24, 34 and 44; 2 launchers
    // 12 and 36; the right unit's single beam point 24.
    resource_manager.addPixmap(ResId("rship"), rowsPicture(40, 70, 10, 59));
    resource_manager.addPixmap(ResId("lship"), rowsPicture(40, 70, 10, 59));
    TVcrRecord r = shipRecord(5, 2);
    // A different beam count on the right shows that each unit's points are worked out from its
    // own weapons.
    r.object[1].beamCount = 1;
    r.object[1].beamType = 1;
    make(r);
    // Screen rows are the edge point plus the first opaque row, 10. The points fit (2i + 1) x (50
    // - 1) / (2n) rounded down: for 5 beams, i = 1 gives 3 x 49 / 10 = 14, so row 24.
    const int beamRows[] = {14, 24, 34, 44, 54};
    for (int i = 0; i < 5; ++i) {
        const int y = beamRows[i];
        // Column 21 + y % 3 is the first one past the opaque part, so the left unit's shots start
        // just outside its picture. Row 14 gives (23, 14).
        EXPECT_EQ(visualizer->getBeamHitPoint(0, i), GfxPoint(21 + y % 3, y)) << "beam " << i;
    }
    EXPECT_EQ(visualizer->getLauncherHitPoint(0, 0), GfxPoint(21 + 22 % 3, 22));
    EXPECT_EQ(visualizer->getLauncherHitPoint(0, 1), GfxPoint(21 + 46 % 3, 46));
    // Here the point is the outermost opaque pixel itself, column 5, not the one beyond it. One
    // beam takes point 49 / 2 = 24, which is row 34.
    EXPECT_EQ(visualizer->getBeamHitPoint(1, 0), GfxPoint(5, 34)) << "the right unit's leftmost pixel";
    EXPECT_EQ(visualizer->getBeamHitPoint(0, 5), GfxPoint(20, 35)) << "unused points stay at the centre";
    EXPECT_FALSE(env.hasConsoleLine(2, "empty"));
}

TEST_F(Visualizer, EmptyPictureFiresFromItsCentre)
{
    // With every pixel transparent there are no edge points to share out, so all weapons fall back
    // to the middle, 30 / 2 and 20 / 2.
    resource_manager.addPixmap(ResId("rship"), picture(30, 20, [](int, int) { return 255; }));
    // Without colour key every pixel counts.
    Ptr<GfxPixmap> plain = solidPicture(30, 20, 22);
    plain->setColorKey(-2);
    resource_manager.addPixmap(ResId("lship"), plain);
    TVcrRecord r = shipRecord(3, 2);
    r.object[1].beamCount = 2;
    r.object[1].beamType = 1;
    make(r);
    EXPECT_TRUE(env.hasConsoleLine(2, "VCR: object pixmap is empty?")) << env.consoleDump();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(visualizer->getBeamHitPoint(0, i), GfxPoint(15, 10));
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(visualizer->getLauncherHitPoint(0, i), GfxPoint(15, 10)) << "launchers too";
    }
    // All 20 rows have an edge at column 0, so two beams take points 19 / 4 = 4 and 3 x 19 / 4 =
    // 14.
    EXPECT_EQ(visualizer->getBeamHitPoint(1, 0), GfxPoint(0, 4));
    EXPECT_EQ(visualizer->getBeamHitPoint(1, 1), GfxPoint(0, 14));
}

TEST_F(Visualizer, WeaponDisplaysStackWithTheirBarHeights)
{
    // The n in the remarks is beams plus launchers, plus 5 if there are any bays: 20 + 8 + 5 = 33.
    // Up to 25 the bars are 3 pixels high, 26 and 33 give 2, and 35 gives 1.
    struct Case {
        int beams, launchers, bays, barHeight;
    } cases[] = {
        {10, 10, 1, 3},  // n = 25
        {20, 10, 1, 1},  // n = 35
        {20, 8, 1, 2},   // n = 33
        {20, 6, 0, 2},   // n = 26
        {20, 5, 0, 3},   // n = 25
        {0, 3, 0, 3},    // no beams: the torpedoes start at the top
        {0, 0, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.beams << " beams, " << c.launchers << " launchers, " << c.bays << " bays");
        TVcrRecord r = shipRecord(c.beams, c.launchers, c.bays);
        // Both sides get the same weapons, so one set of expected heights serves the two columns.
        r.object[1] = r.object[0];
        r.launchers[1] = r.launchers[0];
        r.fighters[1] = r.fighters[0];
        make(r);
        for (int side = 0; side < 2; ++side) {
            const int x = side == 0 ? 136 : 399;
            int y = 300;
            const Ptr<WVcrBeamDisplay>& b = visualizer->getBeamDisplay(side);
            // A weapon the unit lacks has no display at all, rather than an empty one. This must
            // be an ASSERT, as the lines below use the pointer.
            ASSERT_EQ(b.ptr() != nullptr, c.beams > 0);
            if (c.beams > 0) {
                // Each bar takes its height plus one separating row; one text line and 4 pixels
                // come on top. Ten beams with bars of 3 need 10 x 4 + lh() + 4.
                EXPECT_EQ(b->getHeight(), c.beams * (c.barHeight + 1) + lh() + 4);
                EXPECT_EQ(b->getExtent(), GfxRect(x, y, 103, b->getHeight()));
                EXPECT_EQ(b->getOwner(), &window);
                // Displays are 2 pixels apart. A missing display leaves y alone, so the next one
                // moves up into its place.
                y += b->getHeight() + 2;
            }
            const Ptr<WVcrTorpDisplay>& t = visualizer->getTorpDisplay(side);
            ASSERT_EQ(t.ptr() != nullptr, c.launchers > 0);
            if (c.launchers > 0) {
                // Two text lines here, the torpedo name and the count, against one for the beams.
                EXPECT_EQ(t->getHeight(), c.launchers * (c.barHeight + 1) + 2 * lh() + 4);
                EXPECT_EQ(t->getExtent(), GfxRect(x, y, 103, t->getHeight()));
                y += t->getHeight() + 2;
            }
            const Ptr<WVcrFighterDisplay>& f = visualizer->getFighterDisplay(side);
            ASSERT_EQ(f.ptr() != nullptr, c.bays > 0);
            if (c.bays > 0) {
                EXPECT_EQ(f->getExtent(), GfxRect(x, y, 103, 2 * lh() + 6));
                // This is what the shrinking bars are for. With 20 beams, 10 launchers and a bay
                // the stack ends at 378 + 5 x lh(), which has to stay within the window's 480
                // rows.
                EXPECT_LE(f->getExtent().getBottom(), 480);
            }
        }
    }
    EXPECT_TRUE(uitest::checkLayout(window));
}

TEST_F(Visualizer, ShieldAndDamageWidgetsArePlaced)
{
    make(shipRecord(1));
    EXPECT_EQ(visualizer->getShieldWidget(0)->getExtent(), GfxRect(19, 400, 107, 20));
    // The right column mirrors the left: 640 - 19 - 107 = 514.
    EXPECT_EQ(visualizer->getShieldWidget(1)->getExtent(), GfxRect(514, 400, 107, 20));
    EXPECT_EQ(visualizer->getDamageWidget(0)->getExtent(), GfxRect(19, 422, 107, 34));
    EXPECT_EQ(visualizer->getDamageWidget(1)->getExtent(), GfxRect(514, 422, 107, 34));
    visualizer = Ptr<TestVisualizer>();
    EXPECT_EQ(window.getFirstChild(), nullptr) << "the widgets leave the window with the visualizer";
}

TEST_F(Visualizer, PictureFallbacks)
{
    Ptr<GfxPixmap> own = halvesPicture(30, 20, 4, 22);
    Ptr<GfxPixmap> ownRight = halvesPicture(34, 20, 4, 22);
    Ptr<GfxPixmap> shared = halvesPicture(24, 16, 2, 22);
    Ptr<GfxPixmap> planet = solidPicture(50, 50, 6);
    // The flags say which pictures are registered, not which one is expected. The third case has
    // them all, to show that in a planet battle the planet picture wins over the unit's own.
    struct Case {
        const char* what;
        bool own, shared, planet, planetBattle;
    } cases[] = {
        {"own pictures", true, true, true, false},
        {"shared picture, mirrored on the right", false, true, true, false},
        {"planet picture", true, true, true, true},
        {"nothing at all", false, false, false, false},
        {"planet battle without planet picture", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the pictures of the previous case would still be found and hide the
        // fallback.
        resource_manager.flushPixmaps();
        if (c.own) {
            // The left unit looks for "rship" and the right one for "lship", each with its own
            // picture number.
            resource_manager.addPixmap(ResId("rship", 7), own);
            resource_manager.addPixmap(ResId("lship", 8), ownRight);
        }
        if (c.shared) {
            resource_manager.addPixmap(ResId("vcr.ship"), shared);
        }
        if (c.planet) {
            resource_manager.addPixmap(ResId("vcr.planet"), planet);
        }
        TVcrRecord r = shipRecord(1);
        r.object[0].picture = 7;
        r.object[1].picture = 8;
        // Type 1 makes the right unit, object 1, a planet. The left one remains a ship and keeps
        // to the ship pictures.
        r.battleType = c.planetBattle ? 1 : 0;
        make(r);
        GfxPixmap* left = visualizer->getUnitPicture(0).ptr();
        GfxPixmap* right = visualizer->getUnitPicture(1).ptr();
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        if (c.own) {
            EXPECT_EQ(left, own.ptr());
        } else if (c.shared) {
            EXPECT_EQ(left, shared.ptr());
        } else {
            EXPECT_EQ(left->getColorKey(), 255) << "stand-in";
            EXPECT_NE(pixelOf(*left, left->getWidth() / 2, left->getHeight() / 2), 255);
        }
        if (c.planetBattle) {
            if (c.planet) {
                EXPECT_EQ(right, planet.ptr());
            } else {
                EXPECT_EQ(right->getColorKey(), 255) << "stand-in";
            }
        } else if (c.own) {
            EXPECT_EQ(right, ownRight.ptr());
        } else if (c.shared) {
            // The right unit needs the picture turned round. Turning the shared one in place would
            // turn the left unit too, so a copy is required: of 24 columns, 0 changes from 2 to 22
            // and 23 from 22 to 2.
            ASSERT_NE(right, shared.ptr()) << "a mirrored copy";
            EXPECT_EQ(pixelOf(*right, 0, 0), 22);
            EXPECT_EQ(pixelOf(*right, 23, 0), 2);
            EXPECT_EQ(pixelOf(*shared, 0, 0), 2) << "the shared picture stays as it is";
        }
    }
}

TEST_F(Visualizer, FighterAndTorpedoPictures)
{
    Ptr<GfxPixmap> ftr = halvesPicture(9, 7, 4, 15);
    Ptr<GfxPixmap> ftr12 = halvesPicture(9, 7, 2, 15);
    Ptr<GfxPixmap> torp = halvesPicture(8, 4, 6, 15);
    resource_manager.addPixmap(ResId("vcr.ftr", 1), ftr);
    resource_manager.addPixmap(ResId("vcr.ftr", 12), ftr12);
    resource_manager.addPixmap(ResId("vcr.torpedo"), torp);
    TVcrRecord r = shipRecord(1);
    r.object[1].owner = 200;  // drawn as player 12
    make(r);
    // The picture as stored serves flight to the right, its mirror image flight to the left. A
    // left fighter therefore uses the stored one on the way out, a right fighter on the way back.
    EXPECT_EQ(visualizer->getFighterPicture(0, false).ptr(), ftr.ptr()) << "left flies out with the picture";
    ASSERT_NE(visualizer->getFighterPicture(0, true).ptr(), nullptr);
    EXPECT_EQ(pixelOf(*visualizer->getFighterPicture(0, true), 0, 0), 15) << "and returns mirrored";
    EXPECT_EQ(visualizer->getFighterPicture(1, true).ptr(), ftr12.ptr()) << "right returns with the picture";
    EXPECT_EQ(pixelOf(*visualizer->getFighterPicture(1, false), 0, 0), 15);
    GfxPixmap* t0 = visualizer->getTorpedoPicture(0).ptr();
    GfxPixmap* t1 = visualizer->getTorpedoPicture(1).ptr();
    ASSERT_NE(t0, nullptr);
    ASSERT_NE(t1, nullptr);
    EXPECT_NE(t0, torp.ptr()) << "a copy";
    EXPECT_EQ(pixelOf(*t0, 0, 0), 6);
    EXPECT_EQ(pixelOf(*t1, 0, 0), 15) << "mirrored for the right side";

    // Without them: nothing to draw, and nothing breaks.
    resource_manager.flushPixmaps();
    make(shipRecord(1));
    EXPECT_EQ(visualizer->getFighterPicture(0, false).ptr(), nullptr);
    EXPECT_EQ(visualizer->getTorpedoPicture(1).ptr(), nullptr);
}

TEST_F(Visualizer, UnitsStandOnTheCentreLine)
{
    resource_manager.addPixmap(ResId("rship"), solidPicture(30, 20, 22));
    resource_manager.addPixmap(ResId("lship"), solidPicture(40, 31, 22));
    make(shipRecord(1));
    player.setVisualizer(visualizer);
    visualizer->battleInitialized();
    ASSERT_NE(visualizer->getUnitSprite(0).ptr(), nullptr);
    // objectX is the edge facing the enemy: the left unit's right side at 100, the right unit's
    // left side at 540. Heights are centred on y 110, with the half rounded down: 31 / 2 = 15
    // gives y 95.
    EXPECT_EQ(visualizer->getUnitSprite(0)->getRect(), GfxRect(100 - 30, 100, 30, 20));
    EXPECT_EQ(visualizer->getUnitSprite(1)->getRect(), GfxRect(540, 110 - 15, 40, 31));
    EXPECT_EQ(visualizer->getUnitSprite(0)->getZ(), 5);

    player.objectX[0] = 130;
    player.objectX[1] = 500;
    player.shield[0] = 42;
    player.crew[1] = 12;
    // Drops what was written at the start, so the texts found below can come from moveUnits()
    // alone.
    env.textLog().clear();
    visualizer->moveUnits();
    EXPECT_EQ(visualizer->getUnitSprite(0)->getRect().x, 100);
    EXPECT_EQ(visualizer->getUnitSprite(1)->getRect().x, 500);
    EXPECT_TRUE(env.textLog().contains("Shields: 42%")) << "the widgets are redrawn at once";
    EXPECT_TRUE(env.textLog().contains("Crew: 12"));
    // The player was given the visualizer too. Its reference has to go as well, or the fixture's
    // destructor would not release the last one.
    player.setVisualizer(Ptr<VcrVisualizer>());
}

TEST_F(Visualizer, RefreshReadsEveryBarAndCount)
{
    TVcrRecord r = shipRecord(3, 2, 2);
    make(r);
    // Set after make() and before battleInitialized(), so the values can reach the widgets only if
    // that call reads them from the player.
    player.beamStatus[0][0] = 10;
    player.beamStatus[0][2] = 90;
    player.launcherStatus[0][1] = 55;
    player.torpedoes[0] = 17;
    player.fighters[0] = 25;
    visualizer->battleInitialized();
    EXPECT_EQ(visualizer->getBeamDisplay(0)->getValue(0), 10);
    EXPECT_EQ(visualizer->getBeamDisplay(0)->getValue(2), 90);
    EXPECT_EQ(visualizer->getTorpDisplay(0)->getValue(1), 55);
    EXPECT_EQ(visualizer->getTorpDisplay(0)->getCount(), 17);
    EXPECT_EQ(visualizer->getFighterDisplay(0)->getCount(), 25);
}

TEST_F(Visualizer, PlanetStaysAfterItsExplosion)
{
    resource_manager.addPixmap(ResId("vcr.planet"), solidPicture(50, 50, 6));
    TVcrRecord r = shipRecord(2);
    r.battleType = 1;
    make(r);
    EXPECT_TRUE(visualizer->isPlanetBattle());
    // 18 pixels high instead of a ship's 34, since a planet shows one line and no crew.
    EXPECT_EQ(visualizer->getDamageWidget(1)->getExtent(), GfxRect(514, 422, 107, 18));
    visualizer->battleInitialized();
    env.textLog().clear();
    visualizer->getDamageWidget(1)->redraw(true);
    EXPECT_EQ(env.textLog().findIn(GfxRect(514, 422, 107, 18)).size(), 1u) << "no crew line";

    // Our own reference keeps the sprite valid after the visualizer may have let go of it, so
    // isKilled() can still be asked.
    Ptr<GfxPixmapSprite3D> planet = visualizer->getUnitSprite(1);
    visualizer->unitDestroyed(1);
    // A range leaves out its upper end, so (3, 4) means depth 3 alone. The depths in these tests
    // are 1 for torpedoes, 2 for beams, 3 for flashes and explosions, 4 for fighters, 5 for units
    // and 6 for the background.
    EXPECT_TRUE(visualizer->getSpriteManager().hasZRange(3, 4)) << "the explosion plays";
    EXPECT_EQ(visualizer->getUnitSprite(1).ptr(), planet.ptr());
    EXPECT_FALSE(planet->isKilled()) << "the planet stays";

    Ptr<GfxPixmapSprite3D> ship = visualizer->getUnitSprite(0);
    visualizer->unitDestroyed(0);
    EXPECT_EQ(visualizer->getUnitSprite(0).ptr(), nullptr);
    EXPECT_TRUE(ship->isKilled()) << "a ship goes";
    // 80 steps are enough for both explosions to run out. What remains at depth 5 is the planet.
    for (int i = 0; i < 80; ++i) {
        tickAndDraw();
    }
    EXPECT_FALSE(visualizer->getSpriteManager().hasZRange(3, 4));
    EXPECT_TRUE(visualizer->getSpriteManager().hasZRange(5, 6));
}

TEST_F(Visualizer, TextSpritesAndArena)
{
    make(shipRecord(1));
    EXPECT_EQ(visualizer->getSpriteManager().getArea(), GfxRect(0, 0, 640, 240));
    EXPECT_TRUE(visualizer->getSpriteManager().hasZRange(0, 1));
    EXPECT_FALSE(visualizer->getSpriteManager().hasZRange(6, 7)) << "no background picture";
}

namespace {

class Visualizer8 : public Visualizer {
   protected:
    // The depth has to go through the base constructor, because the environment cannot change it
    // later.
    Visualizer8() : Visualizer(8) {}
};

}  // namespace

TEST_F(Visualizer, BackgroundAboveEightBits)
{
    resource_manager.addPixmap(ResId("vcr.bg"), solidPicture(640, 240, 17));
    make(shipRecord(1));
    EXPECT_TRUE(visualizer->getSpriteManager().hasZRange(6, 7));
    visualizer->getSpriteManager().redrawAll(*ui_screen);
    EXPECT_EQ(uitest::colorAt(320, 200), index(17));
}

TEST_F(Visualizer8, NoBackgroundAtEightBits)
{
    resource_manager.addPixmap(ResId("vcr.bg"), solidPicture(640, 240, 17));
    make(shipRecord(1));
    // Same picture and record as in the test before, so the colour depth alone makes the
    // difference.
    EXPECT_FALSE(visualizer->getSpriteManager().hasZRange(6, 7));
}

TEST_F(Visualizer, EventsWhileSeekingMakeNoEffects)
{
    SoundLog sounds;
    TVcrRecord r = shipRecord(2, 1, 1);
    r.object[1].bays = 2;
    r.fighters[1] = 10;
    make(r);
    visualizer->battleInitialized();
    GfxSpriteManager3D& m = visualizer->getSpriteManager();
    // The display is brought to 30 first; then the player moves on to 29 and a beam to 33 with no
    // refresh. An event that touched a widget during the seek would show the newer numbers.
    player.fighters[0] = 30;
    visualizer->refreshWidgets();
    player.beamStatus[0][0] = 33;
    player.fighters[0] = 29;

    visualizer->setSeeking(true);
    visualizer->fighterLaunched(0, 3);
    visualizer->fighterLaunched(1, 4);
    EXPECT_NE(visualizer->getFighterSprite(0, 3).ptr(), nullptr) << "fighters exist when the seek ends";
    // The second argument is the shooter: ~n stands for beam n of the unit, n from 0 up for
    // fighter n. The third is the target: -1 for the enemy unit, otherwise the number of an enemy
    // fighter.
    visualizer->weaponFired(0, ~0, -1, 1, 10, 10);
    visualizer->weaponFired(0, 3, 4, 1, 2, 2);
    visualizer->torpedoFired(0, 1, 0);
    // A negative second argument is a torpedo that misses; neither hits nor misses may leave a
    // sprite while seeking.
    visualizer->torpedoFired(0, -1, 0);
    visualizer->beamStatusChanged(0, 0);
    visualizer->launcherStatusChanged(0, 0);
    EXPECT_FALSE(m.hasZRange(1, 3)) << "no torpedoes, no beams";
    EXPECT_FALSE(m.hasZRange(3, 4)) << "no flashes";
    EXPECT_EQ(active_fx_sprites, 0);
    Ptr<VcrFighterSprite> f = visualizer->getFighterSprite(1, 4);
    visualizer->fighterDestroyed(1, 4);
    EXPECT_TRUE(f->isKilled());
    EXPECT_EQ(visualizer->getFighterSprite(1, 4).ptr(), nullptr);
    EXPECT_FALSE(m.hasZRange(3, 4)) << "a fighter shot down while seeking leaves no debris";
    visualizer->fighterLanded(0, 3);
    EXPECT_EQ(visualizer->getFighterSprite(0, 3).ptr(), nullptr);
    EXPECT_EQ(visualizer->getBeamDisplay(0)->getValue(0), 0) << "widgets untouched";
    EXPECT_EQ(visualizer->getFighterDisplay(0)->getCount(), 30);
    visualizer->unitDestroyed(1);
    EXPECT_TRUE(m.hasZRange(3, 4)) << "a unit's explosion plays after the seek";
    // Even the unit's explosion is silent during a seek, although its sprites are made.
    EXPECT_EQ(sounds.count(), 0u);

    visualizer->setSeeking(false);
    visualizer->refreshWidgets();
    EXPECT_EQ(visualizer->getBeamDisplay(0)->getValue(0), 33);
    EXPECT_EQ(visualizer->getFighterDisplay(0)->getCount(), 29);
    m.killZRange(0, 10);
    m.settle();
}

TEST_F(Visualizer, EventsMakeShotsAndSounds)
{
    SoundScope audio;
    ASSERT_TRUE(audio.isOpen());
    // Shots from a unit use the sound numbered by weapon type, whereas a fighter's shot uses the
    // plain "vcr.beam".
    SfxSampleData* beam3 = audio.add(ResId("vcr.beam", 3));
    SfxSampleData* tlaun4 = audio.add(ResId("vcr.tlaun", 4));
    SfxSampleData* flaun = audio.add(ResId("vcr.flaun"));
    SfxSampleData* shot = audio.add(ResId("vcr.beam"));
    SfxSampleData* bangf = audio.add(ResId("vcr.bangf"));
    SfxSampleData* bang = audio.add(ResId("vcr.bang"));
    SfxSampleData* thit = audio.add(ResId("vcr.thit"));
    resource_manager.addPixmap(ResId("rship"), solidPicture(30, 20, 22));
    resource_manager.addPixmap(ResId("lship"), solidPicture(30, 20, 22));
    SoundLog sounds;
    TVcrRecord r = shipRecord(2, 1, 1);
    r.object[1].bays = 1;
    r.fighters[1] = 5;
    make(r);
    visualizer->battleInitialized();
    GfxSpriteManager3D& m = visualizer->getSpriteManager();
    struct Expected {
        SfxSampleData* sample;
        int volume, pan;
    };
    std::vector<Expected> expected;

    // Left unit at (70, 100, 30, 20), right at (540, 100, 30, 20).
    visualizer->fighterLaunched(0, 2);
    // Pan maps the screen x of 0..640 to 0..255. The unit's centre is 70 + 30 / 2 = 85, so the pan
    // is 33.
    expected.push_back({flaun, 100, 85 * 255 / 640});
    Ptr<VcrFighterSprite> f = visualizer->getFighterSprite(0, 2);
    ASSERT_NE(f.ptr(), nullptr);
    // Centre (85, 110) less half of 9 x 7, rounded down: 85 - 4 = 81 and 110 - 3 = 107.
    EXPECT_EQ(f->getRect(), GfxRect(81, 107, 9, 7)) << "at the unit's centre";
    EXPECT_EQ(f->getZ(), 4);
    EXPECT_EQ(visualizer->getFighterDisplay(0)->getCount(), 0) << "count refreshed from the player";

    const GfxPoint hp = visualizer->getBeamHitPoint(0, 1);
    visualizer->weaponFired(0, ~1, -1, 1, 5, 5);
    expected.push_back({beam3, 100, (70 + hp.x) * 255 / 640});
    EXPECT_TRUE(m.hasZRange(2, 3)) << "a beam";
    EXPECT_TRUE(m.hasZRange(3, 4)) << "and its flash";
    tickAndDraw();
    EXPECT_EQ(uitest::colorAt(70 + hp.x, 100 + hp.y), index(15)) << "the shot starts at the beam's point";

    visualizer->fighterLaunched(1, 0);
    expected.push_back({flaun, 100, 555 * 255 / 640});
    // Fighter 0 of the right side shoots at fighter 2 of the left. The sound comes from the
    // shooter, still at its unit's centre, 540 + 15 = 555.
    visualizer->weaponFired(1, 0, 2, 1, 1, 1);
    expected.push_back({shot, 100, 555 * 255 / 640});
    visualizer->fighterDestroyed(0, 2);
    expected.push_back({bangf, 30, 85 * 255 / 640});
    EXPECT_TRUE(f->isKilled());

    visualizer->torpedoFired(0, 1, 0);
    expected.push_back({tlaun4, 100, (70 + visualizer->getLauncherHitPoint(0, 0).x) * 255 / 640});
    EXPECT_TRUE(m.hasZRange(1, 2));

    // Destroyed while the torpedo is under way, so that its arrival is tested without a target
    // sprite.
    visualizer->unitDestroyed(1);
    expected.push_back({bang, 100, 555 * 255 / 640});

    // An ASSERT, since the loop below indexes the calls by the expected count.
    ASSERT_EQ(sounds.count(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sounds.calls()[i].sample, expected[i].sample);
        EXPECT_EQ(sounds.calls()[i].volume, expected[i].volume);
        EXPECT_EQ(sounds.calls()[i].pan, expected[i].pan);
        EXPECT_EQ(sounds.calls()[i].priority, 10);
    }
    // The torpedo was a hit when fired: it still arrives (at the centre x less half the
    // invisible 5-pixel sprite) with its hit sound.
    for (int i = 0; i < 60; ++i) {
        tickAndDraw();
    }
    ASSERT_EQ(sounds.count(), expected.size() + 1);
    EXPECT_EQ(sounds.calls().back().sample, thit);
    // 555 - 5 / 2 = 553, which gives pan 220; the centre itself would give 221.
    EXPECT_EQ(sounds.calls().back().pan, 553 * 255 / 640);
    m.killZRange(0, 10);
    m.settle();
}

TEST_F(Visualizer, ShotsWithoutBothEndsDrawNoBeam)
{
    SoundLog sounds;
    make(shipRecord(2));
    visualizer->battleInitialized();
    GfxSpriteManager3D& m = visualizer->getSpriteManager();
    visualizer->weaponFired(0, 5, -1, 1, 1, 1);   // fighter 5 has no sprite
    visualizer->weaponFired(0, ~0, 7, 1, 1, 1);   // nor has the enemy fighter 7
    visualizer->weaponFired(1, 60, -1, 1, 1, 1);  // no such track
    visualizer->unitDestroyed(1);
    visualizer->weaponFired(0, ~0, -1, 1, 1, 1);  // the target unit is gone
    visualizer->weaponFired(1, ~0, -1, 1, 1, 1);  // and so is the shooter
    visualizer->torpedoFired(1, 1, 0);
    EXPECT_FALSE(m.hasZRange(1, 3));
    EXPECT_EQ(active_fx_sprites, 0);
    // The three are beam 0 at the missing fighter, the explosion, and beam 0 at the destroyed
    // unit. The other four calls have no shooter and stay silent.
    EXPECT_EQ(sounds.count(), 3u) << "shots with a shooter still sound, one unit explosion";
    m.killZRange(0, 10);
    m.settle();
}

TEST_F(Visualizer, TorpedoesFlyFromTheirLauncherToTheSameRelativeHeight)
{
    // Own picture 70 high at y 75, enemy 35 high at y 93; launcher point y 22 hits at
    // 22 x 35 / 70 = 11 below the enemy's top.
    resource_manager.addPixmap(ResId("rship"), rowsPicture(40, 70, 10, 59, 22));
    resource_manager.addPixmap(ResId("lship"), solidPicture(30, 35, 22));
    resource_manager.addPixmap(ResId("vcr.torpedo"), solidPicture(6, 4, 4));
    make(shipRecord(0, 2));
    visualizer->battleInitialized();
    const GfxPoint lp = visualizer->getLauncherHitPoint(0, 0);
    ASSERT_EQ(lp, GfxPoint(22, 22));
    // The display takes its count from the player when the torpedo is fired; it does not count
    // down by itself.
    player.torpedoes[0] = 19;
    visualizer->torpedoFired(0, 1, 0);
    EXPECT_EQ(visualizer->getTorpDisplay(0)->getCount(), 19);

    tickAndDraw();
    // Start centre (60 + 22, 75 + 22): top left (79, 95), moved 2 to the right.
    EXPECT_EQ(findColor(4), GfxRect(81, 95, 6, 4));
    // Remembers the last place the torpedo was seen. Colour 4 is used for nothing but its picture,
    // so an empty box means that it has gone.
    GfxRect last;
    for (int i = 0; i < 60; ++i) {
        tickAndDraw();
        GfxRect r = findColor(4);
        if (r.isEmpty()) {
            break;
        }
        last = r;
    }
    // Centre y 93 + 11 = 104, less half the torpedo's 4 rows, gives 102.
    EXPECT_EQ(last.y, 93 + 11 - 2) << "reaches the same relative height";
    EXPECT_GT(last.x, 450);
    EXPECT_TRUE(visualizer->getSpriteManager().hasZRange(3, 4)) << "and hits";

    // A miss flies to the far edge at a random height.
    std::srand(5);
    // Learns the height the visualizer is about to draw, then seeds again so that it gets the same
    // number. This holds as long as the height is the first random number torpedoFired() takes.
    const int y = std::rand() % 240;
    std::srand(5);
    visualizer->torpedoFired(0, -1, 1);
    for (int i = 0; i < 60; ++i) {
        tickAndDraw();
        GfxRect r = findColor(4);
        if (r.isEmpty()) {
            break;
        }
        last = r;
    }
    EXPECT_GT(last.x, 600);
    const int startY = 75 + visualizer->getLauncherHitPoint(0, 1).y - 2;
    // Compares just the direction: the flight must end below its start exactly when the chosen
    // height lies below it. Launcher 1 fires from row 46, so the start is 75 + 46 - 2 = 119.
    EXPECT_EQ(last.y - startY > 0, y - 2 > startY) << "towards y " << y;
    visualizer->getSpriteManager().killZRange(0, 10);
    visualizer->getSpriteManager().settle();
}

TEST_F(Visualizer, CountsBeyondTwentyAreCut)
{
    TVcrRecord r = shipRecord(0);
    r.object[0].beamCount = 200;
    r.object[0].beamType = 0;  // passes the battle check
    r.launchers[0] = 300;
    r.object[0].torpType = 99;
    r.object[0].bays = -4;
    env.textLog().clear();
    make(r);
    // 200 beams and 300 launchers are cut to 20 each. Their sum of 40 gives bars 1 pixel high, so
    // each takes 2 rows.
    EXPECT_EQ(visualizer->getBeamDisplay(0)->getHeight(), 20 * 2 + lh() + 4);
    EXPECT_EQ(visualizer->getFighterDisplay(0).ptr(), nullptr);
    EXPECT_TRUE(env.textLog().contains("#0"));
    EXPECT_TRUE(env.textLog().contains("#99"));
    visualizer->battleInitialized();
    // Numbers past the twenty kept weapons, and fighter tracks out of range on both sides. The
    // calls have to be survived, and beam 150 must still draw its shot.
    visualizer->weaponFired(0, ~150, -1, 1, 1, 1);
    visualizer->torpedoFired(0, 1, 250);
    visualizer->beamStatusChanged(0, 150);
    visualizer->fighterLaunched(0, 50);
    visualizer->fighterLaunched(0, -1);
    EXPECT_TRUE(visualizer->getSpriteManager().hasZRange(2, 3));
    visualizer->getSpriteManager().killZRange(0, 10);
    visualizer->getSpriteManager().settle();
}
