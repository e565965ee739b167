// The "Sound Setup" dialog.
#include "client/soundsetup.h"

#include "io/translate.h"
#include "ormund/observable.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/event.h"
#include "ui/focusiterator.h"
#include "ui/gui.h"
#include "ui/hboxlayout.h"
#include "ui/radiobutton.h"
#include "ui/root.h"
#include "ui/spacer.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"

namespace {

// The rate choices: 11025 shifted left by the choice.
const int BASE_FREQUENCY = 11025;

// Lets the user edit the sound settings in a modal dialog and writes them back only on OK. The
// stored frequency is first mapped to a choice of 0, 1 or 2, which three radio buttons share
// through one observable, and the widgets are filled from the record before the event loop runs.
// On OK they are read back and the choice becomes a frequency again. The mapping uses thresholds,
// not exact matches: 22050 gives 1, 44100 gives 2, and 21999 or less gives 0.
int frequencyChoice(int frequency)
{
    if (frequency >= 44000) {
        return 2;
    }
    return frequency > 21999 ? 1 : 0;
}

}  // namespace

bool editSoundSettings(SfxSettings& settings)
{
    if (ui_root.ptr() == nullptr) {
        return false;
    }
    // Declared before the radio buttons that share it, so it outlives them.
    Observable<int> choice(frequencyChoice(settings.frequency));

    // The window first, so that its children are destroyed (and leave it) before it.
    UIWindow window(translate("Sound Setup"), 0, 2, 5);
    window.setLayout(&UIVBoxLayout::instance5);

    UIGroup columns(&UIHBoxLayout::instance5, 0);
    UIGroup left(&UIVBoxLayout::instance0, 300);
    UIGroup right(&UIVBoxLayout::instance0, 301);
    UICheckbox enabled(100, translate("Enable sound"), 'e', 2);
    UIRadioButton rate11(101, translate("11 kHz"), '1', choice, 0);
    UIRadioButton rate22(102, translate("22 kHz"), '2', choice, 1);
    UIRadioButton rate44(103, translate("44 kHz"), '4', choice, 2);
    UICheckbox bits16(200, translate("16 Bit"), 'b', 2);
    UICheckbox stereo(201, translate("Stereo"), 's', 2);
    UICheckbox reverse(202, translate("Reverse stereo"), 'r', 2);
    UICheckbox headphone(203, translate("Headphone"), 'h', 2);
    // The numbers are widget ids: up and down move within 100 to 103 or 200 to 203, while left,
    // right and Tab move between the two groups 300 and 301.
    UIFocusIterator leftKeys(100, 103, fi_UpDown);
    UIFocusIterator rightKeys(200, 203, fi_UpDown);
    UIFocusIterator columnKeys(300, 301, fi_LeftRight | fi_Tab);

    UIGroup buttons(&UIHBoxLayout::instance5, 0);
    UISpacer spacer;
    UIButton ok(cmd_Ok, translate("OK"), 13, bm_Stop);
    UIButton cancel(cmd_Cancel, translate("Cancel"), 27, bm_Stop);

    left.add(&enabled);
    left.add(&rate11);
    left.add(&rate22);
    left.add(&rate44);
    right.add(&bits16);
    right.add(&stereo);
    right.add(&reverse);
    right.add(&headphone);
    columns.add(&left);
    columns.add(&right);
    columns.add(&leftKeys);
    columns.add(&rightKeys);
    columns.add(&columnKeys);
    buttons.add(&spacer);
    buttons.add(&ok);
    buttons.add(&cancel);
    window.add(&columns);
    window.add(&buttons);

    window.pack();
    enabled.requestFocus();
    enabled.setValue(settings.enabled ? 1 : 0);
    bits16.setValue(settings.bits16 ? 1 : 0);
    stereo.setValue(settings.stereo ? 1 : 0);
    reverse.setValue(settings.reverse ? 1 : 0);
    headphone.setValue(settings.headphone ? 1 : 0);
    ui_root->centerWindow(&window);
    ui_root->add(&window);
    const int result = ui_root->run();
    ui_root->remove(&window);

    if (result != cmd_Ok) {
        return false;
    }
    settings.enabled = enabled.getValue() != 0;
    settings.bits16 = bits16.getValue() != 0;
    settings.stereo = stereo.getValue() != 0;
    settings.reverse = reverse.getValue() != 0;
    settings.headphone = headphone.getValue() != 0;
    // Each step doubles the rate, so choice 2 gives 11025 << 2 = 44100. Confirming also normalises
    // a rate between the choices: 32000 was mapped to choice 1 and is stored as 22050.
    settings.frequency = BASE_FREQUENCY << choice.get();
    return true;
}
