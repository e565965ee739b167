// The modal "Simulation Results" window: the outcome classes of all runs so far, one more run
// (Space), a whole series (s) and a sample battle of the chosen class (Enter).
#pragma once

#include "client/sim/simclassresultlist.h"
#include "game/simbattleresult.h"
#include "game/simresult.h"
#include "ormund/holder.h"
#include "ui/window.h"

class GSimOptions;
class GSimState;

class WSimResultWindow : public UIWindow {
   public:
    // Neither the setup nor the options are owned; both outlive the window. The statistics start
    // empty.
    WSimResultWindow(GSimState& state, GSimOptions& options);
    ~WSimResultWindow() override;

    // Enter, Space and 's' in either pass; other events go to the window.
    bool handleEvent(const UIEvent& event, bool secondPass) override;

    GSimState& getState() const { return *m_state; }
    const GSimOptions& getOptions() const { return *m_options; }
    GSimBattleResult& getLatestResult() { return m_result; }
    GSimResultSummary& getSummary() { return m_summary; }
    WSimClassResultList& getClassList() { return m_classList; }

    // Shows a sample battle of the class at the index: the classic sample chooser or the Zorq play
    // screen. Nothing for a class without battles.
    void watchSample(int classIndex);

   private:
    GSimState* m_state;
    GSimOptions* m_options;
    GSimBattleResult m_result;
    GSimResultSummary m_summary;
    ObjectHolder m_holder;
    WSimClassResultList m_classList;
};

// The first run of the window's setup. True when it produced at least one battle; it then counts
// in the statistics, otherwise they stay empty.
bool runFirstSimulation(WSimResultWindow& window);

// More runs, each added to the statistics: count of them (0: no limit), or with stopAtSeriesEnd
// until the run count reaches a multiple of the latest run's series length (unless that is 0).
// Between runs pending events are read without waiting: a key stops the series after the run in
// progress (a close request is posted again for the windows to see), other events are dropped.
// The display is not updated meanwhile.
void runSimulations(WSimResultWindow& window, bool stopAtSeriesEnd, int count);
