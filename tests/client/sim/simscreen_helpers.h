// Helpers of the tests of the simulator screen, its planet editor, options and results: finding
// widgets in the window on top, clicking them, and a two-ship setup that fights.
#pragma once

#include <string>
#include <vector>

#include "game/simplanet.h"
#include "game/simship.h"
#include "game/simstate.h"
#include "tests/support/textlog.h"
#include "ui/abstractbutton.h"
#include "ui/container.h"
#include "ui/event.h"
#include "ui/eventqueue.h"
#include "ui/window.h"

namespace simscreentest {

inline std::string titleOf(UIWidget* top)
{
    auto* w = dynamic_cast<UIWindow*>(top);
    return w != nullptr ? w->getTitle().c_str() : "(no window)";
}

// All texts drawn since the log was cleared, joined by blanks with runs of blanks made one
// (wrapped lines read as one text).
inline std::string allText(const uitest::TextLog& log)
{
    std::string result;
    for (const uitest::DrawnText& t : log.entries()) {
        for (char ch : " " + t.text) {
            if (ch != ' ' || (!result.empty() && result.back() != ' ')) {
                result += ch;
            }
        }
    }
    return result;
}

// Every widget of the tree in depth-first order, the root first.
inline std::vector<UIWidget*> allWidgets(UIWidget* root)
{
    std::vector<UIWidget*> result;
    std::vector<UIWidget*> todo;
    if (root != nullptr) {
        todo.push_back(root);
    }
    while (!todo.empty()) {
        UIWidget* w = todo.back();
        todo.pop_back();
        result.push_back(w);
        if (auto* c = dynamic_cast<UIWidgetContainer*>(w)) {
            std::vector<UIWidget*> children;
            for (UIWidget* k = c->getFirstChild(); k != nullptr; k = k->getNext()) {
                children.push_back(k);
            }
            todo.insert(todo.end(), children.rbegin(), children.rend());
        }
    }
    return result;
}

// The first widget of the type (and, for buttons, with the text) in the tree.
template <class T>
T* findWidget(UIWidget* root)
{
    for (UIWidget* w : allWidgets(root)) {
        if (auto* t = dynamic_cast<T*>(w)) {
            return t;
        }
    }
    return nullptr;
}

inline UIAbstractButton* findButton(UIWidget* root, const std::string& text)
{
    for (UIWidget* w : allWidgets(root)) {
        if (auto* b = dynamic_cast<UIAbstractButton*>(w); b != nullptr && b->getText() == text.c_str()) {
            return b;
        }
    }
    return nullptr;
}

// Posts a left click into the middle of the widget (taken before the script's next event).
inline void postClick(const UIWidget& widget)
{
    const GfxRect& e = widget.getExtent();
    UIEvent down;
    down.type = ev_Mouse;
    down.sdlType = 5;
    down.x = e.x + e.w / 2;
    down.code = e.y + e.h / 2;
    down.detail = mb_Left;
    postEvent(down);
    UIEvent up = down;
    up.sdlType = 6;
    up.detail = 0;
    postEvent(up);
}

// A ship of the fixture ship list on a kill mission.
inline void makeShip(GSimShip& ship, int id, int hull, int owner)
{
    ship.setHullType(hull);
    ship.setId(id);
    ship.setName(("Ship " + std::to_string(id)).c_str());
    ship.setOwner(owner);
    ship.setAggressiveness(GSimShip::agg_Kill);
}

// Two armed ships of players 1 and 2 that meet: the torpedo boat and the carrier.
inline void makeTwoShipSetup(GSimState& state)
{
    makeShip(state.getShip(state.addShip()), 1, 4, 1);
    makeShip(state.getShip(state.addShip()), 2, 3, 2);
    state.notifyListeners();
}

}  // namespace simscreentest
