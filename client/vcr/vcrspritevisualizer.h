// The classic battle arena: turns the events of a classic combat algorithm into depth-sorted
// sprites, sounds and the status widgets below the arena.
#pragma once

#include "client/vcr/vcrbeamdisplay.h"
#include "client/vcr/vcrdamagewidget.h"
#include "client/vcr/vcrfighterdisplay.h"
#include "client/vcr/vcrfightersprite.h"
#include "client/vcr/vcrshieldwidget.h"
#include "client/vcr/vcrtorpdisplay.h"
#include "game/vcrplayer.h"
#include "game/vcrrecord.h"
#include "gfx/pixmap.h"
#include "gfx/rect.h"
#include "gfx/sprite.h"
#include "gfx/spritemanager.h"
#include "ormund/ptr.h"
#include "sound/sample.h"

class UIWidgetContainer;

// Display frames per battle tick (0 and 1 both one tick per frame); kept from one battle to the
// next. A new visualizer starts its countdown from it.
extern int frame_delay;

// The arena covers (0, 0, 640, 240); its status widgets go into the window below it. Sides: 0
// left, 1 right; in a planet battle side 1 is the planet.
class VcrSpriteVisualizer : public VcrVisualizer {
 public:
    // Fighter tracks per side, and beams or launchers per side that get a place to fire from.
    static constexpr int NUM_TRACKS = 50;
    static constexpr int MAX_WEAPONS = 20;
    // The line both units are centred on.
    static constexpr int UNIT_Y = 110;

    // Sprite layers; the manager draws higher z first, so the background is the farthest.
    enum {
        z_Text = 0,
        z_Torpedo = 1,
        z_Beam = 2,
        z_Effect = 3,
        z_Fighter = 4,
        z_Unit = 5,
        z_Background = 6
    };

    // Loads the pictures and sounds of the battle, makes the text and background sprites and
    // places the status widgets into the window (which must outlive the visualizer; null
    // places them nowhere). The player is the one the visualizer will watch; it outlives it.
    VcrSpriteVisualizer(const TVcrRecord& record, UIWidgetContainer* window, VcrPlayer& player);
    // Releases the sprites, widgets, pictures and sounds it holds.
    ~VcrSpriteVisualizer() override;

    void fighterLaunched(int side, int track) override;
    void fighterLanded(int side, int track) override;
    void fighterDestroyed(int side, int track) override;
    void weaponFired(int side, int weapon, int target, int hit, int damage, int kill) override;
    void torpedoFired(int side, int hit, int launcher) override;
    void beamStatusChanged(int side, int beam) override;
    void launcherStatusChanged(int side, int launcher) override;
    void unitDestroyed(int side) override;
    void battleFinished() override;
    void battleInitialized() override;

    // New unit sprites at the units' current positions, replacing those held.
    void createUnitSprites();
    // After each battle tick: the unit sprites to the units' positions, then the shield and
    // damage widgets redrawn at once.
    void moveUnits();
    // Every bar and count of the status widgets from the player.
    void refreshWidgets();

    // Playback control (the play window drives it).
    // One seek checkpoint: the player's snapshot and the fighter sprite of every track.
    class Status : public Object {
     public:
        ~Status() override;
        Ptr<VcrStatus> snapshot;
        // Status 0 where no fighter was out.
        VcrFighterSprite::State fighters[2][NUM_TRACKS];
    };
    static constexpr int NUM_CHECKPOINTS = 100;

    // One display frame: a battle tick when the countdown ran out and no weapon is in flight,
    // then the sprites; pauses by itself after the last explosion. Nothing while paused unless
    // forced.
    void animateFrame(bool force);
    // Plays on (a finished battle whose effects are over starts again from time 0) / pauses.
    void start();
    void stop();
    // Faster by step (frame_delay - step, within 0..20).
    void changeSpeed(int step);
    // Silently to the target time (from the nearest checkpoint at or below it where that helps);
    // plays on afterwards when resume is set and it was playing.
    void seek(int32_t target, bool resume);
    // To the end of the battle; its final effects play out.
    void seekToEnd();
    // Before each battle tick: a checkpoint when the time is on the interval and its slot is empty.
    void saveCheckpoint();
    // The slot must hold a checkpoint.
    void restoreCheckpoint(int slot);
    // Time of the latest checkpoint, 0 when there is none.
    int32_t getCheckpointTime() const;
    bool hasCheckpoint(int slot) const;
    // After somebody else used the shared battle (the caller has attached this visualizer and
    // set the word again): back to the time, replayed silently from the checkpoint at or below
    // it; running stays as it was.
    void returnTo(int32_t time);

    bool isRunning() const { return m_running; }
    bool isOver() const { return m_over; }
    int getTicksPerStatus() const { return m_ticksPerStatus; }
    int getCountdown() const { return m_countdown; }
    // Weapon sprites in flight, or explosions and shield flashes still showing.
    bool hasEffects() const;

