// Shows a sample battle of a simulation: the classic sample chooser, or the Zorq play screen.
#pragma once

#include "game/vcrdb.h"

// Opens what suits the kind of the recording database it visits.
class SimVcrVisitor : public GVcrDatabaseVisitor {
   public:
    SimVcrVisitor();
    ~SimVcrVisitor() override;

    // showClassicSampleChooser on the database.
    void visitClassic(GClassicVcrDatabase& db) override;
    // The Zorq play screen on the database's first battle; nothing when it has none.
    void visitZorq(GZorqVcrDatabase& db) override;
};

// The modal "Visual Combat Recorder" window: a battle list over the database, which must hold at
// least one battle, with the keys '-' and Up (previous), '+' and Down (next), Enter (play) and
// Escape (leave). Nothing happens without a battle.
void showClassicSampleChooser(GClassicVcrDatabase& db);
