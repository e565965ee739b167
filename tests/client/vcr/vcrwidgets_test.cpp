// The status widgets below the arena: shields, damage, weapon charges and counts.
#include <gtest/gtest.h>

#include "client/vcr/vcrbeamdisplay.h"
#include "client/vcr/vcrchargebar.h"
#include "client/vcr/vcrdamagewidget.h"
#include "client/vcr/vcrfighterdisplay.h"
#include "client/vcr/vcrshieldwidget.h"
#include "client/vcr/vcrtorpdisplay.h"
#include "gfx/draw.h"
#include "tests/client/vcr/vcr_display_helpers.h"
#include "tests/support/uiharness.h"
#include "ui/group.h"
#include "ui/gui.h"
#include "ui/root.h"

using vcrdisplaytest::FakePlayer;

namespace {

// Turns a standard colour into the index that colorAt() and the text log report.
int index(int standardColor)
{
    return uitest::colorIndexOf(standard_colors[standardColor]);
}

// Covers an area with a marker colour. Whatever a widget draws afterwards replaces the marker, so
// counting the pixels left shows exactly how much was redrawn.
void paint(const GfxRect& r, int color)
{
    ui_screen->lock();
    drawSolidBar(*ui_screen, r, standard_colors[color]);
    ui_screen->unlock();
}

// Shared set-up for the widget tests. The widgets are locals of each test, added to this window;
// adding one draws it at once, so player values have to be set before addAt().
class StatusWidgets : public ::testing::Test {
   protected:
    StatusWidgets() : window()
    {
        window.setExtent(GfxRect(0, 0, 640, 480));
        env.root().add(&window);
    }
    ~StatusWidgets() override { env.root().remove(&window); }

    // line height of UI font 2
    int lh() const { return uitest::synthetic_font_sizes[2].height; }

    uitest::UiEnvironment env;
    vcrdisplaytest::ShipListScope shipList;
    FakePlayer player;
    UIGroup window;
};

}  // namespace

TEST_F(StatusWidgets, ShieldBarAndText)
{
    // The bar is shown x 104 / 100 rounded down: 51 gives 53. The text is colour 15 above 50,
    // colour 2 from 1 to 50 and colour 1 at 0, hence the neighbours 50 and 51.
    struct Case {
        int shield;
        int shown;  // after keeping it within 0..100
        int bar;    // pixels
        int barColor;
        int textColor;
    } cases[] = {
        {100, 100, 104, 95, 15}, {30, 30, 31, 85, 2}, {0, 0, 0, 80, 1},        {51, 51, 53, 88, 15},
        {50, 50, 52, 88, 2},     {1, 1, 1, 80, 2},    {150, 100, 104, 95, 15}, {-20, 0, 0, 80, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shield);
        player.shield[1] = c.shield;
        env.textLog().clear();
        WVcrShieldWidget w(player, 1);
        window.addAt(GfxRect(19, 400, 107, 20), &w);
        // The bar fills rows 401..417 from column 20; columns 20..26 lie left of the text.
        const int left = std::min(c.bar, 7);
        EXPECT_EQ(uitest::countColor(GfxRect(20, 401, left, 17), c.barColor), left * 17);
        if (c.bar > 0) {
            // The bar's last column, checked apart because the count above stops at column 26.
            EXPECT_EQ(uitest::colorAt(20 + c.bar - 1, 401), index(c.barColor));
        }
        // A full bar reaches column 123 and leaves no black column to look at.
        if (c.bar < 104) {
            EXPECT_EQ(uitest::colorAt(20 + c.bar, 401), index(0)) << "the rest is black";
            EXPECT_EQ(uitest::colorAt(123, 417), index(0));
        }
        EXPECT_EQ(uitest::colorAt(124, 405), index(0)) << "outline";
        EXPECT_EQ(uitest::colorAt(125, 405), index(15)) << "sunken frame";
        EXPECT_EQ(uitest::colorAt(19, 405), index(0));
        const std::string text = "Shields: " + std::to_string(c.shown) + "%";
        const uitest::DrawnText* t = env.textLog().find(text);
        ASSERT_NE(t, nullptr) << env.textLog().dump();
        EXPECT_EQ(t->color, index(c.textColor));
        EXPECT_EQ(t->slot, 1);
        EXPECT_EQ(t->x + t->box.w / 2, 19 + 107 / 2) << "centred";
        EXPECT_EQ(t->y + t->box.h / 2, 400 + 10);
    }
}

