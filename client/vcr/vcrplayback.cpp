// Playback control of the classic arena: display frames, speed, seek checkpoints and seeking.
#include <algorithm>

#include "client/vcr/vcrplaywindow.h"
#include "client/vcr/vcrspritevisualizer.h"
#include "client/vcr/vcrweaponsprite.h"
#include "game/simfight.h"
#include "game/vcrdravo.h"
#include "ormund/assert.h"
#include "ui/gui.h"

namespace {

// Moves a battle forward in display frames and jumps to other times in it. A frame plays a battle
// tick when the countdown has run out and no weapon is in flight, and lets the sprites move either
// way. Before each tick the state may be saved in a checkpoint slot; seeking restores a slot at or
// before the target, plays the rest without drawing and then redraws once. The flags for running,
// over and seeking are shared by all of this, and a slot's index times the current interval must
// equal the battle time it holds.
constexpr int MAX_FRAME_DELAY = 20;
// A seek to the end goes as far as the battle does.
constexpr int32_t END_OF_TIME = 2147483647;

}  // namespace

VcrSpriteVisualizer::Status::~Status() = default;

bool VcrSpriteVisualizer::hasEffects() const
{
    return active_fx_sprites != 0 || m_sprites.hasZRange(z_Effect, z_Effect + 1);
}

void VcrSpriteVisualizer::updateWindowButtons()
{
    // Does nothing when the visualizer sits in another kind of window or in none.
    if (WVcrPlayWindow* w = dynamic_cast<WVcrPlayWindow*>(m_window)) {
        w->updateButtons();
    }
}

// Returns whether the battle goes on. The call that finds the end finishes the battle and sets
// m_over; callers test m_over first, so this happens once per run.
bool VcrSpriteVisualizer::playTick()
{
    // Dravo battles have no end of their own; they end where the simulator ends them.
    const bool capped = dynamic_cast<VcrPlayerDravo*>(&m_vcrPlayer) != nullptr;
    if (GSimClassicFights::playCappedCycle(m_vcrPlayer, capped)) {
        return true;
    }
    // The entry keeps the record it was read with; the final state is only shown.
    TVcrRecord scratch = m_record;
    m_vcrPlayer.finishBattle(scratch);
    m_over = true;
    updateWindowButtons();
    return false;
}

// With force set, a paused battle moves on by one frame, which is how the window steps through
// single ticks.
void VcrSpriteVisualizer::animateFrame(bool force)
{
    if (!m_running && !force) {
        return;
    }
    // Weapons in flight hold the battle clock.
    if (m_countdown == 0 && !m_over && active_fx_sprites == 0) {
        // Saved before the tick, so that the slot holds the state at the time it is numbered for.
        saveCheckpoint();
        playTick();
        moveUnits();
        m_countdown = frame_delay;
    }
    // The fresh countdown already loses 1 in the frame that set it: delay 3 plays a battle tick on
    // frames 1, 4 and 7. Delays 0 and 1 both play one on each frame.
    if (m_countdown != 0) {
        --m_countdown;
    }
    // Sprites also move between battle ticks and after the end, so weapons and explosions can
    // finish.
    m_sprites.tick();
    if (ui_screen.ptr() != nullptr) {
        m_sprites.draw(*ui_screen);
    }
    if (m_running && m_over && !hasEffects()) {
        // The last explosion is over: pause by itself.
        m_running = false;
        updateWindowButtons();
    }
}

void VcrSpriteVisualizer::start()
{
    if (m_running) {
        return;
    }
    // Starting a battle that has played out means playing it again from the beginning; while
    // effects remain, they just run on.
    if (m_over && !hasEffects()) {
        seek(0, false);
    }
    m_running = true;
    updateWindowButtons();
}

void VcrSpriteVisualizer::stop()
{
    if (m_running) {
        m_running = false;
        updateWindowButtons();
    }
}

void VcrSpriteVisualizer::changeSpeed(int step)
{
    // A positive step makes play faster by shortening the delay: delay 5 and step 1 give 4.
    const int d = std::clamp(frame_delay - step, 0, MAX_FRAME_DELAY);
    if (d == frame_delay) {
        return;
    }
    frame_delay = d;
    // A longer countdown left from the old delay would put off the new speed.
    m_countdown = std::min(m_countdown, d);
    updateWindowButtons();
}