    GfxSpriteManager3D& getSpriteManager() { return m_sprites; }
    const TVcrRecord& getRecord() const { return m_record; }
    VcrPlayer& getVcrPlayer() const { return m_vcrPlayer; }
    bool isPlanetBattle() const { return m_record.battleType != 0; }
    bool isSeeking() const { return m_seeking; }

    // What the arena holds; null where there is none.
    const Ptr<GfxPixmap>& getUnitPicture(int side) const { return m_unitPictures[side & 1]; }
    const Ptr<GfxPixmap>& getFighterPicture(int side, bool returning) const
    {
        return m_fighterPictures[side & 1][returning ? 1 : 0];
    }
    const Ptr<GfxPixmap>& getTorpedoPicture(int side) const { return m_torpedoPictures[side & 1]; }
    const Ptr<GfxPixmapSprite3D>& getUnitSprite(int side) const { return m_unitSprites[side & 1]; }
    Ptr<VcrFighterSprite> getFighterSprite(int side, int track) const;
    // Where shots of beam or launcher i leave the unit, relative to its picture's top left.
    GfxPoint getBeamHitPoint(int side, int beam) const;
    GfxPoint getLauncherHitPoint(int side, int launcher) const;

    const Ptr<WVcrShieldWidget>& getShieldWidget(int side) const { return m_shieldWidgets[side & 1]; }
    const Ptr<WVcrDamageWidget>& getDamageWidget(int side) const { return m_damageWidgets[side & 1]; }
    const Ptr<WVcrBeamDisplay>& getBeamDisplay(int side) const { return m_beamDisplays[side & 1]; }
    const Ptr<WVcrTorpDisplay>& getTorpDisplay(int side) const { return m_torpDisplays[side & 1]; }
    const Ptr<WVcrFighterDisplay>& getFighterDisplay(int side) const { return m_fighterDisplays[side & 1]; }

 protected:
    // Playback state: running, over, and seeking, which makes the event handlers skip effects;
    // frames left until the next battle tick; the battle time between two seek checkpoints.
    bool m_running;
    bool m_over;
    bool m_seeking;
    int m_countdown;
    int m_ticksPerStatus;

 private:
    void loadPictures();
    void loadSounds();
    void computeHitPoints(int side);
    void placeWeaponDisplays(int side, int x);
    void refreshFighterDisplay(int side);
    // Where the unit picture of the side has its top left corner for the unit's position.
    GfxPoint getUnitPosition(int side);
    // Centre of the unit on screen: its sprite's, or where it would be without one.
    GfxPoint getUnitCenter(int side);
    int getNumBeams(int side) const;
    int getNumLaunchers(int side) const;
    // Playback helpers: one battle tick (the end finishes the battle into a scratch record), the
    // silent replay, the arena emptied of fighters, weapons and units, the screen after a seek,
    // and the play window's buttons.
    bool playTick();
    void replayTo(int32_t target);
    void clearArena();
    void showSeekResult();
    void updateWindowButtons();

    Ptr<GfxPixmap> m_unitPictures[2];
    // Per side (outbound, returning).
    Ptr<GfxPixmap> m_fighterPictures[2][2];
    Ptr<GfxPixmap> m_torpedoPictures[2];
    Ptr<VcrFighterSprite> m_fighterSprites[2][NUM_TRACKS];
    Ptr<GfxPixmapSprite3D> m_unitSprites[2];
    GfxPoint m_beamHitPoints[2][MAX_WEAPONS];
    GfxPoint m_launcherHitPoints[2][MAX_WEAPONS];
    Ptr<WVcrShieldWidget> m_shieldWidgets[2];
    Ptr<WVcrDamageWidget> m_damageWidgets[2];
    Ptr<WVcrBeamDisplay> m_beamDisplays[2];
    Ptr<WVcrTorpDisplay> m_torpDisplays[2];
    Ptr<WVcrFighterDisplay> m_fighterDisplays[2];
    SfxSampleRef m_beamSounds[2];
    SfxSampleRef m_launchSounds[2];
    SfxSampleRef m_fighterLaunchSound;
    SfxSampleRef m_fighterShotSound;
    SfxSampleRef m_fighterDestroyedSound;
    SfxSampleRef m_unitDestroyedSound;
    SfxSampleRef m_torpedoHitSound;
    TVcrRecord m_record;
    UIWidgetContainer* m_window;
    VcrPlayer& m_vcrPlayer;
    GfxSpriteManager3D m_sprites;
    Ptr<Status> m_checkpoints[NUM_CHECKPOINTS];
};

// The picture that stands in for a unit when neither its own picture nor the shared one
// exists: a small grey box on a transparent ground (colour key 255).
Ptr<GfxPixmap> makeStandInUnitPicture();
