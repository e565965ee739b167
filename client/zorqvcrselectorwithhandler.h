// The Zorq battle list's body with the keys of this program: the list's commands, 'i' for the
// engine's message log and 'z' for a random variant of the battle.
#pragma once

#include "zorq/view/zorqvcrselector.h"

class ZorqVcrSelectorWithHandler : public ZorqVcrSelector {
   public:
    explicit ZorqVcrSelectorWithHandler(GZorqVcrDatabase& database);
    ~ZorqVcrSelectorWithHandler() override;

    // Commands cmd_Previous, cmd_Next, cmd_Details and cmd_Ok (play the shown battle); keys 'i'
    // (the "ZORQ Message Log" when there is something to show) and 'z' (play the shown battle
    // once from a random seed; the recorded seed is kept).
    bool handleEvent(const UIEvent& event, bool secondPass) override;
};
