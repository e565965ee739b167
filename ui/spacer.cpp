// The invisible filler.
#include "ui/spacer.h"

// Draws nothing and asks for no space, yet grows both ways, so it pushes its neighbours in a
// layout apart.
UISpacer::UISpacer(int id) : UIWidget(id) {}

void UISpacer::draw(GfxCanvas&, SDL_Surface*) {}

void UISpacer::getLayoutInfo(UIWidgetInfo& info)
{
    info.flags = UIWidgetInfo::wi_GrowHoriz | UIWidgetInfo::wi_GrowVert;
    info.minWidth = info.minHeight = info.prefWidth = info.prefHeight = 0;
}
