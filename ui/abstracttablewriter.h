// The column bookkeeping of tables written cell by cell: columns 6 pixels apart, one cell per
// row, left-aligned columns growing to their widest cell.
#pragma once

#include "gfx/rect.h"
#include "ormund/object.h"
#include "ormund/sstring.h"

// Cell flags: the caller's own bits live above these two.
constexpr int tw_Opaque = 1;  // the cell's background is painted
constexpr int tw_Left = 2;    // left-aligned (set by left-aligned columns)

class UIAbstractTableWriter : public Object {
   public:
    // No column yet: the first column added starts at x 0.
    UIAbstractTableWriter();

    // A left-aligned column that starts 6 pixels right of the previous one and is at least
    // `width` wide; it grows to its widest cell.
    void addColumn(int width);
    // A left-aligned column whose width makes it end at endX (relative to the table).
    void addColumnTo(int endX);
    // A right-aligned column of the fixed width.
    void addRightColumn(int width);
    // Writes the next cell of the current column in colour role `role`.
    void addCell(int role, const simple_string& text, int flags);

    // Draws one cell in the current row and returns the width it took.
    virtual int drawCell(int role, const simple_string& text, int flags, int width) = 0;
    // Completes the table; nothing here.
    virtual void finish();
    // Where the next cell of the current column goes.
    virtual GfxPoint getCursor() = 0;

    int getColumnX() const { return m_columnX; }
    int getColumnWidth() const { return m_columnWidth; }
    int getColumnFlags() const { return m_columnFlags; }
    int getRow() const { return m_row; }

   private:
    void startColumn(int width, int flags);

    int m_columnFlags;
    int m_columnWidth;
    int m_row;
    int m_columnX;
};
