// The sample battles of the simulation results.
#include "client/sim/simvcrvisitor.h"

#include "client/vcr/vcrselector.h"
#include "io/translate.h"
#include "ormund/holder.h"
#include "ui/button.h"
#include "ui/event.h"
#include "ui/group.h"
#include "ui/gui.h"
#include "ui/hboxlayout.h"
#include "ui/keytranslator.h"
#include "ui/root.h"
#include "ui/spacer.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"
#include "zorq/view/zorqplayscreen.h"
#include "zorq/zorqvcrdb.h"

namespace {

// Presents a recorded battle from whichever kind of database the visitor is handed. A classic
// database opens a modal window whose widgets live inside showClassicSampleChooser while the
// root's event loop runs; a Zorq database goes straight to its first entry. Both paths return
// early for a database without battles. The key table turns arrows, mouse wheel and the close key
// into the same commands that the chooser's buttons carry.
const UIKeyTranslator::Entry CHOOSER_KEYS[] = {
    {SDLK_UP, cmd_Previous},     {SDLK_DOWN, cmd_Next},   {key_WheelDown, cmd_Next},
    {key_WheelUp, cmd_Previous}, {key_Close, cmd_Cancel},
};

}  // namespace

SimVcrVisitor::SimVcrVisitor() = default;

SimVcrVisitor::~SimVcrVisitor() = default;

void SimVcrVisitor::visitClassic(GClassicVcrDatabase& db)
{
    showClassicSampleChooser(db);
}

void SimVcrVisitor::visitZorq(GZorqVcrDatabase& db)
{
    if (db.getNumBattles() == 0) {
        return;
    }
    playZorqBattle(db.getEntry(0));
}

void showClassicSampleChooser(GClassicVcrDatabase& db)
{
    if (ui_root.ptr() == nullptr || db.getNumBattles() == 0) {
        return;
    }
    // Declared before the window and the button group, so the buttons and the spacer it holds are
    // released after those have been destroyed.
    ObjectHolder holder;
    UIWindow window(translate("Visual Combat Recorder"), 0, 2, 5);
    window.setLayout(&UIVBoxLayout::instance5);
    WVcrSelector selector(db);
    UIGroup buttons(&UIHBoxLayout::instance5, 0);
    buttons.add(holder.add(new UIButton(cmd_Previous, simple_string(1, char(30)), '-')));
    buttons.add(holder.add(new UIButton(cmd_Next, simple_string(1, char(31)), '+')));
    buttons.add(holder.add(new UIButton(cmd_Ok, translate("ENTER - Play"), 13)));
    buttons.add(holder.add(new UISpacer()));
    buttons.add(holder.add(new UIButton(cmd_Cancel, translate("ESC - Exit"), 27, bm_Stop)));
    UIKeyTranslator keys(CHOOSER_KEYS, int(sizeof(CHOOSER_KEYS) / sizeof(CHOOSER_KEYS[0])));
    window.add(&selector);
    window.add(&buttons);
    window.add(&keys);

    window.pack();
    ui_root->centerWindow(&window);
    ui_root->add(&window);
    // Blocks until the loop ends. The window has to be removed from the root afterwards, because
    // it is a local that dies on return.
    ui_root->run();
    ui_root->remove(&window);
}
