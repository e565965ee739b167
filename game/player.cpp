// The viewpoint player and the relation of the other players to it.
#include "game/player.h"

namespace {

// Nothing in this program chooses a viewpoint, so texts take their neutral form.
const int viewpoint_player = 0;

}  // namespace

int getViewpointPlayer()
{
    return viewpoint_player;
}

int getPlayerRelation(int player)
{
    return player == getViewpointPlayer() ? 0 : 2;
}

int playerColor(int player)
{
    // Indexed by the relation: 0 the viewpoint player, 2 anybody else.
    static const int roles[] = {1, 2, 3};
    if (player < 1 || player > 11) {
        return 0;
    }
    return roles[getPlayerRelation(player)];
}
