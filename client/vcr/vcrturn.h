// Turns on the process-wide classic battle: whoever computes, plays or simulates a classic battle
// shares one battle, one capability word and one visualizer reference with everybody else.
#pragma once

#include <cstdint>

#include "game/vcrplayer.h"
#include "ormund/ptr.h"

// One user's claim on the shared classic battle. A turn starts with the recording's capability
// word and the user's own visualizer attached; the user then sets the battle up (initBattle or
// restoreStatus). The turn is lost as soon as the visualizer reference holds another visualizer
// (any new player empties it) or anybody sets a capability word through this class again.
class VcrTurn {
   public:
    // The visualizer the user attaches at every turn; the turn keeps a reference to it.
    explicit VcrTurn(const Ptr<VcrVisualizer>& visualizer);

    // Sets the word; when the player accepts it, attaches the visualizer and the turn is held.
    // False (and no turn) when the word is refused.
    bool begin(VcrPlayer& player, uint16_t capabilities);
    // Whether nobody has used the battle since begin.
    bool isHeld() const;
    // Gives the turn up (without touching the battle).
    void end();

    const Ptr<VcrVisualizer>& getVisualizer() const { return m_visualizer; }

    // Sets the word outside a turn (to ask the player about it); every held turn counts as lost,
    // since the Dravo algorithm keeps the word for all battles.
    static bool setWord(VcrPlayer& player, uint16_t capabilities);

   private:
    Ptr<VcrVisualizer> m_visualizer;
    // The number of the turn this user began, 0 when none.
    uint32_t m_serial;
};
