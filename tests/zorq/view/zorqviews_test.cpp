// Tests of the two Zorq views: projection, fitting, zoom and pan, finding a ship under the mouse,
// fleet markers, and the turning of the isometric ships.
#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "resmgr/manager.h"
#include "tests/zorq/view/zorqview_helpers.h"
#include "zorq/view/zorqflatbackgroundsprite.h"
#include "zorq/view/zorqflatfleetsprite.h"
#include "zorq/view/zorqisoshipsprite.h"

using namespace zorqviewtest;
using zorqtest::shipEntry;

namespace {

// A battle of one-ship fleets of alternating players at the positions, each targeting every
// enemy, standing still.
std::unique_ptr<ZorqVcrEntry> fleetsAt(const std::vector<std::pair<int32_t, int32_t>>& positions,
                                       int beams = 4)
{
    ZorqBattle b;
    int id = 1;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        ZorqShip::Data d = shipEntry(1 + int(i % 2), id++);
        d.hull = 1;
        d.beams = int16_t(beams);
        d.beam_type = beams > 0 ? 3 : 0;
        d.shield = 100;
        zorqtest::addFleetOf(b, 1 + int(i % 2), {d}, positions[i].first, positions[i].second, 0);
    }
    zorqtest::targetEveryEnemy(b);
    b.setSeed(99);
    return std::make_unique<ZorqVcrEntry>(b);
}

std::string point(const ZorqScreenPoint& p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
}

class ZorqViewTest : public ::testing::Test {
   protected:
    ZorqViewTest() : m_env(uitest::UiOptions{32}) {}

    uitest::UiEnvironment m_env;
    ViewGame m_game;
};

}  // namespace

TEST_F(ZorqViewTest, FlatProjectionTable)
{
    auto entry = fleetsAt({{0, 0}, {1000, 0}});
    struct Case {
        GfxRect area;
        int64_t cx, cy, range;
        int32_t x, y;
        std::string expected;
    };
    const GfxRect full(0, 0, 640, 480), part(10, 20, 200, 100);
    for (const Case& c : {
             Case{full, 0, 0, 1000, 0, 0, "320,240,0"},
             Case{full, 0, 0, 1000, 500, 0, "640,240,0"},
             Case{full, 0, 0, 1000, -100, 250, "256,80,0"},
             // Truncation toward zero on both sides of the centre.
             Case{full, 0, 0, 1000, 7, 0, "324,240,0"},
             Case{full, 0, 0, 1000, -7, 0, "316,240,0"},
             Case{full, 0, 0, 1000, 0, -7, "320,244,0"},
             Case{full, 200, -300, 1000, 200, -300, "320,240,0"},
             Case{part, 0, 0, 400, 100, 50, "160,45,0"},
             Case{part, 0, 0, 400, -1, -1, "110,70,0"},
             // Far off the plane's middle, in 64 bits: no wrap-around onto the screen.
             Case{full, 0, 0, 10, INT32_MAX, INT32_MIN, "536870912,536870912,0"},
             Case{full, 0, 0, 10, INT32_MIN, INT32_MAX, "-536870912,-536870912,0"},
             Case{full, INT32_MAX, INT32_MAX, 1000000000, INT32_MIN, INT32_MIN, "-2428,2988,0"},
         }) {
        entry->battle.setVisualizer(nullptr);
        ZorqFlatVisualizer vis(entry->battle, c.area);
        vis.setView(c.cx, c.cy, c.range);
        EXPECT_EQ(point(vis.project(c.x, c.y, 12345)), c.expected)
            << c.x << "," << c.y << " centre " << c.cx << "," << c.cy << " range " << c.range;
    }
}

