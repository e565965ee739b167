// A fighter in flight: follows the combat algorithm's fighter position on its own track.
#pragma once

#include "gfx/pixmap.h"
#include "gfx/sprite.h"
#include "ormund/ptr.h"

class VcrPlayer;

class VcrFighterSprite : public GfxSprite3D {
   public:
    // Width and height of a fighter sprite.
    static constexpr int WIDTH = 9;
    static constexpr int HEIGHT = 7;

    // What a seek checkpoint keeps of a fighter: status, top-left corner, target x, track y.
    struct State {
        int status;
        int x;
        int y;
        int targetX;
        int trackY;
    };

    // A fighter launched with its centre at (x, y). The player is the watched one and outlives
    // the sprite. Missing pictures draw nothing.
    VcrFighterSprite(int x, int y, int z, int side, int track, VcrPlayer& player, Ptr<GfxPixmap> outbound,
                     Ptr<GfxPixmap> returning);
    // A fighter rebuilt from a checkpoint.
    VcrFighterSprite(const State& state, int z, int side, int track, VcrPlayer& player,
                     Ptr<GfxPixmap> outbound, Ptr<GfxPixmap> returning);
    ~VcrFighterSprite() override;

    // Once per battle tick: towards the algorithm's x and the track's y, then the new status.
    void tick() override;
    // The outbound picture while the status is 1, else the returning one.
    void draw(GfxCanvas& canvas) override;

    State saveState() const;
    // Leaves a small explosion drifting on in the fighter's direction of flight (added to the
    // fighter's manager and returned) and removes the fighter.
    Ptr<GfxSprite3D> explode();

    int getSide() const { return m_side; }
    int getTrack() const { return m_track; }
    int getStatus() const { return m_status; }
    int getTargetX() const { return m_targetX; }
    int getTrackY() const { return m_trackY; }

    // The y of track 0..49: 110 for track 0, odd tracks above, even ones below, 10 pixels
    // apart; each further round of 19 tracks 2 pixels lower.
    static int getTrackY(int track);

   private:
    int m_side;
    int m_track;
    VcrPlayer& m_player;
    Ptr<GfxPixmap> m_outbound;
    Ptr<GfxPixmap> m_returning;
    int m_targetX;
    int m_trackY;
    int m_status;
    int m_lastUpdate;
};
