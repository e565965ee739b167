// Layout managers: the interface through which a group places its children, and the rule by
// which the box and grid layouts share out space along one axis.
#pragma once

#include <vector>

#include "gfx/rect.h"
#include "ormund/object.h"

class UIGroup;
struct UIWidgetInfo;

// Places the children of a group. A manager is not owned by the groups that use it.
class UILayoutManager : public Object {
   public:
    // Places the group's children inside the inner rectangle.
    virtual void doLayout(UIGroup& group, const GfxRect& inner) = 0;
    // Fills the record (in inner sizes) from the children's records.
    virtual void getLayoutInfo(UIGroup& group, UIWidgetInfo& info) = 0;
};

// The working record of one axis: one entry per child considered, and the spacing and outer
// margin that distributeSpace settled on.
struct LayoutInfo {
    std::vector<int> prefSizes;
    std::vector<int> minSizes;
    std::vector<int> flags;
    int spacing = 0;
    int outer = 0;

    void addEntry(int pref, int min, int flag)
    {
        prefSizes.push_back(pref);
        minSizes.push_back(min);
        flags.push_back(flag);
    }
};

// The sizes along one axis (axis 2 horizontal, 4 vertical) for the available space. Spacing
// and margin shrink first when the minimum sizes do not fit; then with too little space the
// entries shrink in proportion to their minimum sizes (to their preferred sizes when every
// minimum is 0), with more space the entries that grow along the axis (every entry when none
// does) share the rest. Ignored entries (flag 1) take no space. All available space is handed
// out, and no size is below 0.
std::vector<int> distributeSpace(LayoutInfo& info, int spacing, int outer, int available, int axis);

// The two halves of the box layouts, shared by the horizontal and the vertical one.
void getBoxLayoutInfo(UIGroup& group, UIWidgetInfo& info, int spacing, int outer, bool horizontal);
void doBoxLayout(UIGroup& group, const GfxRect& inner, int spacing, int outer, bool horizontal);
