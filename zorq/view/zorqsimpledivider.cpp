// The divider of the Zorq play screen.
#include "zorq/view/zorqsimpledivider.h"

#include "gfx/draw.h"
#include "gfx/palette.h"
#include "ui/defaultskin.h"
#include "ui/skin.h"

// Splits its extent into two strips that meet without overlapping, a narrow bar and the skin's
// background, and then reports the whole extent as changed; it keeps no state of its own.
ZorqSimpleDivider::ZorqSimpleDivider() : UIWidget(0) {}

ZorqSimpleDivider::~ZorqSimpleDivider() = default;

void ZorqSimpleDivider::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    UISkin* skin = getSkin() != nullptr ? getSkin() : UIDefaultSkin::getInstance();
    // With x = 100 and w = 4 the background covers columns 102 and 103, the bar below 100 and 101.
    skin->drawBackground(can, makeRect(e.x + 2, e.y, e.w - 2, e.h));
    drawSolidBar(can, makeRect(e.x, e.y, 2, e.h), standard_colors[0]);
    updateScreenRect(updateSurface, e);
}

bool ZorqSimpleDivider::handleEvent(const UIEvent& /*event*/, bool /*secondPass*/)
{
    return false;
}

void ZorqSimpleDivider::getLayoutInfo(UIWidgetInfo& info)
{
    info.flags = UIWidgetInfo::wi_GrowVert;
    info.minWidth = info.prefWidth = 4;
    info.minHeight = info.prefHeight = 4;
}
