// The visualizer of the Zorq play screen: turns the battle's events into depth-sorted sprites,
// drives the battle for the display and seeks through it by snapshots. The flat and the
// isometric view derive from it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/rect.h"
#include "gfx/sprite.h"
#include "gfx/spritemanager.h"
#include "ormund/ptr.h"
#include "zorq/view/idallocator.h"
// Complete, as Ptr needs them to use an object's own count.
#include "zorq/view/zorqboxsprite.h"
#include "zorq/view/zorqscreenpoint.h"
#include "zorq/view/zorqsimpleobjectsprite.h"
#include "zorq/zorqstatustoken.h"
#include "zorq/zorqvisualizer.h"

class GfxCanvas;
struct UIEvent;

// A position on the battle plane, in battle units.
struct ZorqPosition {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
};

class ZorqFancyVisualizer : public ZorqVisualizer {
   public:
    // Sprite ids by kind; among sprites of equal depth the larger id is drawn first.
    enum {
        id_Overlay = 0,  // time, distance and ship cards; the flat background
        id_Marker = 1,
        id_Torpedo = 2,
        id_Beam = 3,
        id_Explosion = 4,
        id_Fighter = 5,
        id_Ship = 6,  // fleet markers (flat) and ship pictures (isometric)
        id_Background = 7
    };

    // What the visualizer keeps per ship.
    struct ShipInfo {
        // The marker box, null while the ship is not marked.
        Ptr<ZorqBoxSprite> box;
    };

    // Snapshots start every 20 ticks; the spacing doubles whenever 50 would be needed.
    static constexpr int INITIAL_STATUS_TIME_DIV = 20;
    static constexpr int MAX_STATUS_TOKENS = 50;

    // Registers with the battle (which must have no visualizer). The sprites cover the view area.
    ZorqFancyVisualizer(ZorqBattle& battle, const GfxRect& area);
    // Deletes the snapshots and every sprite; unregisters from the battle when still registered.
    ~ZorqFancyVisualizer() override;

    void objectLaunched(ZorqObject& obj, int ship) override = 0;
    void objectRemoved(ZorqObject& obj, bool explodes) override;
    void shipDestroyed(int ship) override;
    void fighterIntercept(ZorqObject& winner, ZorqObject& loser) override;
    void fighterStrike(ZorqObject& fighter, int ship) override;
    void beamAtObject(int ship, ZorqObject& fighter, bool hit) override;
    void beamAtShip(int ship, int target, bool hit) override;
    void shipHit(int ship, int32_t expl, int32_t kill, int32_t flag) override;

    // Screen position and depth of a battle position.
    virtual ZorqScreenPoint project(int32_t x, int32_t y, int32_t z) = 0;
    // The sprite that shows the ship, or null.
    virtual Ptr<GfxSprite3D> getShipSprite(int ship) = 0;
    // The living ship shown at the screen point, or -1.
    virtual int findShipAt(int x, int y) = 0;
    // A view key: 0 not handled, 1 handled and everything must be redrawn, 2 handled.
    virtual int handleKey(const UIEvent& event) = 0;
    // Called before every battle tick of animate.
    virtual void preTick() = 0;
    // Builds the view's sprites for the battle's current state; with rescale the view first
    // fits itself to the battle.
    virtual void rebuild(bool rescale) = 0;

    // One display step: fades the beams while any are shown (the battle waits for them), else
    // plays one battle tick, else lets the last explosions play out; then draws what changed.
    void animate(GfxCanvas& canvas);
    // Jumps to the battle time (below 0: 0; beyond the end: the end) by restoring the nearest
    // earlier snapshot, or restarting, and replaying. Draws nothing.
    void seek(int32_t time);
    // Drops the sprites of the battle's objects, beams, explosions and ships and rebuilds them;
    // with reinit the battle restarts first. Marker boxes, overlays and backgrounds stay.
    void reset(bool reinit);
    // Takes a snapshot when the battle time is due for one.
    void saveStatusToken();
    // Exchanges the snapshots with another visualizer of the same battle.
    void swapStatusTokens(ZorqFancyVisualizer& other);
    // Shows or removes the ship's marker box.
    void setShipMarked(int ship, bool on);
    bool isShipMarked(int ship) const;
    // Links the object to the sprite (adding it to the scene) or, with null, to none. Unless
    // this is a launch, the object's previous sprite goes.
    void bindObjectSprite(ZorqObject& obj, Ptr<GfxSprite3D> sprite, bool launching);
    // A new sprite for a fighter or torpedo at its current position (not yet bound).
    Ptr<ZorqSimpleObjectSprite> createObjectSprite(ZorqObject& obj);

    // The battle position of a ship (its fleet's position and its own height); the origin for an
    // index outside the battle.
    static ZorqPosition getShipPosition(const ZorqBattle& battle, int ship);

    ZorqBattle& getBattle() const { return the_battle; }
    GfxSpriteManager3D& getSprites() { return *m_sprites; }
    const GfxRect& getArea() const { return m_area; }
    // True while animate or seek advances the battle; sprite animations advance only then.
    bool isAnimating() const { return m_animating; }
    int getLiveBeams() const { return m_liveBeams; }
    int getLiveExplosions() const { return m_liveExplosions; }
    // Kept by the beam and explosion sprites as they come and go.
    void countBeam(int delta) { m_liveBeams += delta; }
    void countExplosion(int delta) { m_liveExplosions += delta; }

    // The sprite of each object id.
    const IdAllocator<GfxSprite3D*, unsigned long>& getObjectSprites() const { return m_objectSprites; }
    // The object's sprite, or null.
    GfxSprite3D* getObjectSprite(const ZorqObject& obj) const;

    // Entry k holds the battle at time k x getStatusTimeDiv(), or null.
    const std::vector<std::unique_ptr<ZorqStatusToken>>& getStatusTokens() const { return status_tokens; }
    int getStatusTimeDiv() const { return status_time_div; }
    // Battle ticks this visualizer has played.
    int64_t getCyclesPlayed() const { return m_cyclesPlayed; }

   protected:
    // The sprites of every object in flight, as at their launch.
    void rebuildObjectSprites();

   private:
    // Adds an explosion at the battle position.
    void explodeAt(const ZorqPosition& p, int count);
    void explodeAtShip(int ship, int count);
    void explodeAtObject(const ZorqObject& obj, int count);
    void addBeam(const ZorqPosition& from, const ZorqPosition& to);
    // One battle tick, ended the way an undecided battle ends when it reaches the tick limit.
    void playCycle();

    GfxRect m_area;
    std::unique_ptr<GfxSpriteManager3D> m_sprites;
    int m_liveBeams;
    int m_liveExplosions;
    IdAllocator<GfxSprite3D*, unsigned long> m_objectSprites;
    bool m_animating;
    std::vector<ShipInfo> m_shipInfos;
    std::vector<std::unique_ptr<ZorqStatusToken>> status_tokens;
    int status_time_div;
    int64_t m_cyclesPlayed;
};
