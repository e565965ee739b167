// The Zorq battle list's body with the keys of this program.
#include "client/zorqvcrselectorwithhandler.h"

#include <cstdint>
#include <cstdlib>

#include "ui/event.h"
#include "ui/gui.h"
#include "ui/messagebox.h"
#include "zorq/view/zorqplayscreen.h"
#include "zorq/zorqcounters.h"
#include "zorq/zorqvcrdb.h"

// Adds this program's commands and keys to the battle list and passes everything else to the base
// class. Playing always goes through playZorqBattle() with the database's own entry, not a copy,
// so a changed seed has to be put back afterwards. Handled codes return true even when there is
// nothing to play or show.
ZorqVcrSelectorWithHandler::ZorqVcrSelectorWithHandler(GZorqVcrDatabase& database) : ZorqVcrSelector(database)
{
}

ZorqVcrSelectorWithHandler::~ZorqVcrSelectorWithHandler() {}

bool ZorqVcrSelectorWithHandler::handleEvent(const UIEvent& event, bool secondPass)
{
    GZorqVcrDatabase& db = getDatabase();
    // Playing needs a battle and the screen.
    const bool canPlay = ui_root.ptr() != nullptr && getCurrent() >= 0 && getCurrent() < db.getNumBattles();
    if (event.type == ev_Command) {
        switch (event.code) {
            case cmd_Previous:
                previous();
                return true;
            case cmd_Next:
                next();
                return true;
            case cmd_Details:
                showDetails();
                return true;
            // Consumed even if no battle can be played. With 3 battles, positions 0 to 2 pass the
            // check; -1 or 3 does nothing.
            case cmd_Ok:
                if (canPlay) {
                    playZorqBattle(db.getEntry(getCurrent()));
                }
                return true;
            default:
                break;
        }
    } else if (event.type == ev_Key) {
        switch (event.code) {
            case 'i': {
                const simple_string log = battleStatistics();
                // An empty log opens no message box, yet the key still counts as used.
                if (!log.empty()) {
                    messageBox(log, "ZORQ Message Log");
                }
                return true;
            }
            case 'z':
                if (canPlay) {
                    // A variant of the battle: the recording itself stays as it is.
                    // (The seed is set directly: the battle may stand at a later time.)
                    struct SeedKeeper {
                        // A reference into the database entry, so both the new seed and the
                        // restored one reach the battle that is played.
                        ZorqBattle& battle;
                        uint32_t recorded;
                        // Runs when the case's block is left, also by an exception out of
                        // playZorqBattle(), so the random seed cannot stay in the entry.
                        ~SeedKeeper() { battle.initial_seed = recorded; }
                    } keeper{db.getEntry(getCurrent()).battle, db.getEntry(getCurrent()).battle.initial_seed};
                    keeper.battle.initial_seed = uint32_t(std::rand());
                    playZorqBattle(db.getEntry(getCurrent()));
                }
                return true;
            default:
                break;
        }
    }
    return ZorqVcrSelector::handleEvent(event, secondPass);
}
