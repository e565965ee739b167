// The list box over a string list.
#include "ui/standardlistbox.h"

#include "ui/defaultskin.h"
#include "ui/event.h"
#include "ui/skin.h"

namespace {

// Type-ahead compares letters without case; bytes outside ASCII compare as they are.
int upperAscii(int c)
{
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

}  // namespace

UIStandardListbox::UIStandardListbox(int id, int preferredLines, int preferredWidth, const UIStringList& list)
    : UIListbox(id, preferredLines, preferredWidth, list.getCount()), m_list(list)
{
}

void UIStandardListbox::drawItems(GfxCanvas& can, int first, int end)
{
    UISkin* skin = getSkin() != nullptr ? getSkin() : UIDefaultSkin::getInstance();
    skin->reset();
    for (int line = first; line < end; ++line) {
        const int index = getTop() + line;
        const UIStringList::Entry* entry = index < getSize() ? m_list.getByIndex(index) : nullptr;
        if (entry != nullptr) {
            drawItem(can, 0, line, simple_string(" ") + entry->text);
        } else {
            // Lines past the last item are still drawn, with empty text, so that nothing old stays
            // visible there.
            drawItem(can, 0, line, simple_string());
        }
    }
}

bool UIStandardListbox::handleEvent(const UIEvent& event, bool secondPass)
{
    const int count = getSize();
    // The test for a non-empty list also protects the modulo below from a zero divisor.
    if (event.type == ev_Key && event.code >= 0x20 && event.code <= 0x7E && count > 0) {
        const int letter = upperAscii(event.code);
        // The search starts one past the current item, so pressing the same letter again steps
        // through its matches. With 5 items and current 3 the order is 4, 0, 1, 2, 3; the current
        // item comes last, so a lone match still takes the key.
        for (int k = 1; k <= count; ++k) {
            const int index = (getCurrent() + k) % count;
            const UIStringList::Entry* entry = m_list.getByIndex(index);
            if (entry != nullptr && !entry->text.empty() && upperAscii(uint8_t(entry->text[0])) == letter &&
                isAccessible(index)) {
                setCurrent(index, 1);
                return true;
            }
        }
    }
    return UIListbox::handleEvent(event, secondPass);
}

void UIStandardListbox::setCurrentId(int id)
{
    int index = m_list.getIndexOfId(id);
    // Accessibility is checked here because setCurrent would otherwise move on to a neighbouring
    // item instead of leaving the choice alone.
    if (index >= 0 && index < getSize() && isAccessible(index)) {
        setCurrent(index, 1);
    }
}

int UIStandardListbox::getCurrentId(int defaultId) const
{
    // In an empty list the current index is 0 and so is the size, so the lookup is skipped and the
    // default is returned.
    const UIStringList::Entry* entry = getCurrent() < getSize() ? m_list.getByIndex(getCurrent()) : nullptr;
    return entry != nullptr ? entry->id : defaultId;
}