TEST_F(StatusWidgets, ChargeBarKeepsItsValueWithinRange)
{
    // Widths are the value kept within 0..100. The colours fit 80 + value / 4, with 95 as the
    // highest: 59 gives 94, 60 gives 95, and 100 stays at 95.
    struct Case {
        int value, width, color;
    } cases[] = {{150, 100, 95}, {100, 100, 95}, {60, 60, 95}, {59, 59, 94},
                 {40, 40, 90},   {3, 3, 80},     {0, 0, 80},   {-5, 0, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The marker reaches beyond the bar on all sides, so anything drawn outside it is noticed.
        paint(GfxRect(190, 90, 130, 30), 4);
        ui_screen->lock();
        drawChargeBar(*ui_screen, 200, 100, c.value, 3);
        ui_screen->unlock();
        EXPECT_EQ(uitest::countColor(GfxRect(200, 100, c.width, 3), c.color), c.width * 3);
        // The field is 101 columns wide, so even a full bar leaves one black column at its right.
        EXPECT_EQ(uitest::countColor(GfxRect(200 + c.width, 100, 101 - c.width, 3), 0), (101 - c.width) * 3);
        EXPECT_EQ(uitest::countColor(GfxRect(200, 103, 101, 1), 0), 101) << "line below";
        // Bar and line together cover 101 x 4 = 404 of the 3900 marked pixels.
        EXPECT_EQ(uitest::countColor(GfxRect(190, 90, 130, 30), 4), 130 * 30 - 101 * 4) << "nothing else";
    }
}

TEST_F(StatusWidgets, DamageAndCrew)
{
    player.damage[0] = 12;
    player.crew[0] = 77;
    player.damage[1] = 5;
    WVcrDamageWidget ship(player, 0, false);
    WVcrDamageWidget planet(player, 1, true);
    env.textLog().clear();
    window.addAt(GfxRect(19, 422, 107, 34), &ship);
    window.addAt(GfxRect(514, 422, 107, 18), &planet);
    const uitest::DrawnText* d = env.textLog().find("Damage: 12%");
    ASSERT_NE(d, nullptr) << env.textLog().dump();
    EXPECT_EQ(d->x, 20);
    EXPECT_EQ(d->y, 423);
    const uitest::DrawnText* c = env.textLog().find("Crew: 77");
    ASSERT_NE(c, nullptr) << env.textLog().dump();
    EXPECT_EQ(c->y, 439);
    EXPECT_EQ(c->color, index(15));
    EXPECT_NE(env.textLog().find("Damage: 5%"), nullptr);
    // The same height as its single line allows: a second text would fall below the 18 rows.
    EXPECT_EQ(env.textLog().findIn(GfxRect(514, 422, 107, 18)).size(), 1u) << "a planet has no crew line";
    EXPECT_EQ(uitest::colorAt(620, 430), index(15)) << "sunken frame, right edge";
}

// A type without a weapon in the ship list is written as "#" and its number. This covers zero, a
// negative one and those past the end of the list.
TEST_F(StatusWidgets, WeaponNames)
{
    struct Case {
        bool beams;
        int type;
        const char* name;
    } cases[] = {{true, 3, "Beam 3"},     {true, 0, "#0"},    {true, 11, "#11"},
                 {false, 4, "Torpedo 4"}, {false, -1, "#-1"}, {false, 200, "#200"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.textLog().clear();
        if (c.beams) {
            WVcrBeamDisplay d(2, c.type, 3);
            window.addAt(GfxRect(136, 300, 103, d.getHeight()), &d);
        } else {
            WVcrTorpDisplay d(2, c.type, 3);
            window.addAt(GfxRect(136, 300, 103, d.getHeight()), &d);
        }
        const uitest::DrawnText* t = env.textLog().find(c.name);
        ASSERT_NE(t, nullptr) << env.textLog().dump();
        // The two displays indent their names differently, by 1 and by 2 pixels.
        EXPECT_EQ(t->x, c.beams ? 137 : 138);
        EXPECT_EQ(t->y, 302);
        EXPECT_EQ(t->slot, 2);
    }
}

TEST_F(StatusWidgets, BeamBarsChangeOneAtATime)
{
    WVcrBeamDisplay d(3, 1, 3);
    EXPECT_EQ(d.getHeight(), 3 * 4 + lh() + 4);
    const GfxRect e(136, 300, 103, d.getHeight());
    window.addAt(e, &d);
    // Bars at y 300 + i x 4 + lh + 3.
    const int y1 = 300 + 4 + lh() + 3;

    // Painted after the widget was added, so its first full drawing is hidden and the changes
    // alone count.
    paint(e, 4);
    d.setValue(1, 50);
    EXPECT_EQ(d.getValue(1), 50);
    // Value 50 fills 50 columns of 3 rows, 150 pixels, in colour 80 + 50 / 4 = 92.
    EXPECT_EQ(uitest::countColor(GfxRect(137, y1, 50, 3), 92), 150);
    EXPECT_EQ(uitest::countColor(e, 4), 103 * d.getHeight() - 101 * 4) << "only that bar and its line";

    paint(e, 4);
    d.setValue(1, 50);
    EXPECT_EQ(uitest::countColor(e, 4), 103 * d.getHeight()) << "an unchanged value draws nothing";
    // Indexes past the last bar and below zero are ignored, without drawing.
    d.setValue(7, 10);
    d.setValue(-1, 10);
    EXPECT_EQ(uitest::countColor(e, 4), 103 * d.getHeight()) << "no such beam";

    // Storing and drawing are separate: the value is taken in while hidden, and the redraw further
    // down has to show it without another setValue().
    d.setState(st_Visible, false);
    d.setValue(2, 80);
    EXPECT_EQ(d.getValue(2), 80) << "a hidden display keeps the value";
    EXPECT_EQ(uitest::countColor(e, 4), 103 * d.getHeight()) << "and draws nothing";
    d.setState(st_Visible, true);
    d.redraw(true);
    EXPECT_EQ(uitest::countColor(GfxRect(137, y1 + 4, 80, 3), 95), 240) << "the next drawing shows it";
}

TEST_F(StatusWidgets, TorpedoBarsAndCount)
{
    WVcrTorpDisplay d(2, 4, 3);
    EXPECT_EQ(d.getHeight(), 2 * 4 + 2 * lh() + 4);
    // The count is -1 until it is first set. A real count of 0 therefore differs from it and gets
    // drawn.
    EXPECT_EQ(d.getCount(), -1);
    const GfxRect e(136, 300, 103, d.getHeight());
    env.textLog().clear();
    window.addAt(e, &d);
    EXPECT_TRUE(env.textLog().contains("Torpedoes: -1"));
    // Below the name line and two bars of 3 + 1 rows each.
    const int countY = 300 + 2 * 4 + lh() + 3;

    paint(e, 4);
    env.textLog().clear();
    d.setCount(0);
    const uitest::DrawnText* t = env.textLog().find("Torpedoes: 0");
    ASSERT_NE(t, nullptr) << env.textLog().dump();
    EXPECT_EQ(t->x, 138);
    EXPECT_EQ(t->y, countY);
    EXPECT_EQ(t->color, index(15));
    // All rows above the count keep the marker, so a new count redraws neither the name nor the
    // bars.
    EXPECT_EQ(uitest::countColor(GfxRect(136, 300, 103, countY - 300), 4), 103 * (countY - 300))
        << "only the count line";
    // Column 238 is the first after the 100 pixel field and the last of the display; the marker
    // must survive there.
    EXPECT_EQ(uitest::countColor(GfxRect(138 + 100, countY, 1, lh()), 4), lh()) << "field of 100 pixels";

    env.textLog().clear();
    d.setCount(0);
    EXPECT_TRUE(env.textLog().entries().empty()) << "unchanged";

    paint(e, 4);
    d.setLauncher(0, 100);
    EXPECT_EQ(uitest::countColor(GfxRect(137, 300 + lh() + 3, 100, 3), 95), 300);
    EXPECT_EQ(uitest::countColor(e, 4), 103 * d.getHeight() - 101 * 4);
    // The same value again, on a fresh marker: not one pixel may change.
    paint(e, 4);
    d.setLauncher(0, 100);
    EXPECT_EQ(uitest::countColor(e, 4), 103 * d.getHeight());

    d.setState(st_Visible, false);
    env.textLog().clear();
    d.setCount(3);
    EXPECT_EQ(d.getCount(), 3);
    EXPECT_TRUE(env.textLog().entries().empty());
}

TEST_F(StatusWidgets, FighterBays)
{
    // One bay takes the singular; 10 checks a number of two digits.
    struct Case {
        int bays;
        const char* text;
    } cases[] = {{1, "1 fighter bay"}, {2, "2 fighter bays"}, {10, "10 fighter bays"}};
    for (const Case& c : cases) {
        env.textLog().clear();
        WVcrFighterDisplay d(c.bays, 30);
        window.addAt(GfxRect(136, 400, 103, 2 * lh() + 6), &d);
        const uitest::DrawnText* t = env.textLog().find(c.text);
        ASSERT_NE(t, nullptr) << env.textLog().dump();
        EXPECT_EQ(t->x, 138);
        EXPECT_EQ(t->y, 402);
        const uitest::DrawnText* f = env.textLog().find("Fighters: 30");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->y, 400 + lh() + 4);

        env.textLog().clear();
        // Equal to the count given to the constructor, so the first setCount() must already find
        // nothing to do.
        d.setCount(30);
        EXPECT_TRUE(env.textLog().entries().empty()) << "unchanged";
        d.setCount(29);
        EXPECT_TRUE(env.textLog().contains("Fighters: 29"));
        EXPECT_EQ(d.getCount(), 29);
    }
}

TEST_F(StatusWidgets, CountsOutOfRangeAreKeptToTwentyBars)
{
    // 200 becomes 20 bars of 1 + 1 rows.
    WVcrBeamDisplay beams(200, 1, 1);
    EXPECT_EQ(beams.getHeight(), 20 * 2 + lh() + 4);
    // A negative number counts as no bars, which leaves the two text lines and 4 pixels.
    WVcrTorpDisplay torps(-3, 1, 1);
    EXPECT_EQ(torps.getHeight(), 2 * lh() + 4);
    window.addAt(GfxRect(136, 300, 103, beams.getHeight()), &beams);
    // Beam 25 is within the 200 asked for but past the 20 kept, so the value is dropped and reads
    // back as 0.
    beams.setValue(25, 10);
    EXPECT_EQ(beams.getValue(25), 0);
}
