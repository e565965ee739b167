// The simulation results window and its runs.
#include "client/sim/simresultwindow.h"

#include "client/sim/simvcrvisitor.h"
#include "game/simoptions.h"
#include "game/simrun.h"
#include "game/simstate.h"
#include "io/translate.h"
#include "ormund/progress.h"
#include "ui/button.h"
#include "ui/event.h"
#include "ui/eventqueue.h"
#include "ui/group.h"
#include "ui/gui.h"
#include "ui/hboxlayout.h"
#include "ui/scrollbar.h"
#include "ui/spacer.h"
#include "ui/vboxlayout.h"

namespace {

// Bit p for every player p that owns a unit of the setup.
int getPlayerMask(const GSimState& state)
{
    int mask = 0;
    auto addOwner = [&mask](int owner) {
        // Owners outside 0 to 12 get no bit. A setup with units of owners 2 and 5 gives 4 + 32 =
        // 36, however many units each has.
        if (owner >= 0 && owner <= 12) {
            mask |= 1 << owner;
        }
    };
    if (state.hasPlanet()) {
        addOwner(state.getPlanet().getOwner());
    }
    for (int i = 0; i < state.getNumShips(); ++i) {
        addOwner(state.getShip(i).getOwner());
    }
    return mask;
}

// One run on a fresh copy of the setup; the copy holds the outcome afterwards.
void runOnce(WSimResultWindow& window, GSimState& copy)
{
    // All runs share the window's one result object, so each run overwrites the result of the one
    // before; what must last goes into the summary. The result is started with the number of runs
    // counted so far, which is 0 for the first.
    GSimBattleResult& result = window.getLatestResult();
    result.init(window.getSummary().getNumRuns());
    ProgressMonitor monitor;
    runSimulation(copy, window.getOptions(), result, monitor);
}

}  // namespace

WSimResultWindow::WSimResultWindow(GSimState& state, GSimOptions& options)
    : UIWindow(translate("Simulation Results"), 0, 2, 5),
      m_state(&state),
      m_options(&options),
      m_result(),
      m_summary(),
      m_holder(),
      m_classList(m_summary, getPlayerMask(state))
{
    m_result.init(0);
    setLayout(&UIVBoxLayout::instance5);

    UIGroup* listGroup = m_holder.add(new UIGroup(&UIHBoxLayout::instance0, 0));
    // A member of the window and therefore not handed to the holder, unlike its neighbours. It
    // reads from m_summary, which has to be declared before it.
    listGroup->add(&m_classList);
    listGroup->add(m_holder.add(new UIScrollbar(m_classList)));
    UIGroup* buttons = m_holder.add(new UIGroup(&UIHBoxLayout::instance5, 0));
    buttons->add(m_holder.add(new UIButton(translate("ENTER - Watch sample"), 13)));
    buttons->add(m_holder.add(new UIButton(cmd_Cancel, translate("ESC"), 27, bm_Stop)));
    buttons->add(m_holder.add(new UISpacer()));
    add(listGroup);
    add(buttons);
    pack();
}

WSimResultWindow::~WSimResultWindow() = default;

bool WSimResultWindow::handleEvent(const UIEvent& event, bool secondPass)
{
    if (event.type == ev_Key) {
        switch (event.code) {
            case 13:
                watchSample(m_classList.getCurrent());
                return true;
            case ' ':
                // Exactly one run; 's' passes 0 instead, which sets no limit and leaves the end to
                // the series length or a key.
                runSimulations(*this, false, 1);
                m_classList.refresh();
                return true;
            case 's':
                runSimulations(*this, true, 0);
                m_classList.refresh();
                return true;
            default:
                break;
        }
    }
    return UIWindow::handleEvent(event, secondPass);
}

void WSimResultWindow::watchSample(int classIndex)
{
    // Also covers a list without a current entry, or one that has no classes yet.
    if (classIndex < 0 || classIndex >= m_summary.getNumClasses()) {
        return;
    }
    // Our own reference: a run started while the sample is shown replaces the class's sample,
    // and the battle on screen must not go with it.
    Ptr<GVcrDatabase> sample = m_summary.getClass(classIndex).getSample();
    if (sample.ptr() == nullptr || sample->getNumBattles() == 0) {
        return;
    }
    SimVcrVisitor visitor;
    sample->accept(visitor);
}

bool runFirstSimulation(WSimResultWindow& window)
{
    GSimState copy(window.getState());
    runOnce(window, copy);
    const GSimBattleResult& result = window.getLatestResult();
    // A run without battles is not added to the summary, so the caller can explain the situation
    // instead of showing an empty window.
    if (result.battles.ptr() == nullptr || result.battles->getNumBattles() == 0) {
        return false;
    }
    // The summary gets the setup as it was before the fight and the copy as it is after it.
    window.getSummary().addBattleResult(window.getState(), copy, result);
    return true;
}

void runSimulations(WSimResultWindow& window, bool stopAtSeriesEnd, int count)
{
    while (true) {
        {
            GSimState copy(window.getState());
            runOnce(window, copy);
            window.getSummary().addBattleResult(window.getState(), copy, window.getLatestResult());
        }
        // A count of 0 is never decremented and so never ends the loop. A count of 1 returns right
        // after its run, before any event is read.
        if (count != 0 && --count == 0) {
            return;
        }
        const int64_t length = window.getLatestResult().series_length;
        // With a length of 10 and 13 runs counted, the series stops at 20; started again at 20, it
        // goes on to 30, because a run always comes before this test. Testing for 0 first also
        // avoids a division by zero.
        if (stopAtSeriesEnd && length != 0 && window.getSummary().getNumRuns() % length == 0) {
            return;
        }
        // Empties the event queue between two runs: an idle event means that nothing is waiting,
        // and only then does the next run start.
        while (true) {
            UIEvent event;
            getEvent(event, true);
            if (event.type == ev_Key) {
                // Closing the program must not be lost in the series: the windows get to see it.
                if (event.code == key_Close) {
                    postKey(key_Close);
                }
                return;
            }
            if (event.type == ev_Idle) {
                break;
            }
        }
    }
}