TEST_F(ZorqViewTest, IsometricProjectionTable)
{
    auto entry = fleetsAt({{0, 0}, {1000, 0}});
    ZorqIsoVisualizer vis(entry->battle, viewArea());
    vis.reset(true);
    ASSERT_EQ(vis.getRange(), 19000 * 4 + 2000);
    struct Case {
        int32_t x, y, z;
        std::string expected;
    };
    for (const Case& c : {
             Case{0, 0, 0, "320,240,78000"},
             Case{78000, 0, 0, "960,80,117000"},
             Case{0, 78000, 0, "-320,80,39000"},
             Case{0, 0, 780, "320,-10,78000"},
             Case{-3, 1, 0, "320,240,77999"},
             Case{3, -1, -780, "320,490,78001"},
             Case{-78000, -78000, 0, "320,560,78000"},
         }) {
        EXPECT_EQ(point(vis.project(c.x, c.y, c.z)), c.expected) << c.x << "," << c.y << "," << c.z;
    }
    // Nearer points (larger y - x) are drawn later.
    EXPECT_LT(vis.project(0, 1000, 0).z, vis.project(1000, 0, 0).z);
}

TEST_F(ZorqViewTest, ViewsFitThemselvesToTheFleets)
{
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> fleets;
        int64_t flat;
        int64_t iso;
    };
    for (const Case& c : {
             Case{{{0, 0}, {1000, 0}}, 25333 * 2 + 2000, 19000 * 4 + 2000},
             Case{{{-30000, 0}, {30000, 0}}, 30000 * 2 + 2000, 30000 * 4 + 2000},
             Case{{{0, -30000}, {0, 30000}}, 40000 * 2 + 2000, 30000 * 4 + 2000},
             // Far out on the plane: the flat range stops at its bound, nothing overflows.
             Case{{{INT32_MIN, 0}, {INT32_MAX, INT32_MAX}}, 1000000000, (int64_t(1) << 31) * 4 + 2000},
         }) {
        auto entry = fleetsAt(c.fleets);
        {
            ZorqFlatVisualizer flat(entry->battle, viewArea());
            flat.reset(true);
            EXPECT_EQ(flat.getRange(), c.flat);
            EXPECT_EQ(flat.getCenterX(), 0);
            flat.getSprites().draw(*m_env.screen());
        }
        ZorqIsoVisualizer iso(entry->battle, viewArea());
        iso.reset(true);
        EXPECT_EQ(iso.getRange(), c.iso);
        iso.getSprites().draw(*m_env.screen());
    }
}

TEST_F(ZorqViewTest, FlatZoomAndPanKeys)
{
    auto entry = fleetsAt({{0, 0}, {1000, 0}});
    ZorqFlatVisualizer vis(entry->battle, viewArea());
    vis.reset(true);
    vis.setView(0, 0, 1000);
    std::vector<int64_t> ranges;
    for (int code : {'+', '+', '+', '-'}) {
        EXPECT_EQ(vis.handleKey(key(code)), 1);
        ranges.push_back(vis.getRange());
    }
    EXPECT_EQ(ranges, (std::vector<int64_t>{900, 810, 729, 810}));

    vis.setView(0, 0, 1500);
    EXPECT_EQ(vis.handleKey(key(SDLK_UP | km_Shift)), 1);
    EXPECT_EQ(vis.getCenterY(), 100);
    EXPECT_EQ(vis.handleKey(key(SDLK_LEFT | km_Shift)), 1);
    EXPECT_EQ(vis.getCenterX(), -100);
    EXPECT_EQ(vis.handleKey(key(SDLK_DOWN | km_Shift)), 1);
    EXPECT_EQ(vis.handleKey(key(SDLK_DOWN | km_Shift)), 1);
    EXPECT_EQ(vis.getCenterY(), -100);
    EXPECT_EQ(vis.handleKey(key(SDLK_RIGHT | km_Shift)), 1);
    EXPECT_EQ(vis.getCenterX(), 0);
    // Other keys and events are not the view's.
    EXPECT_EQ(vis.handleKey(key(SDLK_UP)), 0);
    EXPECT_EQ(vis.handleKey(key('x')), 0);
    EXPECT_EQ(vis.handleKey(key('+' | km_Ctrl)), 0);
    UIEvent mouse;
    mouse.type = ev_Mouse;
    mouse.code = '+';
    EXPECT_EQ(vis.handleKey(mouse), 0);
    EXPECT_EQ(vis.getRange(), 1500);

    // The fleet markers move with the view at once.
    vis.setView(0, 0, 6400);
    vis.handleKey(key(SDLK_RIGHT | km_Shift));
    const GfxRect& r = vis.getShipSprite(1)->getRect();
    EXPECT_EQ(int(r.x) + 5, 320 + (1000 - 6400 / 15) * 640 / 6400);
}

