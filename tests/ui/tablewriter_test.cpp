// Table writers: column starts, alignment, hidden cells, the cleared rest, drawn pixels.
#include "ui/tablewriter.h"

#include <gtest/gtest.h>

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "tests/support/uiharness.h"
#include "ui/defaultskin.h"
#include "ui/gui.h"

namespace {

// The synthetic UI font 0: every glyph 8 x 16.
constexpr int CW = 8;
constexpr int LH = 16;
const GfxPoint ORIGIN(100, 50);
const GfxPoint SIZE(300, 100);

struct TableStage {
    TableStage()
    {
        // Red where nothing was drawn, so that whatever the writer paints shows.
        drawSolidBar(*ui_screen, makeRect(0, 0, 640, 480), standard_colors[4]);
    }
    UISkin& skin() { return *UIDefaultSkin::getInstance(); }
};

// A writer that only records, to see the bookkeeping alone.
class RecordingWriter : public UIAbstractTableWriter {
   public:
    int drawCell(int, const simple_string& text, int flags, int width) override
    {
        lastFlags = flags;
        lastWidth = width;
        return int(text.length()) * 10;
    }
    GfxPoint getCursor() override { return GfxPoint(getColumnX(), getRow()); }
    int lastFlags = -1;
    int lastWidth = -1;
};

TEST(UIAbstractTableWriter, ColumnBookkeeping)
{
    RecordingWriter w;
    w.addColumn(0);
    EXPECT_EQ(w.getColumnX(), 0) << "the first column starts at 0";
    w.addCell(0, "abc", 0);
    w.addCell(0, "a", 0x40);
    EXPECT_EQ(w.lastFlags, 0x40 | tw_Left);
    EXPECT_EQ(w.getColumnWidth(), 30) << "grows to the widest cell";
    EXPECT_EQ(w.getRow(), 2);

    w.addColumn(5);
    EXPECT_EQ(w.getColumnX(), 36);
    EXPECT_EQ(w.getRow(), 0);
    w.addCell(0, "ab", 0);
    EXPECT_EQ(w.getColumnWidth(), 20);

    w.addRightColumn(40);
    EXPECT_EQ(w.getColumnX(), 62);
    w.addCell(0, "abcdefgh", 0);
    EXPECT_EQ(w.lastFlags, 0) << "right-aligned";
    EXPECT_EQ(w.getColumnWidth(), 40) << "a right-aligned column keeps its width";

    w.addColumnTo(200);
    EXPECT_EQ(w.getColumnX(), 108);
    EXPECT_EQ(w.getColumnX() + w.getColumnWidth(), 200);
    // A column asked to end before it starts takes the width of its cells.
    w.addColumnTo(10);
    w.addCell(0, "x", 0);
    EXPECT_EQ(w.getColumnWidth(), 10);
}

TEST(UITableWriter, SecondColumnStartsSixPixelsRightOfTheLongestCell)
{
    uitest::UiEnvironment env;
    TableStage stage;
    UITableWriter w(*ui_screen, stage.skin(), ORIGIN, SIZE, 0, 0);
    w.addColumn(0);
    w.addCell(0, "ab", 0);
    w.addCell(0, "abcdef", 0);
    w.addColumn(0);
    EXPECT_EQ(w.getCursor(), GfxPoint(ORIGIN.x + 6 * CW + 6, ORIGIN.y));
    w.addCell(0, "X", 0);
    EXPECT_EQ(w.getCursor(), GfxPoint(ORIGIN.x + 6 * CW + 6, ORIGIN.y + LH));

    const uitest::DrawnText* x = env.textLog().find("X");
    ASSERT_NE(x, nullptr) << env.textLog().dump();
    EXPECT_EQ(x->x, ORIGIN.x + 54);
    EXPECT_EQ(x->y, ORIGIN.y);
    EXPECT_EQ(x->color, 0);
    const uitest::DrawnText* long_ = env.textLog().find("abcdef");
    ASSERT_NE(long_, nullptr);
    EXPECT_EQ(long_->y, ORIGIN.y + LH);
    // Cells without the opaque flag leave the background alone.
    EXPECT_EQ(uitest::colorAt(ORIGIN.x + 2 * CW + 2, ORIGIN.y + 2), 4);
}

TEST(UITableWriter, RightColumnAlignsEveryRightEdge)
{
    uitest::UiEnvironment env;
    TableStage stage;
    UITableWriter w(*ui_screen, stage.skin(), ORIGIN, SIZE, 0, 0);
    w.addColumn(30);
    w.addRightColumn(40);
    const int right = ORIGIN.x + w.getColumnX() + 40;
    w.addCell(0, "7", tw_Opaque);
    w.addCell(0, "123", tw_Opaque);
    w.addCell(0, "123456789", tw_Opaque);  // wider than the column: cut to it
    for (const char* t : {"7", "123"}) {
        const uitest::DrawnText* d = env.textLog().find(t);
        ASSERT_NE(d, nullptr) << t;
        EXPECT_EQ(d->x + d->box.w, right) << t;
    }
    const uitest::DrawnText* cut = env.textLog().find("12345");
    ASSERT_NE(cut, nullptr) << env.textLog().dump();
    EXPECT_EQ(cut->x, right - 40);
    // Opaque cells fill the column's field left of the text; nothing beyond the column.
    EXPECT_EQ(uitest::countColor(makeRect(right - 40, ORIGIN.y, 40 - CW, LH), 2), (40 - CW) * LH);
    EXPECT_EQ(uitest::countColor(makeRect(right, ORIGIN.y, 10, 3 * LH), 4), 10 * 3 * LH);
}

TEST(UITableWriter, HiddenCellTakesItsRowAndWidth)
{
    uitest::UiEnvironment env;
    TableStage stage;
    UITableWriter w(*ui_screen, stage.skin(), ORIGIN, SIZE, 0, 0x20);
    w.addColumn(0);
    w.addCell(0, "ab", 0);
    w.addCell(0, "hidden!!", 0x20 | tw_Opaque);
    w.addCell(0, "cd", 0);
    EXPECT_FALSE(env.textLog().contains("hidden"));
    const uitest::DrawnText* cd = env.textLog().find("cd");
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(cd->y, ORIGIN.y + 2 * LH);
    EXPECT_EQ(uitest::countColor(makeRect(ORIGIN.x, ORIGIN.y + LH, 8 * CW, LH), 4), 8 * CW * LH)
        << "the hidden row is left alone";
    w.addColumn(0);
    EXPECT_EQ(w.getCursor().x, ORIGIN.x + 8 * CW + 6);
}

TEST(UITableWriter, WideningOpaqueCellClearsTheStripAbove)
{
    uitest::UiEnvironment env;
    TableStage stage;
    UITableWriter w(*ui_screen, stage.skin(), ORIGIN, SIZE, 0, 0);
    w.addColumn(0);
    w.addCell(0, "a", tw_Opaque);
    w.addCell(0, "abcdef", tw_Opaque);
    EXPECT_EQ(uitest::countColor(makeRect(ORIGIN.x + CW, ORIGIN.y, 5 * CW, LH), 2), 5 * CW * LH);
    // A transparent cell leaves it.
    UITableWriter w2(*ui_screen, stage.skin(), GfxPoint(ORIGIN.x, 300), SIZE, 0, 0);
    w2.addColumn(0);
    w2.addCell(0, "a", 0);
    w2.addCell(0, "abcdef", 0);
    EXPECT_EQ(uitest::countColor(makeRect(ORIGIN.x + CW, 300, 5 * CW, LH), 4), 5 * CW * LH);
}

TEST(UITableWriter, FinishClearsWhatNoCellCovered)
{
    uitest::UiEnvironment env;
    TableStage stage;
    UITableWriter w(*ui_screen, stage.skin(), ORIGIN, SIZE, 0, tw_ClearRest);
    w.addColumn(0);
    w.addCell(0, "abcd", tw_Opaque);
    w.addCell(0, "ab", tw_Opaque);
    w.addColumn(0);
    w.addCell(0, "xy", tw_Opaque);
    w.addCell(0, "x", tw_Opaque);
    w.finish();
    const int end = ORIGIN.x + 4 * CW + 6 + 2 * CW;
    // Right of the last column and below the rows: background; beyond the table: untouched.
    EXPECT_EQ(uitest::countColor(makeRect(end, ORIGIN.y, ORIGIN.x + SIZE.x - end, SIZE.y), 2),
              (ORIGIN.x + SIZE.x - end) * SIZE.y);
    EXPECT_EQ(uitest::countColor(makeRect(ORIGIN.x, ORIGIN.y + 2 * LH, SIZE.x, SIZE.y - 2 * LH), 2),
              SIZE.x * (SIZE.y - 2 * LH));
    EXPECT_EQ(uitest::countColor(makeRect(ORIGIN.x + SIZE.x, ORIGIN.y, 20, SIZE.y), 4), 20 * SIZE.y);
    EXPECT_EQ(uitest::countColor(makeRect(ORIGIN.x, ORIGIN.y + SIZE.y, SIZE.x, 20), 4), SIZE.x * 20);
    // The gap between the columns is no cell's and not the rest either.
    EXPECT_EQ(uitest::countColor(makeRect(ORIGIN.x + 4 * CW, ORIGIN.y, 6, LH), 4), 6 * LH);

    // Without the flag finish paints nothing.
    TableStage again;
    UITableWriter plain(*ui_screen, stage.skin(), ORIGIN, SIZE, 0, 0);
    plain.addColumn(0);
    plain.addCell(0, "ab", tw_Opaque);
    plain.finish();
    EXPECT_EQ(uitest::countColor(makeRect(ORIGIN.x + 2 * CW, ORIGIN.y, SIZE.x - 2 * CW, SIZE.y), 4),
              (SIZE.x - 2 * CW) * SIZE.y);
}

TEST(UITableWriter, LeftCellsAreCutAtTheTableEdge)
{
    uitest::UiEnvironment env;
    TableStage stage;
    UITableWriter w(*ui_screen, stage.skin(), ORIGIN, GfxPoint(100, 50), 0, 0);
    w.addColumn(0);
    w.addCell(0, "abcdefgh", 0);  // 64 pixels
    w.addColumnTo(1000);          // ends far beyond the table
    w.addCell(0, "0123456789", tw_Opaque);
    const uitest::DrawnText* cut = env.textLog().find("012");  // 30 pixels left
    ASSERT_NE(cut, nullptr) << env.textLog().dump();
    EXPECT_EQ(cut->x, ORIGIN.x + 70);
    EXPECT_EQ(uitest::countColor(makeRect(ORIGIN.x + 100, ORIGIN.y, 50, LH), 4), 50 * LH);
    // A column that starts beyond the table draws nothing at all.
    w.addColumn(0);
    env.textLog().clear();
    w.addCell(0, "zz", tw_Opaque);
    EXPECT_FALSE(env.textLog().contains("zz"));
}

}  // namespace
