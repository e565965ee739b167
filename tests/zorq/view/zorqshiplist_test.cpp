// Tests of the Zorq play screen's fleet and ship list: folding, moving at the ends, clicks,
// picking a ship from outside, scrolling, the row texts and their colours.
#include "zorq/view/zorqshiplist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "tests/zorq/view/zorqplay_helpers.h"
#include "ui/group.h"
#include "ui/root.h"

using namespace zorqplaytest;

namespace {

// The list alone on the root, as the play screen's side panel holds it.
class ZorqShipListTest : public ::testing::Test {
   protected:
    // A list of the fleets over `rows` rows of UI font 2.
    void show(const std::vector<int>& sizes, int rows = 20)
    {
        m_entry = fleetsOfSizes(sizes);
        // The play state the list reads: every unit alive.
        zorqtest::LogVisualizer vis(m_entry->battle);
        m_entry->battle.init();
        m_entry->battle.setVisualizer(nullptr);
        m_list = std::make_unique<ZorqShipList>(m_entry->battle);
        m_list->setExtent(GfxRect(500, 10, 120, rows * ui_font_heights[2]));
        m_group.setExtent(GfxRect(400, 0, 240, 480));
        // The focus stays with another widget, as with the play screen's battle view.
        m_other.setExtent(GfxRect(400, 0, 10, 10));
        m_group.add(&m_other);
        m_group.add(m_list.get());
        m_env.root().add(&m_group);
        m_env.root().redrawDirty();
    }
    void TearDown() override
    {
        if (m_list != nullptr) {
            m_env.root().remove(&m_group);
            m_group.remove(m_list.get());
            m_group.remove(&m_other);
        }
    }

    // The visible rows as "text" with a "*" before the current one.
    std::string rows() const
    {
        std::string out;
        for (int i = 0; i < int(m_list->getItems().size()); ++i) {
            if (m_list->getItems()[i].visible) {
                out +=
                    (i == m_list->getCurrent() ? "*" : "") + std::string(m_list->getRowText(i).c_str()) + "|";
            }
        }
        return out;
    }
    bool send(int code) { return m_list->handleEvent(keyEvent(code), false); }
    bool clickAt(int y) { return m_list->handleEvent(mouseEvent(510, y, mb_Left), false); }

    uitest::UiEnvironment m_env;
    zorqviewtest::ViewGame m_game;
    std::unique_ptr<ZorqVcrEntry> m_entry;
    UIGroup m_group;
    uitest::TestWidget m_other;
    std::unique_ptr<ZorqShipList> m_list;
};

}  // namespace

TEST_F(ZorqShipListTest, FleetsStartFoldedAndSpaceFoldsAndUnfolds)
{
    show({3, 1});
    EXPECT_EQ(rows(), "* 3 Adj1 units| 1 Adj2 unit|");
    EXPECT_EQ(m_list->getSelectedShip(), -1);
    EXPECT_TRUE(send(' '));
    EXPECT_EQ(rows(), "* 3 Adj1 units|   Unit 0 (#1)|   Unit 1 (#2)|   Unit 2 (#3)| 1 Adj2 unit|");
    EXPECT_TRUE(send(' '));
    EXPECT_EQ(rows(), "* 3 Adj1 units| 1 Adj2 unit|");
    // A fleet of the last rows unfolds up to the end of the list.
    EXPECT_TRUE(send(SDLK_DOWN));
    EXPECT_TRUE(send(' '));
    EXPECT_EQ(rows(), " 3 Adj1 units|* 1 Adj2 unit|   Unit 3 (#4)|");
}

TEST_F(ZorqShipListTest, MovingPastTheEndsChangesNothingButTakesTheKey)
{
    show({3, 1});
    EXPECT_TRUE(send(SDLK_UP));
    EXPECT_EQ(m_list->getCurrent(), 0);
    EXPECT_TRUE(send(SDLK_DOWN));
    EXPECT_EQ(m_list->getCurrent(), 4) << "hidden ship rows are passed over";
    EXPECT_TRUE(send(SDLK_DOWN));
    EXPECT_EQ(m_list->getCurrent(), 4);
    send(SDLK_UP);
    send(' ');
    send(SDLK_DOWN);
    EXPECT_EQ(m_list->getSelectedShip(), 0);
    // Keys with modifiers and other keys are left to others.
    EXPECT_FALSE(send(km_Shift | SDLK_DOWN));
    EXPECT_FALSE(send(km_Ctrl | ' '));
    EXPECT_FALSE(send('a'));
    EXPECT_EQ(m_list->getSelectedShip(), 0);
}