TEST_F(ZorqViewTest, FlatZoomStaysWithinItsBounds)
{
    auto entry = fleetsAt({{0, 0}, {1000, 0}});
    ZorqFlatVisualizer vis(entry->battle, viewArea());
    vis.reset(true);
    // All the way in: never 0, and everything still projects and draws.
    for (int i = 0; i < 300; ++i) {
        vis.handleKey(key('+'));
    }
    EXPECT_EQ(vis.getRange(), ZorqFlatVisualizer::MIN_RANGE);
    vis.handleKey(key(SDLK_UP | km_Shift));
    EXPECT_EQ(vis.getCenterY(), 0);  // 10 / 15 is no step
    vis.getSprites().redrawAll(*m_env.screen());
    // All the way out and far off to a side.
    for (int i = 0; i < 300; ++i) {
        vis.handleKey(key('-'));
    }
    EXPECT_EQ(vis.getRange(), ZorqFlatVisualizer::MAX_RANGE);
    for (int i = 0; i < 100; ++i) {
        vis.handleKey(key(SDLK_LEFT | km_Shift));
        vis.handleKey(key(SDLK_DOWN | km_Shift));
    }
    EXPECT_EQ(vis.getCenterX(), INT32_MIN);
    EXPECT_EQ(vis.getCenterY(), INT32_MIN);
    const ZorqScreenPoint p = vis.project(INT32_MAX, INT32_MAX, 0);
    EXPECT_EQ(p.x, 320 + int((int64_t(INT32_MAX) - INT32_MIN) * 640 / 1000000000));
    vis.getSprites().redrawAll(*m_env.screen());
    vis.setView(0, 0, 0);
    EXPECT_EQ(vis.getRange(), ZorqFlatVisualizer::MIN_RANGE);
}

TEST_F(ZorqViewTest, FlatGridLinesEveryTenThousand)
{
    auto entry = fleetsAt({{0, 0}, {1000, 0}});
    ZorqFlatVisualizer vis(entry->battle, viewArea());
    vis.reset(true);
    vis.setView(0, 0, 64000);
    GfxCanvas& can = *m_env.screen();
    ZorqFlatBackgroundSprite grid(vis);
    ASSERT_TRUE(can.lock());
    can.drawBar(GfxRect(0, 0, 640, 480), standard_colors[0], GFX_NO_BACKGROUND, FILL_SOLID, 255);
    grid.draw(can);
    can.unlock();
    // Columns at x = -30000 .. 30000, rows at y = -20000 .. 20000 in the visible part; dotted.
    std::vector<int> columns, rows;
    for (int x = 0; x < 640; ++x) {
        int n = 0;
        for (int y = 0; y < 480; ++y) {
            n += can.getPixel(x, y) == standard_colors[1];
        }
        if (n > 100) {
            columns.push_back(x);
        }
    }
    for (int y = 0; y < 480; ++y) {
        int n = 0;
        for (int x = 0; x < 640; ++x) {
            n += can.getPixel(x, y) == standard_colors[1];
        }
        if (n > 100) {
            rows.push_back(y);
        }
    }
    EXPECT_EQ(columns, (std::vector<int>{20, 120, 220, 320, 420, 520, 620}));
    EXPECT_EQ(rows, (std::vector<int>{40, 140, 240, 340, 440}));
    EXPECT_NE(can.getPixel(320, 0), can.getPixel(320, 1));

    // Zoomed far out the lines merge into one area, drawn in reasonable time.
    vis.setView(0, 0, ZorqFlatVisualizer::MAX_RANGE);
    ASSERT_TRUE(can.lock());
    grid.draw(can);
    can.unlock();
}

