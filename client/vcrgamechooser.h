// The race list of the "Choose Game" window that follows the game directory list: for every race
// its recording file ("zorq%d.dat" with battles, else "vcr%d.dat") and the number of fights.
#pragma once

#include "client/gameracechooser.h"
#include "ormund/sigslot.h"
#include "ormund/sstring.h"

class WGamedirChooser;

class WVcrGameChooser : public WGameRaceChooser {
   public:
    // Follows the directory chooser, which outlives this list.
    WVcrGameChooser(WGamedirChooser& directoryChooser, int id);
    ~WVcrGameChooser() override;

    void refresh(const Ptr<Directory>& directory) override;
    // The race list for the directory chooser's current line.
    void onDirectoryChanged();

    // The recording file name of race 1 to 11 as last refreshed.
    const simple_string& getFileName(int race) const;

   private:
    WGamedirChooser& m_directoryChooser;
    simple_string m_fileNames[NUM_RACES];
    SignalConnection m_directoryChanged;
};
