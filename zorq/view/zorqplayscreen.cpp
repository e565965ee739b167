// The Zorq play screen and the function that runs it.
#include "zorq/view/zorqplayscreen.h"

#include <SDL.h>

#include "ui/defaultskin.h"
#include "ui/event.h"
#include "ui/eventqueue.h"
#include "ui/gui.h"
#include "ui/hboxlayout.h"
#include "ui/root.h"
#include "ui/vboxlayout.h"
#include "zorq/view/zorqmaincontrolwidget.h"
#include "zorq/view/zorqsimpledivider.h"
#include "zorq/zorqvcrdb.h"

namespace {

// Keys that go on to the main screen: its function keys (with any modifiers).
bool passesThrough(int code)
{
    const int key = code & ~km_Mask;
    return key == SDLK_F2 || key == SDLK_F3 || key == SDLK_F4;
}

}  // namespace

ZorqPlayScreen::ZorqPlayScreen(ZorqVcrEntry& battle)
    : UIGroup(&UIHBoxLayout::instance0, 0),
      m_panel(&UIVBoxLayout::instance0, 0),
      m_list(battle.battle),
      m_play(battle, m_list),
      m_control(),
      m_holder(),
      m_deadCountConnection(),
      m_selectionConnection()
{
    setSkin(UIDefaultSkin::getInstance(), false);
    if (ui_root.ptr() != nullptr) {
        setExtent(ui_root->getExtent(), true);
    }
    UIWidget* divider = m_holder.add(new ZorqSimpleDivider());
    UIWidget* mainControl = m_holder.add(new ZorqMainControlWidget());
    add(&m_play);
    add(divider);
    add(&m_panel);
    m_panel.add(&m_list);
    m_panel.add(mainControl);
    m_panel.add(&m_control);

    m_control.connectTo(m_play);
    m_deadCountConnection = m_play.sig_changed.add(&m_list, &ZorqShipList::refreshDeadCount);
    m_selectionConnection = m_list.sig_shipSelected.add(&m_play, &ZorqPlayWidget::onShipSelected);

    // Gives the battle view its real extent, which builds its view once more at time 0.
    relayout();
}

ZorqPlayScreen::~ZorqPlayScreen()
{
    m_selectionConnection = nullptr;
    m_deadCountConnection = nullptr;
}

bool ZorqPlayScreen::handleEvent(const UIEvent& event, bool secondPass)
{
    if (event.type != ev_Key) {
        return UIGroup::handleEvent(event, secondPass);
    }
    if (event.code == key_Close) {
        // The loop that runs this screen ends; the request goes on to the loops outside it.
        stop(0);
        postKey(key_Close);
        return true;
    }
    if (UIGroup::handleEvent(event, secondPass)) {
        return true;
    }
    return !passesThrough(event.code);
}

void playZorqBattle(ZorqVcrEntry& battle)
{
    ZorqPlayScreen screen(battle);
    UIRoot& root = *ui_root;
    root.add(&screen);
    root.run();
    root.remove(&screen);
}
