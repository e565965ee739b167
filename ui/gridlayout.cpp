// The grid layout.
#include "ui/gridlayout.h"

#include <algorithm>

#include "ormund/assert.h"
#include "ui/group.h"

// Arranges a group's children in rows of m_columns cells. collect reduces the children to one
// record per column and one per row; getLayoutInfo adds these up into the size the grid asks for,
// and doLayout has distributeSpace fit them to the real area before it places the children. The
// records are not kept between calls, so both methods collect afresh. A column count below 1
// becomes 1, because cell numbers are divided by it.
UIGridLayout::UIGridLayout(int columns, int spacing, int outer)
    : m_columns(columns < 1 ? 1 : columns),
      m_spacing(spacing),
      m_outer(outer),
      m_forcedHeight(-1),
      m_forcedWidth(-1)
{
}

void UIGridLayout::setForcedCellSize(int width, int height)
{
    m_forcedWidth = width;
    m_forcedHeight = height;
}

// Row 0 creates the column records and column 0 the row records, so later cells find theirs in
// place. With two columns and widths 30, 50 and 40, the third child raises column 0 to 40.
bool UIGridLayout::collect(UIGroup& group, LayoutInfo& columns, LayoutInfo& rows)
{
    int cell = 0;
    for (UIWidget* w = group.getFirstChild(); w != nullptr; w = w->getNext()) {
        UIWidgetInfo info;
        w->getLayoutInfo(info);
        if ((info.flags & UIWidgetInfo::wi_Ignored) != 0) {
            continue;
        }
        // Zero is a forced size too; a negative value leaves the axis free.
        if (m_forcedWidth >= 0) {
            info.minWidth = info.prefWidth = m_forcedWidth;
            info.flags &= ~UIWidgetInfo::wi_GrowHoriz;
        }
        if (m_forcedHeight >= 0) {
            info.minHeight = info.prefHeight = m_forcedHeight;
            info.flags &= ~UIWidgetInfo::wi_GrowVert;
        }
        size_t col = size_t(cell % m_columns);
        size_t row = size_t(cell / m_columns);
        if (row == 0) {
            columns.addEntry(info.prefWidth, info.minWidth, info.flags);
        } else {
            columns.prefSizes[col] = std::max(columns.prefSizes[col], info.prefWidth);
            columns.minSizes[col] = std::max(columns.minSizes[col], info.minWidth);
            columns.flags[col] |= info.flags;
        }
        if (col == 0) {
            rows.addEntry(info.prefHeight, info.minHeight, info.flags);
        } else {
            rows.prefSizes[row] = std::max(rows.prefSizes[row], info.prefHeight);
            rows.minSizes[row] = std::max(rows.minSizes[row], info.minHeight);
            rows.flags[row] |= info.flags;
        }
        ++cell;
    }
    return cell > 0;
}

void UIGridLayout::getLayoutInfo(UIGroup& group, UIWidgetInfo& info)
{
    LayoutInfo columns, rows;
    if (!collect(group, columns, rows)) {
        info.minWidth = info.prefWidth = info.minHeight = info.prefHeight = 2 * m_outer;
        info.flags = 0;
        return;
    }
    auto total = [this](const std::vector<int>& sizes) {
        // Two sizes have one gap: 40 and 50 with spacing 5 and margin 10 give 5 + 20 + 90 = 115.
        // collect returned true, so sizes is not empty and the subtraction cannot wrap.
        int sum = int(sizes.size() - 1) * m_spacing + 2 * m_outer;
        for (int s : sizes) {
            sum += s;
        }
        return sum;
    };
    info.minWidth = total(columns.minSizes);
    info.prefWidth = total(columns.prefSizes);
    info.minHeight = total(rows.minSizes);
    info.prefHeight = total(rows.prefSizes);
    int flags = 0;
    for (int f : columns.flags) {
        // A column record also carries the vertical flags of its cells, so each axis is masked to
        // its own.
        flags |= f & UIWidgetInfo::wi_GrowHoriz;
    }
    for (int f : rows.flags) {
        flags |= f & UIWidgetInfo::wi_GrowVert;
    }
    info.flags = flags;
}

void UIGridLayout::doLayout(UIGroup& group, const GfxRect& inner)
{
    if (inner.w == 0 || inner.h == 0) {
        return;
    }
    LayoutInfo columns, rows;
    if (!collect(group, columns, rows)) {
        return;
    }
    std::vector<int> hsizes =
        distributeSpace(columns, m_spacing, m_outer, inner.w, UIWidgetInfo::wi_GrowHoriz);
    std::vector<int> vsizes = distributeSpace(rows, m_spacing, m_outer, inner.h, UIWidgetInfo::wi_GrowVert);
    // Margin and spacing are read from the records after distributeSpace has had them, not from
    // the members.
    const int x0 = inner.x + columns.outer;
    int x = x0;
    int y = inner.y + rows.outer;
    int cell = 0;
    for (UIWidget* w = group.getFirstChild(); w != nullptr; w = w->getNext()) {
        UIWidgetInfo info;
        w->getLayoutInfo(info);
        // Must skip the same children as collect, or the cell numbers would no longer fit the
        // sizes.
        if ((info.flags & UIWidgetInfo::wi_Ignored) != 0) {
            continue;
        }
        size_t col = size_t(cell % m_columns);
        size_t row = size_t(cell / m_columns);
        if (!(col < hsizes.size() && row < vsizes.size())) {
            assertionFailed("col < hsizes.size() && row < vsizes.size()", "ui/layout", __LINE__);
        }
        w->setExtent(makeRect(x, y, hsizes[col], vsizes[row]), true);
        // A child group places its own children in the new area here.
        w->relayout();
        x += hsizes[col] + columns.spacing;
        if (int(col) == m_columns - 1) {
            x = x0;
            y += vsizes[row] + rows.spacing;
        }
        ++cell;
    }
}
