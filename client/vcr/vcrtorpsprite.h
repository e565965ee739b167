// A torpedo: a picture that accelerates towards its end point and sets off its impact there.
#pragma once

#include "client/vcr/vcrweaponsprite.h"
#include "gfx/pixmap.h"
#include "sound/sample.h"

class VcrTorpSprite : public VcrWeaponSprite {
   public:
    // Side of the invisible sprite that stands in when there is no torpedo picture.
    static constexpr int NO_PICTURE_SIZE = 5;

    // The picture's centre travels from (x1, y1) to (x2, y2). impactSide -1 is a miss; the hit
    // sound plays on impact. A null picture makes an invisible sprite of NO_PICTURE_SIZE.
    VcrTorpSprite(int x1, int y1, int x2, int y2, int z, Ptr<GfxPixmap> picture, int impactSide,
                  SfxSampleRef hitSound);
    ~VcrTorpSprite() override;

    // Accelerates from 2 to 16 pixels per frame (closing in vertically from the sixth frame);
    // on arrival adds the impact, plays the hit sound and removes itself.
    void tick() override;
    void draw(GfxCanvas& canvas) override;
    // An impact of angle 270 on side 1 and 90 on side 0, kept until the torpedo arrives.
    void setImpact(VcrPlayer& player, int targetSide) override;

    int getAge() const { return m_age; }
    const Ptr<GfxSprite3D>& getImpact() const { return m_impact; }

   private:
    int m_x;
    int m_y;
    Ptr<GfxPixmap> m_picture;
    int m_impactSide;
    int m_age;
    Ptr<GfxSprite3D> m_impact;
    SfxSampleRef m_hitSound;
};

// The pan of a sound made at screen x: x x 255 / 640, kept within 0..255.
int getSoundPan(int x);
