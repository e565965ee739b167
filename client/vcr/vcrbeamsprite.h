// A beam shot: a line from the weapon to its target that fades over six frames.
#pragma once

#include "client/vcr/vcrweaponsprite.h"

class VcrBeamSprite : public VcrWeaponSprite {
   public:
    // From (x1, y1) to (x2, y2); damage and kill are what the shot does, not shown.
    VcrBeamSprite(int x1, int y1, int x2, int y2, int z, int damage, int kill);
    ~VcrBeamSprite() override;

    // Ages one frame; gone after the sixth.
    void tick() override;
    // Three segments whose colours move from white to grey as the shot ages.
    void draw(GfxCanvas& canvas) override;
    // The impact sprite in the shot's direction, added to the manager at once (none when the
    // shot has no length or the sprite is not in a manager).
    void setImpact(VcrPlayer& player, int targetSide) override;

    int getAge() const { return m_age; }
    int getStartX() const { return m_startX; }
    int getStartY() const { return m_startY; }

   private:
    int m_age;
    int m_startX;
    int m_startY;
};
