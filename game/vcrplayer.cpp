// The classic combat interface: the shared battle values, the visualizer reference and the
// player base.
#include "game/vcrplayer.h"

#include "ormund/assert.h"

// Holds the battle values the running algorithm writes and the one reference that events go
// through. A player empties that reference both when built and when destroyed, so a visualizer has
// to be attached with setVisualizer after the player exists. Attaching links both ways: the
// reference holds the visualizer, and the visualizer gets a plain pointer back to the player.
int32_t vcr_time = 0;
int32_t vcr_result = 0;
VcrStatistic vcr_statistics[2] = {};

Ptr<VcrVisualizer> vcr_visualizer;
VcrNullVisualizer vcr_null_visualizer;

int32_t getTime()
{
    return vcr_time;
}

VcrStatus::~VcrStatus() = default;

VcrVisualizer::~VcrVisualizer() = default;

VcrNullVisualizer::~VcrNullVisualizer() = default;
void VcrNullVisualizer::fighterLaunched(int side, int slot) {}
void VcrNullVisualizer::fighterLanded(int side, int slot) {}
void VcrNullVisualizer::fighterDestroyed(int side, int slot) {}
void VcrNullVisualizer::weaponFired(int side, int weapon, int target, int hit, int damage, int kill) {}
void VcrNullVisualizer::torpedoFired(int side, int hit, int launcher) {}
void VcrNullVisualizer::beamStatusChanged(int side, int beam) {}
void VcrNullVisualizer::launcherStatusChanged(int side, int launcher) {}
void VcrNullVisualizer::unitDestroyed(int side) {}
void VcrNullVisualizer::battleFinished() {}
void VcrNullVisualizer::battleInitialized() {}

VcrPlayer::VcrPlayer()
{
    vcr_visualizer = Ptr<VcrVisualizer>();
}

VcrPlayer::~VcrPlayer()
{
    // The back pointer must be cleared before the reference lets go, or a visualizer kept alive by
    // another holder would point at a destroyed player.
    if (VcrVisualizer* v = vcr_visualizer.ptr()) {
        v->m_player = nullptr;
    }
    vcr_visualizer = Ptr<VcrVisualizer>();
}

void VcrPlayer::playFastForward() {}

void VcrPlayer::setVisualizer(const Ptr<VcrVisualizer>& visualizer)
{
    // Detaching comes first, so passing the visualizer already held clears its player and then
    // sets it again.
    if (VcrVisualizer* v = vcr_visualizer.ptr()) {
        v->m_player = nullptr;
    }
    vcr_visualizer = visualizer;
    if (VcrVisualizer* v = vcr_visualizer.ptr()) {
        v->m_player = this;
    }
}

void VcrPlayer::resetStatistics()
{
    ORMUND_ASSERT(getTime() == 0, "game/vcrplayer");
    for (int side = 0; side < 2; ++side) {
        // The starting count is the first minimum, so the algorithm's fighter counts must be in
        // place before this call.
        vcr_statistics[side].min_fighters = getNumFighters(side);
        vcr_statistics[side].torpedo_hits = 0;
        vcr_statistics[side].fights = 1;
    }
}
