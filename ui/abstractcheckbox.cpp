// The image buttons' common look and keys.
#include "ui/abstractcheckbox.h"

#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "ui/defaultskin.h"
#include "ui/event.h"
#include "ui/gui.h"
#include "ui/skin.h"

namespace {

// The picture sits in a box of this size at the left; the text starts right of it.
constexpr int BOX_SIZE = 24;

}  // namespace

UIAbstractCheckbox::UIAbstractCheckbox(int id, const simple_string& text, int key)
    : UIAbstractButton(id, text, key, bm_Signal)
{
    // onClick is virtual, so the slot reaches the subclass's version although it is connected in
    // the base constructor.
    sig_fire.add(this, &UIAbstractCheckbox::onClick);
}

bool UIAbstractCheckbox::handleEvent(const UIEvent& event, bool secondPass)
{
    // Space calls onClick directly and does not raise sig_fire, so other slots connected to that
    // signal are not told. The hot key and the mouse go through the base class and do raise it.
    if (event.type == ev_Key && event.code == ' ' && hasState(st_Focused)) {
        select();
        onClick();
        return true;
    }
    return UIAbstractButton::handleEvent(event, secondPass);
}

void UIAbstractCheckbox::onStateChange(int changed, bool on)
{
    UIAbstractButton::onStateChange(changed, on);
    if ((changed & st_Focused) != 0) {
        requestRedraw();
    }
}

void UIAbstractCheckbox::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    UISkin* skin = getSkin() != nullptr ? getSkin() : UIDefaultSkin::getInstance();

    // A missing picture leaves the box blank; an opaque skin clears what an earlier state
    // showed there.
    GfxRect box = makeRect(e.x, e.y, BOX_SIZE, BOX_SIZE);
    if (skin->isOpaque()) {
        skin->drawBackground(can, box);
    }
    Ptr<GfxPixmap> image = getImage();
    if (image.ptr() != nullptr) {
        // The picture is centred in the box: one 16 pixels wide starts 4 pixels from the left
        // edge.
        image->blit(can, e.x + BOX_SIZE / 2 - image->getWidth() / 2,
                    e.y + BOX_SIZE / 2 - image->getHeight() / 2);
    }

    if (!getText().empty()) {
        // The context belongs to the skin and may hold settings from other drawing, so alignment
        // and colour are set before each text.
        skin->context.textAlignX = 0;
        skin->context.textAlignY = 0;
        skin->context.color = int(standard_colors[0]);
        skin->drawTextF(can, 0, e.x + BOX_SIZE, e.y + 2, e.w - BOX_SIZE, getText());
    }

    GfxContext pen;
    pen.color = int(standard_colors[hasState(st_Focused) ? 0 : 2]);
    // The outline comes after the picture, so a picture that fills the box cannot cover it.
    // Without focus it is still drawn, in colour 2.
    drawRectangle(can, pen, box);
    updateScreenRect(updateSurface, e);
}

void UIAbstractCheckbox::getLayoutInfo(UIWidgetInfo& info)
{
    int width = BOX_SIZE;
    if (!getText().empty()) {
        GfxFont* font = ui_fonts[0].ptr();
        // Without a font the text counts as 0 wide and the 2 extra pixels remain, giving 26.
        width += (font != nullptr ? font->getTextWidth(getText()) : 0) + 2;
    }
    info.flags = UIWidgetInfo::wi_GrowHoriz;
    info.minWidth = info.prefWidth = width;
    info.minHeight = info.prefHeight = BOX_SIZE;
}
