// The Zorq play screen: the battle view, a divider and the side panel with the fleet and ship
// list, the "ESC" button and the playback buttons, over the whole screen; and playZorqBattle,
// which runs it.
#pragma once

#include "ormund/holder.h"
#include "ui/group.h"
#include "zorq/view/zorqplaycontrolwidget.h"
#include "zorq/view/zorqplaywidget.h"
#include "zorq/view/zorqshiplist.h"

struct ZorqVcrEntry;

// A plain group, not modal. It keeps every key it does not use except F2, F3 and F4, so that
// nothing below it can replace or free the battle it shows; a close request ends its loop and
// is passed on.
class ZorqPlayScreen : public UIGroup {
   public:
    // Builds and lays out the screen over the root's extent (the whole screen), paused at time
    // 0. The battle outlives the screen.
    explicit ZorqPlayScreen(ZorqVcrEntry& battle);
    ~ZorqPlayScreen() override;

    bool handleEvent(const UIEvent& event, bool secondPass) override;

    ZorqPlayWidget& getPlayWidget() { return m_play; }
    ZorqShipList& getShipList() { return m_list; }
    ZorqPlayControlWidget& getPlayControl() { return m_control; }

   private:
    UIGroup m_panel;
    ZorqShipList m_list;
    ZorqPlayWidget m_play;
    ZorqPlayControlWidget m_control;
    ObjectHolder m_holder;
    SignalConnection m_deadCountConnection;
    SignalConnection m_selectionConnection;
};

// Shows the battle on the play screen until the user leaves it (ESC) or the window is closed;
// the battle stays at the time reached.
void playZorqBattle(ZorqVcrEntry& battle);
