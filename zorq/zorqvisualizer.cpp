// The receiver of every event of a Zorq battle's tick.
#include "zorq/zorqvisualizer.h"

#include "ormund/assert.h"
#include "zorq/zorqbattle.h"

ZorqVisualizer::ZorqVisualizer(ZorqBattle& b) : the_battle(b)
{
    ORMUND_ASSERT(!the_battle.getVisualizer(), "zorq/zorqvisualizer");
    the_battle.setVisualizer(this);
}

ZorqVisualizer::~ZorqVisualizer()
{
    if (the_battle.getVisualizer() == this) {
        the_battle.setVisualizer(nullptr);
    }
}
