// Creates the classic combat algorithm that replays a recording.
#include <stdexcept>

#include "game/vcrdb.h"
#include "game/vcrdravo.h"
#include "game/vcrhost.h"
#include "game/vcrplayer.h"
#include "io/translate.h"

// Maps the recording's type to a newly allocated player for its algorithm. Dravo types 3 and 4 get
// the same player setup, and any type not listed throws std::runtime_error instead of yielding
// null.
Ptr<VcrPlayer> createVcrPlayer(GClassicVcrDatabase& db)
{
    switch (db.getType()) {
        case vcrtype_Host:
            return Ptr<VcrPlayer>(new VcrPlayerHost());
        case vcrtype_Dravo2:
            return Ptr<VcrPlayer>(new VcrPlayerDravo(false));
        case vcrtype_Dravo3:
        case vcrtype_Dravo4:
            return Ptr<VcrPlayer>(new VcrPlayerDravo(true));
        default:
            throw std::runtime_error(translate("Invalid VCR type"));
    }
}
