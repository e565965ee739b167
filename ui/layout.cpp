// The space-sharing rule of the box and grid layouts.
#include "ui/layout.h"

#include <cstdint>

#include "ormund/assert.h"
#include "ui/group.h"
#include "ui/widget.h"

namespace {

bool isIgnored(int flags)
{
    return (flags & UIWidgetInfo::wi_Ignored) != 0;
}

// Shares `available` among the entries that are not ignored in proportion to their weights,
// rounding remainders towards the later entries; equal shares when every weight is 0.
std::vector<int> shareByWeight(const std::vector<int>& weights, const std::vector<int>& flags, int available)
{
    std::vector<int> sizes(weights.size(), 0);
    int64_t totalWeight = 0;
    int count = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (!isIgnored(flags[i])) {
            totalWeight += weights[i];
            ++count;
        }
    }
    // Each share is taken from what is left, so rounding losses move on: 10 over weights 1, 1, 1
    // gives 10 / 3 = 3, then 7 / 2 = 3, then 4.
    int64_t remaining = available;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (isIgnored(flags[i])) {
            continue;
        }
        int64_t share;
        if (totalWeight > 0) {
            // The product is formed in 64 bits because a weight times a size can exceed an int.
            share = int64_t(weights[i]) * remaining / totalWeight;
            totalWeight -= weights[i];
        } else {
            // Also reached by zero-weight entries after the last weighted one, which has taken all
            // that was left, so they get 0. count still includes the current entry and cannot be 0
            // here.
            share = remaining / count;
        }
        --count;
        remaining -= share;
        sizes[i] = int(share);
    }
    if (totalWeight != 0) {
        assertionFailed("total_min == 0", "ui/layout", __LINE__);
    }
    // This holds only if at least one entry takes part; distributeSpace returns early when none
    // does.
    if (remaining != 0) {
        assertionFailed("total == 0", "ui/layout", __LINE__);
    }
    return sizes;
}

}  // namespace

// Gaps give way before children do: spacing shrinks first, then the outer margin, and only then
// are sizes shared out. The values finally used are stored in info, and a caller must place
// children by those, not by the ones it passed in.
std::vector<int> distributeSpace(LayoutInfo& info, int spacing, int outer, int available, int axis)
{
    if (info.prefSizes.size() != info.minSizes.size()) {
        assertionFailed("pref_sizes.size() == min_sizes.size()", "ui/layout", __LINE__);
    }
    if (info.prefSizes.size() != info.flags.size()) {
        assertionFailed("pref_sizes.size() == flags.size()", "ui/layout", __LINE__);
    }

    int n = 0;
    int numFlex = 0;
    int64_t sumPref = 0;
    int64_t totalMin = 0;
    for (size_t i = 0; i < info.prefSizes.size(); ++i) {
        if (isIgnored(info.flags[i])) {
            continue;
        }
        ++n;
        sumPref += info.prefSizes[i];
        totalMin += info.minSizes[i];
        if ((info.flags[i] & axis) != 0) {
            ++numFlex;
        }
    }
    info.spacing = spacing;
    info.outer = outer;
    if (n == 0) {
        return info.prefSizes;
    }

    int64_t space = available > 0 ? available : 0;
    if (n > 1) {
        // Three children with minimum 20 each, spacing 10 and 70 available: 60 + 20 is too much,
        // so spacing falls to 5, which leaves 60 for the children and the margins.
        while (spacing > 0 && totalMin + int64_t(n - 1) * spacing > space) {
            --spacing;
        }
        space -= int64_t(n - 1) * spacing;
    }
    while (outer > 0 && totalMin + 2 * int64_t(outer) > space) {
        --outer;
    }
    space -= 2 * int64_t(outer);
    if (space < 0) {
        space = 0;
    }
    info.spacing = spacing;
    info.outer = outer;

    // With at least the minimum total available, sharing by minimum sizes gives each child its
    // minimum or more: minimums 20 and 30 in a space of 100 give 40 and 60.
    if (space < sumPref) {
        // Shrinking: by the minimum sizes; when they are all 0 that rule hands out nothing, so
        // the preferred sizes decide instead.
        return shareByWeight(totalMin > 0 ? info.minSizes : info.prefSizes, info.flags, int(space));
    }

    std::vector<int> sizes = info.prefSizes;
    if (space > sumPref) {
        int64_t extra = space - sumPref;
        // Spare space goes to the children that can grow along the axis, or to all that take part
        // when none can.
        int64_t receivers = numFlex > 0 ? numFlex : n;
        for (size_t i = 0; i < sizes.size(); ++i) {
            if (isIgnored(info.flags[i]) || (numFlex > 0 && (info.flags[i] & axis) == 0)) {
                continue;
            }
            // Dividing by the receivers still waiting leaves no remainder: 10 extra pixels for
            // three give 3, 3 and 4.
            int64_t share = extra / receivers;
            extra -= share;
            --receivers;
            sizes[i] += int(share);
        }
        if (extra != 0) {
            assertionFailed("delta == 0", "ui/layout", __LINE__);
        }
        if (receivers != 0) {
            assertionFailed(numFlex > 0 ? "num_flex == 0" : "num_layout == 0", "ui/layout", __LINE__);
        }
    }
    return sizes;
}

