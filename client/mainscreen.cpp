// The main screen and its function keys.
#include "client/mainscreen.h"

#include "client/console.h"
#include "client/imagewidget.h"
#include "client/sim/simscreen.h"
#include "client/simplebutton.h"
#include "client/soundsetup.h"
#include "client/vcr/instantresult.h"
#include "game/simnullif.h"
#include "io/translate.h"
#include "ormund/holder.h"
#include "resmgr/manager.h"
#include "sound/settings.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/event.h"
#include "ui/gui.h"
#include "ui/hboxlayout.h"
#include "ui/root.h"
#include "ui/spacer.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"
#include "util/config.h"

namespace {

// The log leaves this much room above it for the picture.
const int CONSOLE_TOP = 200;

// The user configuration entry in which runGeneralConfiguration stores the state of the check box.
const char INSTANT_RESULT_KEY[] = "vcr.instantresult";

// One button of the main screen: its label before translation, its key, and the function that its
// sig_fire calls.
struct FunctionKey {
    const char* text;
    int key;
    void (*handler)();
};

// The order here is the order of the buttons from top to bottom. The labels stay untranslated
// until buildMainScreen creates the buttons.
const FunctionKey function_keys[] = {
    {"F2 - Sound Config", SDLK_F2, runSoundConfiguration},
    {"F3 - General Config", SDLK_F3, runGeneralConfiguration},
    {"F4 - Simulator", SDLK_F4, runSimulatorScreen},
};

}  // namespace

// Needs ui_root to exist already. Positions come from the root's extent at the time of the call,
// and each widget goes to the holder as it is created, while the root gets only a pointer to it.
void buildMainScreen(ObjectHolder& holder)
{
    UIRoot& root = *ui_root;
    const GfxRect r = root.getExtent();

    VelmorConsole* log = holder.add(new VelmorConsole());
    // On a root of 640 by 480 at (0, 0) the log starts at y = 200 and is 280 high.
    log->setExtent(makeRect(r.x, r.y + CONSOLE_TOP, r.w, r.h - CONSOLE_TOP));
    root.add(log);

    int y = 0;
    for (const FunctionKey& fk : function_keys) {
        VelmorSimpleButton* button = holder.add(new VelmorSimpleButton(0, translate(fk.text), fk.key));
        UIWidgetInfo info;
        button->getLayoutInfo(info);
        // Buttons sit at the right edge in their preferred size, one pixel apart: with a height of
        // 20 they start at y = 0, 21 and 42.
        button->setExtent(makeRect(r.w - info.prefWidth, y, info.prefWidth, info.prefHeight));
        y += info.prefHeight + 1;
        button->sig_fire.add(fk.handler);
        root.add(button);
    }

    Ptr<GfxPixmap> picture = resource_manager.getPixmap(ResId("vcr.zorq"));
    if (picture.ptr() != nullptr) {
        root.add(holder.add(new VelmorImageWidget(picture)));
    }
}

void runSoundConfiguration()
{
    // The dialog edits a copy, so leaving it without accepting keeps the active settings.
    // saveSoundSettings takes no argument, so the new settings have to be applied before it is
    // called.
    SfxSettings settings = getSoundSettings();
    if (editSoundSettings(settings)) {
        applySoundSettings(settings);
        saveSoundSettings();
    }
}

void runGeneralConfiguration()
{
    if (ui_root.ptr() == nullptr) {
        return;
    }
    UIRoot& root = *ui_root;

    // The window first, so that its children are destroyed (and leave it) before it.
    UIWindow window(translate("General Configuration"), 0, 2, 5);
    window.setLayout(&UIVBoxLayout::instance5);
    UICheckbox instantResult(100, translate("Instant battle result"), 'i', 2);
    UIGroup buttons(&UIHBoxLayout::instance5, 0);
    UISpacer spacer;
    UIButton ok(cmd_Ok, translate("OK"), 13, bm_Stop);
    UIButton cancel(cmd_Cancel, translate("Cancel"), 27, bm_Stop);

    window.add(&instantResult);
    buttons.add(&spacer);
    buttons.add(&ok);
    buttons.add(&cancel);
    window.add(&buttons);

    // Packing comes after the last child is added, since the children determine the size, and
    // before centring, which depends on that size.
    window.pack();
    // The settings file may hold any number; the box knows only off and on.
    instantResult.setValue(vcr_instant_result != 0 ? 1 : 0);
    instantResult.requestFocus();
    root.centerWindow(&window);
    root.add(&window);
    const int result = root.run();
    root.remove(&window);

    // Any other result, such as Cancel, leaves both the running value and the configuration entry
    // as they were.
    if (result == cmd_Ok) {
        vcr_instant_result = instantResult.getValue();
        if (UIWidget* top = root.getFirstChild()) {
            top->requestRedraw();
        }
        userConfig.set(INSTANT_RESULT_KEY, vcr_instant_result);
    }
}

void runSimulatorScreen()
{
    // The interface object lives on the stack, so it lasts just as long as the simulator runs.
    GSimulatorNullInterface game;
    runSimulator(game);
}
