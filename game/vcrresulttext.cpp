// The sentence that describes the result of a classic battle.
#include "game/player.h"
#include "game/vcrplayer.h"
#include "io/translate.h"
#include "ormund/format.h"

namespace {

// Turns a battle result code into one translated sentence, told from the side the viewpoint player
// owns. The player's number is compared with the owners of both sides, which gives a left, right
// or neutral view; the result code then selects the case and, where one side lost, the view
// selects the wording. Only the neutral wording names a side, so only that path decodes a name
// from the record.
enum Perspective { Left, Right, Neutral };

simple_string sideName(const TVcrRecord& record, int side)
{
    // The name field has no terminator, so its full size of 20 is passed along.
    return fromGameString(record.object[side].name, sizeof record.object[side].name);
}

}  // namespace

simple_string getBattleResultText(int32_t result, const TVcrRecord& record)
{
    const int viewpoint = getViewpointPlayer();
    Perspective p = Neutral;
    // The left side is tested first, so a player who owns both sides gets the left view.
    if (viewpoint == record.object[0].owner) {
        p = Left;
    } else if (viewpoint == record.object[1].owner) {
        p = Right;
    }

    switch (result) {
        case vcrres_None:
            return formatText(translate("unknown. Wait while computing..."));
        case vcrres_LeftDestroyed:
            if (p == Left) {
                return formatText(translate("We were destroyed."));
            }
            if (p == Right) {
                return formatText(translate("We won."));
            }
            // The winner is named here, so a destroyed left side gives the name of side 1; the
            // capture cases below name the captured side itself.
            return formatText(translate("%s won."), sideName(record, 1));
        case vcrres_RightDestroyed:
            if (p == Left) {
                return formatText(translate("We won."));
            }
            if (p == Right) {
                return formatText(translate("We were destroyed."));
            }
            return formatText(translate("%s won."), sideName(record, 0));
        // The unit flags are bits, so both destroyed is 1 | 2 = 3, which matches neither single
        // case above.
        case vcrres_LeftDestroyed | vcrres_RightDestroyed:
            return formatText(translate("Both were destroyed."));
        case vcrres_LeftCaptured:
            if (p == Left) {
                return formatText(translate("They have captured our ship."));
            }
            if (p == Right) {
                return formatText(translate("We captured their ship."));
            }
            return formatText(translate("%s was captured."), sideName(record, 0));
        case vcrres_RightCaptured:
            if (p == Left) {
                return formatText(translate("We captured their ship."));
            }
            if (p == Right) {
                return formatText(translate("They have captured our ship."));
            }
            return formatText(translate("%s was captured."), sideName(record, 1));
        case vcrres_Timeout:
            return formatText(translate("Battle timed out (too long)."));
        case vcrres_Stalemate:
            return formatText(translate("Stalemate."));
        case vcrres_Invalid:
            return formatText(translate("Battle cannot be played!"));
        default:
            // Takes flag combinations without a case of their own, such as both captured, 4 | 8 =
            // 12.
            return formatText(translate("Both are disabled."));
    }
}
