// The number dialog.
#include "ui/numberdialog.h"

#include "io/translate.h"
#include "ui/button.h"
#include "ui/gui.h"
#include "ui/hboxlayout.h"
#include "ui/numberselector.h"
#include "ui/root.h"
#include "ui/spacer.h"
#include "ui/statictext.h"
#include "ui/vboxlayout.h"
#include "ui/window.h"

namespace {

// Stop codes of the dialog's buttons.
constexpr int ND_OK = 1000;
constexpr int ND_CANCEL = 1001;

}  // namespace

// The selector stays the caller's and is only lent to the dialog. Its value changes while keys are
// pressed and is not put back on "Cancel", so the caller should use it only when the result is
// true.
bool numberDialog(UINumberSelector& selector, const simple_string& title, const simple_string& prompt)
{
    if (ui_root.ptr() == nullptr) {
        return false;
    }
    UIWindow window(title, 0, 2, 5);
    window.setLayout(&UIVBoxLayout::instance5);
    UIStaticText label(prompt, 0);
    UIGroup valueRow(&UIHBoxLayout::instance5, 0);
    // The two buttons post their keys, which the focused selector takes.
    UIButton minus("-", '-');
    UIButton plus("+", '+');
    UIGroup buttonRow(&UIHBoxLayout::instance5, 0);
    UIButton ok(ND_OK, translate("OK"), 13, bm_Stop);
    UIButton cancel(ND_CANCEL, translate("Cancel"), 27, bm_Stop);
    UISpacer spacer;

    window.add(&label);
    valueRow.add(&minus);
    valueRow.add(&selector);
    valueRow.add(&plus);
    window.add(&valueRow);
    buttonRow.add(&ok);
    buttonRow.add(&cancel);
    buttonRow.add(&spacer);
    window.add(&buttonRow);

    // Packing comes before centring, which depends on the window's final size.
    window.pack();
    selector.requestFocus();
    ui_root->centerWindow(&window);
    ui_root->add(&window);
    const int result = ui_root->run();
    ui_root->remove(&window);
    // The row is a local object while the selector lives on, so the selector is taken out before
    // the row is destroyed.
    valueRow.remove(&selector);
    // Any stop code other than that of "OK" counts as cancelled.
    return result == ND_OK;
}
