// A fleet of a Zorq battle.
#include "zorq/zorqfleet.h"

void ZorqFleet::resetStatus()
{
    status.enemy = nullptr;
    status.alive = true;
    status.x = data.x;
    status.y = data.y;
    status.z = 0;
    next_x = status.x;
    next_y = status.y;
    next_z = status.z;
}
