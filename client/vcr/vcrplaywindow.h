// The classic play window: the arena of one battle above, the units, status widgets and the
// transport buttons below; run modally by the classic battle list.
#pragma once

#include <cstdint>

#include "client/vcr/vcrspritevisualizer.h"
#include "client/vcr/vcrturn.h"
#include "game/vcrdb.h"
#include "game/vcrplayer.h"
#include "game/vcrrecord.h"
#include "ormund/holder.h"
#include "ormund/ptr.h"
#include "ui/group.h"

// Placed for a 640 x 480 screen; covers the whole screen. It keeps every key it does not use
// except F2, F3 and F4, so nothing below it can change what it shows.
class WVcrPlayWindow : public UIGroup {
   public:
    // Ids of the transport buttons (the commands they post).
    enum { id_Rewind = 0, id_End = 1, id_Back = 2, id_Forward = 3, id_Play = 4 };

    // Takes the battle on the player: the word, its own visualizer, a new battle from the
    // entry's record. The player and the entry outlive the window.
    WVcrPlayWindow(VcrPlayer& player, GVcrEntry& entry, uint16_t capabilities);
    // Gives the player the visualizer it had before.
    ~WVcrPlayWindow() override;

    // Idle events wanted while playing at delay 0; the play button looks pressed while playing.
    void updateButtons();
    // The arena, the frame of the lower half, the names and owners.
    void drawFrame(GfxCanvas& can, SDL_Surface* updateSurface);
    void drawBackground(GfxCanvas& can, SDL_Surface* updateSurface) override;
    bool handleEvent(const UIEvent& event, bool secondPass) override;

    VcrSpriteVisualizer& getVisualizer() const { return *m_visualizer; }
    // Whether the window is the root's topmost one (or has no owner): only then it plays.
    bool isTopmost() const;

   private:
    // Back on the battle after somebody else used it.
    void takeBattleBack();
    bool handleKey(int code, bool secondPass, const UIEvent& event);
    bool handleCommand(int code);

    ObjectHolder m_holder;
    VcrPlayer& m_player;
    Ptr<VcrVisualizer> m_previousVisualizer;
    Ptr<VcrSpriteVisualizer> m_visualizer;
    GVcrEntry& m_entry;
    TVcrRecord m_record;
    uint16_t m_capabilities;
    VcrTurn m_turn;
    // The battle time this window last left the battle at.
    int32_t m_lastTime;
};
