// The viewpoint player and the relation of the other players to it.
#pragma once

// The player from whose side texts are worded: always 0 (nobody) here.
int getViewpointPlayer();

// 0 for the viewpoint player, 2 for anybody else.
int getPlayerRelation(int player);

// The colour role under which a player's name is drawn: 0 for players outside 1 to 11, 1 for the
// viewpoint player, 3 for any other.
int playerColor(int player);
