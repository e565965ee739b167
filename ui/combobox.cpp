// The combo box.
#include "ui/combobox.h"

#include "gfx/font.h"
#include "gfx/palette.h"
#include "ormund/holder.h"
#include "ui/button.h"
#include "ui/focusgroup.h"
#include "ui/gui.h"
#include "ui/hboxlayout.h"
#include "ui/popupmenu.h"
#include "ui/standardlistbox.h"
#include "ui/stringlist.h"

namespace {

// Opens the popup of one combo box from a button's signal.
class PopupOpener : public Object {
   public:
    // Keeps a reference, so the combo box must outlive the opener.
    explicit PopupOpener(UIComboBox& combo) : m_combo(combo) {}
    // The popup opens at the combo box's corner, not at the button's, and the extent is read at
    // the click so that it follows layout changes.
    void open() { showPopup(m_combo, m_combo.getExtent().x, m_combo.getExtent().y); }

   private:
    UIComboBox& m_combo;
};

}  // namespace

UIComboBox::UIComboBox(int id, int min, int max, const UIStringList& list)
    : UINumberSelector(id, min, max, 1), m_list(list)
{
}

void UIComboBox::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    const GfxRect& e = getExtent();
    const UIStringList::Entry* entry = m_list.findId(getValue());
    GfxContext ctx;
    ctx.font = ui_fonts[0].ptr();
    ctx.color = int(standard_colors[hasState(st_Focused) ? 6 : 0]);
    ctx.bgColor = int(standard_colors[2]);
    // A value without a list entry is shown as its number.
    outTextF(can, ctx, e.x, e.y, e.w, entry != nullptr ? entry->text : itoa(getValue()));
    updateScreenRect(updateSurface, e);
}

void UIComboBox::onStateChange(int changed, bool on)
{
    UINumberSelector::onStateChange(changed, on);
    if ((changed & st_Focused) != 0) {
        // The text colour depends on the focus, so a focus change needs a redraw.
        requestRedraw();
    }
}

void UIComboBox::getLayoutInfo(UIWidgetInfo& info)
{
    info.flags = UIWidgetInfo::wi_GrowHoriz;
    info.minWidth = info.prefWidth = m_list.getWidth(0, 10);
    info.minHeight = info.prefHeight = ui_font_heights[0];
}

void showPopup(UIComboBox& combo, int x, int y)
{
    const UIStringList& list = combo.getList();
    UIStandardListbox box(0, list.getCount(), list.getWidth(1, 10), list);
    // The list box is preset by id but answers with an index, which is turned back into an id
    // below. The two can differ, as an entry's id need not be its position.
    box.setCurrentId(combo.getValue());
    // The list box lives on the stack, so the menu has to be finished when this call returns. If
    // it returns false, the value stays as it was.
    if (doPopupMenu(box, x, y)) {
        if (const UIStringList::Entry* entry = list.getByIndex(box.getCurrent())) {
            combo.setValue(entry->id);
        }
    }
}

// The group, the three buttons and the opener are put in the holder, which must live as long as
// they are in use. The combo box is not added to it, so its ownership stays with the caller.
UIComboBox* addComboBoxWithButtons(UIWidgetContainer& container, UIComboBox* combo, ObjectHolder& holder)
{
    UIFocusGroup* group = holder.add(new UIFocusGroup(0, 5));
    group->setLayout(&UIHBoxLayout::instance5);
    // The buttons are in signal mode: they post neither commands nor keys, and their hot keys work
    // the combo box through the slots connected below.
    UIButton* minus = holder.add(new UIButton(0, "-", '-', bm_Signal));
    UIButton* popup = holder.add(new UIButton(0, simple_string(1, char(0x1D)), 9, bm_Signal));
    UIButton* plus = holder.add(new UIButton(0, "+", '+', bm_Signal));
    PopupOpener* opener = holder.add(new PopupOpener(*combo));

    minus->sig_fire.add(combo, &UINumberSelector::stepDown);
    plus->sig_fire.add(combo, &UINumberSelector::stepUp);
    // The opener stands between button and popup because showPopup is a free function that needs
    // the combo box and a position.
    popup->sig_fire.add(opener, &PopupOpener::open);

    group->add(minus);
    group->add(combo);
    group->add(popup);
    group->add(plus);
    // The value is what the group is about: it carries the group's focus, not the "-" button.
    combo->requestFocus();
    container.add(group);
    return combo;
}