TEST_F(ZorqViewTest, FlatFindShipAtTakesTheFirstLivingShipOfTheFleetUnderThePoint)
{
    // Two fleets at the same spot, a third apart.
    auto entry = fleetsAt({{0, 0}, {0, 0}, {20000, 0}});
    ZorqBattle& b = entry->battle;
    ZorqFlatVisualizer vis(b, viewArea());
    vis.reset(true);
    vis.setView(0, 0, 64000);
    vis.getSprites().tick();
    const int cx = 320, cy = 240, fx = 320 + 200;
    EXPECT_EQ(vis.findShipAt(cx, cy), 0);
    EXPECT_EQ(vis.findShipAt(cx + 5, cy + 5), 0);
    EXPECT_EQ(vis.findShipAt(cx + 6, cy), -1);
    EXPECT_EQ(vis.findShipAt(fx, cy), 2);
    EXPECT_EQ(vis.findShipAt(fx - 100, cy), -1);
    // A fleet under the point without a living ship: the search goes on.
    b.ships[0]->status.alive = false;
    EXPECT_EQ(vis.findShipAt(cx, cy), 1);

    // A fleet that is gone loses its marker at the next tick, and clicking there finds nothing.
    b.fleets[2]->status.alive = false;
    b.ships[2]->status.alive = false;
    Ptr<GfxSprite3D> marker = vis.getShipSprite(2);
    vis.getSprites().tick();
    EXPECT_TRUE(marker->isKilled());
    EXPECT_EQ(vis.findShipAt(fx, cy), -1);
    vis.getSprites().draw(*m_env.screen());
    EXPECT_EQ(marker->getManager(), nullptr);
}

TEST_F(ZorqViewTest, FlatFleetMarkerOfADefeatedFleetGoesInPlay)
{
    auto entry = recordedSkirmish();
    ZorqFlatVisualizer vis(entry->battle, viewArea());
    vis.reset(true);
    vis.seek(INT32_MAX);
    ASSERT_TRUE(entry->battle.is_terminated);
    int gone = 0;
    for (std::size_t f = 0; f < entry->battle.fleets.size(); ++f) {
        const ZorqFleet& fleet = *entry->battle.fleets[f];
        Ptr<GfxSprite3D> marker = vis.getShipSprite(fleet.data.first_ship);
        ASSERT_NE(marker.ptr(), nullptr);
        EXPECT_EQ(marker->isKilled(), !fleet.status.alive);
        if (!fleet.status.alive) {
            ++gone;
            const GfxRect& r = marker->getRect();
            EXPECT_EQ(vis.findShipAt(r.x + 5, r.y + 5), -1);
        }
    }
    EXPECT_EQ(gone, 1);
    vis.getSprites().settle();
}

TEST_F(ZorqViewTest, IsometricFindShipAtTakesTheFrontmost)
{
    // Ship 0 lies behind ship 1 on the same pixel; ship 2 at the same depth as ship 1.
    auto entry = fleetsAt({{100, -100}, {0, 0}, {200, 200}, {30000, 0}});
    ZorqBattle& b = entry->battle;
    ZorqIsoVisualizer vis(b, viewArea());
    vis.reset(true);
    const ZorqScreenPoint p0 = vis.project(100, -100, 0), p1 = vis.project(0, 0, 0),
                          p2 = vis.project(200, 200, 0);
    ASSERT_GT(p0.z, p1.z);
    ASSERT_EQ(p1.z, p2.z);
    ASSERT_LE(std::abs(p0.x - p1.x) + std::abs(p0.y - p1.y), 2);
    EXPECT_EQ(vis.findShipAt(p1.x, p1.y), 1);
    // Without the two in front, the one behind.
    b.ships[1]->status.alive = false;
    EXPECT_EQ(vis.findShipAt(p1.x, p1.y), 2);
    b.ships[2]->status.alive = false;
    EXPECT_EQ(vis.findShipAt(p1.x, p1.y), 0);
    b.ships[1]->status.alive = true;
    b.ships[2]->status.alive = true;
    // Nothing there.
    EXPECT_EQ(vis.findShipAt(0, 0), -1);
    // Only living ships count.
    const ZorqScreenPoint p3 = vis.project(30000, 0, 0);
    EXPECT_EQ(vis.findShipAt(p3.x, p3.y), 3);
    b.ships[3]->status.alive = false;
    EXPECT_EQ(vis.findShipAt(p3.x, p3.y), -1);
}

