// The classic battle list's body: one battle of a classic recording at a time, its units, its
// result computed in idle time, and the play command that opens the play window on it.
#pragma once

#include <cstdint>

#include "client/vcr/vcrturn.h"
#include "game/vcrdb.h"
#include "game/vcrplayer.h"
#include "game/vcrrecord.h"
#include "gfx/context.h"
#include "ormund/ptr.h"
#include "ormund/sstring.h"
#include "ui/widget.h"

class GfxCanvas;

// Handles the commands cmd_Previous, cmd_Next, cmd_GoTo (battle index in the event's x field)
// and cmd_Ok (play); no keys. The windows that embed it translate keys into these commands.
class WVcrSelector : public UIWidget {
   public:
    // Idle computation rounds per idle event.
    static constexpr int CYCLES_PER_IDLE = 10;

    // The database outlives the widget. Shows the first battle. An unknown recording type
    // passes createVcrPlayer's runtime error on.
    explicit WVcrSelector(GClassicVcrDatabase& database);
    ~WVcrSelector() override;

    // Shows battle n (clamped to the database); nothing when it is already shown.
    void setCurrent(int n);
    void next();
    void previous();
    // Sets the shown battle up for the idle computation when its result is unknown.
    void prepareBattle();
    // The play window on the shown battle, or the reason why it cannot be played.
    void play();

    void draw(GfxCanvas& can, SDL_Surface* updateSurface) override;
    bool handleEvent(const UIEvent& event, bool secondPass) override;
    // 420 x 210.
    void getLayoutInfo(UIWidgetInfo& info) override;

    int getCurrent() const { return m_current; }
    // 0 not yet known, -1 cannot be played, else the result code.
    int32_t getDisplayStatus() const { return m_dispStatus; }
    bool isPlaying() const { return m_playing; }
    GClassicVcrDatabase& getDatabase() const { return m_database; }
    // Null on an empty database.
    GVcrEntry* getEntry() const { return m_entry; }
    const TVcrRecord& getRecord() const { return m_record; }
    const Ptr<VcrPlayer>& getPlayer() const { return m_player; }
    // The algorithm's name as it gave it when the word was last set here.
    const simple_string& getAlgorithmName() const { return m_algorithmName; }
    GfxContext& getTextContext() { return m_context; }

   private:
    // The word set (the algorithm named right after it); false when it was refused.
    bool setWord();
    // Steps 3 to 5 of the set-up: word, check, visualizer and a new battle; false when the
    // battle cannot be played.
    bool startComputation();
    // One idle step of the computation.
    void computeStep();
    // Whether the widget's window is the root's topmost one (true without root).
    bool isOnTopWindow() const;
    void drawResult(GfxCanvas& can);

    int m_current;
    GClassicVcrDatabase& m_database;
    GVcrEntry* m_entry;
    Ptr<VcrPlayer> m_player;
    TVcrRecord m_record;
    int32_t m_dispStatus;
    bool m_playing;
    GfxContext m_context;
    VcrTurn m_turn;
    simple_string m_algorithmName;
};

// The block of 70 pixels that describes one side (0 left, 1 right) of the selector's battle:
// name, id, owner and class; shield, mass, damage and crew; beams; the other weapons.
void describeVcrUnit(WVcrSelector& widget, GfxCanvas& can, int x, int y, int w, int side);