void VcrSpriteVisualizer::saveCheckpoint()
{
    const int32_t time = getTime();
    if (time < 0 || time % m_ticksPerStatus != 0) {
        return;
    }
    // When the time lies beyond the last slot, the interval doubles and every second checkpoint is
    // kept: at interval 10, slot 6 holds time 60 and becomes slot 3 at interval 20. Copying
    // upwards is fine because slot 2 * i is read before anything overwrites it.
    while (time / m_ticksPerStatus >= NUM_CHECKPOINTS) {
        m_ticksPerStatus *= 2;
        for (int i = 0; i < NUM_CHECKPOINTS / 2; ++i) {
            m_checkpoints[i] = m_checkpoints[2 * i];
        }
        // The upper half still holds times of the old interval and must be emptied.
        for (int i = NUM_CHECKPOINTS / 2; i < NUM_CHECKPOINTS; ++i) {
            m_checkpoints[i] = Ptr<Status>();
        }
    }
    // Battles are played tick by tick from a checkpoint, so a time that needed the interval
    // doubled lies on the new interval too; a slot must never hold another time.
    if (time % m_ticksPerStatus != 0) {
        return;
    }
    Ptr<Status>& slot = m_checkpoints[time / m_ticksPerStatus];
    // A filled slot is kept, so playing the same stretch again saves nothing new.
    if (slot.ptr() != nullptr) {
        return;
    }
    Ptr<Status> status = new Status();
    status->snapshot = m_vcrPlayer.getStatusToken();
    for (int side = 0; side < 2; ++side) {
        for (int track = 0; track < NUM_TRACKS; ++track) {
            // A status of 0 stands for an empty track; restoreCheckpoint makes no sprite for it.
            const Ptr<VcrFighterSprite>& f = m_fighterSprites[side][track];
            status->fighters[side][track] =
                f.ptr() != nullptr ? f->saveState() : VcrFighterSprite::State{0, 0, 0, 0, 0};
        }
    }
    slot = status;
}

// Time of the highest filled slot. It is 0 without any checkpoint too, so a caller that needs one
// must ask hasCheckpoint.
int32_t VcrSpriteVisualizer::getCheckpointTime() const
{
    for (int i = NUM_CHECKPOINTS - 1; i >= 0; --i) {
        if (m_checkpoints[i].ptr() != nullptr) {
            return int32_t(i) * m_ticksPerStatus;
        }
    }
    return 0;
}

bool VcrSpriteVisualizer::hasCheckpoint(int slot) const
{
    return slot >= 0 && slot < NUM_CHECKPOINTS && m_checkpoints[slot].ptr() != nullptr;
}

void VcrSpriteVisualizer::clearArena()
{
    for (int side = 0; side < 2; ++side) {
        for (int track = 0; track < NUM_TRACKS; ++track) {
            m_fighterSprites[side][track] = Ptr<VcrFighterSprite>();
        }
    }
    m_sprites.killZRange(z_Torpedo, z_Background);
    m_sprites.settle();
}

// Puts player and sprites back to the slot's time. m_over and m_running stay as they are; the
// callers set what they need.
void VcrSpriteVisualizer::restoreCheckpoint(int slot)
{
    if (!hasCheckpoint(slot)) {
        assertionFailed("status[slot]", "client/vcrvis", __LINE__);
    }
    const Ptr<Status> status = m_checkpoints[slot];
    clearArena();
    m_vcrPlayer.restoreStatus(status->snapshot);
    // Checks the rule that slot times interval is the time, which the halving in saveCheckpoint
    // has to preserve.
    if (getTime() != int32_t(slot) * m_ticksPerStatus) {
        assertionFailed("ply->getTime() == slot * ticks_per_status", "client/vcrvis", __LINE__);
    }
    for (int side = 0; side < 2; ++side) {
        for (int track = 0; track < NUM_TRACKS; ++track) {
            const VcrFighterSprite::State& s = status->fighters[side][track];
            if (s.status != 0) {
                Ptr<VcrFighterSprite> f =
                    new VcrFighterSprite(s, z_Fighter, side, track, m_vcrPlayer, m_fighterPictures[side][0],
                                         m_fighterPictures[side][1]);
                m_fighterSprites[side][track] = f;
                m_sprites.add(f);
            }
        }
    }
    createUnitSprites();
}