TEST_F(ZorqViewTest, IsometricShipTurnsOneStepEverySixthAnimatedTick)
{
    // Ship 0 at (-10000, 10000); its target, ship 1, due west on the screen; far out of reach and
    // standing still, so nothing but the turning happens.
    auto entry = fleetsAt({{-10000, 10000}, {-60000, 60000}});
    ZorqBattle& b = entry->battle;
    ZorqIsoVisualizer vis(b, viewArea());
    vis.reset(true);
    const ZorqScreenPoint p = vis.project(-10000, 10000, 0), t = vis.project(-60000, 60000, 0);
    ASSERT_EQ(p.y, t.y);
    ASSERT_LT(t.x, p.x);
    auto* ship = dynamic_cast<ZorqIsoShipSprite*>(vis.getShipSprite(0).ptr());
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->getDirection(), 8);

    // Facing east first: without an enemy the ship looks at the centre, due east of it.
    b.fleets[0]->status.enemy = nullptr;
    vis.reset(false);
    ship = dynamic_cast<ZorqIsoShipSprite*>(vis.getShipSprite(0).ptr());
    EXPECT_EQ(ship->getDirection(), 0);
    b.fleets[0]->status.enemy = b.ships[1].get();

    // Re-projecting without animation does not count.
    for (int i = 0; i < 10; ++i) {
        vis.getSprites().tick();
    }
    EXPECT_EQ(ship->getDirection(), 0);

    std::vector<int> directions;
    for (int i = 0; i < 24; ++i) {
        vis.animate(*m_env.screen());
        directions.push_back(ship->getDirection());
    }
    ASSERT_FALSE(b.is_terminated);
    EXPECT_EQ(directions, (std::vector<int>{0,  0,  0,  0,  0,  15, 15, 15, 15, 15, 15, 14,
                                            14, 14, 14, 14, 14, 13, 13, 13, 13, 13, 13, 12}));
}

TEST_F(ZorqViewTest, IsometricDirectionTable)
{
    struct Case {
        int tx, ty, d;
    };
    for (const Case& c :
         {Case{10, 0, 0}, Case{10, 10, 2}, Case{0, 10, 4}, Case{-10, 0, 8}, Case{0, -10, 12}, Case{10, -1, 0},
          Case{10, -3, 15}, Case{0, 0, 0}, Case{-10, -1, 8}, Case{-10, 1, 8}}) {
        EXPECT_EQ(ZorqIsoShipSprite::computeDirection(0, 0, c.tx, c.ty), c.d) << c.tx << "," << c.ty;
    }
}

TEST_F(ZorqViewTest, IsometricBackgroundLiesBehindEverything)
{
    auto entry = fleetsAt({{0, 0}, {1000, 0}});
    GfxCanvas& can = *m_env.screen();
    resource_manager.flushPixmaps();
    {
        ZorqIsoVisualizer none(entry->battle, viewArea());
        none.reset(true);
        none.getSprites().redrawAll(can);
        EXPECT_EQ(can.getPixel(5, 5), standard_colors[0]);
    }
    // A picture at the view's corner, behind the ships at the centre.
    Ptr<GfxPixmap> pic(new GfxPixmap(640, 480, *can.getSurface()->format));
    ASSERT_TRUE(pic->lock());
    pic->drawBar(GfxRect(0, 0, 640, 480), standard_colors[9], GFX_NO_BACKGROUND, FILL_SOLID, 255);
    pic->unlock();
    resource_manager.addPixmap(ResId("zorq.background"), pic);
    ZorqIsoVisualizer vis(entry->battle, viewArea());
    vis.reset(true);
    vis.getSprites().redrawAll(can);
    EXPECT_EQ(can.getPixel(5, 5), standard_colors[9]);
    // The ships' circles lie on it.
    const ZorqScreenPoint p = vis.project(0, 0, 0);
    EXPECT_EQ(can.getPixel(p.x, p.y - 5), standard_colors[15]);
    resource_manager.flushPixmaps();
}
