// Column bookkeeping of the table writers.
#include "ui/abstracttablewriter.h"

namespace {

// Space between two columns.
constexpr int COLUMN_GAP = 6;

}  // namespace

UIAbstractTableWriter::UIAbstractTableWriter()
    : m_columnFlags(tw_Left), m_columnWidth(0), m_row(0), m_columnX(-COLUMN_GAP)
{
}

void UIAbstractTableWriter::startColumn(int width, int flags)
{
    // The new position needs the previous column's final width, so this step comes before
    // m_columnWidth is replaced.
    m_columnX += m_columnWidth + COLUMN_GAP;
    m_columnWidth = width;
    m_row = 0;
    m_columnFlags = flags;
}

void UIAbstractTableWriter::addColumn(int width)
{
    startColumn(width, tw_Left);
}

void UIAbstractTableWriter::addColumnTo(int endX)
{
    // Subtracts the start that startColumn will compute. After a column at 0 that is 40 wide, endX
    // 100 gives width 54, from 46 to 100.
    addColumn(endX - m_columnX - m_columnWidth - COLUMN_GAP);
}

void UIAbstractTableWriter::addRightColumn(int width)
{
    startColumn(width, 0);
}

void UIAbstractTableWriter::addCell(int role, const simple_string& text, int flags)
{
    flags |= m_columnFlags;
    int w = drawCell(role, text, flags, m_columnWidth);
    if ((m_columnFlags & tw_Left) != 0 && w > m_columnWidth) {
        m_columnWidth = w;
    }
    // The row advances after drawing, so drawCell still sees the current one.
    ++m_row;
}

void UIAbstractTableWriter::finish() {}
