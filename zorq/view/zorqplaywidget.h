// The battle view of the Zorq play screen: hosts the current visualizer, plays the battle on the
// UI timer's ticks, seeks, switches between the flat and the isometric view, marks ships and
// shows their information cards.
#pragma once

#include <cstdint>
#include <memory>

#include "ormund/ptr.h"
#include "ormund/sigslot.h"
#include "ui/widget.h"
#include "zorq/view/zorqfancyvisualizer.h"
#include "zorq/view/zorqshipdisplay.h"
#include "zorq/view/zorqshownships.h"

class ZorqShipList;
struct ZorqVcrEntry;

// The view of the play screens of this run: 0 flat, 1 isometric (the first screen's view).
// Tab switches it, and later screens open in the view used last.
extern int view_mode;

class ZorqPlayWidget : public UIWidget, public ZorqShownShips {
   public:
    // Bits of getFlags().
    enum { fl_Running = 1, fl_MouseHeld = 2 };

    // The largest time a seek can ask for: the end of the battle.
    static constexpr int32_t END_OF_BATTLE = 2147483647;

    // Builds the first visualizer over 50 x 50 and restarts the battle at time 0, paused. The
    // battle and the list outlive the widget.
    ZorqPlayWidget(ZorqVcrEntry& battle, ZorqShipList& list);
    // Deletes the visualizer, which unregisters from the battle.
    ~ZorqPlayWidget() override;

    // Replaces the visualizer by one of view_mode over the widget's area (at least 50 x 50),
    // keeping the snapshots and the cards; with reinit the battle restarts at time 0, without
    // it the view is rebuilt at the battle's current state (marker boxes go).
    void rebuildVisualizer(bool reinit);
    // Jumps to the battle time (clamped by the visualizer), draws and pauses; nothing when the
    // battle is at that time already.
    void seek(int32_t time);
    // Plays (the next ticks animate) or pauses.
    void setRunning(bool on);
    bool isRunning() const { return (m_flags & fl_Running) != 0; }
    // Shows the ship on card 0 (left) or 1 (right), creating the card on first use.
    void showShipInfo(int card, int ship);
    // A ship was picked (in the list or in the view): toggles its marker; a newly marked ship
    // gets a card when one is free; the list moves to the ship.
    void onShipSelected(int ship);

    // Redraws the whole scene.
    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    // Ticks (never taken), Tab, '1', '2', 'b', 'f', the view's own keys and clicks on ships.
    bool handleEvent(const UIEvent& event, bool secondPass) override;
    // Grows both ways; at least 100 x 100, preferably 300 x 300.
    void getLayoutInfo(UIWidgetInfo& info) override;
    // Stores the extent, then rebuilds the view over it.
    void setExtent(const GfxRect& rect, bool silent = false) override;

    // Both cards' ships while both cards exist.
    bool getShownShips(int& left, int& right) override;

    ZorqFancyVisualizer& getVisualizer() const { return *m_visualizer; }
    ZorqVcrEntry& getBattle() const { return m_battle; }
    // Card 0 or 1, null until first used.
    ZorqShipDisplay* getCard(int card) const;
    int getFlags() const { return m_flags; }

    // Raised after every animation step, seek and view switch.
    Signal0 sig_changed;

   private:
    // Draws what changed in the scene at once.
    void drawNow();

    ZorqVcrEntry& m_battle;
    std::unique_ptr<ZorqFancyVisualizer> m_visualizer;
    int m_flags;
    Ptr<ZorqShipDisplay> m_cards[2];
    ZorqShipList& m_list;
};
