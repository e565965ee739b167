// Moving the focus by keys.
#include "ui/focusiterator.h"

#include "ui/container.h"
#include "ui/event.h"

namespace {

// Turns keys into focus moves within a range of widget ids. handleEvent looks the key up in
// key_moves, finds which widget of the range holds the focus, then steps through the ids until it
// meets an enabled widget. The steps follow the numbers and not the order of the children, so the
// ids settle the path.
enum Move { mv_Forward, mv_Backward, mv_First, mv_Last };

struct KeyMove {
    int key;
    int group;
    Move move;
};

// A modifier is part of the code, so each key combination needs a row of its own.
const KeyMove key_moves[] = {
    {9, fi_Tab, mv_Forward},
    {int(km_Shift) + 9, fi_Tab, mv_Backward},
    {SDLK_DOWN, fi_UpDown, mv_Forward},
    {SDLK_UP, fi_UpDown, mv_Backward},
    {SDLK_RIGHT, fi_LeftRight, mv_Forward},
    {SDLK_LEFT, fi_LeftRight, mv_Backward},
    {SDLK_PAGEDOWN, fi_Page, mv_Last},
    {SDLK_PAGEUP, fi_Page, mv_First},
    {SDLK_END, fi_HomeEnd, mv_Last},
    {int(km_Ctrl) + SDLK_END, fi_HomeEnd, mv_Last},
    {SDLK_HOME, fi_HomeEnd, mv_First},
    {int(km_Ctrl) + SDLK_HOME, fi_HomeEnd, mv_First},
};

}  // namespace

UIFocusIterator::UIFocusIterator(int first, int last, int mode)
    : UIWidget(0), m_first(first), m_last(last), m_mode(mode)
{
    setState(st_Disabled, true);
}

void UIFocusIterator::draw(GfxCanvas&, SDL_Surface*) {}

void UIFocusIterator::getLayoutInfo(UIWidgetInfo& info)
{
    info.flags = UIWidgetInfo::wi_Ignored;
}

bool UIFocusIterator::handleEvent(const UIEvent& event, bool)
{
    UIWidgetContainer* owner = getOwner();
    if (event.type != ev_Key || owner == nullptr) {
        return false;
    }
    const KeyMove* move = nullptr;
    for (const KeyMove& km : key_moves) {
        if (km.key == event.code && (m_mode & km.group) != 0) {
            move = &km;
            break;
        }
    }
    if (move == nullptr) {
        return false;
    }

    // The focused item: the innermost widget of the focus chain below the owner whose id lies
    // in the range.
    UIWidget* focused = owner->getFocusedWidget();
    // The focus may sit deeper than the range, for example on a child of a group in it, so the
    // search climbs from the innermost widget.
    while (focused != nullptr && focused != owner &&
           !(focused->getId() >= m_first && focused->getId() <= m_last)) {
        focused = focused->getOwner();
    }
    if (focused == nullptr || focused == owner) {
        return false;
    }
    const int from = focused->getId();

    int id = from;
    int direction = 1;
    switch (move->move) {
        case mv_Forward:
            direction = 1;
            break;
        case mv_Backward:
            direction = -1;
            break;
        case mv_First:
            // Starts one step outside the range, because the loop moves before it tests.
            id = m_first - 1;
            direction = 1;
            break;
        case mv_Last:
            id = m_last + 1;
            direction = -1;
            break;
    }
    const bool wrap = move->group == fi_Tab;

    // A widget that no longer exists counts as disabled, so with nothing left to go to the
    // move comes back to where it started.
    UIWidget* target = nullptr;
    // The loop ends at from at the latest. In a range 1 to 3 with 2 disabled, Tab from 1 passes 2
    // and lands on 3, and Tab from 3 reaches 4, wraps to 1 and stops.
    do {
        id += direction;
        if (id < m_first || id > m_last) {
            if (!wrap) {
                // The key is taken although nothing moves, so Down on the last widget goes no
                // further.
                return true;
            }
            id = direction > 0 ? m_first : m_last;
        }
        target = owner->findById(id);
    } while (id != from && (target == nullptr || target->hasState(st_Disabled)));

    if (id != from && target != nullptr) {
        select();
        target->requestFocus();
    }
    return true;
}
