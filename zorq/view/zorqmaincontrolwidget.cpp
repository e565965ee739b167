// The "ESC" row of the Zorq play screen.
#include "zorq/view/zorqmaincontrolwidget.h"

#include "ui/abstractbutton.h"
#include "ui/defaultskin.h"
#include "ui/hboxlayout.h"
#include "ui/skin.h"

namespace {

// Puts a spacer and the ESC button in one horizontal row and paints the skin's background behind
// them.
const int KEY_ESC = 27;

}  // namespace

ZorqMainControlWidget::ZorqMainControlWidget()
    : UIGroup(&UIHBoxLayout::instance0, 0), m_spacer(), m_esc(0, "ESC", KEY_ESC, bm_Stop)
{
    add(&m_spacer);
    add(&m_esc);
}

ZorqMainControlWidget::~ZorqMainControlWidget()
{
    // The children are members of this object, so they leave the group before they are destroyed,
    // last added first.
    remove(&m_esc);
    remove(&m_spacer);
}

void ZorqMainControlWidget::drawBackground(GfxCanvas& can, SDL_Surface* updateSurface)
{
    UISkin* skin = getSkin() != nullptr ? getSkin() : UIDefaultSkin::getInstance();
    skin->drawBackground(can, getExtent());
    updateScreenRect(updateSurface, getExtent());
}