TEST_F(ZorqShipListTest, AClickMovesTheCurrentRowWithoutPickingTheShip)
{
    show({3, 1});
    struct Picks {
        std::vector<int> ships;
        void pick(int s) { ships.push_back(s); }
    } picks;
    SignalConnection c(m_list->sig_shipSelected.add(&picks, &Picks::pick));
    const int lh = ui_font_heights[2];
    send(' ');
    // Row 2 of the list: ship 1.
    EXPECT_TRUE(clickAt(10 + 2 * lh + 1));
    EXPECT_EQ(m_list->getSelectedShip(), 1);
    EXPECT_TRUE(picks.ships.empty());
    // Below the last row: nothing, but taken.
    EXPECT_TRUE(clickAt(10 + 6 * lh));
    EXPECT_EQ(m_list->getSelectedShip(), 1);
    // Without a button, or outside the list: not taken.
    EXPECT_FALSE(m_list->handleEvent(mouseEvent(510, 10, 0), false));
    EXPECT_FALSE(m_list->handleEvent(mouseEvent(490, 10, mb_Left), false));
    EXPECT_EQ(m_list->getSelectedShip(), 1);
    // Space picks it.
    send(' ');
    EXPECT_EQ(picks.ships, std::vector<int>{1});
}

TEST_F(ZorqShipListTest, SelectingAShipUnfoldsItsFleetAndScrollsToIt)
{
    // Three rows of room.
    show({2, 4, 1}, 3);
    m_list->selectShip(5);
    EXPECT_EQ(m_list->getSelectedShip(), 5);
    EXPECT_EQ(rows(),
              " 2 Adj1 units| 4 Adj2 units|   Unit 2 (#3)|   Unit 3 (#4)|   Unit 4 (#5)|*   Unit 5 (#6)| 1 "
              "Adj1 unit|");
    // The ship's row is the last full row: ships 3, 4 and 5 are shown.
    EXPECT_EQ(m_list->getTop(), 5);
    // A ship the list does not hold changes nothing.
    m_list->selectShip(99);
    m_list->selectShip(-1);
    EXPECT_EQ(m_list->getSelectedShip(), 5);
    // Back up: the list scrolls with the current row.
    for (int i = 0; i < 5; ++i) {
        send(SDLK_UP);
    }
    EXPECT_EQ(m_list->getCurrent(), 0);
    EXPECT_EQ(m_list->getTop(), 0);
}

TEST_F(ZorqShipListTest, RowsAreDrawnInTheAliveOrDeadColour)
{
    show({2, 1});
    send(' ');
    // Ship 1 dies.
    m_entry->battle.ships[1]->status.alive = false;
    m_list->refreshDeadCount();
    EXPECT_EQ(m_list->getDeadCount(), 1);
    m_env.textLog().clear();
    m_env.root().redrawDirty();
    const uitest::DrawnText* current = m_env.textLog().find(" 2 Adj1 units");
    const uitest::DrawnText* alive = m_env.textLog().find("   Unit 0 (#1)");
    const uitest::DrawnText* dead = m_env.textLog().find("   Unit 1 (#2)");
    ASSERT_NE(current, nullptr) << m_env.textLog().dump();
    ASSERT_NE(alive, nullptr);
    ASSERT_NE(dead, nullptr);
    // The current row in the current-item colours whether or not the list has the focus.
    ASSERT_FALSE(m_list->hasState(st_Focused));
    EXPECT_EQ(current->color, 15);
    EXPECT_EQ(current->slot, 2);
    EXPECT_EQ(uitest::colorAt(500 + 119, 10 + 1), 0) << "current row background";
    EXPECT_EQ(alive->color, 0);
    EXPECT_EQ(dead->color, 1);
    EXPECT_EQ(dead->slot, 1);
    // A dead current row.
    send(SDLK_DOWN);
    send(SDLK_DOWN);
    m_env.textLog().clear();
    m_env.root().redrawDirty();
    ASSERT_NE(m_env.textLog().find("   Unit 1 (#2)"), nullptr);
    EXPECT_EQ(m_env.textLog().find("   Unit 1 (#2)")->color, 1);
    // Below the last row the background (colour 2 of the default skin); nothing beyond the list.
    const int lh = ui_font_heights[2];
    EXPECT_EQ(uitest::countColor(GfxRect(500, 10 + 4 * lh, 120, 16 * lh), 2), 120 * 16 * lh);
    // The count alone does not redraw.
    m_list->refreshDeadCount();
    EXPECT_FALSE(m_list->hasState(st_Dirty));
}

