// The battle's result sentence across the top of the arena once the battle is decided.
#pragma once

#include "game/vcrrecord.h"
#include "gfx/sprite.h"

class VcrPlayer;

class VcrResultSprite : public GfxSprite3D {
   public:
    // The record words the sentence; it is not owned and outlives the sprite.
    VcrResultSprite(const GfxRect& rect, int z, VcrPlayer& player, const TVcrRecord& record);
    ~VcrResultSprite() override;

    // Asks for a redraw when the result code changed.
    void tick() override;
    // The result text centred in the box (UI font 0), once there is a result.
    void draw(GfxCanvas& canvas) override;

   private:
    VcrPlayer& m_player;
    const TVcrRecord& m_record;
    int m_lastResult;
};