// Stops before the tick at target is played, or earlier at the end of the battle. Checkpoints are
// saved on the way, so later seeks over this stretch are short.
void VcrSpriteVisualizer::replayTo(int32_t target)
{
    while (!m_over && getTime() < target) {
        saveCheckpoint();
        playTick();
        // The units move as in play, so that fighters launched on the way start where they
        // would have started; the widgets wait for the end.
        for (int side = 0; side < 2; ++side) {
            if (m_unitSprites[side].ptr() != nullptr) {
                const GfxPoint p = getUnitPosition(side);
                m_unitSprites[side]->moveTo(p.x, p.y);
            }
        }
        m_sprites.tick();
        m_sprites.settle();
    }
}

void VcrSpriteVisualizer::showSeekResult()
{
    m_seeking = false;
    refreshWidgets();
    moveUnits();
    if (ui_screen.ptr() != nullptr) {
        // The replay drew nothing, so the whole arena is repainted. The update comes after the
        // unlock because SDL does not allow it on a locked screen.
        if (ui_screen->lock()) {
            m_sprites.redrawAll(*ui_screen);
            ui_screen->unlock();
        }
        ui_screen->update(m_sprites.getArea());
    }
    updateWindowButtons();
}

void VcrSpriteVisualizer::seek(int32_t target, bool resume)
{
    // Resuming counts only if the battle was playing; a seek while paused does not start it.
    resume = resume && m_running;
    if (target < 0) {
        target = 0;
    }
    const int32_t time = getTime();
    if (target == time) {
        return;
    }
    if (target > time) {
        const int32_t c = getCheckpointTime();
        // A later checkpoint saves replaying. At time 35 with interval 10 and the latest slot at
        // 70, a seek to 95 restores 70 and plays 25 ticks, a seek to 52 restores 50 and plays 2.
        // Without a later one, play goes on from the current state.
        if (c > time) {
            restoreCheckpoint(std::min(target, c) / m_ticksPerStatus);
        } else if (m_over) {
            return;
        }
    } else {
        restoreCheckpoint(target / m_ticksPerStatus);
    }

    m_running = false;
    // Must be cleared before the replay, whose loop does not run while the battle is over.
    m_over = false;
    m_seeking = true;
    replayTo(target);
    showSeekResult();

    // Effects left by the replay play out even if the battle was paused. Neither case meets the
    // rewind in start, which needs a finished battle without effects.
    if ((resume && !m_over) || hasEffects()) {
        start();
    }
}

void VcrSpriteVisualizer::seekToEnd()
{
    seek(END_OF_TIME, false);
    // seek returns early when the battle is already over, so the running flag is settled here for
    // that case as well.
    if (!m_over || hasEffects()) {
        m_running = true;
    }
    updateWindowButtons();
}

// The player may stand anywhere in any battle by now, so its current time is not consulted, unlike
// in seek. The state is rebuilt from a checkpoint, or from the record if there is none, and
// m_running is left alone.
void VcrSpriteVisualizer::returnTo(int32_t time)
{
    const bool wasOver = m_over;
    // Read before the restore, which removes the sprites it looks at.
    const bool hadEffects = hasEffects();
    const int slot = std::min(time, getCheckpointTime()) / m_ticksPerStatus;
    if (hasCheckpoint(slot)) {
        restoreCheckpoint(slot);
    } else {
        clearArena();
        m_vcrPlayer.initBattle(m_record);
    }
    m_over = false;
    m_seeking = true;
    replayTo(time);
    // replayTo stops on reaching the time, one call short of the tick that reports the end, so a
    // finished battle needs that call to be finished again.
    if (wasOver && !m_over) {
        playTick();
    }
    // The explosions of the end were seen already; a paused, finished battle stays quiet.
    if (!hadEffects) {
        m_sprites.killZRange(z_Effect, z_Effect + 1);
        m_sprites.settle();
    }
    showSeekResult();
}