TEST_F(ZorqShipListTest, RowsBeyondTheBottomStayInsideTheList)
{
    show({6}, 3);
    send(' ');
    // A list whose height is not a whole number of rows, over a screen painted in colour 5.
    m_list->setExtent(GfxRect(500, 10, 120, 3 * ui_font_heights[2] + 5));
    m_env.root().redrawDirty();
    const GfxRect below(500, 10 + 3 * ui_font_heights[2] + 5, 120, 30);
    drawSolidBar(*m_env.screen(), below, standard_colors[5]);
    m_list->requestRedraw();
    m_env.root().redrawDirty();
    EXPECT_EQ(uitest::countColor(below, 5), 120 * 30) << "the list draws nothing below itself";
    EXPECT_GT(uitest::countColor(GfxRect(500, below.y - 5, 120, 5), 0), 0) << "the fourth row is cut";
}

TEST_F(ZorqShipListTest, AShipBeyondAnyPackedIndexShowsAsItself)
{
    // 5,000 ships: more than 11 or 12 bits can count.
    ZorqBattle b;
    std::vector<ZorqShip::Data> first, second;
    for (int i = 0; i < 4999; ++i) {
        first.push_back(warship(1, 1 + i % 500));
    }
    ZorqShip::Data last = warship(2, 777);
    std::memcpy(last.name, "The Last One        ", 20);
    zorqtest::addFleetOf(b, 1, first, -10000, 0, 10);
    zorqtest::addFleetOf(b, 2, {last}, 10000, 0, 10);
    ZorqShipList list(b);
    ASSERT_EQ(list.getItems().size(), 5002u);
    list.setExtent(GfxRect(0, 0, 100, 200));
    list.selectShip(4999);
    EXPECT_EQ(list.getSelectedShip(), 4999);
    EXPECT_EQ(list.getCurrent(), 5001);
    EXPECT_STREQ(list.getRowText(5001).c_str(), "   The Last One (#777)");
    list.selectShip(4095);
    EXPECT_EQ(list.getSelectedShip(), 4095);
    EXPECT_EQ(list.getCurrent(), 4096);
}

TEST_F(ZorqShipListTest, TheListIsTwentyLinesHighAndWideEnoughForItsRows)
{
    show({1, 1});
    UIWidgetInfo info;
    m_list->getLayoutInfo(info);
    EXPECT_EQ(info.flags, UIWidgetInfo::wi_GrowVert);
    EXPECT_EQ(info.minHeight, 20 * ui_font_heights[2]);
    EXPECT_EQ(info.prefHeight, 20 * ui_font_heights[2]);
    // "   Unit 0 (#1)" in the wider of the two row fonts (7 pixels a character), and a margin.
    EXPECT_EQ(info.prefWidth, 14 * 7 + 2);
    EXPECT_EQ(info.minWidth, info.prefWidth);

    struct Case {
        const char* name;
        int id;
        int width;
    };
    for (const Case& c : {
             Case{"ABCDEFGHIJKLMNOPQRST", 1, 28 * 7 + 2},
             // Never more than a third of the screen.
             Case{"ABCDEFGHIJKLMNOPQRST", 30000, 640 / 3},
         }) {
        ZorqBattle b;
        ZorqShip::Data d = warship(1, c.id);
        std::memcpy(d.name, c.name, 20);
        zorqtest::addFleetOf(b, 1, {d});
        ZorqShipList list(b);
        UIWidgetInfo i;
        list.getLayoutInfo(i);
        EXPECT_EQ(i.prefWidth, c.width) << c.id;
    }
    // Without rows: twelve ems of UI font 2.
    ZorqBattle empty;
    ZorqShipList none(empty);
    UIWidgetInfo i;
    none.getLayoutInfo(i);
    EXPECT_EQ(i.prefWidth, 12 * ui_font_widths[2]);
}
