// The race list of the "Choose Game" window: the eleven races of the game directory shown, each
// with what its recording holds; races without one are greyed and cannot be chosen.
#pragma once

#include "game/racename.h"
#include "io/directory.h"
#include "ormund/ptr.h"
#include "ormund/sstring.h"
#include "ui/listbox.h"

class GfxCanvas;

class WGameRaceChooser : public UIListbox {
   public:
    // The races a game directory holds recordings of.
    static constexpr int NUM_RACES = 11;
    // Width of the info text at the right end of a line.
    static constexpr int INFO_WIDTH = 100;

    // Eleven lines of the process-wide race names, none available.
    explicit WGameRaceChooser(int id);
    ~WGameRaceChooser() override;

    // Line i can be chosen when race i + 1 has a recording.
    bool isAccessible(int index) override;
    void drawItems(GfxCanvas& can, int first, int end) override;

    // The names of the directory's "race.nm" (the process-wide names when it has none or a
    // damaged one), every info text cleared, then refresh on the directory. Disabled when no
    // race has a recording, else the first race that has one becomes current.
    void loadRaceNames(const Ptr<Directory>& directory);
    // Fills the info texts and the available races of the directory (through setInfo).
    virtual void refresh(const Ptr<Directory>& directory) = 0;
    // Stores the race's info text (race 1 to 11); available marks it as having a recording.
    void setInfo(int race, const simple_string& text, bool available);

    int getAvailableMask() const { return m_availableMask; }
    const simple_string& getInfo(int race) const;
    const GRaceNameList& getRaceNames() const { return m_raceNames; }

   private:
    int m_availableMask;
    simple_string m_info[NUM_RACES];
    GRaceNameList m_raceNames;
};
