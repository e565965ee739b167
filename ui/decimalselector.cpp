// The decimal selector.
#include "ui/decimalselector.h"

#include <algorithm>

#include "gfx/draw.h"
#include "gfx/font.h"
#include "io/translate.h"
#include "ormund/format.h"
#include "ui/event.h"
#include "ui/gui.h"
#include "ui/skin.h"

// Builds a number from typed keys, with m_editState deciding whether a digit replaces the value or
// extends it. handleEvent changes the value and the edit state, and draw reads both to show a
// marked, empty or plain field. Gaining focus starts in es_Marked, so the first digit overwrites
// the old number. Keys not used here go on to the number selector.
UIDecimalSelector::UIDecimalSelector(int id, int min, int max, int step)
    : UINumberSelector(id, min, max, step), m_editState(es_Appending)
{
}

simple_string UIDecimalSelector::formatValue()
{
    return itoa(getValue());
}

void UIDecimalSelector::setEditState(int state)
{
    if (state != m_editState) {
        m_editState = state;
        requestRedraw();
    }
}

bool UIDecimalSelector::handleEvent(const UIEvent& event, bool secondPass)
{
    if (event.type == ev_Key && hasState(st_Focused)) {
        const int key = event.code;
        if (key >= '0' && key <= '9') {
            select();
            const int digit = key - '0';
            // In 64 bits, so that a long run of digits is refused instead of wrapping around.
            long long value = digit;
            // With 12 in the field, typing 5 gives 125 when appending, but 5 when the value is
            // marked or the field is cleared.
            if (m_editState == es_Appending) {
                value = (long long)getValue() * 10 + digit;
            }
            if (value >= getMin() && value <= getMax()) {
                setValue(int(value));
                setEditState(es_Appending);
            }
            // A refused digit counts as handled too; value and edit state then stay as they were.
            return true;
        }
        switch (key) {
            case 8:
                select();
                // Must be decided before the division: 12 becomes 1 and appending goes on, while 7
                // becomes 0 and es_Cleared shows an empty field instead of that 0.
                setEditState(getValue() > 9 ? es_Appending : es_Cleared);
                setValue(getValue() / 10);
                return true;
            case 127:
                select();
                if (m_editState == es_Marked) {
                    setValue(0);
                    setEditState(es_Cleared);
                }
                return true;
            case km_Ctrl + 127:
            case km_Ctrl + 'y':
                select();
                setValue(0);
                setEditState(es_Cleared);
                return true;
            case km_Ctrl + 'u':
                select();
                setEditState(es_Appending);
                return true;
            default:
                break;
        }
    }
    return UINumberSelector::handleEvent(event, secondPass);
}

void UIDecimalSelector::onStateChange(int changed, bool on)
{
    UINumberSelector::onStateChange(changed, on);
    if ((changed & st_Focused) != 0) {
        // Set directly, since the redraw below is needed even if the edit state stays the same:
        // the "_" and the colour depend on focus.
        m_editState = hasState(st_Focused) ? es_Marked : es_Appending;
        requestRedraw();
    }
}

void UIDecimalSelector::draw(GfxCanvas& can, SDL_Surface* updateSurface)
{
    UISkin* skin = getSkin();
    const GfxRect& e = getExtent();
    if (skin == nullptr) {
        return;
    }
    GfxFont* font = ui_fonts[0].ptr();
    skin->reset();

    const bool focused = hasState(st_Focused);
    simple_string suffix = focused ? "_" : "";
    const int valueRole = focused ? 6 : 0;
    if (hasState(st_ShowMax)) {
        suffix += formatText(translate(" (max. %d)"), getMax());
    }
    const simple_string value = m_editState == es_Cleared ? simple_string() : formatValue();
    const int width = e.w;
    int a = std::min(font != nullptr ? font->getTextWidth(value) : 0, width);
    int b = font != nullptr ? font->getTextWidth(suffix) : 0;
    // The value has priority and the suffix gets the rest. At width 50, a value of 30 and a suffix
    // of 30 leave b at 20.
    if (a + b >= width) {
        b = width - a;
    }
    const int lineHeight = ui_font_heights[0];

    // The value at vx, a pixels wide, marked right after focusing.
    auto drawValue = [&](int vx) {
        if (m_editState == es_Marked) {
            skin->setColor(valueRole);
            drawBar(can, skin->context, makeRect(vx, e.y, a, lineHeight));
            skin->setColor(10);
            // The bar has already painted the background, so the text goes over it without filling
            // its own.
            skin->opaque = false;
        } else {
            skin->setColor(valueRole);
            skin->opaque = true;
        }
        skin->context.textAlignX = 0;
        skin->drawTextF(can, 0, vx, e.y, a, value);
    };

    if (!hasState(st_RightAligned)) {
        drawValue(e.x);
        skin->opaque = true;
        skin->setColor(0);
        skin->drawTextF(can, 0, e.x + a, e.y, width - a, suffix);
    } else {
        skin->opaque = true;
        skin->setColor(0);
        skin->drawTextF(can, 0, e.getRight() - b, e.y, b, suffix);
        // Right-aligned text leaves a gap on the left that no text call covers. With width 100, a
        // 30 and b 20, the gap is 50 wide and the value starts where it ends.
        skin->drawBackground(can, makeRect(e.x, e.y, width - b - a, e.h));
        drawValue(e.getRight() - b - a);
    }
    skin->opaque = true;
    updateScreenRect(updateSurface, e);
}

void UIDecimalSelector::getLayoutInfo(UIWidgetInfo& info)
{
    const int em = ui_font_widths[0];
    info.flags = UIWidgetInfo::wi_GrowHoriz;
    info.minWidth = info.prefWidth = em * (hasState(st_ShowMax) ? 10 : 5);
    info.minHeight = info.prefHeight = ui_font_heights[0];
}
