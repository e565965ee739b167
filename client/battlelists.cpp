// The battle list windows. For now both show an empty list window that only offers ESC; the
// window is not modal, so the main screen's function keys work over it.
#include "client/battlelists.h"

#include "client/gamechooser.h"
#include "io/translate.h"
#include "ormund/holder.h"
#include "ui/button.h"
#include "ui/event.h"
#include "ui/gui.h"
#include "ui/hboxlayout.h"
#include "ui/keytranslator.h"
#include "ui/root.h"
#include "ui/spacer.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"
#include "util/gamedir.h"

namespace {

// Closing the program window leaves the list like ESC.
const UIKeyTranslator::Entry list_keys[] = {
    {key_Close, cmd_Cancel},
};

bool showEmptyBattleList()
{
    if (ui_root.ptr() == nullptr) {
        return false;
    }
    ObjectHolder holder;
    UIWindow window(translate("Visual Combat Recorder"), 0, 2, 5);
    window.setLayout(&UIVBoxLayout::instance5);
    window.setState(st_Modal, false);

    UIGroup* row = holder.add(new UIGroup(&UIHBoxLayout::instance5, 0));
    row->add(holder.add(new UISpacer()));
    row->add(holder.add(new UIButton(cmd_Cancel, translate("ESC - Exit"), 27, bm_Stop)));
    window.add(row);
    window.add(holder.add(new UIKeyTranslator(list_keys, sizeof list_keys / sizeof list_keys[0])));

    window.pack();
    ui_root->centerWindow(&window);
    ui_root->add(&window);
    ui_root->run();
    ui_root->remove(&window);
    // The widgets go before the window they sit in.
    holder.clear();
    // Without a chooser in the list no other game can have been chosen.
    return false;
}

}  // namespace

bool showClassicBattleList(GClassicVcrDatabase&, int)
{
    return showEmptyBattleList();
}

bool showZorqBattleList(GZorqVcrDatabase&, int)
{
    return showEmptyBattleList();
}

bool chooseGameAgain()
{
    return runGameChooser(game_directory, true);
}