void getBoxLayoutInfo(UIGroup& group, UIWidgetInfo& info, int spacing, int outer, bool horizontal)
{
    const int mainBit = horizontal ? UIWidgetInfo::wi_GrowHoriz : UIWidgetInfo::wi_GrowVert;
    // A bit stays in flagsAnd only if every child has it. Ignored children count here too,
    // although they add no size, and a group without children keeps all three starting bits.
    int flagsAnd = 7;
    int flagsOr = 0;
    int minMain = 2 * outer, prefMain = 2 * outer;
    int minCross = 0, prefCross = 0;
    int n = 0;
    for (UIWidget* w = group.getFirstChild(); w != nullptr; w = w->getNext()) {
        UIWidgetInfo child;
        w->getLayoutInfo(child);
        flagsAnd &= child.flags;
        flagsOr |= child.flags;
        if (isIgnored(child.flags)) {
            continue;
        }
        minMain += horizontal ? child.minWidth : child.minHeight;
        prefMain += horizontal ? child.prefWidth : child.prefHeight;
        int childMinCross = horizontal ? child.minHeight : child.minWidth;
        int childPrefCross = horizontal ? child.prefHeight : child.prefWidth;
        if (childMinCross > minCross) {
            minCross = childMinCross;
        }
        if (childPrefCross > prefCross) {
            prefCross = childPrefCross;
        }
        ++n;
    }
    // There is one gap fewer than there are children: preferred sizes 20, 30 and 40 with spacing 5
    // and no margin make 100. The test keeps an empty group from losing a gap it never had.
    if (n > 0) {
        minMain += (n - 1) * spacing;
        prefMain += (n - 1) * spacing;
    }
    // One child that can grow along the main axis is enough for the group to grow there; the
    // remaining bits need all children to agree.
    info.flags = (flagsOr & mainBit) | flagsAnd;
    if (horizontal) {
        info.minWidth = minMain;
        info.prefWidth = prefMain;
        info.minHeight = minCross;
        info.prefHeight = prefCross;
    } else {
        info.minHeight = minMain;
        info.prefHeight = prefMain;
        info.minWidth = minCross;
        info.prefWidth = prefCross;
    }
}

void doBoxLayout(UIGroup& group, const GfxRect& inner, int spacing, int outer, bool horizontal)
{
    int mainSize = horizontal ? inner.w : inner.h;
    // With no room along the main axis the children keep the extents they have.
    if (mainSize == 0) {
        return;
    }
    LayoutInfo axis;
    // Ignored children get an entry as well, so that the index of a size matches the child's place
    // in the list during the second walk.
    for (UIWidget* w = group.getFirstChild(); w != nullptr; w = w->getNext()) {
        UIWidgetInfo child;
        w->getLayoutInfo(child);
        if (horizontal) {
            axis.addEntry(child.prefWidth, child.minWidth, child.flags);
        } else {
            axis.addEntry(child.prefHeight, child.minHeight, child.flags);
        }
    }
    std::vector<int> sizes = distributeSpace(
        axis, spacing, outer, mainSize, horizontal ? UIWidgetInfo::wi_GrowHoriz : UIWidgetInfo::wi_GrowVert);
    int pos = (horizontal ? inner.x : inner.y) + axis.outer;
    size_t i = 0;
    for (UIWidget* w = group.getFirstChild(); w != nullptr && i < sizes.size(); w = w->getNext(), ++i) {
        if (isIgnored(axis.flags[i])) {
            continue;
        }
        if (horizontal) {
            w->setExtent(makeRect(pos, inner.y, sizes[i], inner.h), true);
        } else {
            w->setExtent(makeRect(inner.x, pos, inner.w, sizes[i]), true);
        }
        // Must follow setExtent, because a child lays out its own children in its current extent.
        w->relayout();
        // With inner.x 10, margin 4, spacing 5 and a first size of 30, the children start at 14
        // and 49. Ignored children do not move the position.
        pos += sizes[i] + axis.spacing;
    }
}
