// The two "Visual Combat Recorder" battle list windows and the choice of another game from them.
#include "client/battlelists.h"

#include <SDL.h>

#include "client/gamechooser.h"
#include "client/vcr/vcrselector.h"
#include "client/zorqvcrselectorwithhandler.h"
#include "game/vcrdb.h"
#include "io/translate.h"
#include "ormund/holder.h"
#include "ormund/sstring.h"
#include "ui/button.h"
#include "ui/event.h"
#include "ui/eventqueue.h"
#include "ui/group.h"
#include "ui/gui.h"
#include "ui/hboxlayout.h"
#include "ui/keytranslator.h"
#include "ui/root.h"
#include "ui/spacer.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"
#include "util/gamedir.h"
#include "zorq/zorqvcrdb.h"

namespace {

// The keys of both lists that no button has.
const UIKeyTranslator::Entry battle_list_keys[] = {
    {SDLK_UP, cmd_Previous},     {SDLK_DOWN, cmd_Next},   {key_WheelDown, cmd_Next},
    {key_WheelUp, cmd_Previous}, {key_Close, cmd_Cancel},
};

// The glyphs of the UI font that point up and down.
constexpr char GLYPH_UP = 30;
constexpr char GLYPH_DOWN = 31;

// "F - File": another game. Once a game was chosen the list's own loop ends with cmd_Jump, so
// that the load loop reads the new file. That loop must be the innermost one: a key or click
// that reaches the button while a window above the list runs its own loop (the chooser that
// this very button opened) is ignored, or the chosen game would end the wrong loop and be lost.
class FileButtonHandler {
   public:
    explicit FileButtonHandler(UIWidget& window) : m_window(window) {}

    void onFire()
    {
        if (ui_root.ptr() == nullptr || ui_root->getFirstChild() != &m_window) {
            return;
        }
        if (chooseGameAgain()) {
            ui_root->stop(cmd_Jump);
        }
    }

   private:
    UIWidget& m_window;
};

// The window around the selector (first child): title, button row, key table; with a battle
// number that battle starts playing as soon as the loop runs. True unless left with cmd_Cancel.
class BattleListWindow {
   public:
    BattleListWindow() : m_window(translate("Visual Combat Recorder"), 0, 2, 5), m_fileHandler(m_window)
    {
        m_window.setLayout(&UIVBoxLayout::instance5);
        // Keys the list leaves alone reach the main screen's function keys.
        m_window.setState(st_Modal, false);
    }
    ~BattleListWindow()
    {
        // The widgets sit in the window: they go first.
        m_holder.clear();
    }

    UIWindow& window() { return m_window; }
    ObjectHolder& holder() { return m_holder; }

    bool run(UIWidget& body, int battleNumber)
    {
        m_window.add(&body);

        UIGroup* row = m_holder.add(new UIGroup(&UIHBoxLayout::instance5, 0));
        row->add(m_holder.add(new UIButton(cmd_Previous, simple_string(1, GLYPH_UP), '-', bm_Command)));
        row->add(m_holder.add(new UIButton(cmd_Next, simple_string(1, GLYPH_DOWN), '+', bm_Command)));
        row->add(m_holder.add(new UIButton(cmd_Ok, translate("ENTER - Play"), SDLK_RETURN, bm_Command)));
        row->add(m_holder.add(new UISpacer()));
        UIButton* file = m_holder.add(new UIButton(cmd_Jump, translate("F - File"), 'f', bm_Signal));
        file->sig_fire.add(&m_fileHandler, &FileButtonHandler::onFire);
        row->add(file);
        row->add(m_holder.add(new UIButton(cmd_Cancel, translate("ESC - Exit"), SDLK_ESCAPE, bm_Stop)));
        m_window.add(row);
        m_window.add(m_holder.add(new UIKeyTranslator(
            battle_list_keys, int(sizeof battle_list_keys / sizeof battle_list_keys[0]))));

        m_window.pack();
        ui_root->centerWindow(&m_window);
        ui_root->add(&m_window);
        if (battleNumber != 0) {
            postCommand(cmd_Ok);
        }
        const int result = ui_root->run();
        ui_root->remove(&m_window);
        return result != cmd_Cancel;
    }

   private:
    UIWindow m_window;
    FileButtonHandler m_fileHandler;
    ObjectHolder m_holder;
};

}  // namespace

bool showClassicBattleList(GClassicVcrDatabase& db, int battleNumber)
{
    if (ui_root.ptr() == nullptr) {
        return false;
    }
    BattleListWindow list;
    WVcrSelector* selector = list.holder().add(new WVcrSelector(db));
    if (battleNumber != 0) {
        selector->setCurrent(battleNumber - 1);
    }
    return list.run(*selector, battleNumber);
}

bool showZorqBattleList(GZorqVcrDatabase& db, int battleNumber)
{
    if (ui_root.ptr() == nullptr) {
        return false;
    }
    BattleListWindow list;
    ObjectHolder& holder = list.holder();
    UIGroup* body = holder.add(new UIGroup(&UIHBoxLayout::instance5, 0));
    ZorqVcrSelectorWithHandler* selector = holder.add(new ZorqVcrSelectorWithHandler(db));
    if (battleNumber != 0) {
        selector->setCurrent(battleNumber - 1);
    }
    UIGroup* side = holder.add(new UIGroup(&UIVBoxLayout::instance5, 0));
    side->add(holder.add(new UIButton(cmd_Details, "L", 'l', bm_Command)));
    side->add(holder.add(new UISpacer()));
    body->add(selector);
    body->add(side);
    return list.run(*body, battleNumber);
}

bool chooseGameAgain()
{
    return runGameChooser(game_directory, true);
}
